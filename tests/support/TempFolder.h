#pragma once

#include <filesystem>
#include <functional>
#include <string>

namespace veloria::test {

// A fresh folder under the system's temporary folder; it goes, with everything in it, when this does.
class TempFolder {
public:
    explicit TempFolder(const std::string& prefix);
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return m_path; }

private:
    std::filesystem::path m_path;
};

// Runs body in a forked child, for limits and identities the test process must not keep, and so that a
// hang ends in a failure; true when body returned true.
bool inChild(const std::function<bool()>& body);

} // namespace veloria::test
