// The output plug-in as the mixer uses it: loaded from its file, driving the real
// wave-out device, whose output the test session captures to a file.

#include <windows.h>

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <vector>

#include "audio/plug_api.h"
#include "tests/audio/win32_capture.h"

namespace tarblaze {
namespace {

constexpr int32_t framesPerBuffer = 2048;
constexpr int32_t mostFrames = 64 * framesPerBuffer;

// Every callback continues one known sequence without silence in it, so the capture
// can be checked sample by sample; it is kept in full for the comparison.
std::vector<int16_t> produced(2 * mostFrames);
std::atomic<int32_t> framesProduced{0};

int16_t sequenceSample(size_t n) {
    return static_cast<int16_t>((n * 7919 % 65536 - 32768) | 1);
}

void PLUG_CALL produce(void* buffer, int32_t frames) {
    auto* out = static_cast<int16_t*>(buffer);
    int32_t first = framesProduced;
    for (int32_t i = 0; i < 2 * frames; ++i) {
        size_t n = 2 * static_cast<size_t>(first) + i;
        out[i] = sequenceSample(n);
        if (n < produced.size()) {
            produced[n] = out[i];
        }
    }
    framesProduced = first + frames;
}

class PlugMm : public testing::Test {
  protected:
    void SetUp() override {
        char path[MAX_PATH];
        DWORD length = GetModuleFileNameA(nullptr, path, MAX_PATH);
        std::string folder(path, length);
        folder.resize(folder.rfind('\\') + 1);
        library_ = LoadLibraryA((folder + "plug-mm.dll").c_str());
        ASSERT_NE(library_, nullptr);
        isAny_ = entry<PlugIsAny>("PLUG_ISANY@4");
        init_ = entry<PlugInit>("PLUG_INIT@4");
        start_ = entry<PlugStart>("PLUG_START@0");
        stop_ = entry<PlugStop>("PLUG_STOP@0");
        exit_ = entry<PlugExit>("PLUG_EXIT@0");
        error_ = entry<PlugError>("PLUG_ERROR@0");
        framesProduced = 0;
    }
    void TearDown() override {
        if (exit_ != nullptr) {
            exit_();
        }
        FreeLibrary(library_);
    }

    template <typename Entry>
    Entry entry(const char* name) {
        auto found =
            reinterpret_cast<Entry>(reinterpret_cast<void*>(GetProcAddress(library_, name)));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }

    // Waits (without a time goal; the captured device runs faster than real time)
    // until the callback has filled this many frames.
    void waitForFrames(int32_t frames) {
        for (int i = 0; i < 3000 && framesProduced < frames; ++i) {
            Sleep(10);
        }
        ASSERT_GE(framesProduced, frames);
    }

    HMODULE library_ = nullptr;
    PlugIsAny isAny_ = nullptr;
    PlugInit init_ = nullptr;
    PlugStart start_ = nullptr;
    PlugStop stop_ = nullptr;
    PlugExit exit_ = nullptr;
    PlugError error_ = nullptr;
};

TEST_F(PlugMm, SpeaksTheMixersInterfaceVersion) {
    EXPECT_TRUE(isAny_(plugApiVersion));
    EXPECT_FALSE(isAny_(plugApiVersion + 1));
}

TEST_F(PlugMm, PlaysExactlyWhatTheCallbackFills) {
    PlugFormat format{48000, 16, 2, 3, framesPerBuffer, produce, -1};
    ASSERT_TRUE(init_(&format)) << error_();
    EXPECT_EQ(format.rate, 48000);
    EXPECT_EQ(format.bits, 16);
    EXPECT_EQ(format.channels, 2);
    EXPECT_EQ(format.buffers, 3);
    EXPECT_EQ(format.framesPerBuffer, framesPerBuffer);

    ASSERT_TRUE(start_());
    EXPECT_FALSE(start_()) << "a running output refuses a second start";
    waitForFrames(20 * framesPerBuffer);
    stop_();
    int32_t filled = framesProduced;
    Sleep(100);
    EXPECT_EQ(framesProduced, filled) << "no callbacks after the stop";
    exit_();

    // The device may add silence of its own where it runs dry and at the end; every
    // sample of the callbacks arrives once, in order.
    std::vector<int16_t> heard = readCapture();
    std::erase(heard, 0);
    ASSERT_GE(heard.size(), 2u * 10 * framesPerBuffer);
    ASSERT_LE(heard.size(), 2u * static_cast<size_t>(filled));
    for (size_t i = 0; i < heard.size(); ++i) {
        ASSERT_EQ(heard[i], produced[i]) << "sample " << i;
    }
}

TEST_F(PlugMm, StartsAgainAfterAStopAndEndsWhileRunning) {
    PlugFormat format{48000, 16, 2, 3, framesPerBuffer, produce, -1};
    ASSERT_TRUE(init_(&format)) << error_();
    ASSERT_TRUE(start_());
    waitForFrames(4 * framesPerBuffer);
    stop_();
    int32_t first = framesProduced;
    ASSERT_TRUE(start_());
    waitForFrames(first + 4 * framesPerBuffer);
    exit_();  // stops the running output first
    int32_t last = framesProduced;
    Sleep(100);
    EXPECT_EQ(framesProduced, last);
    EXPECT_FALSE(start_()) << "closed";
}

struct FormatCase {
    const char* name;
    PlugFormat asked;
    PlugFormat opened;
};

// Values out of range are brought into range before the device is opened.
const FormatCase formatCases[] = {
    {"RateBelowRange", {1000, 16, 2, 3, 2048, produce, -1}, {6000, 16, 2, 3, 2048, produce, -1}},
    {"RateAboveRange", {500000, 16, 2, 3, 2048, produce, -1}, {96000, 16, 2, 3, 2048, produce, -1}},
    {"TooManyChannelsAndBits",
     {48000, 32, 6, 3, 2048, produce, -1},
     {48000, 16, 2, 3, 2048, produce, -1}},
    {"Mono", {22050, 16, 0, 3, 2048, produce, -1}, {22050, 16, 1, 3, 2048, produce, -1}},
    {"BufferCountAndSize", {48000, 16, 2, 0, 1, produce, -1}, {48000, 16, 2, 2, 64, produce, -1}},
};

class PlugMmFormat : public PlugMm, public testing::WithParamInterface<FormatCase> {};

TEST_P(PlugMmFormat, OpensTheFormatWithinRange) {
    PlugFormat format = GetParam().asked;
    ASSERT_TRUE(init_(&format)) << error_();
    const PlugFormat& opened = GetParam().opened;
    EXPECT_EQ(format.rate, opened.rate);
    EXPECT_EQ(format.bits, opened.bits);
    EXPECT_EQ(format.channels, opened.channels);
    EXPECT_EQ(format.buffers, opened.buffers);
    EXPECT_EQ(format.framesPerBuffer, opened.framesPerBuffer);
}

INSTANTIATE_TEST_SUITE_P(PlugMm, PlugMmFormat, testing::ValuesIn(formatCases),
                         [](const auto& named) { return std::string(named.param.name); });

TEST_F(PlugMm, RefusesWhatCannotOpen) {
    PlugFormat format{48000, 16, 2, 3, framesPerBuffer, produce, 7};
    EXPECT_FALSE(init_(&format)) << "there is no device 7";
    EXPECT_STRNE(error_(), "");
    EXPECT_FALSE(start_());
    PlugFormat noCallback{48000, 16, 2, 3, framesPerBuffer, nullptr, -1};
    EXPECT_FALSE(init_(&noCallback));
    EXPECT_FALSE(init_(nullptr));
}

}  // namespace
}  // namespace tarblaze
