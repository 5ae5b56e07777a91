/*
 * Checks where the settings file is placed: under XDG_CONFIG_HOME if that is an absolute path,
 * else under .config in HOME, else under .config in the home directory from the password database.
 * The table feeds settingsFilePath a made-up environment through a lookup function, while the last
 * test lets it read the real one.
 */
#include "platform/posix/SettingsLocation.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <optional>
#include <pwd.h>
#include <string>
#include <unistd.h>

namespace fs = std::filesystem;
using veloria::settingsFilePath;

namespace {

// Without a password entry this is an empty path, and the expected result built from it is then
// relative.
fs::path passwdHome() {
    const passwd* entry = getpwuid(getuid());
    return entry != nullptr ? fs::path(entry->pw_dir) : fs::path();
}

// nullopt means the variable is unset and "" that it is set but empty; both must lead to the next
// choice.
struct LocationCase {
    const char* label;
    std::optional<std::string> configHome;
    std::optional<std::string> home;
    fs::path expected;
};

TEST(SettingsLocationTest, FollowsTheXdgBaseDirectoryRule) {
    const fs::path fromPasswd = passwdHome() / ".config/veloria/Control.ini";
    const LocationCase cases[] = {
        {"absolute XDG_CONFIG_HOME", "/x/cfg", "/home/a", "/x/cfg/veloria/Control.ini"},
        {"absolute XDG_CONFIG_HOME with trailing slash", "/x/cfg/", "/home/a", "/x/cfg/veloria/Control.ini"},
        {"XDG_CONFIG_HOME unset", std::nullopt, "/home/a", "/home/a/.config/veloria/Control.ini"},
        {"empty XDG_CONFIG_HOME is ignored", "", "/home/a", "/home/a/.config/veloria/Control.ini"},
        {"relative XDG_CONFIG_HOME is ignored", "cfg", "/home/a", "/home/a/.config/veloria/Control.ini"},
        {"HOME unset: the password database", std::nullopt, std::nullopt, fromPasswd},
        {"empty HOME: the password database", "./cfg", "", fromPasswd},
        {"relative HOME: the password database", std::nullopt, "home/a", fromPasswd},
    };
    for (const LocationCase& c : cases) {
        SCOPED_TRACE(c.label);
        const std::map<std::string, std::optional<std::string>> environment{{"XDG_CONFIG_HOME", c.configHome},
                                                                            {"HOME", c.home}};
        // Behaves like getenv, with null for an unset variable. The pointer it returns stays valid
        // because the map outlives the call.
        const auto lookup = [&](const char* name) -> const char* {
            const auto found = environment.find(name);
            return found != environment.end() && found->second ? found->second->c_str() : nullptr;
        };
        EXPECT_EQ(settingsFilePath("Control.ini", lookup), c.expected);
    }
}

TEST(SettingsLocationTest, ReadsTheProcessEnvironment) {
    const char* saved = std::getenv("XDG_CONFIG_HOME");
    // Copied before setenv runs, since changing the variable may invalidate the pointer that
    // getenv returned.
    const std::optional<std::string> old =
        saved != nullptr ? std::optional<std::string>(saved) : std::nullopt;
    setenv("XDG_CONFIG_HOME", "/srv/settings", 1);
    EXPECT_EQ(settingsFilePath("Control.ini"), fs::path("/srv/settings/veloria/Control.ini"));
    // An unset variable is unset again rather than left empty, so later tests in this process find
    // the environment as it was.
    if (old) {
        setenv("XDG_CONFIG_HOME", old->c_str(), 1);
    } else {
        unsetenv("XDG_CONFIG_HOME");
    }
}

} // namespace
