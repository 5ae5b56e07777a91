#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace veloria {

// One asset file compiled into the program: its name without extension, and its bytes.
struct EmbeddedFile {
    std::string_view name;
    std::span<const std::uint8_t> bytes;
};

// Every embedded asset file; generated at build time from the files in assets/.
std::span<const EmbeddedFile> embeddedAssetFiles();

} // namespace veloria
