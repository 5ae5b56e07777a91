#pragma once

#include <filesystem>
#include <regex>
#include <string>
#include <vector>

namespace veloria::test {

// A write of "Control.ini" that is killed may leave its temporary file behind: the name with a dot before
// it and six random characters after it.
inline bool isWriteTemporary(const std::string& name) {
    static const std::regex pattern("\\.Control\\.ini\\.[A-Za-z0-9]{6}");
    return std::regex_match(name, pattern);
}

// The names in folder other than "Control.ini".
inline std::vector<std::string> namesBesideSettingsFile(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    for (const std::filesystem::directory_entry& entry : std::filesystem::directory_iterator(folder))
        if (entry.path().filename() != "Control.ini")
            names.push_back(entry.path().filename());
    return names;
}

} // namespace veloria::test
