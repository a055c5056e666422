#include "audio/wave_file.h"

#include <cstring>
#include <new>
#include <optional>

#include "app/byte_reader.h"
#include "app/read_file.h"

namespace tarblaze {

namespace {

constexpr size_t smallestWaveFileBytes = 45;

struct PcmFormat {
    uint32_t channels;
    uint32_t rate;
    uint32_t blockAlign;
    std::span<const uint8_t> data;  // whole frames only, inside the file
    bool cutShort;                  // the file ends before the data's length
};

// The first chunk from `from` on with that id whose header fits the rules. The id is
// looked for at every byte, so a match that fails them, such as one inside another
// chunk's bytes, only lets the search go on.
template <typename Fits>
std::optional<size_t> findChunk(std::span<const uint8_t> file, uint64_t from, const char* id,
                                Fits fits) {
    for (uint64_t p = from; p + 4 <= file.size(); ++p) {
        if (std::memcmp(file.data() + p, id, 4) == 0 && fits(static_cast<size_t>(p))) {
            return static_cast<size_t>(p);
        }
    }
    return std::nullopt;
}

std::optional<PcmFormat> readPcmFormat(std::span<const uint8_t> file) {
    if (file.size() < smallestWaveFileBytes || std::memcmp(file.data(), "RIFF", 4) != 0 ||
        std::memcmp(file.data() + 8, "WAVE", 4) != 0) {
        return std::nullopt;
    }
    std::optional<size_t> fmt = findChunk(file, 12, "fmt ", [file](size_t at) {
        ByteReader header(file);
        header.seek(at + 4);
        const uint32_t size = header.u32();
        const uint16_t tag = header.u16();
        return !header.overrun() && size >= 16 && tag == 1;  // PCM
    });
    if (!fmt) {
        return std::nullopt;
    }
    ByteReader reader(file);
    reader.seek(*fmt + 4);
    uint32_t fmtSize = reader.u32();
    reader.skip(2);  // the format tag, PCM
    uint16_t channels = reader.u16();
    uint32_t rate = reader.u32();
    reader.skip(4);  // bytes per second: derived, not trusted
    uint16_t blockAlign = reader.u16();
    uint16_t bits = reader.u16();
    if (reader.overrun() || channels == 0 || rate == 0 || bits != 16 ||
        blockAlign < channels * 2u) {
        return std::nullopt;
    }
    std::optional<size_t> data =
        findChunk(file, uint64_t{*fmt} + 8 + fmtSize, "data", [file](size_t at) {
            ByteReader header(file);
            header.seek(at + 4);
            const uint32_t size = header.u32();
            return !header.overrun() && size > 0;
        });
    if (!data) {
        return std::nullopt;
    }
    reader.seek(*data + 4);
    uint32_t dataSize = reader.u32();
    // A size that runs past the end of the file keeps what the file really holds.
    uint64_t present = std::min<uint64_t>(dataSize, reader.remaining());
    uint64_t wholeFrames = present / blockAlign;
    if (reader.overrun() || wholeFrames == 0) {
        return std::nullopt;
    }
    return PcmFormat{channels, rate, blockAlign,
                     reader.bytes(static_cast<size_t>(wholeFrames * blockAlign)),
                     present < dataSize};
}

int32_t sampleAt(const uint8_t* bytes) {
    return static_cast<int16_t>(bytes[0] | bytes[1] << 8);
}

// value / 2^shift to the nearest whole number, halves to the even neighbour. Without a
// branch: which way a sample rounds is as good as random, and a mispredicted branch per
// sample cost more than all the rest of the conversion.
int16_t roundedShift(int32_t value, int shift) {
    const int32_t quotient = value >> shift;
    const int32_t remainder = value - quotient * (1 << shift);
    const int32_t half = 1 << (shift - 1);
    const int32_t up = static_cast<int32_t>(remainder > half) |
                       (static_cast<int32_t>(remainder == half) & quotient & 1);
    return static_cast<int16_t>(quotient + up);
}

}  // namespace

std::vector<int16_t> convertWave(std::span<const uint8_t> file, OutputFormat format) {
    std::optional<PcmFormat> pcm = readPcmFormat(file);
    if (!pcm || format.rate <= 0 || (format.channels != 1 && format.channels != 2)) {
        return {};
    }
    uint64_t framesIn = pcm->data.size() / pcm->blockAlign;
    uint64_t outRate = static_cast<uint64_t>(format.rate);
    // Nearest whole frame count, halves up.
    uint64_t framesOut = (2 * framesIn * outRate + pcm->rate) / (2 * uint64_t{pcm->rate});
    if (framesOut == 0 || framesOut > longestWaveSeconds * outRate) {
        return {};
    }
    std::vector<int16_t> samples;
    try {
        samples.resize(static_cast<size_t>(framesOut) * format.channels);
    } catch (const std::bad_alloc&) {
        return {};
    }
    uint32_t rightOffset = pcm->channels > 1 ? 2 : 0;  // a mono file feeds both sides
    int16_t* out = samples.data();
    // Output frame k takes input frame floor(k * rate / outRate): the latest one at or
    // before its moment. Kept as a quotient and a remainder that grow by rate each frame,
    // which gives the same frames without a division per frame (slow in a 32-bit build).
    // Every count here fits a size_t: the samples above did.
    const auto rate = static_cast<size_t>(pcm->rate);
    const auto outputRate = static_cast<size_t>(outRate);
    const size_t wholeStep = rate / outputRate;
    const size_t partStep = rate % outputRate;
    const size_t blockAlign = pcm->blockAlign;
    const uint8_t* const data = pcm->data.data();
    size_t frame = 0;
    size_t part = 0;
    for (size_t k = 0; k < static_cast<size_t>(framesOut); ++k) {
        const uint8_t* in = data + frame * blockAlign;
        int32_t left = sampleAt(in);
        int32_t right = sampleAt(in + rightOffset);
        if (format.channels == 2) {
            *out++ = roundedShift(left, 1);
            *out++ = roundedShift(right, 1);
        } else {
            *out++ = roundedShift(left + right, 2);
        }
        frame += wholeStep;
        part += partStep;
        if (part >= outputRate) {
            part -= outputRate;
            ++frame;
        }
    }
    return samples;
}

bool isWaveCutShort(std::span<const uint8_t> file) {
    const std::optional<PcmFormat> pcm = readPcmFormat(file);
    return pcm && pcm->cutShort;
}

std::vector<int16_t> convertWaveFile(std::span<const uint8_t> file, OutputFormat format) {
    // Refused whole rather than played cut short.
    if (file.size() > largestWaveFileBytes) {
        return {};
    }
    return convertWave(file, format);
}

std::vector<int16_t> loadWaveFile(const char* path, OutputFormat format) {
    try {
        return convertWaveFile(readFileStart(path, largestWaveFileBytes + 1), format);
    } catch (const std::bad_alloc&) {
        return {};
    }
}

}  // namespace tarblaze
