// The templates, menu, pictures, icon and manifest that Windows reads from the
// executable, checked as Windows sees them: the resource bytes themselves.

#include <windows.h>

#include <gtest/gtest.h>

#include <cctype>
#include <cstring>
#include <ostream>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "ui/resource.h"

namespace tarblaze {
namespace {

constexpr WORD usEnglish = MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US);

// The bytes of one resource in US English; empty when it is missing.
std::span<const BYTE> resourceBytes(const char* type, int id) {
    // A null module means the running program, so the resources examined are those linked into the
    // test executable itself.
    const HRSRC found = FindResourceExA(nullptr, type, MAKEINTRESOURCEA(id), usEnglish);
    if (found == nullptr) {
        return {};
    }
    // The pointer leads into the loaded module, so nothing has to be freed and the span stays
    // valid while the program runs.
    const auto* bytes = static_cast<const BYTE*>(LockResource(LoadResource(nullptr, found)));
    return {bytes, SizeofResource(nullptr, found)};
}

// Reads a template front to back; past the end it reads zeros and remembers that.
class TemplateReader {
  public:
    explicit TemplateReader(std::span<const BYTE> bytes) : bytes_(bytes) {}

    bool overran() const { return overran_; }

    template <typename T>
    T read() {
        T value{};
        // With 8 bytes and the position at 6, a DWORD would end at 10, so zero is returned and
        // nothing is copied.
        if (at_ + sizeof(T) > bytes_.size()) {
            overran_ = true;
            return value;
        }
        // Fields may lie at addresses that do not suit their type, so the bytes are copied instead
        // of being read through a cast pointer.
        std::memcpy(&value, bytes_.data() + at_, sizeof(T));
        at_ += sizeof(T);
        return value;
    }
    // A string or an ordinal, written "#<number>" for an ordinal.
    std::string readNameOrOrdinal() {
        // A first word of 0xFFFF announces a number in the next word: 0xFFFF, 101 gives "#101".
        // Otherwise the word is left for readText, and a lone zero word gives an empty string.
        if (peekWord() == 0xFFFF) {
            read<WORD>();
            std::string ordinal = "#";
            ordinal += std::to_string(read<WORD>());
            return ordinal;
        }
        return readText();
    }
    std::string readText() {
        std::string text;
        // The terminating zero is consumed too, which leaves the position at the next field. Each
        // UTF-16 unit is cut to its low byte, enough for the ASCII texts expected here.
        for (WORD c = read<WORD>(); c != 0 && !overran_; c = read<WORD>()) {
            text.push_back(static_cast<char>(c));
        }
        return text;
    }
    // Rounds up to a multiple of 4, counted from the start of the resource: 50 becomes 52, and 52
    // stays 52.
    void alignToDword() { at_ = (at_ + 3) & ~size_t{3}; }

  private:
    WORD peekWord() {
        // Only the position is restored; a peek past the end still marks the reader as overrun.
        const size_t at = at_;
        const WORD word = read<WORD>();
        at_ = at;
        return word;
    }

    std::span<const BYTE> bytes_;
    size_t at_ = 0;
    bool overran_ = false;
};

// The members follow the order of an item in the template, without its help id and creation data,
// and the braces in expectedDialogs rely on that order. The comparison covers every member, so
// both class names must already be in capitals.
struct Item {
    DWORD exStyle;
    DWORD style;
    short x, y, cx, cy;
    DWORD id;
    std::string className;  // compared without regard to case, as Windows does
    std::string text;
    bool operator==(const Item&) const = default;
};

// GoogleTest finds this function by its name and argument type, and prints a readable item when a
// comparison fails instead of raw bytes.
void PrintTo(const Item& item, std::ostream* out) {
    *out << "{id " << item.id << ", " << item.className << " \"" << item.text << "\", style 0x"
         << std::hex << item.style << ", ex 0x" << item.exStyle << std::dec << ", " << item.x << ","
         << item.y << " " << item.cx << "x" << item.cy << "}";
}

// The order here serves the expectedDialogs table and is not that of the template, where the
// extended style comes before the style and the title after the menu and class.
struct Dialog {
    int id;
    std::string title;
    DWORD style;
    DWORD exStyle;
    short x, y, cx, cy;
    std::string menu;
    WORD pointSize;
    WORD weight;
    BYTE italic;
    BYTE charset;
    std::string font;
    std::vector<Item> items;
};

std::string upper(std::string text) {
    for (char& c : text) {
        // toupper is undefined for negative values other than EOF, which a plain char can hold,
        // hence the cast to unsigned char.
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return text;
}

// Fields have no names or offsets in a template, so the reads must keep exactly this order and
// these widths; one wrong width shifts everything after it. A missing dialog gives an empty span,
// reads as zeros and fails the checks without a crash.
Dialog readDialog(int id) {
    TemplateReader reader(resourceBytes(RT_DIALOG, id));
    Dialog dialog{};
    dialog.id = id;
    // Version 1 followed by 0xFFFF marks the extended layout. A plain template starts with its
    // style instead and could not be read by the steps below.
    EXPECT_EQ(reader.read<WORD>(), 1) << "template version";
    EXPECT_EQ(reader.read<WORD>(), 0xFFFF) << "extended template";
    EXPECT_EQ(reader.read<DWORD>(), 0u) << "help id";
    dialog.exStyle = reader.read<DWORD>();
    dialog.style = reader.read<DWORD>();
    const WORD itemCount = reader.read<WORD>();
    dialog.x = reader.read<short>();
    dialog.y = reader.read<short>();
    dialog.cx = reader.read<short>();
    dialog.cy = reader.read<short>();
    dialog.menu = reader.readNameOrOrdinal();
    EXPECT_EQ(reader.readNameOrOrdinal(), "") << "standard dialog class";
    dialog.title = reader.readText();
    // A template holds these font fields only when its style includes DS_SETFONT. They are read
    // unconditionally, so a dialog without a font would throw off all that follows.
    dialog.pointSize = reader.read<WORD>();
    dialog.weight = reader.read<WORD>();
    dialog.italic = reader.read<BYTE>();
    dialog.charset = reader.read<BYTE>();
    dialog.font = reader.readText();
    // The overrun test ends the loop early when the item count promises more than the resource
    // holds.
    for (WORD i = 0; i < itemCount && !reader.overran(); ++i) {
        // Each item starts on a DWORD boundary, while the strings before it can end on any even
        // offset.
        reader.alignToDword();
        Item item{};
        EXPECT_EQ(reader.read<DWORD>(), 0u) << "help id of item " << i;
        item.exStyle = reader.read<DWORD>();
        item.style = reader.read<DWORD>();
        item.x = reader.read<short>();
        item.y = reader.read<short>();
        item.cx = reader.read<short>();
        item.cy = reader.read<short>();
        item.id = reader.read<DWORD>();
        item.className = upper(reader.readNameOrOrdinal());
        item.text = reader.readNameOrOrdinal();
        // A count other than zero would mean extra bytes that are not skipped here, so the next
        // item would be read from the wrong place.
        EXPECT_EQ(reader.read<WORD>(), 0) << "creation data of item " << i;
        dialog.items.push_back(item);
    }
    EXPECT_FALSE(reader.overran()) << "dialog " << id;
    return dialog;
}

// Texts such as "#101" and the menu "#10000" are ordinals in the form readNameOrOrdinal gives
// them. Class names are in capitals because readDialog converts the ones it reads. Items are
// compared by position, so their order counts as well.
const Dialog expectedDialogs[] = {
    {IDD_INFO_PANEL,
     "Tarblaze",
     0x10CA0840,
     0x00000008,
     -48,
     -12047,
     213,
     69,
     "#10000",
     8,
     0,
     0,
     0,
     "MS Sans Serif",
     {
         {0, 0x50000007, 0, 3, 210, 63, 1001, "BUTTON", "Info"},
         {0, 0x50000001, 54, 18, 150, 9, 1002, "MSCTLS_PROGRESS32", ""},
         {0, 0x50000000, 6, 18, 39, 9, 1003, "STATIC", "Health"},
         {0, 0x50000000, 6, 33, 39, 9, 1004, "STATIC", "Lifes"},
         {0, 0x50000000, 54, 33, 39, 9, 1005, "STATIC", "3"},
         {0, 0x50000000, 54, 51, 39, 9, 1006, "STATIC", "0"},
         {0, 0x50000000, 6, 51, 39, 9, 1007, "STATIC", "Score"},
     }},
    {IDD_HELP,
     "Tarblaze : Help",
     0x10C80840,
     0,
     10,
     10,
     216,
     243,
     "",
     10,
     400,
     0,
     0,
     "Courier New",
     {
         {0, 0x5000020E, 48, 0, 120, 150, 1101, "STATIC", "#101"},
         {WS_EX_CLIENTEDGE, 0x50310804, 3, 156, 210, 84, 1102, "EDIT", ""},
         {0, 0x50010000, 3, 138, 39, 12, 1103, "BUTTON", "About"},
         {0, 0x50010000, 171, 138, 42, 12, 1104, "BUTTON", "Help"},
         {0, 0x50010000, 3, 120, 39, 12, 1105, "BUTTON", "Contacts"},
     }},
    {IDD_HIGH_SCORES,
     "Tarblaze : High Scores",
     0x10C80840,
     0,
     10,
     10,
     198,
     234,
     "",
     8,
     0,
     0,
     0,
     "MS Sans Serif",
     {
         {WS_EX_CLIENTEDGE, 0x50310141, 3, 3, 192, 228, 1201, "LISTBOX", ""},
     }},
    {IDD_NAME_ENTRY,
     "Tarblaze",
     0x10C80840,
     0,
     10,
     10,
     237,
     111,
     "",
     8,
     0,
     0,
     0,
     "MS Sans Serif",
     {
         {0, 0x50000000, 3, 78, 27, 9, 1301, "STATIC", "Name"},
         {WS_EX_CLIENTEDGE, 0x50010000, 36, 75, 198, 12, 1302, "EDIT", ""},
         {0, 0x50010000, 3, 93, 231, 15, 1303, "BUTTON", "OK, ADD Me To HighScores"},
         {0, 0x5000020E, 24, 3, 201, 69, 1304, "STATIC", "#102"},
     }},
};

class DialogTemplateTest : public ::testing::TestWithParam<Dialog> {};

TEST_P(DialogTemplateTest, MatchesTheLayout) {
    const Dialog& expected = GetParam();
    const Dialog actual = readDialog(expected.id);
    EXPECT_EQ(actual.title, expected.title);
    EXPECT_EQ(actual.style, expected.style);
    EXPECT_EQ(actual.exStyle, expected.exStyle);
    EXPECT_EQ(actual.x, expected.x);
    EXPECT_EQ(actual.y, expected.y);
    EXPECT_EQ(actual.cx, expected.cx);
    EXPECT_EQ(actual.cy, expected.cy);
    EXPECT_EQ(actual.menu, expected.menu);
    EXPECT_EQ(actual.pointSize, expected.pointSize);
    EXPECT_EQ(actual.weight, expected.weight);
    EXPECT_EQ(actual.italic, expected.italic);
    EXPECT_EQ(actual.charset, expected.charset);
    EXPECT_EQ(actual.font, expected.font);
    // This has to stop the test, because the loop indexes both lists by the expected size.
    ASSERT_EQ(actual.items.size(), expected.items.size());
    for (size_t i = 0; i < expected.items.size(); ++i) {
        EXPECT_EQ(actual.items[i], expected.items[i]);
    }
}

// The dialog id becomes the end of the test's name, so two entries with the same id would clash.
INSTANTIATE_TEST_SUITE_P(Resources, DialogTemplateTest, ::testing::ValuesIn(expectedDialogs),
                         [](const auto& named) { return std::to_string(named.param.id); });

using MenuEntries = std::vector<std::pair<std::string, UINT>>;

// Text and command id of each entry; a popup's id reads as -1.
MenuEntries menuEntries(HMENU menu) {
    MenuEntries entries;
    // For a null menu GetMenuItemCount returns -1, so the list stays empty and a missing submenu
    // shows up as a failed comparison.
    for (int i = 0; i < GetMenuItemCount(menu); ++i) {
        char text[64] = {};
        GetMenuStringA(menu, i, text, sizeof text, MF_BYPOSITION);
        entries.emplace_back(text, GetMenuItemID(menu, i));
    }
    return entries;
}

TEST(MenuResource, HoldsFileAndHelpWithTheirCommands) {
    // A loaded menu that belongs to no window must be destroyed by its owner; DestroyMenu at the
    // end takes the submenus with it.
    const HMENU menu = LoadMenuA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDM_PANEL));
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menuEntries(menu), (MenuEntries{{"File", UINT(-1)}, {"Help", UINT(-1)}}));
    EXPECT_EQ(menuEntries(GetSubMenu(menu, 0)),
              (MenuEntries{{"New Game", IDM_NEW_GAME}, {"High Scores", IDM_HIGH_SCORES}}));
    EXPECT_EQ(menuEntries(GetSubMenu(menu, 1)), (MenuEntries{{"Help", IDM_HELP}}));
    DestroyMenu(menu);
}

TEST(IconResource, HoldsThreeSizesOf8BitImages) {
    // The group is a directory without pixels: three words, then 14 bytes for each image. An entry
    // ends in a WORD image id, where an .ico file has a DWORD offset, so the two layouts cannot
    // share a reader.
    TemplateReader reader(resourceBytes(RT_GROUP_ICON, IDI_TARBLAZE));
    EXPECT_EQ(reader.read<WORD>(), 0);
    EXPECT_EQ(reader.read<WORD>(), 1) << "icon, not cursor";
    const WORD count = reader.read<WORD>();
    std::vector<int> sizes;
    for (WORD i = 0; i < count && !reader.overran(); ++i) {
        const BYTE width = reader.read<BYTE>();
        const BYTE height = reader.read<BYTE>();
        reader.read<BYTE>();  // colour count
        reader.read<BYTE>();
        reader.read<WORD>();  // planes
        EXPECT_EQ(reader.read<WORD>(), 8) << "bits per pixel of image " << i;
        reader.read<DWORD>();  // bytes
        reader.read<WORD>();   // image id
        EXPECT_EQ(width, height);
        sizes.push_back(width);
    }
    EXPECT_FALSE(reader.overran());
    // The order is compared too: the directory must list the largest image first.
    EXPECT_EQ(sizes, (std::vector<int>{48, 32, 16}));
}

TEST(BitmapResources, AreUncompressedBottomUp24BitPictures) {
    const struct {
        int id;
        LONG width;
        LONG height;
    } cases[] = {{IDB_POSTER, 228, 282}, {IDB_CONGRATULATIONS, 265, 120}};
    for (const auto& c : cases) {
        // A bitmap resource lacks the 14-byte file header of a .bmp file and starts directly with
        // its info header.
        TemplateReader reader(resourceBytes(RT_BITMAP, c.id));
        const auto header = reader.read<BITMAPINFOHEADER>();
        ASSERT_FALSE(reader.overran()) << c.id;
        EXPECT_EQ(header.biSize, sizeof(BITMAPINFOHEADER)) << c.id;
        EXPECT_EQ(header.biWidth, c.width) << c.id;
        // The sign matters: a positive height means rows stored from the bottom up, a negative one
        // top-down.
        EXPECT_EQ(header.biHeight, c.height) << c.id;
        EXPECT_EQ(header.biBitCount, 24) << c.id;
        EXPECT_EQ(header.biCompression, static_cast<DWORD>(BI_RGB)) << c.id;
    }
}

TEST(ManifestResource, AsksForCommonControlsSix) {
    // Windows looks for a program's own manifest under id 1.
    const auto bytes = resourceBytes(RT_MANIFEST, 1);
    const std::string manifest(bytes.begin(), bytes.end());
    const size_t dependency = manifest.find("name=\"Microsoft.Windows.Common-Controls\"");
    // Without this stop, substr below would throw on a position of npos.
    ASSERT_NE(dependency, std::string::npos);
    // The search is cut at the end of this one element, so a version or architecture given for
    // another assembly cannot satisfy the checks. Both attributes must come after the name.
    const size_t end = manifest.find("/>", dependency);
    const std::string identity = manifest.substr(dependency, end - dependency);
    EXPECT_NE(identity.find("version=\"6.0.0.0\""), std::string::npos);
    EXPECT_NE(identity.find("processorArchitecture=\"x86\""), std::string::npos);
}

}  // namespace
}  // namespace tarblaze
