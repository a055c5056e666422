// RegistryKey against the real registry: what each kind of stored value reads as.

#include "ui/win32_registry_key.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/win32_table_registry.h"

namespace tarblaze {
namespace {

// The key is deleted before each test as well as after, so values left by a run that was cut short
// cannot change what a test reads.
class RegistryKeyTest : public ::testing::Test {
  protected:
    void SetUp() override { test::deleteTableKey(); }
    void TearDown() override { test::deleteTableKey(); }
};

// The NUL becomes part of the string's size, so it is stored and counted like other bytes: "12"
// turns into 3 bytes.
std::string terminated(std::string text) {
    text.push_back('\0');
    return text;
}

TEST_F(RegistryKeyTest, ReadsShortTextValuesAndRefusesEverythingElse) {
    const struct {
        const char* what;
        DWORD type;
        std::string stored;
        // The limit counts stored bytes with the NUL: 511 letters make 512 bytes and are read, 512
        // letters make 513 and are refused.
        std::string read;
    } cases[] = {
        {"text", REG_SZ, terminated("0300 -->ANN"), "0300 -->ANN"},
        {"empty text", REG_SZ, terminated(""), ""},
        {"512 bytes", REG_SZ, terminated(std::string(511, 'a')), std::string(511, 'a')},
        {"513 bytes", REG_SZ, terminated(std::string(512, 'a')), "REG_KEY_INVALID"},
        {"long text", REG_SZ, terminated(std::string(5000, 'a')), "REG_KEY_INVALID"},
        {"no NUL", REG_SZ, std::string("abc"), "abc"},
        {"expandable", REG_EXPAND_SZ, terminated("%WINDIR%\\x"), "%WINDIR%\\x"},
        {"number", REG_DWORD, std::string("\x05\0\0\0", 4), "REG_KEY_INVALID"},
        {"binary", REG_BINARY, std::string("12"), "REG_KEY_INVALID"},
        {"text list", REG_MULTI_SZ, std::string("a\0b\0\0", 5), "REG_KEY_INVALID"},
    };
    for (const auto& c : cases) {
        // Storing comes before opening because the false below means the key is not created. Each
        // round replaces V1.
        test::storeValue("V1", c.type, c.stored);
        RegistryKey key(HKEY_CURRENT_USER, test::tableKeyPath, false);
        EXPECT_EQ(key.readValue("V1"), c.read) << c.what;
    }
    RegistryKey key(HKEY_CURRENT_USER, test::tableKeyPath, false);
    // The key exists here and only the value is absent, so the answer differs from the
    // REG_KEY_NOT_EXIST of a missing key.
    EXPECT_EQ(key.readValue("V2"), "REG_KEY_INVALID") << "missing value";
}

TEST_F(RegistryKeyTest, MissingKeyIsNotCreatedUnlessAsked) {
    RegistryKey missing(HKEY_CURRENT_USER, test::tableKeyPath, false);
    EXPECT_FALSE(missing.isOpen());
    EXPECT_EQ(missing.readDefault(), "REG_KEY_NOT_EXIST");
    EXPECT_FALSE(missing.writeDefault("1"));
    // Neither the failed open nor the refused write may leave a key behind.
    EXPECT_FALSE(test::tableKeyExists());

    RegistryKey created(HKEY_CURRENT_USER, test::tableKeyPath, true);
    EXPECT_TRUE(created.isOpen());
    EXPECT_TRUE(test::tableKeyExists());
}

TEST_F(RegistryKeyTest, WritesTextWithItsNul) {
    RegistryKey key(HKEY_CURRENT_USER, test::tableKeyPath, true);
    ASSERT_TRUE(key.writeDefault("12"));
    ASSERT_TRUE(key.writeValue("V12", "0100 -->ANN"));
    EXPECT_EQ(key.readDefault(), "12");
    // The empty name stands for the key's default value, the one writeDefault sets.
    const auto count = test::storedValue("");
    ASSERT_TRUE(count.has_value());
    EXPECT_EQ(count->type, static_cast<DWORD>(REG_SZ));
    // Reading back cannot prove the NUL was written, since text stored without one reads the same;
    // the raw bytes can.
    EXPECT_EQ(count->bytes, terminated("12"));
    EXPECT_EQ(test::storedValue("V12")->bytes, terminated("0100 -->ANN"));
}

TEST_F(RegistryKeyTest, ClosedKeyNoLongerReadsOrWrites) {
    RegistryKey key(HKEY_CURRENT_USER, test::tableKeyPath, true);
    key.close();
    // After close() the object answers as if the key had never existed, although the key is still
    // in the registry.
    EXPECT_EQ(key.readDefault(), "REG_KEY_NOT_EXIST");
    EXPECT_FALSE(key.writeDefault("1"));
}

}  // namespace
}  // namespace tarblaze
