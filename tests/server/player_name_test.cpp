// The name table: what a name in the public table may hold.

#include <gtest/gtest.h>

#include <string>

#include "server/player_name.h"

namespace tarblaze::scores {
namespace {

// One row of the table. The field what names the test and labels its failures, so it must stay
// unique even after its punctuation is replaced.
struct NameCase {
    const char* what;
    std::string name;
    const char* refusal;  // a part of the reason; nullptr when the name is taken
};

// GoogleTest finds this by argument-dependent lookup. It prints the label and not the name, which
// may hold control characters or broken UTF-8.
void PrintTo(const NameCase& c, std::ostream* out) {
    *out << c.what;
}

class NameRules : public testing::TestWithParam<NameCase> {};

TEST_P(NameRules, RefusesWhatCannotBeShownAsItIs) {
    const NameCase& c = GetParam();
    const std::string refusal = nameRefusal(c.name);
    if (c.refusal == nullptr) {
        EXPECT_EQ(refusal, "");
    } else {
        // Only a part of the reason is matched, so the sentence around it may change without
        // touching the table.
        EXPECT_NE(refusal.find(c.refusal), std::string::npos) << refusal;
    }
}

// Two spellings here matter. The NUL case gives its length, since a plain literal would end at the
// NUL. Some literals are split before "Ann" because a hex escape takes every hex digit after it,
// and the A would be swallowed.
INSTANTIATE_TEST_SUITE_P(
    Names, NameRules,
    testing::Values(
        NameCase{"plain", "Ann", nullptr},
        NameCase{"spaces and punctuation inside", "Ann-Marie O'Neil, 2nd", nullptr},
        NameCase{"accents, CJK and an emoji", "Zo\xC3\xAB \xE6\x9D\x8E \xF0\x9F\x9A\x97", nullptr},
        NameCase{"32 code points of two bytes each",
                 [] {
                     std::string name;
                     // 32 times two bytes is 64 bytes, yet the name is taken: the limit counts
                     // code points, not bytes.
                     for (int i = 0; i < 32; ++i) {
                         name += "\xC3\xA9";
                     }
                     return name;
                 }(),
                 nullptr},
        NameCase{"33 code points", std::string(33, 'a'), "longer than 32"},
        NameCase{"empty", "", "empty"},
        NameCase{"only spaces, no-break ones too", "  \xC2\xA0 ", "empty"},
        NameCase{"a NUL", std::string("A\0n", 3), "control"},
        NameCase{"a newline", "Ann\n", "control"}, NameCase{"an escape", "\x1B[31mAnn", "control"},
        NameCase{"DEL", "Ann\x7F", "control"}, NameCase{"a C1 control", "Ann\xC2\x85", "control"},
        NameCase{"the line separator", "Ann\xE2\x80\xA8", "control"},
        NameCase{"right-to-left override", "\xE2\x80\xAEnnA", "reorders"},
        NameCase{"right-to-left mark", "Ann\xE2\x80\x8F", "reorders"},
        NameCase{"an isolate",
                 "\xE2\x81\xA6"
                 "Ann",
                 "reorders"},
        NameCase{"Arabic letter mark", "Ann\xD8\x9C", "reorders"},
        NameCase{"zero-width space", "A\xE2\x80\x8Bnn", "shows nothing"},
        NameCase{"zero-width joiner", "A\xE2\x80\x8Dnn", "shows nothing"},
        NameCase{"word joiner", "A\xE2\x81\xA0nn", "shows nothing"},
        NameCase{"byte order mark",
                 "\xEF\xBB\xBF"
                 "Ann",
                 "shows nothing"},
        NameCase{"soft hyphen", "An\xC2\xADn", "shows nothing"},
        NameCase{"Hangul filler", "\xE3\x85\xA4", "shows nothing"},
        NameCase{"a variation selector", "A\xEF\xB8\x8Fnn", "shows nothing"},
        NameCase{"a tag character", "Ann\xF3\xA0\x80\x81", "shows nothing"},
        NameCase{"a lone continuation byte", "A\x80nn", "UTF-8"},
        NameCase{"a cut sequence", "Ann\xE6\x9D", "UTF-8"},
        NameCase{"an overlong slash", "\xC0\xAF", "UTF-8"},
        NameCase{"an overlong NUL", "A\xC0\x80", "UTF-8"},
        NameCase{"a surrogate", "\xED\xA0\x80", "UTF-8"},
        NameCase{"beyond U+10FFFF", "\xF4\x90\x80\x80", "UTF-8"},
        NameCase{"Latin-1, not UTF-8", "Zo\xEB", "UTF-8"}),
    [](const auto& named) {
        // GoogleTest allows only letters, digits and underscores in a test's name, so "a C1
        // control" becomes "a_C1_control".
        std::string name = named.param.what;
        for (char& c : name) {
            // The cast is needed because isalnum is undefined for a negative char.
            c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
        }
        return name;
    });

}  // namespace
}  // namespace tarblaze::scores
