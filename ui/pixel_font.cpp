/*
 * Decodes UTF-8 text and finds a small picture for each code point. takeCodePoint cuts one code
 * point off the text, and codePointGlyph looks it up among the ASCII glyphs, the Latin-1 glyphs
 * drawn whole, and the letters that build composes from an ASCII glyph and a mark. The composed
 * letters are made on the first lookup that gets that far and then kept, so returned references
 * stay valid. What has no glyph shows as a question mark. Rows are strings in which # is ink, and
 * their length is the glyph's width.
 */
#include "ui/pixel_font.h"

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace tarblaze {

namespace {

// Lower-case letters hang into the last two rows.
constexpr PixelGlyph glyphs[] = {
    {'"', {"#.#", "#.#", "...", "...", "...", "...", "...", "...", "..."}},
    {'%', {"##..#", "##..#", "...#.", "..#..", ".#...", "#..##", "#..##", ".....", "....."}},
    {'(', {"..#", ".#.", "#..", "#..", "#..", ".#.", "..#", "...", "..."}},
    {')', {"#..", ".#.", "..#", "..#", "..#", ".#.", "#..", "...", "..."}},
    {'+', {".....", "..#..", "..#..", "#####", "..#..", "..#..", ".....", ".....", "....."}},
    {'/', {"....#", "....#", "...#.", "..#..", ".#...", "#....", "#....", ".....", "....."}},
    {'<', {"...#", "..#.", ".#..", "#...", ".#..", "..#.", "...#", "....", "...."}},
    {'=', {"....", "....", "####", "....", "####", "....", "....", "....", "...."}},
    {'>', {"#...", ".#..", "..#.", "...#", "..#.", ".#..", "#...", "....", "...."}},
    {'@', {".###.", "#...#", "#.###", "#.#.#", "#.###", "#....", ".####", ".....", "....."}},
    {'[', {"##", "#.", "#.", "#.", "#.", "#.", "##", "..", ".."}},
    {']', {"##", ".#", ".#", ".#", ".#", ".#", "##", "..", ".."}},
    {'_', {".....", ".....", ".....", ".....", ".....", ".....", "#####", ".....", "....."}},
    {' ', {"...", "...", "...", "...", "...", "...", "...", "...", "..."}},
    {'!', {"#", "#", "#", "#", "#", ".", "#", ".", "."}},
    {'\'', {"#", "#", ".", ".", ".", ".", ".", ".", "."}},
    {',', {"..", "..", "..", "..", "..", ".#", ".#", "#.", ".."}},
    {'-', {"....", "....", "....", "####", "....", "....", "....", "....", "...."}},
    {'.', {".", ".", ".", ".", ".", ".", "#", ".", "."}},
    {':', {".", ".", "#", ".", ".", ".", "#", ".", "."}},
    {'?', {".###.", "#...#", "....#", "...#.", "..#..", ".....", "..#..", ".....", "....."}},
    {'0', {".###.", "#...#", "#..##", "#.#.#", "##..#", "#...#", ".###.", ".....", "....."}},
    {'1', {"..#..", ".##..", "..#..", "..#..", "..#..", "..#..", ".###.", ".....", "....."}},
    {'2', {".###.", "#...#", "....#", "...#.", "..#..", ".#...", "#####", ".....", "....."}},
    {'3', {"#####", "...#.", "..#..", "...#.", "....#", "#...#", ".###.", ".....", "....."}},
    {'4', {"...#.", "..##.", ".#.#.", "#..#.", "#####", "...#.", "...#.", ".....", "....."}},
    {'5', {"#####", "#....", "####.", "....#", "....#", "#...#", ".###.", ".....", "....."}},
    {'6', {"..##.", ".#...", "#....", "####.", "#...#", "#...#", ".###.", ".....", "....."}},
    {'7', {"#####", "....#", "...#.", "..#..", ".#...", ".#...", ".#...", ".....", "....."}},
    {'8', {".###.", "#...#", "#...#", ".###.", "#...#", "#...#", ".###.", ".....", "....."}},
    {'9', {".###.", "#...#", "#...#", ".####", "....#", "...#.", ".##..", ".....", "....."}},
    {'A', {".###.", "#...#", "#...#", "#####", "#...#", "#...#", "#...#", ".....", "....."}},
    {'B', {"####.", "#...#", "#...#", "####.", "#...#", "#...#", "####.", ".....", "....."}},
    {'C', {".###.", "#...#", "#....", "#....", "#....", "#...#", ".###.", ".....", "....."}},
    {'D', {"###..", "#..#.", "#...#", "#...#", "#...#", "#..#.", "###..", ".....", "....."}},
    {'E', {"#####", "#....", "#....", "####.", "#....", "#....", "#####", ".....", "....."}},
    {'F', {"#####", "#....", "#....", "####.", "#....", "#....", "#....", ".....", "....."}},
    {'G', {".###.", "#...#", "#....", "#.###", "#...#", "#...#", ".####", ".....", "....."}},
    {'H', {"#...#", "#...#", "#...#", "#####", "#...#", "#...#", "#...#", ".....", "....."}},
    {'I', {"###", ".#.", ".#.", ".#.", ".#.", ".#.", "###", "...", "..."}},
    {'J', {"..###", "...#.", "...#.", "...#.", "...#.", "#..#.", ".##..", ".....", "....."}},
    {'K', {"#...#", "#..#.", "#.#..", "##...", "#.#..", "#..#.", "#...#", ".....", "....."}},
    {'L', {"#....", "#....", "#....", "#....", "#....", "#....", "#####", ".....", "....."}},
    {'M', {"#...#", "##.##", "#.#.#", "#.#.#", "#...#", "#...#", "#...#", ".....", "....."}},
    {'N', {"#...#", "#...#", "##..#", "#.#.#", "#..##", "#...#", "#...#", ".....", "....."}},
    {'O', {".###.", "#...#", "#...#", "#...#", "#...#", "#...#", ".###.", ".....", "....."}},
    {'P', {"####.", "#...#", "#...#", "####.", "#....", "#....", "#....", ".....", "....."}},
    {'Q', {".###.", "#...#", "#...#", "#...#", "#.#.#", "#..#.", ".##.#", ".....", "....."}},
    {'R', {"####.", "#...#", "#...#", "####.", "#.#..", "#..#.", "#...#", ".....", "....."}},
    {'S', {".####", "#....", "#....", ".###.", "....#", "....#", "####.", ".....", "....."}},
    {'T', {"#####", "..#..", "..#..", "..#..", "..#..", "..#..", "..#..", ".....", "....."}},
    {'U', {"#...#", "#...#", "#...#", "#...#", "#...#", "#...#", ".###.", ".....", "....."}},
    {'V', {"#...#", "#...#", "#...#", "#...#", "#...#", ".#.#.", "..#..", ".....", "....."}},
    {'W', {"#...#", "#...#", "#...#", "#.#.#", "#.#.#", "#.#.#", ".#.#.", ".....", "....."}},
    {'X', {"#...#", "#...#", ".#.#.", "..#..", ".#.#.", "#...#", "#...#", ".....", "....."}},
    {'Y', {"#...#", "#...#", ".#.#.", "..#..", "..#..", "..#..", "..#..", ".....", "....."}},
    {'Z', {"#####", "....#", "...#.", "..#..", ".#...", "#....", "#####", ".....", "....."}},
    {'a', {".....", ".....", ".###.", "....#", ".####", "#...#", ".####", ".....", "....."}},
    {'b', {"#....", "#....", "#.##.", "##..#", "#...#", "#...#", "####.", ".....", "....."}},
    {'c', {".....", ".....", ".###.", "#....", "#....", "#...#", ".###.", ".....", "....."}},
    {'d', {"....#", "....#", ".##.#", "#..##", "#...#", "#...#", ".####", ".....", "....."}},
    {'e', {".....", ".....", ".###.", "#...#", "#####", "#....", ".###.", ".....", "....."}},
    {'f', {"..##.", ".#..#", ".#...", "###..", ".#...", ".#...", ".#...", ".....", "....."}},
    {'g', {".....", ".....", ".####", "#...#", "#...#", ".####", "....#", "#...#", ".###."}},
    {'h', {"#....", "#....", "#.##.", "##..#", "#...#", "#...#", "#...#", ".....", "....."}},
    {'i', {".#.", "...", "##.", ".#.", ".#.", ".#.", "###", "...", "..."}},
    {'j', {"...#", "....", "..##", "...#", "...#", "...#", "...#", "#..#", ".##."}},
    {'k', {"#...", "#...", "#..#", "#.#.", "##..", "#.#.", "#..#", "....", "...."}},
    {'l', {"##.", ".#.", ".#.", ".#.", ".#.", ".#.", "###", "...", "..."}},
    {'m', {".....", ".....", "##.#.", "#.#.#", "#.#.#", "#.#.#", "#...#", ".....", "....."}},
    {'n', {".....", ".....", "#.##.", "##..#", "#...#", "#...#", "#...#", ".....", "....."}},
    {'o', {".....", ".....", ".###.", "#...#", "#...#", "#...#", ".###.", ".....", "....."}},
    {'p', {".....", ".....", "####.", "#...#", "#...#", "####.", "#....", "#....", "#...."}},
    {'q', {".....", ".....", ".####", "#...#", "#...#", ".####", "....#", "....#", "....#"}},
    {'r', {".....", ".....", "#.##.", "##..#", "#....", "#....", "#....", ".....", "....."}},
    {'s', {".....", ".....", ".####", "#....", ".###.", "....#", "####.", ".....", "....."}},
    {'t', {".#...", ".#...", "###..", ".#...", ".#...", ".#..#", "..##.", ".....", "....."}},
    {'u', {".....", ".....", "#...#", "#...#", "#...#", "#..##", ".##.#", ".....", "....."}},
    {'v', {".....", ".....", "#...#", "#...#", "#...#", ".#.#.", "..#..", ".....", "....."}},
    {'w', {".....", ".....", "#...#", "#...#", "#.#.#", "#.#.#", ".#.#.", ".....", "....."}},
    {'x', {".....", ".....", "#...#", ".#.#.", "..#..", ".#.#.", "#...#", ".....", "....."}},
    {'y', {".....", ".....", "#...#", "#...#", "#...#", ".####", "....#", "#...#", ".###."}},
    {'z', {".....", ".....", "#####", "...#.", "..#..", ".#...", "#####", ".....", "....."}},
};

}  // namespace

const PixelGlyph& pixelGlyph(char ch) {
    for (const PixelGlyph& glyph : glyphs) {
        if (glyph.ch == ch) {
            return glyph;
        }
    }
    // The table holds '?', so this second call finds it and the recursion ends; without that entry
    // it would never stop. Characters such as ';' and '&' take this way.
    return pixelGlyph('?');
}

// The first row speaks for all of them, so every row of a glyph must be equally long. drawText
// reads each row up to this width.
int glyphWidth(const PixelGlyph& glyph) {
    return static_cast<int>(std::string_view(glyph.rows[0]).size());
}

namespace {

// The marks from grave to ring go above a letter. Cedilla, slash and bar change the letter itself
// or hang below it, so build handles them on its own and the two functions that make mark rows
// leave their rows blank for them.
enum class Mark { none, grave, acute, circumflex, tilde, diaeresis, ring, cedilla, slash, bar };

// One recipe for build. The base has to be in the ASCII table, or the mark would end up on a
// question mark.
struct Composed {
    char32_t codePoint;
    char base;
    Mark mark;
};

// Latin-1's letters made of a base letter and a mark.
constexpr Composed composed[] = {
    {0xC0, 'A', Mark::grave},      {0xC1, 'A', Mark::acute},      {0xC2, 'A', Mark::circumflex},
    {0xC3, 'A', Mark::tilde},      {0xC4, 'A', Mark::diaeresis},  {0xC5, 'A', Mark::ring},
    {0xC7, 'C', Mark::cedilla},    {0xC8, 'E', Mark::grave},      {0xC9, 'E', Mark::acute},
    {0xCA, 'E', Mark::circumflex}, {0xCB, 'E', Mark::diaeresis},  {0xCC, 'I', Mark::grave},
    {0xCD, 'I', Mark::acute},      {0xCE, 'I', Mark::circumflex}, {0xCF, 'I', Mark::diaeresis},
    {0xD0, 'D', Mark::bar},        {0xD1, 'N', Mark::tilde},      {0xD2, 'O', Mark::grave},
    {0xD3, 'O', Mark::acute},      {0xD4, 'O', Mark::circumflex}, {0xD5, 'O', Mark::tilde},
    {0xD6, 'O', Mark::diaeresis},  {0xD8, 'O', Mark::slash},      {0xD9, 'U', Mark::grave},
    {0xDA, 'U', Mark::acute},      {0xDB, 'U', Mark::circumflex}, {0xDC, 'U', Mark::diaeresis},
    {0xDD, 'Y', Mark::acute},      {0xE0, 'a', Mark::grave},      {0xE1, 'a', Mark::acute},
    {0xE2, 'a', Mark::circumflex}, {0xE3, 'a', Mark::tilde},      {0xE4, 'a', Mark::diaeresis},
    {0xE5, 'a', Mark::ring},       {0xE7, 'c', Mark::cedilla},    {0xE8, 'e', Mark::grave},
    {0xE9, 'e', Mark::acute},      {0xEA, 'e', Mark::circumflex}, {0xEB, 'e', Mark::diaeresis},
    {0xEC, 'i', Mark::grave},      {0xED, 'i', Mark::acute},      {0xEE, 'i', Mark::circumflex},
    {0xEF, 'i', Mark::diaeresis},  {0xF1, 'n', Mark::tilde},      {0xF2, 'o', Mark::grave},
    {0xF3, 'o', Mark::acute},      {0xF4, 'o', Mark::circumflex}, {0xF5, 'o', Mark::tilde},
    {0xF6, 'o', Mark::diaeresis},  {0xF8, 'o', Mark::slash},      {0xF9, 'u', Mark::grave},
    {0xFA, 'u', Mark::acute},      {0xFB, 'u', Mark::circumflex}, {0xFC, 'u', Mark::diaeresis},
    {0xFD, 'y', Mark::acute},      {0xFF, 'y', Mark::diaeresis},
};

// Latin-1's letters and signs that are no base letter and mark.
constexpr std::pair<char32_t, PixelGlyph> drawnOwn[] = {
    {0xA1, {0, {"#", ".", "#", "#", "#", "#", "#", ".", "."}}},
    {0xBF, {0, {"..#..", ".....", "..#..", ".#...", "#....", "#...#", ".###.", ".....", "....."}}},
    {0xB0, {0, {".#.", "#.#", ".#.", "...", "...", "...", "...", "...", "..."}}},
    {0xC6, {0, {".####", "#.#..", "#.#..", "#####", "#.#..", "#.#..", "#.###", ".....", "....."}}},
    {0xD7, {0, {"...", "...", "...", "#.#", ".#.", "#.#", "...", "...", "..."}}},
    {0xDE, {0, {"#....", "####.", "#...#", "#...#", "####.", "#....", "#....", ".....", "....."}}},
    {0xDF, {0, {".##..", "#..#.", "#..#.", "#.#..", "#..#.", "#...#", "#.##.", ".....", "....."}}},
    {0xE6, {0, {".....", ".....", ".#.#.", "..#.#", ".####", "#.#..", ".#.##", ".....", "....."}}},
    {0xF0, {0, {".#.#.", "..#..", ".#.#.", "....#", ".####", "#...#", ".###.", ".....", "....."}}},
    {0xF7, {0, {".....", "..#..", ".....", "#####", ".....", "..#..", ".....", ".....", "....."}}},
    {0xFE, {0, {".....", "#....", "#....", "####.", "#...#", "#...#", "####.", "#....", "#...."}}},
};

// The mark's two rows over a glyph of that width, its middle column at middle.
std::array<std::string, 2> markRows(Mark mark, int width) {
    std::array<std::string, 2> rows{std::string(width, '.'), std::string(width, '.')};
    // The accented letters are 3 or 5 columns wide, so there is a true middle: column 1 or column
    // 2.
    const int middle = width / 2;
    // Ink outside the width is dropped. The tilde reaches two columns to either side of the
    // middle, which a glyph of three columns does not have.
    const auto ink = [&](int row, int column) {
        if (column >= 0 && column < width) {
            rows[row][column] = '#';
        }
    };
    switch (mark) {
        case Mark::grave:
            // Over five columns this is ".#..." above "..#..", a stroke falling towards the
            // middle; the acute mirrors it.
            ink(0, middle - 1), ink(1, middle);
            break;
        case Mark::acute:
            ink(0, middle + 1), ink(1, middle);
            break;
        case Mark::circumflex:
            ink(0, middle), ink(1, middle - 1), ink(1, middle + 1);
            break;
        case Mark::tilde:
            // Together with the next line this gives ".##.#" above "#.##." over five columns.
            ink(0, middle - 1), ink(0, middle + 2), ink(1, middle - 2), ink(1, middle + 1);
            ink(0, middle), ink(1, middle);
            break;
        case Mark::diaeresis:
            // The dots use the lower row only, so they sit right above the letter and the top row
            // stays empty.
            ink(1, middle - 1), ink(1, middle + 1);
            break;
        case Mark::ring:
            // This gives ".###." above ".#.#.", open at the bottom; the top of the small a beneath
            // closes the ring.
            ink(0, middle), ink(1, middle - 1), ink(1, middle + 1), ink(0, middle - 1),
                ink(0, middle + 1);
            break;
        default:
            break;
    }
    return rows;
}

// The mark in one row, over a capital.
std::string capitalMarkRow(Mark mark, int width) {
    std::string row(width, '.');
    const int middle = width / 2;
    // Unlike the ink of markRows, this one does not check the column, so a mark must fit the
    // narrowest capital it is used on. For the I, 3 wide with its middle at 1, grave and acute
    // land in columns 0 and 2.
    const auto ink = [&](std::initializer_list<int> columns) {
        for (int column : columns) {
            row[column] = '#';
        }
    };
    switch (mark) {
        case Mark::grave:
            ink({middle - 1});
            break;
        case Mark::acute:
            ink({middle + 1});
            break;
        case Mark::circumflex:
            ink({middle});
            break;
        case Mark::tilde:
            // Over five columns this is "##.#.", a wave squeezed into one row. It needs at least
            // two columns right of the start and one right of the middle.
            ink({0, 1, middle + 1});
            break;
        case Mark::diaeresis:
            // Five columns give ".#.#." and three give "#.#".
            width >= 5 ? ink({middle - 1, middle + 1}) : ink({0, width - 1});
            break;
        case Mark::ring:
            ink({middle - 1, middle, middle + 1});
            break;
        default:
            break;
    }
    return row;
}

// A glyph whose rows live here: the built Latin-1 letters.
struct BuiltGlyph {
    // These strings own the text that the pointers in glyph refer to. Copying or moving the struct
    // can leave those pointers aimed at the old strings, so they are set only once it has its
    // final place.
    std::array<std::string, glyphRows> rows;
    PixelGlyph glyph;
};

// Copies the base letter's rows and changes the copy, so the ASCII table stays as it is. Cedilla,
// bar and slash alter the letter where it stands; the other marks go on top, in one row for a
// capital and two for a small letter. For 0xE9, an e with an acute, rows 0 and 1 become "...#."
// and "..#.." above the e, which starts in row 2. The row pointers of the result are not set yet;
// builtGlyphs does that.
BuiltGlyph build(const Composed& letter) {
    // The i's dot gives way to the mark, which makes it the dotless one.
    const PixelGlyph& base = pixelGlyph(letter.base);
    const int width = glyphWidth(base);
    BuiltGlyph built;
    for (int row = 0; row < glyphRows; ++row) {
        built.rows[row] = base.rows[row];
    }
    const bool capital = letter.base >= 'A' && letter.base <= 'Z';
    if (letter.mark == Mark::cedilla) {
        // Rows 7 and 8 lie below the letter and are blank in both C and c, so the cedilla covers
        // no ink. It comes out as "..#.." above ".##..".
        built.rows[7] = std::string(width, '.');
        built.rows[8] = std::string(width, '.');
        built.rows[7][width / 2] = '#';
        built.rows[8][width / 2 - 1] = '#';
        built.rows[8][width / 2] = '#';
    } else if (letter.mark == Mark::bar) {
        // Row 3 is the middle of the D's seven rows, and "#...#" becomes "###.#". Three characters
        // replace three, so the width stays the same.
        built.rows[3].replace(0, 3, "###");  // across the stem
    } else if (letter.mark == Mark::slash) {
        // A small o has its ink in rows 2 to 6, a capital O in rows 0 to 6, and the slash spans
        // just those.
        const int top = capital ? 0 : 2;
        for (int row = top; row < 7; ++row) {
            // Runs from the right column in the top row to the left column in row 6. The small o,
            // 5 wide, gets columns 4, 3, 2, 1, 0; the capital's seven rows get 4, 3, 2, 2, 1, 0, 0
            // through integer division.
            built.rows[row][(width - 1) * (6 - row) / (6 - top)] = '#';
        }
    } else if (capital) {
        // Six of the capital's seven rows under a mark of one row, so that it stays
        // taller than a small letter under its mark of two.
        const std::array<std::string, glyphRows> full = built.rows;
        // Row 1 is the one left out. In the capitals that come here (A, E, I, N, O, U, Y) it
        // equals the row above or below it, so no part of the shape is lost. Another base letter
        // would need the same check.
        const int kept[] = {0, 2, 3, 4, 5, 6};
        for (int row = 0; row < 6; ++row) {
            // Rows 2 to 6 land where they already were; only the old top row moves, down to row 1,
            // which frees row 0 for the mark.
            built.rows[1 + row] = full[kept[row]];
        }
        built.rows[0] = capitalMarkRow(letter.mark, width);
    } else {
        const std::array<std::string, 2> mark = markRows(letter.mark, width);
        // The small letters that come here have no ink in these two rows except for the i's dot,
        // so both can be replaced outright.
        built.rows[0] = mark[0];
        built.rows[1] = mark[1];
    }
    // The glyph has no ASCII character of its own; it is found by the code point stored beside it.
    built.glyph.ch = 0;
    return built;
}

// The list is made on the first call and lives until the program ends, so references into it can
// be handed out. A local static is initialised once even if several threads arrive together.
const std::vector<std::pair<char32_t, BuiltGlyph>>& builtGlyphs() {
    static const std::vector<std::pair<char32_t, BuiltGlyph>> built = [] {
        std::vector<std::pair<char32_t, BuiltGlyph>> made;
        made.reserve(std::size(composed));
        for (const Composed& letter : composed) {
            made.emplace_back(letter.codePoint, build(letter));
        }
        // The rows' places are final once every glyph is in: the glyphs point at them.
        for (auto& [codePoint, glyph] : made) {
            for (int row = 0; row < glyphRows; ++row) {
                // From here on the strings must not be changed or moved, since the glyph holds
                // bare pointers into them.
                glyph.glyph.rows[row] = glyph.rows[row].c_str();
            }
        }
        // Returning the vector moves it at most, and a move hands over the same storage, so the
        // elements stay put and their pointers remain right. Copying the elements to another
        // vector would break that.
        return made;
    }();
    return built;
}

}  // namespace

// The three sources share no code point, so their order does not affect the result. 0xDF is found
// among the glyphs drawn whole, 0xE9 among the built ones, and 0x20AC in none, so it gets the
// question mark.
const PixelGlyph& codePointGlyph(char32_t codePoint) {
    if (codePoint < 0x80) {
        // Below 0x80 the value fits a char whether or not char is signed.
        return pixelGlyph(static_cast<char>(codePoint));
    }
    for (const auto& [drawn, glyph] : drawnOwn) {
        if (drawn == codePoint) {
            return glyph;
        }
    }
    for (const auto& [built, glyph] : builtGlyphs()) {
        if (built == codePoint) {
            return glyph.glyph;
        }
    }
    return pixelGlyph('?');
}

// Takes at least one byte off any text that is not empty, which is what lets callers loop until it
// is. For the bytes C3 A9 the lead gives length 2 and the bits 0x03; shifted by six and joined
// with 0x29 they make 0xE9.
char32_t takeCodePoint(std::string_view& text) {
    if (text.empty()) {
        // A zero byte in the text also gives 0, so a caller has to test for the empty text itself.
        return 0;
    }
    const auto byte = [&](size_t i) { return static_cast<uint8_t>(text[i]); };
    const uint8_t lead = byte(0);
    // Length 0 marks a byte that cannot start a character: the continuation bytes 0x80 to 0xBF,
    // 0xC0 and 0xC1, which could only begin overlong forms, and 0xF5 upwards, which would lead
    // beyond U+10FFFF.
    const size_t length = lead < 0x80                   ? 1
                          : lead >= 0xC2 && lead < 0xE0 ? 2
                          : lead >= 0xE0 && lead < 0xF0 ? 3
                          : lead >= 0xF0 && lead < 0xF5 ? 4
                                                        : 0;
    // Keeps the bits of the lead byte that belong to the code point. With length 0 the value goes
    // unused, because whole is false then.
    char32_t codePoint = length == 1   ? lead
                         : length == 2 ? lead & 0x1F
                         : length == 3 ? lead & 0x0F
                                       : lead & 0x07;
    // The size is tested before the loop, so byte(i) stays within the text even when it ends in
    // the middle of a character.
    bool whole = length != 0 && text.size() >= length;
    for (size_t i = 1; whole && i < length; ++i) {
        whole = (byte(i) & 0xC0) == 0x80;
        codePoint = codePoint << 6 | (byte(i) & 0x3F);
    }
    // Overlong three- and four-byte forms, surrogates and beyond U+10FFFF are no text.
    whole = whole &&
            !(length == 3 && (codePoint < 0x800 || (codePoint >= 0xD800 && codePoint < 0xE000))) &&
            !(length == 4 && (codePoint < 0x10000 || codePoint > 0x10FFFF));
    if (!whole) {
        // Only one byte is dropped, so a valid character right after a broken one is not
        // swallowed. E2 82 followed by "A" gives U+FFFD twice and then the A.
        text.remove_prefix(1);
        return 0xFFFD;
    }
    text.remove_prefix(length);
    return codePoint;
}

}  // namespace tarblaze
