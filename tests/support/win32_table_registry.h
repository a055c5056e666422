#pragma once
// Direct access to HKEY_CURRENT_USER\Software\Tarblaze for the tests: what a user's
// registry editor would show or change, bypassing the game's own wrapper.

#include <windows.h>

#include <optional>
#include <string>
#include <string_view>

namespace tarblaze::test {

inline constexpr char tableKeyPath[] = "Software\\Tarblaze";

struct StoredValue {
    DWORD type = 0;
    std::string bytes;  // as stored, terminating NUL included
};

void deleteTableKey();
bool tableKeyExists();
DWORD tableValueCount();
// "" names the default value.
void storeValue(const char* name, DWORD type, std::string_view bytes);
void storeText(const char* name, std::string_view text);  // REG_SZ with its NUL
void deleteValue(const char* name);
std::optional<StoredValue> storedValue(const char* name);
// A REG_SZ value's text without its terminating NULs; none for a missing value or one of
// another type.
std::optional<std::string> storedText(const char* name);

}  // namespace tarblaze::test
