/*
 * Checks the system-information commands against what this machine reports through uname,
 * gethostname and sysconf. It also checks which interface network_record picks from a fixed list.
 */
#include "command_fixture.h"

#include <sys/utsname.h>
#include <unistd.h>

namespace gastrovia {
namespace {

using SystemCommands = test::CommandFixture;

TEST_F(SystemCommands, OsInfoDescribesThisMachineWithKeysInOrder) {
    auto record = answer("get_os_info");
    std::vector<std::string> keys;
    // Keys are collected in iteration order, so the comparison below also checks the record's key
    // order.
    for (const auto& [key, value] : record.items()) {
        keys.push_back(key);
    }
    EXPECT_EQ(keys, (std::vector<std::string>{"platform", "arch", "hostname", "release",
                                              "total_memory", "free_memory", "cpu_cores"}));
    utsname names{};
    ASSERT_EQ(uname(&names), 0);
    char host[256] = {};
    // One byte less than the buffer is passed, so the zeroed last byte always ends the name, even
    // when the name is truncated.
    gethostname(host, sizeof host - 1);
    EXPECT_EQ(record["platform"], "linux");
    EXPECT_EQ(record["arch"], names.machine);
    EXPECT_EQ(record["release"], names.release);
    EXPECT_EQ(record["hostname"], host);
    EXPECT_GT(record["total_memory"].get<std::uint64_t>(), 0u);
    EXPECT_LE(record["free_memory"].get<std::uint64_t>(),
              record["total_memory"].get<std::uint64_t>());
    EXPECT_EQ(record["cpu_cores"].get<unsigned>(), sysconf(_SC_NPROCESSORS_ONLN));
}

TEST_F(SystemCommands, NetworkInfoIsNullOrANonLoopbackIpv4Record) {
    auto record = answer("get_network_info");
    if (record.is_null()) {
        GTEST_SKIP() << "this machine has only loopback interfaces";
    }
    EXPECT_FALSE(record["addr"].get<std::string>().starts_with("127"));
    EXPECT_FALSE(record["name"].get<std::string>().empty());
}

TEST(NetworkRecord, PicksTheFirstInterfaceWhoseFirstIpv4IsNotLoopback) {
    using Family = InterfaceAddress::Family;
    std::vector<NetworkInterface> interfaces{
        {"lo", {{Family::IPv4, "127.0.0.1"}, {Family::IPv4, "10.0.0.9"}}, std::nullopt},
        {"v6only", {{Family::Other, ""}}, "aa:bb:cc:dd:ee:ff"},
        {"eth0",
         {{Family::Other, ""}, {Family::IPv4, "192.168.0.7"}, {Family::IPv4, "10.1.1.1"}},
         std::nullopt},
        {"eth1", {{Family::IPv4, "192.168.1.8"}}, "11:22:33:44:55:66"},
    };
    EXPECT_EQ(network_record(interfaces).dump(),
              R"({"name":"eth0","addr":"192.168.0.7","mac":"N/A"})");
    // Removing eth0 and eth1 leaves no interface that qualifies, so the result is JSON null.
    interfaces.erase(interfaces.begin() + 2, interfaces.end());
    EXPECT_EQ(network_record(interfaces), nullptr);
}

} // namespace
} // namespace gastrovia
