/*
 * Wraps a registry handle that is opened or created in the constructor and closed in the
 * destructor. isOpen_ guards the reads and writes, and handle_ stays null while the key is not
 * open, so close can be called repeatedly.
 */
#include "ui/win32_registry_key.h"

#include <utility>

namespace tarblaze {
namespace {

constexpr DWORD valueBufferSize = 1024;
// Larger values fail to read rather than being cut, as the stored table always did.
constexpr DWORD valueSizeLimit = 512;

}  // namespace

RegistryKey::RegistryKey(HKEY root, std::string path, bool createIfMissing)
    : root_(root), path_(std::move(path)) {
    isOpen_ = RegOpenKeyExA(root_, path_.c_str(), 0, KEY_ALL_ACCESS, &handle_) == ERROR_SUCCESS;
    if (!isOpen_) {
        handle_ = nullptr;
        if (createIfMissing) {
            create();
        }
    }
}

RegistryKey::~RegistryKey() {
    close();
}

// Opens the key if it exists by now, since RegCreateKeyExA does both.
bool RegistryKey::create() {
    isOpen_ = RegCreateKeyExA(root_, path_.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                              KEY_ALL_ACCESS, nullptr, &handle_, nullptr) == ERROR_SUCCESS;
    if (!isOpen_) {
        handle_ = nullptr;
    }
    return isOpen_;
}

void RegistryKey::close() {
    if (handle_ != nullptr) {
        RegCloseKey(handle_);
    }
    isOpen_ = false;
    handle_ = nullptr;
    path_.clear();
}

std::string RegistryKey::readValue(const char* name) const {
    if (!isOpen_) {
        return keyMissingText;
    }
    char buffer[valueBufferSize] = {};
    // The limit, not the buffer's size, is passed: a value of 513 bytes gives an error and reads
    // as valueInvalidText.
    DWORD size = valueSizeLimit;
    DWORD type = 0;
    const LONG result =
        RegQueryValueExA(handle_, name, nullptr, &type, reinterpret_cast<BYTE*>(buffer), &size);
    if (result != ERROR_SUCCESS || (type != REG_SZ && type != REG_EXPAND_SZ)) {
        return valueInvalidText;
    }
    // A stored string may lack its NUL. The zeroed buffer ends shorter ones; one that fills all
    // 512 bytes loses its last byte here.
    buffer[valueSizeLimit - 1] = '\0';
    return buffer;
}

bool RegistryKey::hasValue(const char* name) const {
    return isOpen_ &&
           RegQueryValueExA(handle_, name, nullptr, nullptr, nullptr, nullptr) == ERROR_SUCCESS;
}

bool RegistryKey::writeValue(const char* name, std::string_view text) {
    if (!isOpen_) {
        return false;
    }
    // A string_view need not end in NUL, so the copy supplies one; "abc" is stored as 4 bytes.
    const std::string data(text);
    return RegSetValueExA(handle_, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(data.c_str()),
                          static_cast<DWORD>(data.size() + 1)) == ERROR_SUCCESS;
}

}  // namespace tarblaze
