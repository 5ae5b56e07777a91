// Arbitrary bytes as the settings file, then what the program does with it: a read of each of the three
// switches, then the dialog's three writes. Nothing may crash or hang, and each write changes exactly one
// place of the file, E being the file's line end (that of its first line; CR LF when it has none):
//  - a key that is there: only its value, the bytes between the blanks after '=' and the blanks that end
//    its line, on the key's first line in the first section of that name;
//  - a key missing from a section that is there: the line "key=value" E is inserted where a line begins
//    (right after the section's last non-blank line); when that line is the file's last and has no line
//    end, E comes first;
//  - a section that is missing: "[section]" E "key=value" E is appended at the very end, after an E when
//    the last line has none.
// Every other byte stays where it was, in order. After each write the file holds exactly the edited text,
// no temporary file is left, a second equal write would change nothing, the written key reads as its value
// and the two others read as they did before.
//
// The whole input is the file; its length chooses the three values ("1" or "-1", as the dialog writes
// them), so the seeds stay plain settings files.
#include "platform/posix/ProfileFile.h"
#include "platform/posix/ProfileText.h"
#include "shell/SettingsFile.h"

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

namespace {

using namespace veloria;
namespace fs = std::filesystem;

// Not 1, so a missing key never passes for a stored 1.
constexpr std::int32_t Missing = 24301;
constexpr std::array<std::string_view, 3> Keys{KeyVeloria, KeyGirl1, KeyGirl2};
constexpr std::string_view FileName = SettingsFileName;

fs::path g_folder; // one private folder for the whole run, on tmpfs where there is one

void require(bool condition, const char* what) {
    if (!condition) {
        std::fprintf(stderr, "settings file write broke a promise: %s\n", what);
        std::abort();
    }
}

bool isLineBreak(char c) {
    return c == '\r' || c == '\n';
}

bool isBlank(char c) {
    return c == ' ' || c == '\t';
}

bool allBlank(std::string_view text) {
    return text.find_first_not_of(" \t") == std::string_view::npos;
}

std::string_view lineEndOf(std::string_view text) {
    const std::size_t at = text.find_first_of("\r\n");
    if (at == std::string_view::npos)
        return "\r\n";
    return text.substr(at, text[at] == '\r' && at + 1 < text.size() && text[at + 1] == '\n' ? 2 : 1);
}

bool endsOpen(std::string_view text) {
    const std::size_t start = text.starts_with("\xEF\xBB\xBF") ? 3 : 0;
    return text.size() > start && !isLineBreak(text.back());
}

std::size_t commonPrefix(std::string_view a, std::string_view b) {
    std::size_t n = 0;
    while (n < a.size() && n < b.size() && a[n] == b[n])
        ++n;
    return n;
}

std::size_t commonSuffix(std::string_view a, std::string_view b) {
    std::size_t n = 0;
    while (n < a.size() && n < b.size() && a[a.size() - 1 - n] == b[b.size() - 1 - n])
        ++n;
    return n;
}

// True when before[a, b) is the value of a line "key = value": the line, up to a, is blanks, the key,
// blanks, '=', blanks; the value has no blank at either end; only blanks follow it on its line.
bool isValueOfKey(std::string_view before, std::size_t a, std::size_t b, std::string_view key) {
    std::size_t lineStart = before.find_last_of("\r\n", a == 0 ? std::string_view::npos : a - 1);
    lineStart = (a == 0 || lineStart == std::string_view::npos) ? 0 : lineStart + 1;
    if (lineStart == 0 && before.starts_with("\xEF\xBB\xBF"))
        lineStart = 3;
    const std::size_t lineEnd = std::min(before.find_first_of("\r\n", a), before.size());
    if (a < lineStart || b > lineEnd)
        return false;
    const std::string_view value = before.substr(a, b - a);
    if (!value.empty() && (isBlank(value.front()) || isBlank(value.back())))
        return false;
    const std::string_view prefix = before.substr(lineStart, a - lineStart);
    const std::size_t equals = prefix.find('=');
    if (equals == std::string_view::npos || !allBlank(prefix.substr(equals + 1)))
        return false;
    return allBlank(before.substr(b, lineEnd - b)) && profileNamesEqual(prefix.substr(0, equals), key);
}

// The key's value, and only it, replaced.
bool isValueReplaced(std::string_view before, std::string_view after, std::string_view key,
                     std::string_view value) {
    const std::size_t prefix = commonPrefix(before, after);
    const std::size_t suffix = commonSuffix(before, after);
    const auto growth =
        static_cast<std::ptrdiff_t>(after.size()) - static_cast<std::ptrdiff_t>(before.size());
    // after = before[0, a) + value + before[b, end), where before's last bytes from b on are kept.
    const std::ptrdiff_t lowest =
        static_cast<std::ptrdiff_t>(before.size() - std::min(suffix, before.size())) -
        static_cast<std::ptrdiff_t>(value.size()) + growth;
    for (auto a = static_cast<std::size_t>(std::max<std::ptrdiff_t>(0, lowest)); a <= prefix; ++a) {
        const std::ptrdiff_t b = static_cast<std::ptrdiff_t>(a + value.size()) - growth;
        if (b < static_cast<std::ptrdiff_t>(a) || b > static_cast<std::ptrdiff_t>(before.size()) ||
            before.size() - static_cast<std::size_t>(b) > suffix)
            continue;
        if (after.substr(a, value.size()) == value &&
            isValueOfKey(before, a, static_cast<std::size_t>(b), key))
            return true;
    }
    return false;
}

// One new line inserted where a line begins, and never inside a CR LF pair.
bool isLineInserted(std::string_view before, std::string_view after, std::string_view line,
                    std::string_view lineEnd) {
    const std::size_t prefix = commonPrefix(before, after);
    const std::size_t suffix = commonSuffix(before, after);
    for (const bool endFirst : {false, true}) {
        const std::string inserted = (endFirst ? std::string(lineEnd) : std::string()) + std::string(line);
        if (after.size() != before.size() + inserted.size())
            continue;
        const std::size_t lowest = before.size() - std::min(before.size(), suffix);
        for (std::size_t p = lowest; p <= std::min(prefix, before.size()); ++p) {
            if (after.substr(p, inserted.size()) != inserted)
                continue;
            const bool atEnd = p == before.size();
            if (endFirst ? atEnd && endsOpen(before)
                         : p > 0 && isLineBreak(before[p - 1]) &&
                               !(before[p - 1] == '\r' && !atEnd && before[p] == '\n'))
                return true;
        }
    }
    return false;
}

bool isSectionAppended(std::string_view before, std::string_view after, std::string_view sectionAndKey,
                       std::string_view lineEnd) {
    const std::string expected = std::string(before) +
                                 (endsOpen(before) ? std::string(lineEnd) : std::string()) +
                                 std::string(sectionAndKey);
    return after == expected;
}

bool keepsEverythingButTheKeysLine(std::string_view before, std::string_view after, std::string_view key,
                                   std::string_view value) {
    const std::string_view lineEnd = lineEndOf(before);
    const std::string line = std::string(key) + "=" + std::string(value) + std::string(lineEnd);
    const std::string section = "[" + std::string(SettingsSection) + "]" + std::string(lineEnd) + line;
    return isValueReplaced(before, after, key, value) || isLineInserted(before, after, line, lineEnd) ||
           isSectionAppended(before, after, section, lineEnd);
}

std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::array<std::int32_t, 3> readAll(const ProfileFile& file) {
    std::array<std::int32_t, 3> values{};
    for (std::size_t i = 0; i < Keys.size(); ++i)
        values[i] = file.readInt(SettingsSection, Keys[i], Missing);
    return values;
}

bool folderHoldsOnlyTheFile() {
    auto entries = fs::directory_iterator(g_folder);
    return entries != fs::directory_iterator() && entries->path().filename() == FileName &&
           ++entries == fs::directory_iterator();
}

void removeFolder() {
    std::error_code ignored;
    fs::remove_all(g_folder, ignored);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    const fs::path base = fs::is_directory("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
    std::string pattern = (base / "veloria-fuzz-XXXXXX").string();
    require(mkdtemp(pattern.data()) != nullptr, "a private folder to work in");
    g_folder = pattern;
    std::atexit(removeFolder);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::size_t choice = size;
    const std::string original(reinterpret_cast<const char*>(data), size);
    const fs::path path = g_folder / FileName;
    std::ofstream(path, std::ios::binary | std::ios::trunc) << original;

    const ProfileFile file(path);
    std::array<std::int32_t, 3> expected = readAll(file);
    for (std::size_t i = 0; i < Keys.size(); ++i) {
        const std::string_view value = (choice >> i) & 1 ? "-1" : "1";
        const std::string before = readFile(path);
        require(file.writeString(SettingsSection, Keys[i], value), "the write succeeds");
        const std::string after = readFile(path);
        require(after == ProfileText(before).withValue(SettingsSection, Keys[i], value),
                "the file is the edit");
        require(keepsEverythingButTheKeysLine(before, after, Keys[i], value), "only the key's line changes");
        require(ProfileText(after).withValue(SettingsSection, Keys[i], value) == after,
                "a second equal write changes nothing");
        require(folderHoldsOnlyTheFile(), "no temporary file left");
        expected[i] = value == "1" ? 1 : -1;
        require(readAll(file) == expected, "the written key reads its value, the others as before");
    }
    return 0;
}
