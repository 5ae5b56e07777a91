#pragma once

#include <cstdint>
#include <filesystem>
#include <string_view>

namespace veloria {

// One initialization file on disk, read and written as Windows' profile functions do, on bytes.
// Only a file at an absolute path is read or written; a relative one reads as missing and takes no write.
class ProfileFile {
public:
    explicit ProfileFile(std::filesystem::path path);

    // The integer the key's value holds, read as GetPrivateProfileInt reads it; defaultValue when the file,
    // the section or the key is missing or the value is empty.
    std::int32_t readInt(std::string_view section, std::string_view key, std::int32_t defaultValue) const;

    // Makes the key's value the given text, adding the file, the section or the key as needed and leaving
    // every other byte of the file as it was. Returns false when the file could not be written; the old
    // file is then left whole.
    bool writeString(std::string_view section, std::string_view key, std::string_view value) const;

private:
    std::filesystem::path m_path;
};

} // namespace veloria
