/*
 * Checks prepare_web_profile against a fake environment backed by a map, so the variable it reads
 * and sets can be inspected without touching the real process environment.
 */
#include "startup/web_profile.h"
#include "temp_folder.h"

#include <gtest/gtest.h>
#include <map>

namespace gastrovia {
namespace {

namespace fs = std::filesystem;

struct FakeEnvironment {
    std::map<std::string, std::string> variables;

    // The returned getter and setter capture this, so the FakeEnvironment must outlive the
    // Environment view it hands out.
    Environment view() {
        return Environment{
            [this](const char* name) -> std::optional<std::string> {
                auto found = variables.find(name);
                return found == variables.end() ? std::nullopt
                                                : std::optional<std::string>(found->second);
            },
            [this](const char* name, const std::string& value) { variables[name] = value; },
        };
    }
};

TEST(WebProfile, PortableInstallsKeepTheProfileBesideTheProgram) {
    test::TempFolder temp;
    FakeEnvironment environment;
    // With the variable unset and a usable program folder, the profile path becomes
    // program/dados/webview, and that folder is created.
    prepare_web_profile(environment.view(), temp / "program");
    EXPECT_EQ(environment.variables[k_web_profile_variable],
              (temp / "program" / "dados" / "webview").string());
    EXPECT_TRUE(fs::is_directory(temp / "program" / "dados" / "webview"));
}

TEST(WebProfile, AnExistingSettingIsLeftAlone) {
    test::TempFolder temp;
    FakeEnvironment environment{{{k_web_profile_variable, "/elsewhere"}}};
    prepare_web_profile(environment.view(), temp / "program");
    EXPECT_EQ(environment.variables[k_web_profile_variable], "/elsewhere");
    EXPECT_FALSE(fs::exists(temp / "program" / "dados"));
}

TEST(WebProfile, AnUnusableProgramFolderKeepsTheDefaultLocation) {
    test::TempFolder temp;
    test::write_file(temp / "program", "a file, not a folder");
    FakeEnvironment environment;
    // A program path that is a file, and then no program path at all, both leave the variable
    // unset.
    prepare_web_profile(environment.view(), temp / "program");
    EXPECT_TRUE(environment.variables.empty());
    prepare_web_profile(environment.view(), std::nullopt);
    EXPECT_TRUE(environment.variables.empty());
}

} // namespace
} // namespace gastrovia
