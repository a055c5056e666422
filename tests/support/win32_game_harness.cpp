/*
 * Runs copies of the game as separate processes under Wine and lets a test watch and steer them
 * from outside. A copy is put in a folder, started, and then found again through its process id,
 * which leads to its windows, their facts and their pixels. Keys go through the system's input
 * queue, so the window must be in front first. Whatever takes time is polled through one waiting
 * function with a timeout. Each copy keeps its process in a job, which ties the game's life to the
 * test's.
 */
#include "tests/support/win32_game_harness.h"

#include <algorithm>
#include <atomic>
#include <thread>

#include <tlhelp32.h>

namespace tarblaze::test {

namespace {

// UTF-16 never needs more units than UTF-8 needs bytes, so the text's size is room enough; the
// resize then cuts the rest. Two bytes for an accented letter become one unit. Empty text or a
// failed conversion gives an empty result.
std::wstring wide(const std::string& text) {
    std::wstring result(text.size(), L'\0');
    const int length = MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()),
                                           result.data(), static_cast<int>(result.size()));
    result.resize(std::max(length, 0));
    return result;
}

// Long paths need the \\?\ form and the wide calls.
std::wstring widePath(const std::string& path) {
    std::wstring wide(path.size(), L'\0');
    int length = MultiByteToWideChar(CP_UTF8, 0, path.data(), static_cast<int>(path.size()),
                                     wide.data(), static_cast<int>(wide.size()));
    wide.resize(std::max(length, 0));
    // Only a full path with a drive letter gets the prefix: C:\a becomes \\?\C:\a. Such a path is
    // taken literally, so it must already use backslashes and hold no "." or ".." parts.
    if (wide.size() >= 3 && wide[1] == L':' && wide[2] == L'\\') {
        wide.insert(0, L"\\\\?\\");
    }
    return wide;
}

std::string narrow(const wchar_t* text) {
    int length = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
    // The length counts the closing zero, so 1 is an empty text and 0 a failure.
    if (length <= 1) {
        return {};
    }
    std::string result(static_cast<size_t>(length - 1), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text, -1, result.data(), length, nullptr, nullptr);
    return result;
}

DWORD attributesOf(const std::string& path) {
    return GetFileAttributesW(widePath(path).c_str());
}

// Works depth first, because a folder can be removed only once it is empty. Failures are passed
// over here; removeFolderTree looks at the outcome and tries again.
void removeTree(const std::wstring& folder) {
    WIN32_FIND_DATAW entry;
    HANDLE search = FindFirstFileW((folder + L"\\*").c_str(), &entry);
    if (search != INVALID_HANDLE_VALUE) {
        do {
            std::wstring name = entry.cFileName;
            if (name == L"." || name == L"..") {
                continue;
            }
            std::wstring path = folder + L"\\" + name;
            // A read-only file cannot be deleted, so the attribute goes first. The folder test
            // below still holds, as it uses the attributes read by the search.
            SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL);
            if (entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
                removeTree(path);
            } else {
                DeleteFileW(path.c_str());
            }
        } while (FindNextFileW(search, &entry));
        // The search holds the folder open, so it must be closed before the folder can go.
        FindClose(search);
    }
    RemoveDirectoryW(folder.c_str());
}

// Returns an empty name for a process that has ended or may not be opened, so it matches no exe.
std::string imageNameOf(DWORD processId) {
    HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, processId);
    if (!process) {
        return {};
    }
    std::wstring name(32768, L'\0');
    DWORD length = static_cast<DWORD>(name.size());
    bool known = QueryFullProcessImageNameW(process, 0, name.data(), &length);
    CloseHandle(process);
    return known ? narrow(name.c_str()) : std::string();
}

struct WindowSearch {
    DWORD processId;
    std::vector<HWND> found;
};

// The context is the address of the caller's WindowSearch, valid because EnumWindows returns only
// after the last callback. Returning FALSE would end the enumeration early.
BOOL CALLBACK collectWindow(HWND window, LPARAM context) {
    auto* search = reinterpret_cast<WindowSearch*>(context);
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    if (owner == search->processId) {
        search->found.push_back(window);
    }
    return TRUE;
}

std::vector<HWND> topLevelWindowsOf(DWORD processId) {
    WindowSearch search{processId, {}};
    EnumWindows(collectWindow, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// The running process whose image is that exe, or 0.
DWORD processWithImage(const std::string& exe) {
    HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    if (snapshot == INVALID_HANDLE_VALUE) {
        return 0;
    }
    DWORD found = 0;
    PROCESSENTRY32 entry{};
    // Process32First fails unless the size is filled in.
    entry.dwSize = sizeof entry;
    for (bool more = Process32First(snapshot, &entry); more && !found;
         more = Process32Next(snapshot, &entry)) {
        // Windows paths ignore case, so the comparison does too.
        if (CompareStringOrdinal(wide(imageNameOf(entry.th32ProcessID)).c_str(), -1,
                                 wide(exe).c_str(), -1, TRUE) == CSTR_EQUAL) {
            found = entry.th32ProcessID;
        }
    }
    CloseHandle(snapshot);
    return found;
}

// Hidden windows never match, and a null title accepts any title.
bool matches(HWND window, const char* className, const char* title) {
    WindowFacts facts = describeWindow(window);
    return IsWindowVisible(window) && facts.className == className &&
           (!title || facts.title == title);
}

// The system kills the processes in the job when its last handle closes, which happens even if the
// test process crashes. On failure the result is null and the callers go on without a job.
HANDLE killOnCloseJob() {
    HANDLE job = CreateJobObjectA(nullptr, nullptr);
    if (job) {
        JOBOBJECT_EXTENDED_LIMIT_INFORMATION limits{};
        limits.BasicLimitInformation.LimitFlags = JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE;
        SetInformationJobObject(job, JobObjectExtendedLimitInformation, &limits, sizeof limits);
    }
    return job;
}

void sendKey(WORD virtualKey, bool release) {
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = virtualKey;
    input.ki.wScan = static_cast<WORD>(MapVirtualKeyA(virtualKey, MAPVK_VK_TO_VSC));
    // These keys share their scan codes with others, such as the arrows with the number pad; the
    // extended flag tells them apart.
    bool extended = virtualKey == VK_LEFT || virtualKey == VK_RIGHT || virtualKey == VK_UP ||
                    virtualKey == VK_DOWN || virtualKey == VK_RMENU;
    input.ki.dwFlags = (release ? KEYEVENTF_KEYUP : 0) | (extended ? KEYEVENTF_EXTENDEDKEY : 0);
    SendInput(1, &input, sizeof input);
}

}  // namespace

// Wine shows the Unix root as drive Z:, so /home/a.exe becomes Z:\home\a.exe. The text is built at
// the first call and kept.
const std::string& builtGameExe() {
    static const std::string path = [] {
        std::string unixPath = TARBLAZE_GAME_EXE;
        std::replace(unixPath.begin(), unixPath.end(), '/', '\\');
        return "Z:" + unixPath;
    }();
    return path;
}

// The condition is tried before the clock is looked at, so even a zero timeout tests it once. A
// slow condition can make the wait overrun, since it is never interrupted.
bool waitUntil(const std::function<bool()>& condition, milliseconds timeout) {
    auto deadline = std::chrono::steady_clock::now() + timeout;
    while (!condition()) {
        if (std::chrono::steady_clock::now() >= deadline) {
            return false;
        }
        std::this_thread::sleep_for(milliseconds(20));
    }
    return true;
}

// One failed poll starts the steady time anew. The timeout covers the whole wait and so must be
// longer than steadyFor; a change that comes and goes between two polls is not seen.
bool waitUntilSteady(const std::function<bool()>& condition, milliseconds steadyFor,
                     milliseconds timeout) {
    std::optional<std::chrono::steady_clock::time_point> heldSince;
    return waitUntil(
        [&] {
            auto now = std::chrono::steady_clock::now();
            if (!condition()) {
                heldSince.reset();
                return false;
            }
            if (!heldSince) {
                heldSince = now;
            }
            return now - *heldSince >= steadyFor;
        },
        timeout);
}

// --- Files

ScratchFolder::ScratchFolder() {
    static std::atomic<int> made{0};
    char temp[MAX_PATH + 1];
    DWORD length = GetTempPathA(sizeof temp, temp);
    std::string base = length > 0 && length < sizeof temp ? std::string(temp, length) : "C:\\";
    do {
        // The process id separates test programs running side by side, and the counter separates
        // folders within one. A name left over from an earlier run just moves on to the next
        // number; any other error ends the loop.
        path_ = base + "tarblaze-test-" + std::to_string(GetCurrentProcessId()) + "-" +
                std::to_string(made++);
    } while (!CreateDirectoryA(path_.c_str(), nullptr) && GetLastError() == ERROR_ALREADY_EXISTS);
}

ScratchFolder::~ScratchFolder() {
    removeFolderTree(path_);
}

std::string ScratchFolder::operator/(std::string_view name) const {
    return path_ + "\\" + std::string(name);
}

bool fileExists(const std::string& path) {
    DWORD attributes = attributesOf(path);
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool folderExists(const std::string& path) {
    DWORD attributes = attributesOf(path);
    // The invalid value has every bit set, the folder bit included, so it must be ruled out first.
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

// Makes the parents first by calling itself: for C:\a\b the last backslash is at 4, so C:\a is
// made before it. For C:\a it is at 2, which stops the recursion at the drive's root.
bool makeFolders(const std::string& path) {
    if (folderExists(path)) {
        return true;
    }
    size_t parentEnd = path.find_last_of('\\');
    if (parentEnd != std::string::npos && parentEnd > 2 &&
        !makeFolders(path.substr(0, parentEnd))) {
        return false;
    }
    // The second look accepts a folder that someone else made in the meantime.
    return CreateDirectoryW(widePath(path).c_str(), nullptr) || folderExists(path);
}

// Files of a game that has just ended can stay in use for a moment, so the removal is repeated for
// up to three seconds. A path that was never there counts as removed.
bool removeFolderTree(const std::string& path) {
    return waitUntil(
        [&] {
            removeTree(widePath(path));
            return attributesOf(path) == INVALID_FILE_ATTRIBUTES;
        },
        milliseconds(3000));
}

// The search promises no order, so the names are sorted to let tests compare whole lists. A
// missing folder and an empty one both give an empty list.
std::vector<std::string> folderEntries(const std::string& path) {
    std::vector<std::string> names;
    WIN32_FIND_DATAW entry;
    HANDLE search = FindFirstFileW((widePath(path) + L"\\*").c_str(), &entry);
    if (search == INVALID_HANDLE_VALUE) {
        return names;
    }
    do {
        std::string name = narrow(entry.cFileName);
        if (name != "." && name != "..") {
            names.push_back(name);
        }
    } while (FindNextFileW(search, &entry));
    FindClose(search);
    std::sort(names.begin(), names.end());
    return names;
}

// An empty file gives an empty string, while nullopt means it could not be opened. Sharing for
// reading only makes the open fail while another program has the file open for writing.
std::optional<std::string> readWholeFile(const std::string& path) {
    HANDLE file = CreateFileW(widePath(path).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                              OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        return std::nullopt;
    }
    std::string bytes;
    char chunk[65536];
    DWORD got = 0;
    while (ReadFile(file, chunk, sizeof chunk, &got, nullptr) && got > 0) {
        bytes.append(chunk, got);
    }
    CloseHandle(file);
    return bytes;
}

// Creates the file or replaces its content. Nothing is shared, so no one else can open the file
// until it is closed.
bool writeWholeFile(const std::string& path, std::string_view bytes) {
    HANDLE file =
        CreateFileW(widePath(path).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        return false;
    }
    DWORD written = 0;
    bool whole =
        WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
        written == bytes.size();
    CloseHandle(file);
    return whole;
}

std::string unixPathOf(const std::string& path) {
    using UnixName = char*(CDECL*)(LPCWSTR);
    // Wine alone exports this function, so it is looked up at run time; elsewhere the pointer is
    // null and the result empty.
    const auto unixName = reinterpret_cast<UnixName>(reinterpret_cast<void*>(
        GetProcAddress(GetModuleHandleA("kernel32.dll"), "wine_get_unix_file_name")));
    char* name = unixName != nullptr ? unixName(widePath(path).c_str()) : nullptr;
    if (name == nullptr) {
        return {};
    }
    std::string result = name;
    // The name comes from the process heap and belongs to the caller, so it is freed there once
    // copied.
    HeapFree(GetProcessHeap(), 0, name);
    return result;
}

// True says only that the command was started; its end and exit code are not waited for.
// CreateProcessW may write into the command line, so it gets a buffer of its own.
bool runUnixCommand(const std::string& commandLine) {
    std::wstring command = wide(commandLine);
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION created{};
    if (!CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                        &startup, &created)) {
        return false;
    }
    for (HANDLE handle : {created.hThread, created.hProcess}) {
        if (handle) {
            CloseHandle(handle);
        }
    }
    return true;
}

// --- The game process

GameCopy::GameCopy() : ownFolder_(std::in_place), folder_(ownFolder_->path()) {
    // The path in folder_ comes from ownFolder_, which must therefore be declared before it in the
    // class.
    CopyFileW(widePath(builtGameExe()).c_str(), widePath(exePath()).c_str(), TRUE);
}

GameCopy::GameCopy(std::string folder) : folder_(std::move(folder)) {
    if (makeFolders(folder_)) {
        // TRUE means an exe already in the folder is kept, not overwritten.
        CopyFileW(widePath(builtGameExe()).c_str(), widePath(exePath()).c_str(), TRUE);
    }
}

GameCopy::~GameCopy() {
    // The game must be gone before the members are destroyed after this body, because ownFolder_
    // then removes the folder and a running exe cannot be deleted.
    kill();
    if (job_) {
        CloseHandle(job_);
    }
}

bool GameCopy::start() {
    // Wine's CreateProcess overruns a buffer on longer paths.
    if (running() || exePath().size() >= MAX_PATH) {
        return false;
    }
    // A copy can be started again after its game has ended, so the old process's handle is given
    // up first.
    forget();
    throughLoader_ = false;
    if (!job_) {
        job_ = killOnCloseJob();
    }
    // The quotes keep a path with spaces together as one argument.
    std::wstring commandLine = L"\"" + wide(exePath()) + L"\"";
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION created{};
    // The process starts suspended so that it is in the job before it runs any code; a process it
    // starts later then belongs to the job as well.
    if (!CreateProcessW(wide(exePath()).c_str(), commandLine.data(), nullptr, nullptr, FALSE,
                        CREATE_SUSPENDED, nullptr, wide(folder_).c_str(), &startup, &created)) {
        return false;
    }
    if (job_) {
        AssignProcessToJobObject(job_, created.hProcess);
    }
    ResumeThread(created.hThread);
    CloseHandle(created.hThread);
    process_ = created.hProcess;
    processId_ = created.dwProcessId;
    return true;
}

// Starts the exe as a Unix command through the loader named in WINELOADER. That gives no handle to
// the game itself, so true means only that the loader was started; findLoadedProcess picks up the
// game later.
bool GameCopy::startThroughWineLoader() {
    const char* loader = getenv("WINELOADER");
    const std::string exe = unixPathOf(exePath());
    if (running() || !loader || exe.empty()) {
        return false;
    }
    forget();
    throughLoader_ = false;
    if (!job_) {
        job_ = killOnCloseJob();
    }
    if (!runUnixCommand(std::string("\"") + loader + "\" \"" + exe + "\"")) {
        return false;
    }
    throughLoader_ = true;
    return true;
}

// Called at the start of each query, and does nothing once the process is known. Until the game
// shows up in the process list, process_ stays null and the copy counts as not running.
void GameCopy::findLoadedProcess() {
    if (!throughLoader_ || process_) {
        return;
    }
    DWORD processId = processWithImage(exePath());
    if (!processId) {
        return;
    }
    // Waiting needs SYNCHRONIZE, the exit code needs the query right, and the job needs the right
    // to terminate and to set quotas.
    process_ =
        OpenProcess(SYNCHRONIZE | PROCESS_QUERY_INFORMATION | PROCESS_TERMINATE | PROCESS_SET_QUOTA,
                    FALSE, processId);
    if (process_) {
        processId_ = processId;
        if (job_) {
            AssignProcessToJobObject(job_, process_);
        }
    }
}

// Closes the handle only; a process that still runs goes on running.
void GameCopy::forget() {
    if (process_) {
        CloseHandle(process_);
    }
    process_ = nullptr;
    processId_ = 0;
}

// The windows are listed anew at each poll, so one that opens later is found, as is a game that
// the loader has yet to bring up. Returns null at the timeout.
HWND GameCopy::waitForWindow(const char* className, const char* title, milliseconds timeout) {
    HWND found = nullptr;
    waitUntil(
        [&] {
            for (HWND window : windows()) {
                if (matches(window, className, title)) {
                    found = window;
                    return true;
                }
            }
            return false;
        },
        timeout);
    return found;
}

HWND GameCopy::waitForGameWindow(milliseconds timeout) {
    return waitForWindow("Tar_Blaze", "Tarblaze : Game Window", timeout);
}

HWND GameCopy::waitForInfoPanel(milliseconds timeout) {
    // #32770 is the system's own class for dialog boxes, so the title has to tell this one from
    // others.
    return waitForWindow("#32770", "Tarblaze", timeout);
}

std::vector<HWND> GameCopy::windows() {
    findLoadedProcess();
    return processId_ ? topLevelWindowsOf(processId_) : std::vector<HWND>{};
}

// Gives nullopt both when no process is known, then without waiting, and when the time runs out.
// After kill the code is 1.
std::optional<DWORD> GameCopy::waitForExit(milliseconds timeout) {
    findLoadedProcess();
    if (!process_ ||
        WaitForSingleObject(process_, static_cast<DWORD>(timeout.count())) != WAIT_OBJECT_0) {
        return std::nullopt;
    }
    DWORD code = 0;
    GetExitCodeProcess(process_, &code);
    return code;
}

bool GameCopy::running() {
    findLoadedProcess();
    // A process handle is signalled once the process ends, so a wait of zero that times out means
    // it still runs.
    return process_ && WaitForSingleObject(process_, 0) == WAIT_TIMEOUT;
}

void GameCopy::kill() {
    if (running()) {
        TerminateProcess(process_, 1);
        // TerminateProcess returns before the process is gone, so its end is awaited, for five
        // seconds at most.
        WaitForSingleObject(process_, 5000);
    }
}

// --- Windows and pictures

WindowFacts describeWindow(HWND window) {
    WindowFacts facts;
    char text[256] = {};
    GetClassNameA(window, text, sizeof text);
    facts.className = text;
    // Without this, a failed title call could leave the class name to be taken for the title.
    text[0] = '\0';
    GetWindowTextA(window, text, sizeof text);
    facts.title = text;
    facts.style = static_cast<DWORD>(GetWindowLongA(window, GWL_STYLE));
    facts.exStyle = static_cast<DWORD>(GetWindowLongA(window, GWL_EXSTYLE));
    GetWindowRect(window, &facts.windowRect);
    RECT client{};
    GetClientRect(window, &client);
    facts.clientWidth = client.right - client.left;
    facts.clientHeight = client.bottom - client.top;
    return facts;
}

Picture captureClient(HWND window) {
    Picture picture;
    RECT client{};
    // A window that is gone or minimised has no client area to copy, so the picture is returned as
    // it was made.
    if (!GetClientRect(window, &client) || client.right <= 0 || client.bottom <= 0) {
        return picture;
    }
    HDC windowDc = GetDC(window);
    HDC memoryDc = CreateCompatibleDC(windowDc);
    BITMAPINFO format{};
    format.bmiHeader.biSize = sizeof format.bmiHeader;
    format.bmiHeader.biWidth = client.right;
    // A negative height puts the top row first in memory. At 32 bits a row needs no padding, so
    // the pixels can be copied below as one block.
    format.bmiHeader.biHeight = -client.bottom;
    format.bmiHeader.biPlanes = 1;
    format.bmiHeader.biBitCount = 32;
    format.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(memoryDc, &format, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (bitmap) {
        HGDIOBJ previous = SelectObject(memoryDc, bitmap);
        if (BitBlt(memoryDc, 0, 0, client.right, client.bottom, windowDc, 0, 0, SRCCOPY)) {
            picture.width = client.right;
            picture.height = client.bottom;
            const auto* pixels = static_cast<const uint32_t*>(bits);
            // The bits belong to the bitmap and vanish with DeleteObject, so they are copied out
            // before that.
            picture.pixels.assign(pixels,
                                  pixels + static_cast<size_t>(picture.width) * picture.height);
            for (uint32_t& pixel : picture.pixels) {
                // The top byte of such a pixel has no defined value; clearing it lets pictures be
                // compared as plain numbers.
                pixel &= 0x00FFFFFF;
            }
        }
        // A bitmap cannot be deleted while it is selected, so the previous one goes back first.
        SelectObject(memoryDc, previous);
        DeleteObject(bitmap);
    }
    DeleteDC(memoryDc);
    ReleaseDC(window, windowDc);
    return picture;
}

// --- Input

bool bringToFront(HWND window, milliseconds timeout) {
    // A window that opens at the same moment can take the foreground right back, so
    // it counts only once it has stayed in front for a few polls.
    int pollsInFront = 0;
    return waitUntil(
        [&] {
            if (GetForegroundWindow() != window) {
                pollsInFront = 0;
                SetForegroundWindow(window);
                return false;
            }
            // Five polls in a row, 20 ms apart, mean at least 80 ms in front; losing the
            // foreground starts the count again.
            return ++pollsInFront >= 5;
        },
        timeout);
}

// The key goes to whichever window has the foreground, so call bringToFront first, and follow with
// keyUp or the key stays down for the whole desktop.
void keyDown(WORD virtualKey) {
    sendKey(virtualKey, false);
}

void keyUp(WORD virtualKey) {
    sendKey(virtualKey, true);
}

void holdKey(WORD virtualKey, milliseconds duration) {
    keyDown(virtualKey);
    std::this_thread::sleep_for(duration);
    keyUp(virtualKey);
}

// Keys go down in the given order and up in reverse, so a modifier listed first is held around the
// rest. The pauses give a program that polls the keyboard time to see each change; two keys take
// at least 200 ms.
void pressChord(std::initializer_list<WORD> virtualKeys) {
    for (WORD key : virtualKeys) {
        keyDown(key);
        std::this_thread::sleep_for(milliseconds(50));
    }
    for (auto key = std::rbegin(virtualKeys); key != std::rend(virtualKeys); ++key) {
        keyUp(*key);
        std::this_thread::sleep_for(milliseconds(50));
    }
}

void closeWindow(HWND window) {
    // Posting returns at once, where sending would block until the window had dealt with the
    // message; use waitForExit to see the game end.
    PostMessageA(window, WM_CLOSE, 0, 0);
}

}  // namespace tarblaze::test
