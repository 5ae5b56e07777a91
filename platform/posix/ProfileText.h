#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace veloria {

// The bytes of one initialization file, read and edited as Windows' profile functions do. Section and key
// names are code page 932 bytes; nothing here decodes text.
class ProfileText {
public:
    explicit ProfileText(std::string_view bytes) : m_bytes(bytes) {}

    // The value of the first matching key in the first matching section, blanks trimmed and one pair of
    // surrounding quotes removed; nullopt when the section or the key is missing.
    std::optional<std::string_view> value(std::string_view section, std::string_view key) const;

    // The whole text with the key's value replaced (or the key, or the section, added); every other byte
    // is kept.
    std::string withValue(std::string_view section, std::string_view key, std::string_view value) const;

private:
    std::string_view m_bytes;
};

// The integer a value holds, read as the profile functions read it: blanks, a sign, a 0x/0o/0b base
// prefix, digits up to the first other byte; anything else gives 0.
std::int32_t parseProfileInt(std::string_view value);

// Names match ignoring surrounding blanks and ASCII case, never folding inside a double-byte character.
bool profileNamesEqual(std::string_view a, std::string_view b);

} // namespace veloria
