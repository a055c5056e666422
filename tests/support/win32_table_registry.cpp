/*
 * Reads and changes the values under tableKeyPath with plain registry calls, keeping no handle or
 * other state from one call to the next. Functions that read open the key with KEY_READ and report
 * a missing key as false, 0 or none, so looking never creates it; storeValue and deleteValue go
 * through openTableKey, which does. storeText and storedText sit on the byte functions and add or
 * strip the ending NUL.
 */
#include "tests/support/win32_table_registry.h"

#include <vector>

namespace tarblaze::test {
namespace {

// The caller owns the handle and must close it with RegCloseKey.
HKEY openTableKey() {
    HKEY key = nullptr;
    RegCreateKeyExA(HKEY_CURRENT_USER, tableKeyPath, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key,
                    nullptr);
    return key;
}

}  // namespace

void deleteTableKey() {
    RegDeleteTreeA(HKEY_CURRENT_USER, tableKeyPath);
}

bool tableKeyExists() {
    HKEY key = nullptr;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, tableKeyPath, 0, KEY_READ, &key) != ERROR_SUCCESS) {
        return false;
    }
    RegCloseKey(key);
    return true;
}

DWORD tableValueCount() {
    HKEY key = nullptr;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, tableKeyPath, 0, KEY_READ, &key) != ERROR_SUCCESS) {
        return 0;
    }
    DWORD values = 0;
    RegQueryInfoKeyA(key, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &values, nullptr,
                     nullptr, nullptr, nullptr);
    RegCloseKey(key);
    return values;
}

void storeValue(const char* name, DWORD type, std::string_view bytes) {
    const HKEY key = openTableKey();
    RegSetValueExA(key, name, 0, type, reinterpret_cast<const BYTE*>(bytes.data()),
                   static_cast<DWORD>(bytes.size()));
    RegCloseKey(key);
}

void storeText(const char* name, std::string_view text) {
    std::string terminated(text);
    terminated.push_back('\0');
    storeValue(name, REG_SZ, terminated);
}

// Deleting from a missing key leaves an empty key behind, since openTableKey creates it.
void deleteValue(const char* name) {
    const HKEY key = openTableKey();
    RegDeleteValueA(key, name);
    RegCloseKey(key);
}

std::optional<StoredValue> storedValue(const char* name) {
    HKEY key = nullptr;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, tableKeyPath, 0, KEY_READ, &key) != ERROR_SUCCESS) {
        return std::nullopt;
    }
    StoredValue value;
    DWORD size = 0;
    std::optional<StoredValue> result;
    // The null buffer makes this call return only the type and size, which sizes the buffer for
    // the second call.
    if (RegQueryValueExA(key, name, nullptr, &value.type, nullptr, &size) == ERROR_SUCCESS) {
        std::vector<char> bytes(size);
        if (RegQueryValueExA(key, name, nullptr, &value.type, reinterpret_cast<BYTE*>(bytes.data()),
                             &size) == ERROR_SUCCESS) {
            // The length is given, so NULs inside the data are kept.
            value.bytes.assign(bytes.data(), size);
            result = value;
        }
    }
    RegCloseKey(key);
    return result;
}

std::optional<std::string> storedText(const char* name) {
    std::optional<StoredValue> value = storedValue(name);
    if (!value || value->type != REG_SZ) {
        return std::nullopt;
    }
    std::string text = value->bytes;
    // Stored text may end in several NULs or none; ANN followed by two of them still gives "ANN".
    while (!text.empty() && text.back() == '\0') {
        text.pop_back();
    }
    return text;
}

}  // namespace tarblaze::test
