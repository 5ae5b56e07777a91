/*
 * Lets a test set up and inspect the settings file as raw bytes, and turns the exception that ends
 * the program into a bool.
 */
#include "tests/support/SaverFixture.h"

#include <fstream>
#include <iterator>

namespace veloria::test {

SaverFixture::SaverFixture() : platform(m_folder) {}

SaverFixture::~SaverFixture() = default;

void SaverFixture::writeSettings(const std::string& bytes) const {
    std::ofstream(platform.settingsFile(), std::ios::binary) << bytes;
}

std::string SaverFixture::readSettings() const {
    // A missing file reads as an empty string, because the unopened stream is at its end
    // immediately.
    std::ifstream in(platform.settingsFile(), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

bool SaverFixture::runSaverMain() {
    try {
        SaverMain(program);
    } catch (const ProgramEnded&) {
        return true;
    }
    return false;
}

} // namespace veloria::test
