// The high-score key as a user's registry editor can leave it: counts and entries of
// any text, type and length, and a key the game may not open. The real game starts on
// it with its game window and info panel, its list shows what the rules make of the
// table, and a new record goes where the list shows it, or nowhere.

#include <windows.h>

#include <gtest/gtest.h>
#include <sddl.h>

#include <string>
#include <vector>

#include "tests/support/win32_game_harness.h"
#include "tests/support/win32_table_registry.h"
#include "tests/ui/win32_dialog_driver.h"
#include "ui/high_scores.h"
#include "ui/resource.h"
#include "ui/win32_high_scores.h"
#include "ui/win32_registry_key.h"

namespace tarblaze {

HINSTANCE instanceHandle = GetModuleHandleA(nullptr);

namespace {

using test::milliseconds;
using test::storedValue;

constexpr milliseconds shortWait(3000);

// Everyone may read the key, delete it and change these permissions, but nobody may
// open it with the full access the game asks for.
constexpr char readOnlyAccess[] = "D:P(A;;KRSDWD;;;WD)";
constexpr char fullAccess[] = "D:P(A;;KA;;;WD)";

void setKeyAccess(const char* descriptor) {
    HKEY key = nullptr;
    ASSERT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, test::tableKeyPath, 0, WRITE_DAC, &key),
              ERROR_SUCCESS);
    PSECURITY_DESCRIPTOR security = nullptr;
    ASSERT_TRUE(ConvertStringSecurityDescriptorToSecurityDescriptorA(descriptor, SDDL_REVISION_1,
                                                                     &security, nullptr));
    EXPECT_EQ(RegSetKeySecurity(key, DACL_SECURITY_INFORMATION, security), ERROR_SUCCESS);
    LocalFree(security);
    RegCloseKey(key);
}

bool openableByTheGame() {
    HKEY key = nullptr;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, test::tableKeyPath, 0, KEY_ALL_ACCESS, &key) !=
        ERROR_SUCCESS) {
        return false;
    }
    RegCloseKey(key);
    return true;
}

std::string storedText(const char* name) {
    const auto value = storedValue(name);
    return value ? value->bytes : "<missing>";
}

// A registry value as stored, terminating NUL included where there is one.
struct Value {
    const char* name;  // "" is the count
    DWORD type;
    std::string bytes;
};

std::string withNul(const std::string& text) {
    return text + '\0';
}

void store(const std::vector<Value>& values) {
    for (const Value& value : values) {
        test::storeValue(value.name, value.type, value.bytes);
    }
}

class HostileRegistry : public ::testing::Test {
  protected:
    void SetUp() override { test::deleteTableKey(); }
    void TearDown() override {
        if (test::tableKeyExists()) {
            setKeyAccess(fullAccess);
        }
        test::deleteTableKey();
    }

    void lockKey() {
        setKeyAccess(readOnlyAccess);
        ASSERT_FALSE(openableByTheGame()) << "the registry ignores the key's permissions";
    }
};

// Read in wide characters: Wine hands LB_GETTEXT across processes without converting
// it to ANSI. The entries are plain ASCII.
std::vector<std::string> listLines(HWND list) {
    std::vector<std::string> lines;
    const LRESULT count = SendMessageW(list, LB_GETCOUNT, 0, 0);
    for (LRESULT i = 0; i < count; ++i) {
        std::wstring line(static_cast<size_t>(SendMessageW(list, LB_GETTEXTLEN, i, 0)), L'\0');
        SendMessageW(list, LB_GETTEXT, i, reinterpret_cast<LPARAM>(line.data()));
        lines.emplace_back(line.begin(), line.end());
    }
    return lines;
}

// Starts the game, opens the high-score list from the panel's menu and reads it. The
// game must come up, and end normally when its window is closed.
std::vector<std::string> listShownByTheGame() {
    test::GameCopy game;
    EXPECT_TRUE(game.start());
    const HWND window = game.waitForGameWindow();
    const HWND panel = game.waitForInfoPanel();
    if (window == nullptr || panel == nullptr) {
        ADD_FAILURE() << "the game window or the panel did not come up";
        return {"<no game>"};
    }
    PostMessageA(panel, WM_COMMAND, MAKEWPARAM(IDM_HIGH_SCORES, 0), 0);
    const HWND dialog = game.waitForWindow("#32770", "Tarblaze : High Scores", shortWait);
    if (dialog == nullptr) {
        ADD_FAILURE() << "the list did not open";
        return {"<no list>"};
    }
    std::vector<std::string> lines = listLines(GetDlgItem(dialog, IDC_HIGH_SCORE_LIST));
    test::closeWindow(dialog);
    EXPECT_TRUE(test::waitUntil([&] { return !IsWindow(dialog); }, shortWait));
    test::closeWindow(window);
    EXPECT_EQ(game.waitForExit(milliseconds(5000)), std::optional<DWORD>(0));
    return lines;
}

struct TableCase {
    const char* name;
    std::vector<Value> values;
    std::vector<std::string> listed;
};

void PrintTo(const TableCase& c, std::ostream* out) {
    *out << c.name;
}

std::vector<TableCase> tableCases() {
    const Value ann{"V1", REG_SZ, withNul("0300 -->ANN")};
    std::vector<std::string> atTheLimit(maxEntriesRead, valueInvalidText);
    atTheLimit.front() = "0300 -->ANN";
    return {
        {"CountAtTheSignedLimit", {{"", REG_SZ, withNul("2147483647")}, ann}, atTheLimit},
        {"NegativeCount", {{"", REG_SZ, withNul("-5")}, ann}, {}},
        {"CountNotANumber", {{"", REG_SZ, withNul("many")}, ann}, {}},
        {"CountOfAnotherType", {{"", REG_DWORD, std::string("\1\0\0\0", 4)}, ann}, {}},
        {"EntriesOfEveryKind",
         {{"", REG_SZ, withNul(" +0007")},
          {"V1", REG_SZ, withNul(std::string(512, 'L'))},  // 513 bytes: one too many
          {"V2", REG_DWORD, std::string("\x20\x03\0\0", 4)},
          {"V3", REG_BINARY, "0300 -->BIN"},
          {"V4", REG_EXPAND_SZ, withNul("0400 -->%PATH%")},
          {"V5", REG_SZ, withNul("0500 -->" + std::string(300, 'C'))},
          {"V6", REG_SZ, withNul(std::string(511, 'N'))},  // 512 bytes: just fits
          {"V7", REG_SZ, withNul("")}},
         {valueInvalidText, valueInvalidText, valueInvalidText, "0400 -->%PATH%",
          "0500 -->" + std::string(maxEntryLength - 8, 'C'), std::string(maxEntryLength, 'N')}},
    };
}

class HandEditedTable : public HostileRegistry, public ::testing::WithParamInterface<TableCase> {};

TEST_P(HandEditedTable, GameStartsAndListsWhatTheRulesRead) {
    store(GetParam().values);
    EXPECT_EQ(listShownByTheGame(), GetParam().listed);
}

INSTANTIATE_TEST_SUITE_P(Registry, HandEditedTable, ::testing::ValuesIn(tableCases()),
                         [](const auto& named) { return std::string(named.param.name); });

TEST_F(HostileRegistry, AKeyTheGameMayNotOpenListsNothingAndStaysAsItWas) {
    store({{"", REG_SZ, withNul("1")}, {"V1", REG_SZ, withNul("0300 -->ANN")}});
    lockKey();
    EXPECT_TRUE(listShownByTheGame().empty());
    EXPECT_EQ(storedText(""), withNul("1"));
    EXPECT_EQ(storedText("V1"), withNul("0300 -->ANN"));
    EXPECT_EQ(test::tableValueCount(), 2u);
}

// Types the name into every name entry and presses its button.
class NameEntry {
  public:
    explicit NameEntry(std::string name)
        : name_(std::move(name)), driver_("Tarblaze", [this](HWND dialog) {
              SetDlgItemTextA(dialog, IDC_NAME, name_.c_str());
              test::clickButton(dialog, IDC_NAME_OK);
          }) {}
    int dialogsSeen() const { return driver_.dialogsSeen(); }

  private:
    std::string name_;
    test::DialogDriver driver_;  // last: it stops before the name goes
};

TEST_F(HostileRegistry, ARecordOnANegativeCountBecomesTheFirstEntry) {
    store({{"", REG_SZ, withNul("-5")}, {"V1", REG_SZ, withNul("0900 -->OLD")}});
    NameEntry entry("ANN");
    recordHighScore(300, nullptr);
    EXPECT_EQ(entry.dialogsSeen(), 1);
    EXPECT_EQ(storedText(""), withNul("1"));
    EXPECT_EQ(storedText("V1"), withNul("0300 -->ANN"));
    EXPECT_EQ(test::tableValueCount(), 2u);
}

TEST_F(HostileRegistry, ARecordOnAKeyTheGameMayNotOpenAsksForTheNameAndWritesNothing) {
    store({{"", REG_SZ, withNul("1")}, {"V1", REG_SZ, withNul("0500 -->ANN")}});
    lockKey();
    NameEntry entry("BOB");
    recordHighScore(300, nullptr);  // the count reads as 0, so every score qualifies
    EXPECT_EQ(entry.dialogsSeen(), 1);
    EXPECT_EQ(storedText(""), withNul("1"));
    EXPECT_EQ(storedText("V1"), withNul("0500 -->ANN"));
    EXPECT_EQ(test::tableValueCount(), 2u);
}

}  // namespace
}  // namespace tarblaze
