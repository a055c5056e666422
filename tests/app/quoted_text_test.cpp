#include "app/quoted_text.h"

#include <gtest/gtest.h>

#include <string>

namespace tarblaze {
namespace {

// What a terminal takes for a command is written out; every other character, in any
// script, is printed as it is.
TEST(QuotedText, ControlCharactersAreWrittenOutAndAllElseIsKept) {
    const struct {
        std::string text;
        std::string escaped;
    } cases[] = {
        {std::string("a\0b", 3), "a\\0b"},
        {"\x1b[2J\x07\x7f", "\\x1b[2J\\x07\\x7f"},
        // The C1 controls as UTF-8: CSI and OSC drive a terminal as ESC [ and ESC ] do.
        {"\xC2\x9B"
         "2J",
         "\\u009b2J"},
        {"\xC2\x9D"
         "0;TITLE\xC2\x9C",
         "\\u009d0;TITLE\\u009c"},
        {"\xC2\x80\xC2\x9F", "\\u0080\\u009f"},
        // A C1 byte of no UTF-8 sequence, which an 8-bit terminal takes as the control.
        {"\x9B"
         "2J \x9D",
         "\\x9b2J \\x9d"},
        // Letters whose UTF-8 holds the same bytes, and the no-break space after C1.
        {"\xC5\x9B\xC3\xA9\xC2\xA0\xE2\x80\x9D", "\xC5\x9B\xC3\xA9\xC2\xA0\xE2\x80\x9D"},
        {"plain text", "plain text"},
        {"cut at the end \xC2", "cut at the end \xC2"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(withControlsEscaped(c.text), c.escaped) << c.escaped;
    }
    EXPECT_EQ(inQuotes("\xC2\x9B"), "\"\\u009b\"");
}

}  // namespace
}  // namespace tarblaze
