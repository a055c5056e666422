/*
 * Runs NameEntry through the typing of a player's name: open sets the score, the offered name and
 * the keys still held, typed and eraseLast edit the text, and confirm returns the name and closes
 * the box.
 */
#include "ui/name_entry.h"

#include <gtest/gtest.h>

#include <string>

#include "ui/high_scores.h"

namespace tarblaze {
namespace {

constexpr int32_t spaceKey = ' ';
constexpr int32_t xKey = 'x';

TEST(NameEntry, KeysHeldWhenTheGameEndedTypeNothingUntilLetGo) {
    NameEntry entry;
    entry.open(700, "", {spaceKey, xKey});
    entry.typed(" ");  // the fire key's repeat
    // Letting go of the space key does not free the typing while X is still held.
    entry.keyReleased(spaceKey);
    entry.typed("x");  // X is still down
    EXPECT_EQ(entry.text(), "");
    EXPECT_TRUE(entry.isHeldSinceOpening(xKey));
    entry.keyReleased(xKey);
    entry.typed("Ann");
    EXPECT_EQ(entry.text(), "Ann");
    EXPECT_FALSE(entry.isHeldSinceOpening(xKey));
}

TEST(NameEntry, OffersTheLastNameAndGivesTheDefaultForAnEmptyBox) {
    NameEntry entry;
    entry.open(300, "Ann", {});
    EXPECT_EQ(entry.score(), 300u);
    EXPECT_EQ(entry.text(), "Ann");
    // One erase more than Ann has letters, so the last one meets an empty box.
    for (int i = 0; i < 4; ++i) {
        entry.eraseLast();
    }
    EXPECT_EQ(entry.confirm(), "NONAME");
    EXPECT_FALSE(entry.isOpen());

    entry.open(400, "", {});
    entry.typed("  ");
    EXPECT_EQ(entry.confirm(), "  ");  // spaces are a name
}

TEST(NameEntry, KeepsWholeCharactersWithinTheNameField) {
    NameEntry entry;
    entry.open(100, "", {});
    entry.typed("Zoë");
    // The ë is two bytes in UTF-8, and both go in one erase.
    entry.eraseLast();
    EXPECT_EQ(entry.text(), "Zo");
    entry.typed("ë");

    // Filled to one byte short of the field: a two-byte character no longer fits.
    entry.typed(std::string(maxPlayerNameLength - entry.text().size() - 1, 'a'));
    entry.typed("ë");
    EXPECT_EQ(entry.text().size(), maxPlayerNameLength - 1);
    // One byte is free: b takes it and c is dropped.
    entry.typed("b");
    entry.typed("c");
    EXPECT_EQ(entry.text().size(), maxPlayerNameLength);
    EXPECT_EQ(entry.text().back(), 'b');
    EXPECT_EQ(entry.confirm(), entry.text());
}

}  // namespace
}  // namespace tarblaze
