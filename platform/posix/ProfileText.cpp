#include "platform/posix/ProfileText.h"

#include <algorithm>
#include <utility>

namespace veloria {
namespace {

constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";
constexpr std::string_view kNewFileLineEnd = "\r\n";
constexpr std::string_view kBlanks = " \t";
constexpr std::uint32_t kDecimal = 10;
// One more than the value of 'z' (35), so it is at least as large as any base and ends the digit
// loop.
constexpr std::uint32_t kNoDigit = 36;
// "0x", "0o" and "0b" choose the base, as in the Windows conversion the profile functions use.
constexpr std::pair<char, std::uint32_t> kBasePrefixes[] = {{'x', 16}, {'o', 8}, {'b', 2}};

bool isBlank(char c) {
    return c == ' ' || c == '\t';
}

bool isLeadByte(unsigned char byte) {
    // The gap from 0xA0 to 0xDF is left out because code page 932 uses it for single-byte
    // characters.
    return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
}

bool isTrailByte(unsigned char byte) {
    return byte >= 0x40 && byte <= 0xFC && byte != 0x7F;
}

// 2 for a code page 932 double-byte character, whose trail byte may look like ']' or a letter; a lead
// byte without a valid trail byte stands alone, so it cannot swallow a following '=' or line end.
std::size_t charWidth(std::string_view text, std::size_t at) {
    const bool paired = at + 1 < text.size() && isLeadByte(static_cast<unsigned char>(text[at])) &&
                        isTrailByte(static_cast<unsigned char>(text[at + 1]));
    return paired ? 2 : 1;
}

char foldAscii(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

std::string_view trimBlanks(std::string_view text) {
    const std::size_t first = text.find_first_not_of(kBlanks);
    if (first == std::string_view::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

// The first `wanted` byte that is not the trail byte of a double-byte character.
std::size_t findSingleByte(std::string_view text, char wanted) {
    // In the byte pair 83 5D the second byte equals ']', but the step of 2 passes over it.
    for (std::size_t i = 0; i < text.size(); i += charWidth(text, i)) {
        if (text[i] == wanted) {
            return i;
        }
    }
    return std::string_view::npos;
}

std::uint32_t digitValue(char c) {
    if (c >= '0' && c <= '9') {
        return static_cast<std::uint32_t>(c - '0');
    }
    const char lower = foldAscii(c);
    if (lower >= 'a' && lower <= 'z') {
        return static_cast<std::uint32_t>(lower - 'a') + kDecimal;
    }
    return kNoDigit;
}

std::uint32_t basePrefix(std::string_view text) {
    if (text.size() < 2 || text[0] != '0') {
        return kDecimal;
    }
    for (const auto& [letter, base] : kBasePrefixes) {
        // The letter must be lower case: "0X10" stays decimal and reads as 0, stopping at the X.
        if (text[1] == letter) {
            return base;
        }
    }
    return kDecimal;
}

// One line: CR, LF and CRLF all end a line, so files from any system split the same way.
struct Line {
    std::size_t begin = 0;
    std::size_t end = 0;  // one past the last byte before the line end
    std::size_t next = 0; // where the following line begins
};

// A plain scan: find_first_of with a set tests each byte through a call, which made line breaks most of
// the cost of reading a large file.
Line lineAt(std::string_view text, std::size_t begin) {
    const std::size_t end =
        static_cast<std::size_t>(std::find_if(text.begin() + static_cast<std::ptrdiff_t>(begin), text.end(),
                                              [](char c) { return c == '\r' || c == '\n'; }) -
                                 text.begin());
    std::size_t next = end;
    if (next < text.size()) {
        next += (text[next] == '\r' && next + 1 < text.size() && text[next + 1] == '\n') ? 2 : 1;
    }
    return {begin, end, next};
}

enum class LineKind { Blank, Other, Section, Key };

struct ParsedLine {
    LineKind kind = LineKind::Other;
    std::string_view name;
    std::size_t valueBegin = 0; // offsets into the whole text, key lines only
    std::size_t valueEnd = 0;
};

ParsedLine parseLine(std::string_view text, const Line& line) {
    const std::string_view content = text.substr(line.begin, line.end - line.begin);
    const std::size_t first = content.find_first_not_of(kBlanks);
    if (first == std::string_view::npos) {
        return {LineKind::Blank, {}, 0, 0};
    }
    if (content[first] == '[') {
        const std::string_view rest = content.substr(first + 1);
        return {LineKind::Section, trimBlanks(rest.substr(0, findSingleByte(rest, ']'))), 0, 0};
    }
    if (content[first] == ';') {
        return {};
    }
    // '=' lies below every trail byte, so any '=' is a character of its own: no need to walk the line.
    const std::size_t equals = content.find('=');
    if (equals == std::string_view::npos) {
        return {};
    }
    std::size_t valueBegin = equals + 1;
    while (valueBegin < content.size() && isBlank(content[valueBegin])) {
        ++valueBegin;
    }
    std::size_t valueEnd = content.size();
    while (valueEnd > valueBegin && isBlank(content[valueEnd - 1])) {
        --valueEnd;
    }
    return {LineKind::Key, trimBlanks(content.substr(0, equals)), line.begin + valueBegin,
            line.begin + valueEnd};
}

struct Location {
    bool sectionFound = false;
    bool keyFound = false;
    std::size_t valueBegin = 0;
    std::size_t valueEnd = 0;
    // Meaningful when sectionFound is true; before a match it may point at another section's
    // header.
    Line lastFilled; // the section's last non-blank line, where a new key goes after
};

std::size_t contentStart(std::string_view text) {
    // Skipping the byte order mark lets a '[' right after it be seen as the start of a section.
    return text.starts_with(kUtf8Bom) ? kUtf8Bom.size() : 0;
}

// Only the first matching section counts, for reading and writing alike, so both always agree.
Location locate(std::string_view text, std::string_view section, std::string_view key) {
    Location found;
    for (std::size_t pos = contentStart(text); pos < text.size();) {
        const Line line = lineAt(text, pos);
        pos = line.next;
        const ParsedLine parsed = parseLine(text, line);
        if (parsed.kind == LineKind::Section) {
            // The next header ends the wanted section, even if it repeats the same name.
            if (found.sectionFound) {
                break;
            }
            found.sectionFound = profileNamesEqual(parsed.name, section);
            // Starting at the header gives a section without any lines a place for its first key.
            found.lastFilled = line;
        } else if (found.sectionFound && parsed.kind != LineKind::Blank) {
            found.lastFilled = line;
            // The first matching key wins; later duplicates are neither read nor changed.
            if (parsed.kind == LineKind::Key && profileNamesEqual(parsed.name, key)) {
                found.keyFound = true;
                found.valueBegin = parsed.valueBegin;
                found.valueEnd = parsed.valueEnd;
                break;
            }
        }
    }
    return found;
}

// New lines follow the file's first line ending.
std::string_view lineEndOf(std::string_view text) {
    const Line first = lineAt(text, 0);
    // An empty text, or a single line without an ending, offers nothing to copy.
    if (first.end == text.size()) {
        return kNewFileLineEnd;
    }
    return text.substr(first.end, first.next - first.end);
}

std::string joined(std::initializer_list<std::string_view> parts) {
    std::string out;
    for (const std::string_view part : parts) {
        out.append(part);
    }
    return out;
}

} // namespace

std::optional<std::string_view> ProfileText::value(std::string_view section, std::string_view key) const {
    const Location found = locate(m_bytes, section, key);
    if (!found.keyFound) {
        return std::nullopt;
    }
    std::string_view text = m_bytes.substr(found.valueBegin, found.valueEnd - found.valueBegin);
    // Strips one matching pair of quotes, so "'1'" yields 1. The size test keeps a lone quote from
    // counting as both ends.
    if (text.size() >= 2 && (text.front() == '"' || text.front() == '\'') && text.back() == text.front()) {
        text = text.substr(1, text.size() - 2);
    }
    return text;
}

std::string ProfileText::withValue(std::string_view section, std::string_view key,
                                   std::string_view value) const {
    const Location found = locate(m_bytes, section, key);
    const std::string_view lineEnd = lineEndOf(m_bytes);
    if (found.keyFound) {
        // The replaced range includes any quotes around the old value, while blanks around it and
        // the rest of the line stay.
        return joined({m_bytes.substr(0, found.valueBegin), value, m_bytes.substr(found.valueEnd)});
    }
    if (found.sectionFound) {
        const Line& last = found.lastFilled;
        // If the section's last line is also the end of the file and has no ending, one is added
        // first: adding y=2 to "[a]\nx=1" gives "[a]\nx=1\ny=2\n". Blank lines after the section
        // stay below the new key.
        const std::string_view before = last.next > last.end ? std::string_view{} : lineEnd;
        return joined(
            {m_bytes.substr(0, last.next), before, key, "=", value, lineEnd, m_bytes.substr(last.next)});
    }
    // A text that is empty or just a byte order mark has no open line, so the new section starts
    // without a blank line before it.
    const bool lastLineOpen =
        m_bytes.size() > contentStart(m_bytes) && m_bytes.back() != '\n' && m_bytes.back() != '\r';
    return joined({m_bytes, lastLineOpen ? lineEnd : std::string_view{}, "[", section, "]", lineEnd, key, "=",
                   value, lineEnd});
}

// Digits beyond 32 bits wrap modulo 2^32, as Windows' own conversion does ("4294967297" reads as 1).
std::int32_t parseProfileInt(std::string_view value) {
    std::size_t i = 0;
    while (i < value.size() && isBlank(value[i])) {
        ++i;
    }
    const bool negative = i < value.size() && value[i] == '-';
    if (i < value.size() && (value[i] == '-' || value[i] == '+')) {
        ++i;
    }
    const std::uint32_t base = basePrefix(value.substr(i));
    // Steps over the two-character prefix, so "0x1F" reads its digits from "1F" and gives 31.
    i += base == kDecimal ? 0 : 2;
    std::uint32_t total = 0;
    // Stops at the first character that is not a digit of the base: "12abc" gives 12, and text
    // without digits gives 0.
    for (; i < value.size() && digitValue(value[i]) < base; ++i) {
        total = total * base + digitValue(value[i]);
    }
    // Negating as unsigned avoids signed overflow: for "-1", 0 - 1 wraps to 0xFFFFFFFF, which
    // converts to -1.
    return static_cast<std::int32_t>(negative ? 0u - total : total);
}

bool profileNamesEqual(std::string_view a, std::string_view b) {
    a = trimBlanks(a);
    b = trimBlanks(b);
    // Equal lengths let the loop index both names with one position.
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); i += charWidth(a, i)) {
        // If either name has a double-byte character here, both bytes must match exactly, because
        // a trail byte can look like a letter and must not be case-folded. Otherwise ASCII case is
        // ignored. A difference in width also fails this comparison, so the names stay in step.
        const bool exact = charWidth(a, i) == 2 || charWidth(b, i) == 2;
        if (exact ? a.substr(i, 2) != b.substr(i, 2) : foldAscii(a[i]) != foldAscii(b[i])) {
            return false;
        }
    }
    return true;
}

} // namespace veloria
