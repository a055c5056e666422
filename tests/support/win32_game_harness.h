#pragma once
// Drives the real tarblaze.exe from a test running under Wine: copies, starts, watches,
// types into and ends the game, and reads what a player would see on the screen.
//
// Link tarblaze_wine_harness (it also makes sure tarblaze.exe is built first). Run the
// tests with ctest -j1 inside scripts/wine-session.sh: the copies share one prefix, one
// registry and the game's single-instance mutex.
//
//   GameCopy game;                      // tarblaze.exe copied into a fresh folder
//   ASSERT_TRUE(game.start());
//   HWND window = game.waitForGameWindow();
//   ASSERT_NE(window, nullptr);
//   ASSERT_TRUE(bringToFront(window));  // real input goes to the foreground window
//   holdKey(VK_LEFT, milliseconds(300)); // the game reads it through GetKeyState
//   Picture shot = captureClient(window);
//   closeWindow(window);
//   EXPECT_EQ(game.waitForExit(milliseconds(5000)), std::optional<DWORD>(0));
//
// Observed under Wine 8 with Xvfb and Managed=N (no window manager):
// - BitBlt from GetDC(window) reads the client exactly as painted; PrintWindow with
//   PW_CLIENTONLY copies nothing.
// - SendInput reaches GetKeyState of the game thread once the game window is the
//   foreground window; SetForegroundWindow from the test process is honoured.
// - CreateProcess cannot start an exe whose path is longer than MAX_PATH; the Wine
//   loader can (GameCopy::startThroughWineLoader).
// - A 256 by 512 window with the game's styles has a 250 by 490 client area.
// - The game window is found as soon as it is visible, which can be before its first
//   paint (the client then reads black); the info panel opens later, after the first
//   game has been set up.

#include <windows.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tarblaze::test {

using std::chrono::milliseconds;

// The built tarblaze.exe as a Windows path (Z: and backslashes).
const std::string& builtGameExe();

// Polls the condition every 20 ms until it holds (true) or the time is up (false).
bool waitUntil(const std::function<bool()>& condition, milliseconds timeout);
// The same, but the condition must hold on every poll for steadyFor in a row: a
// reading of the screen can catch a picture that is only half painted.
bool waitUntilSteady(const std::function<bool()>& condition, milliseconds steadyFor,
                     milliseconds timeout);

// --- Files (paths are UTF-8)

// A new, empty folder under the Wine temp folder, removed with its contents at the end.
class ScratchFolder {
  public:
    ScratchFolder();
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::string& path() const { return path_; }
    // path() + "\" + name
    std::string operator/(std::string_view name) const;

  private:
    std::string path_;
};

bool fileExists(const std::string& path);
bool folderExists(const std::string& path);
// Creates the folder and every missing parent, paths past MAX_PATH included.
bool makeFolders(const std::string& path);
// Deletes the folder with everything in it; true when it is gone. Retries for a
// moment, since an exe that has just ended can stay locked.
bool removeFolderTree(const std::string& path);
// Names in the folder, without "." and "..", sorted; empty for a missing folder.
std::vector<std::string> folderEntries(const std::string& path);
// The whole file at a UTF-8 path of any length; none when it cannot be opened. (The
// portable tests' helpers in whole_file.h take std::filesystem paths, which in a Windows
// program read text as the ANSI code page and stop at the old path limit.)
std::optional<std::string> readWholeFile(const std::string& path);
bool writeWholeFile(const std::string& path, std::string_view bytes);

// The Unix name of a Windows path as Wine maps it ("" when it has none): for fixtures
// that only the Unix side can make, such as symbolic links and named pipes.
std::string unixPathOf(const std::string& path);
// Starts a Unix command line (a program's path and its arguments, quoted as for
// Windows). Wine starts it with the test's environment but hands back no handle to wait
// on, and it takes the test's output: send its own output elsewhere.
bool runUnixCommand(const std::string& commandLine);

// --- The game process

// One copy of tarblaze.exe in a folder of its own. The copy is killed, and a folder
// that the GameCopy made itself is removed, when it goes out of scope; a test that
// dies takes its game with it.
class GameCopy {
  public:
    // Into a fresh scratch folder.
    GameCopy();
    // Into a folder the caller owns (created if missing). A tarblaze.exe already
    // there is kept, so a second GameCopy of a folder starts the same exe again.
    explicit GameCopy(std::string folder);
    ~GameCopy();
    GameCopy(const GameCopy&) = delete;
    GameCopy& operator=(const GameCopy&) = delete;

    const std::string& folder() const { return folder_; }
    std::string exePath() const { return folder_ + "\\tarblaze.exe"; }
    std::string dataFolder() const { return folder_ + "\\dat"; }
    // True when the folder holds tarblaze.exe.
    bool ready() const { return fileExists(exePath()); }

    // CreateProcessA with the copy's folder as working folder; false when it fails
    // or a process of this copy is still running.
    bool start();
    // Through the Wine loader, for paths CreateProcess refuses. The process is found
    // by its image name once it runs, so start only one such copy of a folder.
    bool startThroughWineLoader();

    // The visible top-level window of this process with that class (and title, when
    // given), or null after the timeout.
    HWND waitForWindow(const char* className, const char* title, milliseconds timeout);
    // The "Tar_Blaze" game window.
    HWND waitForGameWindow(milliseconds timeout = milliseconds(10000));
    // The info panel dialog ("#32770", "Tarblaze"). It takes the foreground when it
    // opens, so wait for it before bringing the game window to the front.
    HWND waitForInfoPanel(milliseconds timeout = milliseconds(10000));
    // Every top-level window of the process, visible or not.
    std::vector<HWND> windows();

    // The exit code, or nothing while it is still running after the timeout.
    std::optional<DWORD> waitForExit(milliseconds timeout);
    bool running();
    void kill();
    DWORD processId() const { return processId_; }

  private:
    void findLoadedProcess();
    void forget();

    std::optional<ScratchFolder> ownFolder_;
    std::string folder_;
    bool throughLoader_ = false;
    HANDLE job_ = nullptr;  // kills the game when the test process ends
    HANDLE process_ = nullptr;
    DWORD processId_ = 0;
};

// --- Windows and pictures

struct WindowFacts {
    std::string className;
    std::string title;
    DWORD style = 0;
    DWORD exStyle = 0;
    RECT windowRect{};
    int clientWidth = 0;
    int clientHeight = 0;
};
WindowFacts describeWindow(HWND window);

// Pixels as 0x00RRGGBB, rows top to bottom.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels;

    uint32_t at(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};
// The client area as it is on the screen now; empty when it cannot be read.
Picture captureClient(HWND window);

// --- Input (real input: it reaches GetKeyState of the foreground window's thread)

// Makes the window the foreground window and waits until it has stayed there ~100 ms.
bool bringToFront(HWND window, milliseconds timeout = milliseconds(2000));
void keyDown(WORD virtualKey);
void keyUp(WORD virtualKey);
void holdKey(WORD virtualKey, milliseconds duration);
// Presses the keys in order, holds them briefly, releases them in reverse: {VK_MENU, VK_F4}.
void pressChord(std::initializer_list<WORD> virtualKeys);
// WM_CLOSE, as the close box sends it.
void closeWindow(HWND window);

}  // namespace tarblaze::test
