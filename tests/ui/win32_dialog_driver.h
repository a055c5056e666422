#pragma once
// Plays the user of a modal dialog that the test's own thread runs: a second thread
// waits for each dialog of this process with the given title and acts on it.

#include <windows.h>

#include <atomic>
#include <functional>
#include <string>
#include <thread>

namespace tarblaze::test {

class DialogDriver {
  public:
    // act runs on the driver's thread once per dialog that appears.
    DialogDriver(std::string title, std::function<void(HWND dialog)> act);
    ~DialogDriver();  // stops watching
    DialogDriver(const DialogDriver&) = delete;
    DialogDriver& operator=(const DialogDriver&) = delete;

    int dialogsSeen() const { return dialogsSeen_; }

  private:
    void watch();

    std::string title_;
    std::function<void(HWND)> act_;
    std::atomic<bool> stop_{false};
    std::atomic<int> dialogsSeen_{0};
    std::thread thread_;
};

// The text of a dialog's control, read from another thread.
std::string controlText(HWND dialog, int controlId);
// A button click as the button itself reports it to its dialog.
void clickButton(HWND dialog, int buttonId);

}  // namespace tarblaze::test
