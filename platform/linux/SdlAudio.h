// Sound output on SDL2 and SDL2_mixer: one mixer channel per loaded buffer, the attenuation
// applied as a gain on that channel, a device buffer of about 10 ms.
#pragma once

#include "platform/Audio.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

struct Mix_Chunk;

namespace qor::platform {

class SdlAudio : public Audio {
public:
    // The device's format: 48 kHz, 16-bit, stereo, 512 frames (10.7 ms) a buffer.
    static constexpr int Frequency = 48000;
    static constexpr int Channels = 2;
    static constexpr int BufferFrames = 512;

    SdlAudio() = default;
    ~SdlAudio() override;
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    bool open() override;
    bool isOpen() override { return open_; }
    void close() override;
    int loadFile(const std::string& path) override;
    int loadResource(const std::string& name) override;
    void release(int buffer) override;
    void play(int buffer, bool looping) override;
    void stop(int buffer) override;
    bool isPlaying(int buffer) override;
    void setAttenuation(int buffer, int hundredthsOfDb) override;

    // The mixer channel of a buffer (-1 for an unknown one), for tests and benchmarks.
    int channelOf(int buffer) const;
    // Frames the device has been handed since it was opened: the output's own clock, which a
    // test driver follows so that each sound lands in the output where its moment falls.
    uint64_t framesMixed() const { return framesMixed_.load(std::memory_order_relaxed); }

private:
    struct Buffer {
        Mix_Chunk* chunk = nullptr;
        std::atomic<float> gain{1.0f};  // read by the audio thread
    };
    int adopt(Mix_Chunk* chunk);
    Buffer* find(int buffer) const;

    bool open_ = false;
    std::atomic<uint64_t> framesMixed_{0};
    // Buffer n lives at index n - 1 and plays on mixer channel n - 1.
    std::vector<std::unique_ptr<Buffer>> buffers_;
};

}  // namespace qor::platform
