#include "game/win32_platform.h"

#include <windows.h>

#include <commctrl.h>

#include <string>

#include "app/win32_threads.h"
#include "audio/game_sound.h"
#include "ui/resource.h"
#include "ui/win32_high_scores.h"
#include "ui/win32_info_panel.h"
#include "video/win32_window.h"

namespace tarblaze {

namespace {

// Until the panel's WM_INITDIALOG there is no panel, and its writes go nowhere.
void setPanelText(int control, const std::string& text) {
    if (HWND panel = infoPanelWindow.load()) {
        SetDlgItemTextA(panel, control, text.c_str());
    }
}

class Win32Platform final : public Platform {
  public:
    explicit Win32Platform(RestartTimer frontEndTimer) : restartTimer_(frontEndTimer) {}

    // Lives into the static control 1005, health as the progress bar 1002's position,
    // the score into the static control 1006: messages sent across to the panel's thread,
    // which has handled each one when the call returns.
    void showLives(int32_t lives) override { setPanelText(IDC_LIVES, std::to_string(lives)); }
    void showHealth(int32_t health) override {
        if (HWND panel = infoPanelWindow.load()) {
            SendDlgItemMessageA(panel, IDC_HEALTH_BAR, PBM_SETPOS, static_cast<WPARAM>(health), 0);
        }
    }
    void showScore(uint32_t score) override { setPanelText(IDC_SCORE, std::to_string(score)); }

    // Window timer 200 on the game window, killed and set again.
    void restartTimer(int32_t intervalMs) override { restartTimer_(intervalMs); }

    void playEffect(GameSound effect) override { tarblaze::playEffect(effect); }
    void startSoundOutput() override { tarblaze::startSoundOutput(); }

    // The name entry is a modal dialog owned by the game window; its message loop goes
    // on dispatching the tick timer.
    void recordHighScore(uint32_t score) override { tarblaze::recordHighScore(score, gameWindow); }
    void startInfoPanel() override { panelThreadHandle = startThread(infoPanelThread, 0); }

  private:
    RestartTimer restartTimer_;
};

}  // namespace

Platform& win32Platform(RestartTimer restartTimer) {
    // Never destroyed: the exit handlers run while the info panel thread still lives.
    static Win32Platform& platform = *new Win32Platform(restartTimer);
    return platform;
}

}  // namespace tarblaze
