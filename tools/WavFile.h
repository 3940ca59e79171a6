// Writes 16-bit PCM WAV files (the program's own sounds, and test sounds).
#pragma once

#include <cstdint>
#include <fstream>
#include <random>
#include <string>
#include <vector>

namespace qor::wav {

// Writes mono or interleaved samples at the given rate; false when the file cannot be written.
inline bool write(const std::string& path, const std::vector<int16_t>& samples, int rate, int channels = 1) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    auto u32 = [&out](uint32_t v) {
        const char b[4] = {char(v & 0xFF), char((v >> 8) & 0xFF), char((v >> 16) & 0xFF), char((v >> 24) & 0xFF)};
        out.write(b, 4);
    };
    auto u16 = [&out](uint16_t v) {
        const char b[2] = {char(v & 0xFF), char((v >> 8) & 0xFF)};
        out.write(b, 2);
    };
    const uint32_t dataBytes = uint32_t(samples.size() * 2);
    out.write("RIFF", 4);
    u32(36 + dataBytes);
    out.write("WAVE", 4);
    out.write("fmt ", 4);
    u32(16);
    u16(1);  // PCM
    u16(uint16_t(channels));
    u32(uint32_t(rate));
    u32(uint32_t(rate * channels * 2));
    u16(uint16_t(channels * 2));
    u16(16);
    out.write("data", 4);
    u32(dataBytes);
    for (const int16_t s : samples) u16(uint16_t(s));
    return bool(out);
}

// Writes bytes under a WAV file's name that no sound decoder takes for a sound, as a damaged file
// or another kind of file so named holds: `size` random bytes, the same ones every time. False
// when the file cannot be written.
inline bool writeUndecodable(const std::string& path, size_t size = 20000) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    std::mt19937 random(20000);
    for (size_t i = 0; i < size && out; ++i) out.put(char(random() & 0xFF));
    return bool(out);
}

}  // namespace qor::wav
