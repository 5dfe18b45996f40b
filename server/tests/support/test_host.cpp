#include "support/test_host.h"

#include "cluster/child_process.h"

#include <unistd.h>

namespace gastrovia::test_support {
namespace {

std::optional<std::string> run(const std::vector<std::string>& argv) {
    auto result = cluster::run_and_capture(argv, std::nullopt);
    if (result.status.success()) {
        return std::nullopt;
    }
    std::string command;
    for (const auto& word : argv) {
        command += word + " ";
    }
    return command + "failed: " + result.output;
}

} // namespace

TestHost::Made TestHost::create() {
    if (geteuid() != 0) {
        return {std::nullopt, "making a network namespace needs root"};
    }
    // Names and a /30 subnet from the process id, so test runs side by side
    // on one machine do not meet.
    auto id = static_cast<unsigned>(getpid());
    auto tag = std::to_string(id % 100000);
    std::string name_space = "gastrovia-" + tag;
    std::string outside = "gvo" + tag;
    std::string inside = "gvi" + tag;
    std::string base = "10.213." + std::to_string((id >> 6) % 256) + ".";
    unsigned last = (id % 64) * 4;
    std::string outside_address = base + std::to_string(last + 1);
    std::string inside_address = base + std::to_string(last + 2);

    if (auto failed = run({"ip", "netns", "add", name_space})) {
        return {std::nullopt, *failed};
    }
    TestHost host(name_space, outside, inside_address);
    for (const auto& step : std::vector<std::vector<std::string>>{
             {"ip", "link", "add", outside, "type", "veth", "peer", "name", inside, "netns",
              name_space},
             {"ip", "addr", "add", outside_address + "/30", "dev", outside},
             {"ip", "link", "set", outside, "up"},
             {"ip", "-n", name_space, "addr", "add", inside_address + "/30", "dev", inside},
             {"ip", "-n", name_space, "link", "set", inside, "up"},
             {"ip", "-n", name_space, "link", "set", "lo", "up"},
         }) {
        if (auto failed = run(step)) {
            return {std::nullopt, *failed};
        }
    }
    return {std::move(host), ""};
}

TestHost::TestHost(std::string name_space, std::string link, std::string address)
    : m_namespace(std::move(name_space)), m_link(std::move(link)), m_address(std::move(address)) {}

TestHost::TestHost(TestHost&& other) noexcept
    : m_namespace(std::move(other.m_namespace)), m_link(std::move(other.m_link)),
      m_address(std::move(other.m_address)) {
    other.m_namespace.clear();
}

TestHost::~TestHost() {
    if (m_namespace.empty()) {
        return;
    }
    // Deleting the namespace takes the inside end of the pair and with it
    // the outside one; the link is deleted too in case the pair was half made.
    run({"ip", "link", "del", m_link});
    run({"ip", "netns", "del", m_namespace});
}

} // namespace gastrovia::test_support
