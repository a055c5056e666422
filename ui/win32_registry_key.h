#pragma once
// One open registry key with text values. Every failure reads as a fixed error text,
// which callers do not tell apart from stored data.

#include <windows.h>

#include <string>
#include <string_view>

namespace tarblaze {

inline constexpr char keyMissingText[] = "REG_KEY_NOT_EXIST";
inline constexpr char valueInvalidText[] = "REG_KEY_INVALID";

class RegistryKey {
  public:
    // Opens root\path with full access; when that fails and createIfMissing is set,
    // creates it.
    RegistryKey(HKEY root, std::string path, bool createIfMissing);
    ~RegistryKey();
    RegistryKey(const RegistryKey&) = delete;
    RegistryKey& operator=(const RegistryKey&) = delete;

    bool create();
    void close();
    bool isOpen() const { return isOpen_; }

    // A REG_SZ or REG_EXPAND_SZ value of at most 512 bytes, cut to 511 characters and
    // not expanded; keyMissingText or valueInvalidText otherwise.
    std::string readValue(const char* name) const;
    // True when the key holds a value of that name, of any type and size.
    bool hasValue(const char* name) const;
    // Stores the text as REG_SZ with its terminating NUL.
    bool writeValue(const char* name, std::string_view text);
    std::string readDefault() const { return readValue(""); }
    bool writeDefault(std::string_view text) { return writeValue("", text); }

  private:
    bool isOpen_ = false;
    HKEY root_ = nullptr;
    HKEY handle_ = nullptr;
    std::string path_;
};

}  // namespace tarblaze
