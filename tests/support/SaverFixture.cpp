#include "tests/support/SaverFixture.h"

#include <fstream>
#include <iterator>
#include <random>

namespace veloria::test {

namespace {

std::filesystem::path freshFolder() {
    std::random_device device;
    auto folder = std::filesystem::temp_directory_path() / ("veloria-test-" + std::to_string(device()));
    std::filesystem::create_directories(folder);
    return folder;
}

} // namespace

SaverFixture::SaverFixture() : m_folder(freshFolder()), platform(m_folder) {}

SaverFixture::~SaverFixture() {
    std::error_code ignored;
    std::filesystem::remove_all(m_folder, ignored);
}

void SaverFixture::writeSettings(const std::string& bytes) const {
    std::ofstream(platform.settingsFile(), std::ios::binary) << bytes;
}

std::string SaverFixture::readSettings() const {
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
