/*
 * Answers dialogs of the test's own process from a second thread, so the thread that shows one can
 * stay in its modal loop. The constructor starts watch, which looks through the top-level windows
 * about every 10 ms and calls act_ on a match; the destructor sets stop_ and joins.
 */
#include "tests/ui/win32_dialog_driver.h"

#include <chrono>
#include <utility>

namespace tarblaze::test {
namespace {

struct Search {
    const std::string* title;
    HWND found = nullptr;
};

// Returning FALSE ends EnumWindows at the first match; TRUE goes on to the next window.
BOOL CALLBACK matchDialog(HWND window, LPARAM parameter) {
    auto& search = *reinterpret_cast<Search*>(parameter);
    DWORD processId = 0;
    GetWindowThreadProcessId(window, &processId);
    char className[16] = {};
    GetClassNameA(window, className, sizeof className);
    if (processId == GetCurrentProcessId() && std::string(className) == "#32770" &&
        IsWindowVisible(window)) {
        char title[128] = {};
        GetWindowTextA(window, title, sizeof title);
        if (*search.title == title) {
            search.found = window;
            return FALSE;
        }
    }
    return TRUE;
}

}  // namespace

DialogDriver::DialogDriver(std::string title, std::function<void(HWND)> act)
    : title_(std::move(title)), act_(std::move(act)), thread_([this] { watch(); }) {}

DialogDriver::~DialogDriver() {
    stop_ = true;
    thread_.join();
}

void DialogDriver::watch() {
    HWND handled = nullptr;
    while (!stop_) {
        Search search{&title_};
        EnumWindows(matchDialog, reinterpret_cast<LPARAM>(&search));
        // Comparing with handled keeps act_ from running again on each poll while the same dialog
        // is still open.
        if (search.found != nullptr && search.found != handled) {
            handled = search.found;
            ++dialogsSeen_;
            act_(search.found);
        }
        // A closed dialog is forgotten, as Windows may give a later one the same handle value.
        if (handled != nullptr && !IsWindow(handled)) {
            handled = nullptr;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

std::string controlText(HWND dialog, int controlId) {
    char text[1024] = {};
    GetDlgItemTextA(dialog, controlId, text, sizeof text);
    return text;
}

void clickButton(HWND dialog, int buttonId) {
    // Posted, not sent, so this returns without waiting for the dialog to handle the click.
    PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(buttonId, BN_CLICKED),
                 reinterpret_cast<LPARAM>(GetDlgItem(dialog, buttonId)));
}

}  // namespace tarblaze::test
