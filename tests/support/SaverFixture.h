#pragma once

#include "shell/SaverProgram.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestPlatform.h"
#include "toolkit/Application.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace veloria::test {

// A fresh settings folder, the test platform on it, and the program's runtime: one line builds the saver.
class SaverFixture : public ::testing::Test {
protected:
    SaverFixture();
    ~SaverFixture() override;

    // Writes the settings file with exactly these bytes.
    void writeSettings(const std::string& bytes) const;
    std::string readSettings() const;
    // Runs SaverMain to its end; true when it ended the program at once instead of returning.
    bool runSaverMain();

    TempFolder m_temp{"veloria-test"};
    const std::filesystem::path& m_folder = m_temp.path();
    TestPlatform platform;
    Application app{platform};
    SaverProgram program{app};
};

} // namespace veloria::test
