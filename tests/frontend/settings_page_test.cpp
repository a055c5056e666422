// The settings page: each row, rebinding (two keys, a swap, keys the game keeps), and
// only what the window took is stored.

#include "app/settings_text.h"
#include "tests/frontend/scripted_host.h"

namespace tarblaze::test {
namespace {

class SettingsPageTest : public FrontEndTest {
  protected:
    void openPage() {
        tap("Escape");
        for (int i = 0; i < 4; ++i) {
            tap("Down");
        }
        tap("Return");
        ASSERT_TRUE(view().settingsOpen);
    }
    void down(int rows) {
        for (int i = 0; i < rows; ++i) {
            tap("Down");
        }
    }
    // The settings as the host stores them now.
    Settings stored() {
        const SettingsVocabulary vocabulary{defaultSettings(),
                                            [](std::string_view) { return true; },
                                            [](std::string_view) { return true; }};
        return parseSettings(host.stored[frontend::StoredText::settings].text, "", vocabulary)
            .settings;
    }
    std::vector<std::string> keys(Action action) {
        return stored().keys[static_cast<size_t>(action)];
    }
};

// Rows: music, effects, scale, fullscreen, music pauses, the actions, online scores, the
// server, back.
TEST_F(SettingsPageTest, EveryRowChangesAndStoresItsSetting) {
    options.settings.scale = 1;
    start();
    openPage();
    tap("Left");
    EXPECT_EQ(stored().musicVolume, 90);
    EXPECT_EQ(notedSound().musicPercent, 90);
    down(1);
    tap("Left");
    EXPECT_EQ(stored().effectsVolume, 90);
    EXPECT_EQ(notedSound().effectsPercent, 90);
    down(1);  // scale: 1x, 2x fits, 3x does not; auto below 1x
    tap("Right");
    EXPECT_EQ(host.scale, 2);
    EXPECT_EQ(stored().scale, 2);
    tap("Right");
    EXPECT_EQ(stored().scale, 2);
    EXPECT_EQ(view().settingsMessage, "3x does not fit the display");
    tap("Left");
    tap("Left");
    EXPECT_FALSE(stored().scale.has_value());
    EXPECT_EQ(view().settingsRows[2], "Scale          auto");
    EXPECT_EQ(host.scale, 2);  // auto: the largest that fits
    tap("Right");
    EXPECT_EQ(stored().scale, 1);
    down(1);
    tap("Return");
    EXPECT_TRUE(host.fullscreen);
    EXPECT_TRUE(stored().fullscreen);
    down(1);
    tap("Return");
    EXPECT_FALSE(stored().pauseMusic);
    tap("Return");
    EXPECT_TRUE(stored().pauseMusic);
    down(1 + static_cast<int>(actionCount));  // online scores: off until turned on
    EXPECT_EQ(view().settingsRows[5 + actionCount], "Online scores  off");
    EXPECT_EQ(view().settingsRows[6 + actionCount], "Server         http://127.0.0.1:8080");
    tap("Return");
    EXPECT_TRUE(stored().online.enabled);
    EXPECT_EQ(view().settingsRows[5 + actionCount], "Online scores  on");
    down(2);  // back
    tap("Return");
    EXPECT_FALSE(view().settingsOpen);
}

// A scale the window brings down is stored as it took it, and a scale that changed
// nothing is not stored, though the page thought it fitted.
TEST_F(SettingsPageTest, AScaleTheWindowBringsDownIsStoredAsItTookIt) {
    options.settings.scale = 2;
    host.scale = 2;
    start();
    host.largest = 3;
    host.fits = 2;  // the display shrank since the host last looked
    openPage();
    down(2);
    tap("Right");
    EXPECT_EQ(host.scale, 2);
    EXPECT_TRUE(host.writes.empty());
    EXPECT_EQ(settings().scale, 2);
    EXPECT_EQ(view().settingsMessage, "3x does not fit the display: 2x");
    // From 1x, Ctrl+3 is brought down to 2x, which is stored as the window took it.
    tap("Left");
    ASSERT_EQ(stored().scale, 1);
    tap("Escape");
    tap("Escape");
    press("3", false, true);
    EXPECT_EQ(host.scale, 2);
    EXPECT_EQ(stored().scale, 2);
    EXPECT_EQ(view().status, "3x does not fit\nthe display: 2x");
}

// Fire Space, X: K comes first and Space stays beside it; then K for pause takes it from
// fire, which gets pause's first key back; Del clears a row.
TEST_F(SettingsPageTest, TwoKeysAnActionAndASwap) {
    start();
    openPage();
    down(5 + 2);  // fire
    tap("Return");
    tap("K");
    EXPECT_EQ(keys(Action::fire), (std::vector<std::string>{"K", "Space"}));
    down(1);  // pause
    tap("Return");
    tap("K");
    EXPECT_EQ(keys(Action::pause), (std::vector<std::string>{"K", "Escape"}));
    EXPECT_EQ(keys(Action::fire), (std::vector<std::string>{"P", "Space"}));
    EXPECT_EQ(view().settingsMessage, "K was fire's: fire has P now");
    // A second key added to a one-key action.
    down(1);  // new game: F2
    tap("Return");
    tap("N");
    EXPECT_EQ(keys(Action::newGame), (std::vector<std::string>{"N", "F2"}));
    tap("Delete");
    EXPECT_TRUE(keys(Action::newGame).empty());
    EXPECT_EQ(view().settingsRows[5 + 4], "new game       none / none");
    // Buttons by their labels.
    EXPECT_EQ(view().settingsRows[5], "steer left     Left / D-pad left");
}

// Esc while waiting binds nothing and says why; Alt is refused with a word; Enter's
// auto-repeat binds nothing.
TEST_F(SettingsPageTest, KeysTheGameKeepsAreRefused) {
    start();
    openPage();
    down(5 + 2);  // fire
    const std::vector<std::string> fire = defaultSettings().keys[static_cast<size_t>(Action::fire)];
    press("Return");
    repeat("Return");
    release("Return");
    tap("Escape");
    EXPECT_TRUE(view().settingsOpen);
    EXPECT_EQ(view().settingsMessage, "Esc opens the menu: it cannot be bound");
    EXPECT_EQ(settings().keys[static_cast<size_t>(Action::fire)], fire);
    tap("Return");
    tap("Left Alt");
    EXPECT_EQ(view().settingsMessage, "Alt pauses while held: it cannot be bound");
    EXPECT_EQ(settings().keys[static_cast<size_t>(Action::fire)], fire);
    // Still waiting? No: the next key is the page's again.
    tap("Down");
    tap("Return");
    tap("B");
    EXPECT_EQ(settings().keys[static_cast<size_t>(Action::pause)][0], "B");
}

// Without a window scale (the browser), no scale row: fullscreen is the third.
TEST_F(SettingsPageTest, AHostWithoutAScaleHasNoScaleRow) {
    options.windowScale = false;
    start();
    openPage();
    EXPECT_EQ(view().settingsRows[2], "Fullscreen     off");
    down(2);
    tap("Return");
    EXPECT_TRUE(host.fullscreen);
    press("1", false, true);  // Ctrl+1 does nothing there
    EXPECT_EQ(host.scale, 1);
}

}  // namespace
}  // namespace tarblaze::test
