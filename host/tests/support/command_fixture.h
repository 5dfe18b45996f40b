#pragma once

#include "command_dispatcher.h"
#include "commands/command_table.h"
#include "cups_spooler.h"
#include "linux_system_info.h"
#include "posix_network_printer.h"
#include "posix_serial_ports.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

namespace gastrovia::test {

// The real command table on the real Linux services, with the program folder in a temporary
// folder so the portable "dados" folder lands there.
class CommandFixture : public ::testing::Test {
protected:
    CommandFixture()
        : m_services{[this] { return roots(); }, m_system, m_serial_ports, m_spooler,
                     m_network_printer},
          m_commands(make_command_table(m_services)) {}

    virtual DataFolderRoots roots() const {
        return DataFolderRoots{m_temp.path() / "program", m_temp.path() / "per-user"};
    }

    std::filesystem::path data() const { return m_temp.path() / "program" / "dados"; }

    Result<Json> run(std::string_view command, const Json& arguments = Json::object()) {
        return m_commands.run(command, arguments);
    }

    // The answer of a call that must succeed.
    Json answer(std::string_view command, const Json& arguments = Json::object()) {
        auto result = run(command, arguments);
        EXPECT_TRUE(result.ok()) << command << " failed: " << (result ? "" : result.error());
        return result ? *result : Json();
    }

    // The error text of a call that must fail.
    std::string error(std::string_view command, const Json& arguments = Json::object()) {
        auto result = run(command, arguments);
        EXPECT_FALSE(result.ok()) << command << " answered " << (result ? result->dump() : "");
        return result ? std::string() : result.error();
    }

    TempFolder m_temp;
    LinuxSystemInfo m_system;
    PosixSerialPorts m_serial_ports;
    CupsSpooler m_spooler;
    PosixNetworkPrinter m_network_printer;
    HostServices m_services;
    CommandDispatcher m_commands;
};

} // namespace gastrovia::test
