/*
 * Checks lookups and edits of section and key text held in memory, with names and values as code
 * page 932 bytes. One table drives value(), which yields the value found or nothing; a second
 * drives withValue(), which returns the whole edited text. The last test joins the two by reading
 * back what an edit wrote. Both tables compare complete results, so a stray change anywhere in the
 * text fails a case.
 */
#include "platform/posix/ProfileText.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

using namespace std::string_literals;
using veloria::ProfileText;

namespace {

// "女の子1" and "女の子2" in code page 932.
const std::string kGirl1 = "\x8F\x97\x82\xCC\x8E\x71"s + "1";
// The digit sits in a literal of its own because a hex escape takes in every hex digit after it:
// "\x712" would be one oversized escape, not the byte 0x71 and then '2'. The two names differ only
// in this last byte.
const std::string kGirl2 = "\x8F\x97\x82\xCC\x8E\x71"s + "2";
// Serves both as a prefix before a section and as a whole text with nothing after it.
const std::string kBom = "\xEF\xBB\xBF";

// One lookup. The strings are std::string rather than const char* so that a case can carry NUL
// bytes, which would otherwise cut the text short.
struct LookupCase {
    const char* label;
    std::string text;
    std::string section;
    std::string key;
    // No value means the name was not found; an empty string means the key exists with nothing
    // after '='. The two must not be confused.
    std::optional<std::string> expected;
};

// The CP932 cases turn on 0x82 and 0x83 being lead bytes: the byte after one belongs to the same
// character. So in "\x82" "A" the 'A' is a trail byte and must not match 'a', while in "\x82" "aX"
// the 'a' is the trail byte and only 'X' is folded. Likewise in "[\x83]]" the first ']' is half a
// character and the second one closes the name.
TEST(ProfileTextTest, FindsTheValueOfTheMatchingNameOnly) {
    const LookupCase cases[] = {
        {"plain", "[S]\r\nk=v\r\n", "S", "k", "v"},
        {"section in other case, blanks inside brackets", "[  screen SAVER.veloria\t]\r\nVeloria=1",
         "Screen Saver.Veloria", "Veloria", "1"},
        {"key in other case, blanks around it and the value", "[S]\r\n  VELORIA \t=  1  \r\n", "S", "Veloria",
         "1"},
        {"caller's names with blanks", "[S]\r\nk=v\r\n", " S\t", " k ", "v"},
        {"first CP932 key", "[S]\r\n" + kGirl1 + "=1\r\n" + kGirl2 + "=-1\r\n", "S", kGirl1, "1"},
        {"second CP932 key told apart", "[S]\r\n" + kGirl1 + "=1\r\n" + kGirl2 + "=-1\r\n", "S", kGirl2,
         "-1"},
        {"trail byte that looks like a letter is not folded", "[S]\r\n\x82"s + "A=5\r\n", "S", "\x82"s + "a",
         std::nullopt},
        {"trail byte that looks like a letter matches exactly", "[S]\r\n\x82"s + "A=5\r\n", "S",
         "\x82"s + "A", "5"},
        {"letter after a double-byte character is folded", "[S]\r\n\x82"s + "aX=6\r\n", "S", "\x82"s + "ax",
         "6"},
        {"trail byte ']' does not end the section name", "[\x83]]\r\nk=7\r\n", "\x83]", "k", "7"},
        {"lead byte as the last byte of a name", "[S]\r\nk\x82=3\r\n", "S", "k\x82", "3"},
        {"comment line is no key", "[S]\r\n;k=9\r\n  ; k=8\r\n", "S", "k", std::nullopt},
        {"line without '=' is skipped", "[S]\r\nk\r\nk=4\r\n", "S", "k", "4"},
        {"key before any section belongs to none", "k=1\r\n[S]\r\n", "S", "k", std::nullopt},
        {"key of another section", "[T]\r\nk=1\r\n[S]\r\nj=2\r\n", "S", "k", std::nullopt},
        {"next section ends the search", "[S]\r\n[T]\r\nk=1\r\n", "S", "k", std::nullopt},
        {"only the first of two equal sections counts", "[S]\r\nj=1\r\n[s]\r\nk=2\r\n", "S", "k",
         std::nullopt},
        {"first of two equal keys", "[S]\r\nk=1\r\nK=2\r\n", "S", "k", "1"},
        {"LF line ends, no final line end", "[S]\nj=0\nk=1", "S", "k", "1"},
        {"CR line ends", "[S]\rj=0\rk=2\r", "S", "k", "2"},
        {"UTF-8 byte order mark before the first section", kBom + "[S]\r\nk=3\r\n", "S", "k", "3"},
        {"NUL bytes are ordinary bytes", "[S]\r\nk\0ey=3\r\nk=4\0 5\r\n"s, "S", "k", "4\0 5"s},
        {"'=' inside the value", "[S]\r\nk=a=b\r\n", "S", "k", "a=b"},
        {"double quotes removed", "[S]\r\nk=\" a b \"\r\n", "S", "k", " a b "},
        {"single quotes removed", "[S]\r\nk='x'\r\n", "S", "k", "x"},
        {"unmatched quote kept", "[S]\r\nk=\"x\r\n", "S", "k", "\"x"},
        {"lone quote kept", "[S]\r\nk=\"\r\n", "S", "k", "\""},
        {"empty value", "[S]\r\nk=\r\n", "S", "k", ""},
        {"blank value", "[S]\r\nk = \t \r\n", "S", "k", ""},
        {"section header without ']'", "[S\r\nk=1\r\n", "S", "k", "1"},
    };
    for (const LookupCase& c : cases) {
        SCOPED_TRACE(c.label);
        // The ProfileText is a temporary that is gone after this statement, while the view is read
        // on the next line. That works only as long as the view points into c.text, which outlives
        // both, and not into storage of the ProfileText itself.
        const std::optional<std::string_view> found = ProfileText(c.text).value(c.section, c.key);
        // The view is copied into an optional string so that both sides have one type, and a
        // missing value stays distinct from an empty one.
        EXPECT_EQ(found ? std::optional<std::string>(std::string(*found)) : std::nullopt, c.expected);
    }
}

// One edit. The section is "S" and the new value "9" in every case, so only the key has to be
// given.
struct EditCase {
    const char* label;
    std::string before;
    std::string key;
    std::string after;
};

// An existing key has just its value bytes swapped; a missing key or section is added as new
// lines. A new key goes after the section's last non-blank line, so blank lines before the next
// header stay where they are. New lines copy the first line ending found in the text, LF for ";
// c\n[T]\r\n", and use CR LF when there is none. A last line without an ending is completed first:
// "[S]\nj=1" becomes "[S]\nj=1\nk=9\n".
TEST(ProfileTextTest, EditChangesOnlyTheValueOrAddsWhatIsMissing) {
    const EditCase cases[] = {
        {"value replaced, spacing kept", "[S]\r\nk = 5  \r\nj=2\r\n", "k", "[S]\r\nk = 9  \r\nj=2\r\n"},
        {"empty value filled", "[S]\r\nk=\r\nj=2\r\n", "k", "[S]\r\nk=9\r\nj=2\r\n"},
        {"blank value filled after the blanks", "[S]\r\nk =  \r\n", "k", "[S]\r\nk =  9\r\n"},
        {"quoted value replaced with its quotes", "[S]\r\nk=\"5\"\r\n", "k", "[S]\r\nk=9\r\n"},
        {"only the first equal key", "[S]\r\nk=1\r\nk=2\r\n", "k", "[S]\r\nk=9\r\nk=2\r\n"},
        {"names matched by case and blanks", "[ s ]\r\n K =5\r\n", "k", "[ s ]\r\n K =9\r\n"},
        {"key added after the section's last non-blank line", "[S]\r\nj=1\r\n\r\n[T]\r\n", "k",
         "[S]\r\nj=1\r\nk=9\r\n\r\n[T]\r\n"},
        {"key added after a trailing comment", "[S]\r\nj=1\r\n; note\r\n\r\n", "k",
         "[S]\r\nj=1\r\n; note\r\nk=9\r\n\r\n"},
        {"key added to an empty section", "[S]\r\n[T]\r\n", "k", "[S]\r\nk=9\r\n[T]\r\n"},
        {"key added to a last line without line end", "[S]\nj=1", "k", "[S]\nj=1\nk=9\n"},
        {"section added at the end", "[T]\r\nj=1\r\n", "k", "[T]\r\nj=1\r\n[S]\r\nk=9\r\n"},
        {"section added after a last line without line end", "[T]\nj=1", "k", "[T]\nj=1\n[S]\nk=9\n"},
        {"section added to an empty text", "", "k", "[S]\r\nk=9\r\n"},
        {"section added to a text of one word", "junk", "k", "junk\r\n[S]\r\nk=9\r\n"},
        {"section added after a byte order mark only", kBom, "k", kBom + "[S]\r\nk=9\r\n"},
        {"CR line ends kept", "[T]\rj=1\r", "k", "[T]\rj=1\r[S]\rk=9\r"},
        {"first line's ending wins in a mixed file", "; c\n[T]\r\nj=1\r\n", "k",
         "; c\n[T]\r\nj=1\r\n[S]\nk=9\n"},
        {"NUL bytes before the first section kept", "a\0b\r\n[S]\r\nk=1\r\n"s, "k",
         "a\0b\r\n[S]\r\nk=9\r\n"s},
        {"CP932 key added byte for byte", "[S]\r\n" + kGirl1 + "=1\r\n", kGirl2,
         "[S]\r\n" + kGirl1 + "=1\r\n" + kGirl2 + "=9\r\n"},
        {"CP932 key whose trail byte differs only by case is another key", "[S]\r\n\x82"s + "A=1\r\n",
         "\x82"s + "a", "[S]\r\n\x82"s + "A=1\r\n\x82"s + "a=9\r\n"},
    };
    for (const EditCase& c : cases) {
        SCOPED_TRACE(c.label);
        // Bytes outside the edited value count too: comments, blanks, mixed line endings and NULs
        // must come through unchanged.
        EXPECT_EQ(ProfileText(c.before).withValue("S", c.key, "9"), c.after);
    }
}

// The starting texts cover the different ways an edit can go: no text at all, a key to replace, a
// section to add after an unfinished line, a key to add after an unfinished comment, and a lone
// byte order mark.
TEST(ProfileTextTest, EditedTextReadsBackTheWrittenValue) {
    const std::string texts[] = {"", "[S]\r\nk=5\r\n", "[T]\nj=1", "[S]\r\n; only a comment", kBom};
    for (const std::string& text : texts) {
        SCOPED_TRACE(text);
        const std::string edited = ProfileText(text).withValue("S", "k", "-1");
        EXPECT_EQ(ProfileText(edited).value("S", "k"), std::optional<std::string_view>("-1"));
        // The second write must find the key the first one left. If it did not, it would append
        // another and the text would grow with each write.
        EXPECT_EQ(ProfileText(edited).withValue("S", "k", "-1"), edited)
            << "a second equal write changes nothing";
    }
}

} // namespace
