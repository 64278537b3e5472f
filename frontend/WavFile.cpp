/*
 * Turns WAV bytes into mono float samples and back. Reading loads the whole file, walks its chunks
 * until the sound data, averages the channels into one and, where the rate differs, interpolates
 * to the synthesiser's rate. Writing builds the complete file in memory, puts it under a temporary
 * name and then renames it. Both directions share the scale of 32768 steps to 1.0, and rounding in
 * memory uses the same step function as writing, so the two agree exactly.
 */
#include "frontend/WavFile.h"

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <system_error>
#include <vector>

namespace frontend {

namespace {

// The top byte is widened to unsigned before its shift, as a set high bit would not fit an int.
// The bytes 44 AC 00 00 give 0xAC44, which is 44100.
uint32_t Le32(const unsigned char* p) {
    return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24);
}
uint16_t Le16(const unsigned char* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }

void Put32(std::string& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
}
void Put16(std::string& out, uint16_t v) {
    out.push_back(static_cast<char>(v & 0xff));
    out.push_back(static_cast<char>(v >> 8));
}

// The clamp matters at the top: 1.0 gives 32768, one more than an int16_t holds, and becomes
// 32767, while -1.0 fits as -32768.
int16_t Step(float v) {
    return static_cast<int16_t>(std::clamp(std::lround(v * 32768.0f), -32768l, 32767l));
}

}  // namespace

std::optional<Samples> ReadWav(const std::filesystem::path& file, std::string& why) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        why = "cannot open " + file.string();
        return std::nullopt;
    }
    const std::vector<unsigned char> bytes{std::istreambuf_iterator<char>(in), {}};
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 ||
        std::memcmp(bytes.data() + 8, "WAVE", 4) != 0) {
        why = file.string() + " is not a WAV file";
        return std::nullopt;
    }
    int channels = 0, rate = 0, bits = 0;
    const unsigned char* data = nullptr;
    size_t dataBytes = 0;
    // A whole 8-byte chunk header must remain, which also keeps the subtraction that limits the
    // size from wrapping below zero.
    for (size_t at = 12; at + 8 <= bytes.size();) {
        const unsigned char* chunk = bytes.data() + at;
        // A synthesiser writing to a pipe leaves the sizes unknown (all ones): the data then
        // runs to the end of the file.
        const size_t size = std::min<size_t>(Le32(chunk + 4), bytes.size() - at - 8);
        // The 16 bytes asked for here cover every field read below, the last ending at offset 24
        // of the chunk.
        if (std::memcmp(chunk, "fmt ", 4) == 0 && size >= 16) {
            if (Le16(chunk + 8) != 1) {
                why = file.string() + " is not plain PCM";
                return std::nullopt;
            }
            channels = Le16(chunk + 10);
            rate = static_cast<int>(Le32(chunk + 12));
            bits = Le16(chunk + 22);
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            data = chunk + 8;
            dataBytes = size;
            break;
        }
        // Chunks start at even offsets, so a body of 5 bytes is stepped over as 8 + 5 + 1 = 14.
        at += 8 + size + (size & 1);
    }
    // Without a format chunk ahead of the data, `channels` is still 0 and is refused here, before
    // it is divided by.
    if (!data || channels < 1 || rate < 1000 || bits != 16) {
        why = file.string() + " holds no 16-bit sound";
        return std::nullopt;
    }
    // Only whole frames count: 10 bytes of stereo make 2 frames, and the last 2 bytes are left
    // out.
    const size_t frames = dataBytes / (2 * static_cast<size_t>(channels));
    Samples read(frames);
    for (size_t f = 0; f < frames; ++f) {
        float sum = 0;
        for (int c = 0; c < channels; ++c)
            sum += static_cast<int16_t>(
                Le16(data + 2 * (f * static_cast<size_t>(channels) + static_cast<size_t>(c))));
        read[f] = sum / (32768.0f * static_cast<float>(channels));
    }
    if (rate == ClipSynth::kSampleRate) return read;
    // Another rate: read it at ours, between neighbouring samples.
    const double step = static_cast<double>(rate) / ClipSynth::kSampleRate;
    // A file at half our rate has a step of 0.5, so 100 frames become 200 samples, and sample 3 is
    // read at 1.5, midway between frames 1 and 2.
    Samples out(static_cast<size_t>(static_cast<double>(frames) / step));
    for (size_t i = 0; i < out.size(); ++i) {
        const double at = static_cast<double>(i) * step;
        const size_t k = static_cast<size_t>(at);
        const float frac = static_cast<float>(at - static_cast<double>(k));
        // The last frame has no right neighbour, so its own value is held.
        const float next = k + 1 < frames ? read[k + 1] : read[k];
        out[i] = read[k] + (next - read[k]) * frac;
    }
    return out;
}

void RoundToWavSteps(Samples& samples) {
    for (float& v : samples) v = Step(v) / 32768.0f;
}

bool WriteWav(const std::filesystem::path& file, const Samples& samples, std::string& why) {
    std::string out;
    const uint32_t dataBytes = static_cast<uint32_t>(samples.size() * 2);
    out += "RIFF";
    // The size counts what follows this field: 4 bytes of "WAVE", 24 of format chunk, 8 of data
    // header, then the samples.
    Put32(out, 36 + dataBytes);
    out += "WAVEfmt ";
    Put32(out, 16);
    Put16(out, 1);  // PCM
    Put16(out, 1);  // mono
    Put32(out, ClipSynth::kSampleRate);
    Put32(out, ClipSynth::kSampleRate * 2);
    Put16(out, 2);
    Put16(out, 16);
    out += "data";
    Put32(out, dataBytes);
    for (float v : samples) Put16(out, static_cast<uint16_t>(Step(v)));

    // Several threads may write the same sound at once; each into a name of its own.
    static std::atomic<unsigned> serial{0};
    const auto partial =
        std::filesystem::path(file.string() + ".part" + std::to_string(::getpid()) + "_" +
                              std::to_string(serial.fetch_add(1)));
    {
        std::ofstream f(partial, std::ios::binary | std::ios::trunc);
        f.write(out.data(), static_cast<std::streamsize>(out.size()));
        // Closed before the check, because buffered bytes may fail to reach the disk only now.
        f.close();
        if (!f) {
            why = "cannot write " + partial.string();
            std::error_code ignored;
            std::filesystem::remove(partial, ignored);
            return false;
        }
    }
    std::error_code ec;
    std::filesystem::rename(partial, file, ec);
    if (ec) {
        why = "cannot name " + file.string() + ": " + ec.message();
        std::filesystem::remove(partial, ec);
        return false;
    }
    return true;
}

}  // namespace frontend
