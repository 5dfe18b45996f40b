#pragma once

#include "wine_program.h"

#include <gtest/gtest.h>

namespace gastrovia::test {

// Each test gets the Windows program in a fresh folder; without Wine the tests are skipped and
// say so.
class WineFixture : public ::testing::Test {
protected:
    void SetUp() override {
        if (!WineProgram::wine_installed()) {
            GTEST_SKIP() << "skipped: wine not installed";
        }
        m_program.emplace();
    }

    const WineProgram& program() const { return *m_program; }

    // The answer of a command that must succeed.
    Json answer(const std::string& name, const Json& args = Json::object()) const {
        WineRun run = program().command(name, args);
        EXPECT_EQ(run.exit_code, 0) << name << ": " << run.err;
        return Json::parse(run.out, nullptr, false);
    }

    // The error text of a command that must fail.
    std::string error(const std::string& name, const Json& args = Json::object()) const {
        WineRun run = program().command(name, args);
        EXPECT_EQ(run.exit_code, 1) << name << " answered " << run.out;
        std::string text = run.err;
        while (!text.empty() && text.back() == '\n') {
            text.pop_back();
        }
        return text;
    }

private:
    std::optional<WineProgram> m_program;
};

} // namespace gastrovia::test
