#pragma once

#include <optional>
#include <string>
#include <vector>

namespace gastrovia::test_support {

// A test host of the test's own: a network namespace joined to this one by a
// veth pair, so a server inside it is reached at an address that is not
// loopback while nothing leaves this machine. Needs root and iproute2.
class TestHost {
public:
    // The host, or why it cannot be made here (for the skip message).
    struct Made;
    static Made create();

    TestHost(TestHost&& other) noexcept;
    TestHost& operator=(TestHost&&) = delete;
    TestHost(const TestHost&) = delete;
    ~TestHost();

    // The namespace's own address, which this side reaches over the veth pair.
    const std::string& address() const { return m_address; }
    // Prefix of a command run inside the namespace.
    std::vector<std::string> launcher() const { return {"ip", "netns", "exec", m_namespace}; }

private:
    TestHost(std::string name_space, std::string link, std::string address);

    std::string m_namespace;
    std::string m_link;
    std::string m_address;
};

struct TestHost::Made {
    std::optional<TestHost> host;
    std::string why_not;
};

} // namespace gastrovia::test_support
