#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

#include "app/file_system.h"
#include "app/win32_wide_path.h"

namespace tarblaze {

namespace {

class Handle {
  public:
    explicit Handle(HANDLE handle) : handle_(handle) {}
    ~Handle() {
        if (valid()) {
            CloseHandle(handle_);
        }
    }
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;

    bool valid() const { return handle_ != INVALID_HANDLE_VALUE; }
    HANDLE get() const { return handle_; }

  private:
    HANDLE handle_;
};

// The entry itself, not what a link there points to (where the system honours that),
// with no access to its data: this never waits, not even on a pipe.
Handle openEntry(const std::wstring& path, DWORD access) {
    return Handle(CreateFileW(
        path.c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
        OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT | FILE_FLAG_BACKUP_SEMANTICS, nullptr));
}

// Where the handle leads, whatever links led there: its volume's serial number and its
// path within that volume. (A handle's final path has a limit of 260 characters under
// Wine; this has none.)
std::wstring placeOf(HANDLE handle) {
    BY_HANDLE_FILE_INFORMATION info{};
    std::vector<char> buffer(sizeof(FILE_NAME_INFO) + 32768 * sizeof(wchar_t));
    if (!GetFileInformationByHandle(handle, &info) ||
        !GetFileInformationByHandleEx(handle, FileNameInfo, buffer.data(),
                                      static_cast<DWORD>(buffer.size()))) {
        return {};
    }
    const auto* name = reinterpret_cast<const FILE_NAME_INFO*>(buffer.data());
    return std::to_wstring(info.dwVolumeSerialNumber) + L':' +
           std::wstring(name->FileName, name->FileNameLength / sizeof(wchar_t));
}

// Where a pipe's or a device's handle leads, which has no place on a volume: its final
// path, through whatever links led there.
std::wstring finalPathOf(HANDLE handle) {
    std::wstring path(32768, L'\0');
    const DWORD length =
        GetFinalPathNameByHandleW(handle, path.data(), static_cast<DWORD>(path.size()), 0);
    if (length == 0 || length >= path.size()) {
        return {};
    }
    path.resize(length);
    return path;
}

// True when the handle reaches the entry at the path itself: it leads to the place of
// the folder that the path names, followed by the entry's own name. Wine opens a link's
// target even when asked for the link, and that target lies elsewhere.
bool isEntryItself(HANDLE handle, const std::wstring& path) {
    const size_t lastBackslash = path.rfind(L'\\');
    if (lastBackslash == std::wstring::npos) {
        return false;
    }
    std::wstring parent = path.substr(0, lastBackslash);
    if (!parent.empty() && parent.back() == L':') {
        parent += L'\\';  // a drive's root folder, not the drive itself
    }
    const Handle folder = openEntry(parent, FILE_READ_ATTRIBUTES);
    if (!folder.valid()) {
        return false;
    }
    std::wstring actual = placeOf(handle);
    std::wstring expected = placeOf(folder.get());
    if (actual.empty() && GetFileType(handle) != FILE_TYPE_DISK) {
        actual = finalPathOf(handle);
        expected = finalPathOf(folder.get());
    }
    if (expected.empty()) {
        return false;
    }
    if (expected.back() == L'\\') {
        expected.pop_back();
    }
    expected += path.substr(lastBackslash);
    return CompareStringOrdinal(actual.c_str(), -1, expected.c_str(), -1, TRUE) == CSTR_EQUAL;
}

EntryKind kindOf(HANDLE handle, const std::wstring& path) {
    BY_HANDLE_FILE_INFORMATION info{};
    if (GetFileType(handle) != FILE_TYPE_DISK || !GetFileInformationByHandle(handle, &info)) {
        return EntryKind::other;
    }
    if ((info.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) || !isEntryItself(handle, path)) {
        return EntryKind::link;
    }
    return (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) ? EntryKind::folder : EntryKind::file;
}

// One argument of a command line, quoted as the system splits command lines.
std::wstring quotedArgument(const std::wstring& argument) {
    std::wstring quoted = L"\"";
    size_t backslashes = 0;
    for (wchar_t c : argument) {
        if (c == L'\\') {
            ++backslashes;
            continue;
        }
        quoted.append(c == L'"' ? 2 * backslashes + 1 : backslashes, L'\\');
        backslashes = 0;
        quoted += c;
    }
    quoted.append(2 * backslashes, L'\\');
    return quoted + L"\"";
}

// Under Wine, where a link made on the Unix side is followed by every file call (so a
// deletion there would delete its target), the Unix name of the entry; empty elsewhere.
std::wstring wineUnixName(const std::wstring& path) {
    using UnixName = char*(CDECL*)(LPCWSTR);
    const auto unixName = reinterpret_cast<UnixName>(reinterpret_cast<void*>(
        GetProcAddress(GetModuleHandleA("kernel32.dll"), "wine_get_unix_file_name")));
    char* name = unixName != nullptr ? unixName(path.c_str()) : nullptr;
    if (name == nullptr) {
        return {};
    }
    const int length = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, name, -1, nullptr, 0);
    std::wstring result(length > 0 ? static_cast<size_t>(length) : 0, L'\0');
    if (length > 0) {
        MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, name, -1, result.data(), length);
        result.pop_back();
    }
    HeapFree(GetProcessHeap(), 0, name);
    return result;
}

// True while the folder's listing holds the entry, whatever it is or leads to.
bool isListed(const std::wstring& path) {
    WIN32_FIND_DATAW found{};
    const HANDLE search = FindFirstFileW(path.c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) {
        return false;
    }
    FindClose(search);
    return true;
}

// Removes a Unix link under Wine as the Unix side does, the link alone, and only when
// a link is there: find deletes no folder's contents, never follows the link it tests,
// and leaves a pipe, a device or a file of that name as it is.
void removeWineLink(const std::wstring& path) {
    const std::wstring unixName = wineUnixName(path);
    if (unixName.empty() || unixName.front() != L'/') {
        return;
    }
    std::wstring command =
        L"/usr/bin/find " + quotedArgument(unixName) + L" -maxdepth 0 -type l -delete";
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION created{};
    if (!CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, CREATE_NO_WINDOW, nullptr,
                        nullptr, &startup, &created)) {
        return;
    }
    CloseHandle(created.hThread);
    CloseHandle(created.hProcess);
    // Wine's handle of a Unix process tells nothing of its end; the folder's listing
    // shows the link until it is gone.
    for (int tries = 0; tries < 500 && isListed(path); ++tries) {
        Sleep(10);
    }
}

}  // namespace

EntryKind entryKind(const std::string& path) {
    const std::wstring wide = widePath(path);
    const Handle entry = openEntry(wide, FILE_READ_ATTRIBUTES);
    if (!entry.valid()) {
        const DWORD error = GetLastError();
        return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND ? EntryKind::missing
                                                                              : EntryKind::other;
    }
    return kindOf(entry.get(), wide);
}

bool isOwnFile(const std::string& path) {
    const size_t lastSeparator = path.find_last_of("\\/");  // the system takes either
    return lastSeparator != std::string::npos && entryKind(path) == EntryKind::file &&
           entryKind(path.substr(0, lastSeparator)) == EntryKind::folder;
}

void removeEntry(const std::string& path) {
    const std::wstring wide = widePath(path);
    // Looked at first without the right to delete, which Wine refuses for a link that
    // leads to a folder in use, such as the game's own.
    {
        const Handle entry = openEntry(wide, FILE_READ_ATTRIBUTES);
        if (!entry.valid()) {
            return;
        }
        if (!isEntryItself(entry.get(), wide)) {
            removeWineLink(wide);  // a link to anything, a device or a pipe included
            return;
        }
        if (GetFileType(entry.get()) != FILE_TYPE_DISK) {
            return;  // a pipe or a device itself stays
        }
    }
    const Handle entry = openEntry(wide, DELETE | FILE_READ_ATTRIBUTES);
    if (!entry.valid()) {
        return;
    }
    // Deleted when the handle closes: the link itself, the file, or the empty folder.
    FILE_DISPOSITION_INFO disposition{TRUE};
    SetFileInformationByHandle(entry.get(), FileDispositionInfo, &disposition, sizeof disposition);
}

void makeFolder(const std::string& path) {
    const std::wstring wide = widePath(path);
    if (CreateDirectoryW(wide.c_str(), nullptr) || GetLastError() != ERROR_ALREADY_EXISTS ||
        entryKind(path) != EntryKind::missing) {
        return;
    }
    // Something there that cannot be seen: under Wine, a link that leads nowhere, which
    // no listing shows, so its end shows only as the folder being made.
    removeWineLink(wide);
    for (int tries = 0; tries < 500 && !CreateDirectoryW(wide.c_str(), nullptr) &&
                        GetLastError() == ERROR_ALREADY_EXISTS;
         ++tries) {
        Sleep(10);
    }
}

// Written whole under a name of its own beside the file, then renamed over it: a rename
// replaces what is at the path itself, where opening the path would follow a link that
// leads nowhere (Wine lists none such) and make a file where it points.
bool writeFile(const std::string& path, std::span<const uint8_t> bytes) {
    const std::wstring target = widePath(path);
    const std::wstring temporary = target + L"." + std::to_wstring(GetCurrentProcessId()) + L".new";
    bool written = false;
    {
        const Handle file(CreateFileW(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                      FILE_ATTRIBUTE_NORMAL, nullptr));
        if (!file.valid()) {
            return false;
        }
        size_t done = 0;
        while (done < bytes.size()) {
            const DWORD part = static_cast<DWORD>(std::min<size_t>(bytes.size() - done, 1u << 30));
            DWORD wrote = 0;
            if (!WriteFile(file.get(), bytes.data() + done, part, &wrote, nullptr) || wrote == 0) {
                break;
            }
            done += wrote;
        }
        written = done == bytes.size();
    }
    if (written && MoveFileExW(temporary.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING)) {
        return true;
    }
    DeleteFileW(temporary.c_str());
    return false;
}

std::FILE* openFileForReading(const char* path) {
    if (path == nullptr || !isOwnFile(path)) {
        return nullptr;
    }
    return _wfopen(widePath(path).c_str(), L"rb");
}

}  // namespace tarblaze
