// Sound output for tests: buffers are records of what was loaded, played, stopped and attenuated.
#pragma once

#include "platform/Audio.h"

#include <map>
#include <string>
#include <vector>

namespace qor::platform {

class FakeAudio : public Audio {
public:
    struct Buffer {
        std::string source;  // the file path, or "resource:" and the name
        bool playing = false;
        bool looping = false;
        int attenuation = 0;
        int plays = 0;
        int stops = 0;
    };

    bool open() override;
    bool isOpen() override { return open_; }
    void close() override;
    // A file loads when it exists on disk, is not in `refused`, and is empty or begins as a WAV
    // does ("RIFF", a length, "WAVE"): other bytes are refused, as SDL_mixer refuses them. An
    // empty file stands for a sound whose samples do not matter. A resource loads when it is
    // listed in `resources`.
    int loadFile(const std::string& path) override;
    int loadResource(const std::string& name) override;
    void release(int buffer) override;
    void play(int buffer, bool looping) override;
    void stop(int buffer) override;
    bool isPlaying(int buffer) override;
    void setAttenuation(int buffer, int hundredthsOfDb) override;

    // What a buffer that has come to its end does: it stops by itself.
    void finish(int buffer);
    const Buffer* buffer(int id) const;
    // The buffer loaded from that source (file path or "resource:name"), 0 when none.
    int bufferOf(const std::string& source) const;

    bool openFails = false;
    int opens = 0;
    std::vector<std::string> refused;
    std::vector<std::string> resources;
    // Every play in order, as the buffer's source.
    std::vector<std::string> played;

private:
    int adopt(std::string source);

    bool open_ = false;
    int next_ = 1;
    std::map<int, Buffer> buffers_;
};

}  // namespace qor::platform
