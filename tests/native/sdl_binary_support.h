#pragma once
// What the tests of the real tarblaze binary share: a program started with its output
// into a file, an X server of the test's own, a window manager on it, and the scratch
// HOME and XDG folders that keep the player's own files out of the test.

#include <gtest/gtest.h>

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/temp_folder.h"

namespace tarblaze::test {

using namespace std::chrono_literals;

// Starts a program with its standard output and error into the file; its process id.
pid_t launch(const std::vector<std::string>& arguments, const std::string& output);

// The exit code, or -1 when it did not end within the time (it is killed then).
int waitFor(pid_t child, std::chrono::milliseconds limit);

// What the shell command printed, without its last line ends.
std::string commandOutput(const std::string& command);

// True once the condition holds, trying for a few seconds (a loaded machine may take its
// time over a key); false if it never does.
template <typename Condition>
bool eventually(Condition condition) {
    for (const auto end = std::chrono::steady_clock::now() + 8s;
         std::chrono::steady_clock::now() < end;) {
        if (condition()) {
            return true;
        }
        std::this_thread::sleep_for(50ms);
    }
    return condition();
}

// An X server of the test's own on a display it picks itself.
class Xvfb {
  public:
    explicit Xvfb(const std::filesystem::path& folder, const char* screen = "1280x1024x24");
    ~Xvfb();
    Xvfb(const Xvfb&) = delete;
    Xvfb& operator=(const Xvfb&) = delete;
    const std::string& display() const { return display_; }

  private:
    pid_t server_ = -1;
    std::string display_;
};

// Openbox on the display named by DISPLAY, which frames the windows as a desktop does;
// ready once it has told the root window that it manages it.
class WindowManager {
  public:
    explicit WindowManager(const std::filesystem::path& folder);
    ~WindowManager();
    WindowManager(const WindowManager&) = delete;
    WindowManager& operator=(const WindowManager&) = delete;
    bool ready() const { return ready_; }

  private:
    pid_t manager_ = -1;
    bool ready_ = false;
};

// The game's window, once it shows; "" when none does within the time.
std::string gameWindow();

// The real binary in scratch HOME and XDG folders (XDG_RUNTIME_DIR too), with SDL's
// silent sound driver.
class NativeBinary : public testing::Test {
  protected:
    void SetUp() override;
    // Runs the game to its end; its exit code and what it said.
    int run(const std::vector<std::string>& arguments, std::string& said);

    TempFolder folder;
};

}  // namespace tarblaze::test
