#include "game/win32_platform.h"

#include <windows.h>

#include <commctrl.h>

#include <string>

#include "app/win32_threads.h"
#include "audio/fbs.h"
#include "audio/game_sound.h"
#include "ui/resource.h"
#include "ui/win32_high_scores.h"
#include "ui/win32_info_panel.h"
#include "video/win32_window.h"

namespace tarblaze {

namespace {

int virtualKeyOf(Key key) {
    switch (key) {
        case Key::Left:
            return VK_LEFT;
        case Key::Right:
            return VK_RIGHT;
        case Key::Space:
            return VK_SPACE;
        case Key::X:
            return 'X';
        case Key::Alt:
            return VK_MENU;
    }
    return 0;
}

// Until the panel's WM_INITDIALOG there is no panel, and its writes go nowhere.
void setPanelText(int control, const std::string& text) {
    if (HWND panel = infoPanelWindow.load()) {
        SetDlgItemTextA(panel, control, text.c_str());
    }
}

class Win32Platform final : public Platform {
  public:
    bool isKeyHeld(Key key) override { return (GetKeyState(virtualKeyOf(key)) & 0x80) != 0; }
    bool isGameWindowActive() override { return GetActiveWindow() == gameWindow; }

    void showLives(int32_t lives) override { setPanelText(IDC_LIVES, std::to_string(lives)); }
    void showHealth(int32_t health) override {
        if (HWND panel = infoPanelWindow.load()) {
            SendDlgItemMessageA(panel, IDC_HEALTH_BAR, PBM_SETPOS, static_cast<WPARAM>(health), 0);
        }
    }
    void showScore(uint32_t score) override { setPanelText(IDC_SCORE, std::to_string(score)); }

    void restartTimer(int32_t intervalMs) override { tarblaze::restartTimer(intervalMs); }

    void playFireSound() override { tarblaze::playFireSound(); }
    void playFire2Sound() override { tarblaze::playFire2Sound(); }
    void playCrashSound() override { tarblaze::playCrashSound(); }
    void playExplodeSound() override { tarblaze::playExplodeSound(); }
    void startSoundOutput() override { FBS_START(); }

    void recordHighScore(uint32_t score) override { tarblaze::recordHighScore(score, gameWindow); }
    void startInfoPanel() override { panelThreadHandle = startThread(infoPanelThread, 0); }
};

}  // namespace

Platform& win32Platform() {
    // Never destroyed: the exit handlers run while the info panel thread still lives.
    static Win32Platform& platform = *new Win32Platform;
    return platform;
}

}  // namespace tarblaze
