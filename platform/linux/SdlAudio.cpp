#include "platform/linux/SdlAudio.h"

#include <QFile>

#include <SDL.h>
#include <SDL_mixer.h>

#include <cmath>
#include <cstdint>

namespace qor::platform {

namespace {

// The channel's samples times the buffer's gain, in the audio thread. The device is opened for
// signed 16-bit samples and SDL converts for the hardware, so that is all this ever sees.
void applyGain(int /*channel*/, void* stream, int length, void* data) {
    const float gain = static_cast<std::atomic<float>*>(data)->load(std::memory_order_relaxed);
    if (gain >= 1.0f) return;
    auto* samples = static_cast<int16_t*>(stream);
    const int count = length / int(sizeof(int16_t));
    for (int i = 0; i < count; ++i) samples[i] = int16_t(std::lrint(float(samples[i]) * gain));
}

// Counts the frames of every mixed buffer, in the audio thread.
void countFrames(void* counter, uint8_t* /*stream*/, int length) {
    constexpr int kFrameBytes = SdlAudio::Channels * int(sizeof(int16_t));
    static_cast<std::atomic<uint64_t>*>(counter)->fetch_add(uint64_t(length / kFrameBytes), std::memory_order_relaxed);
}

}  // namespace

SdlAudio::~SdlAudio() { close(); }

bool SdlAudio::open() {
    if (open_) return true;
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    // No format change allowed: SDL converts from this format for the hardware, so buffers and
    // the gain always deal in 16-bit stereo at 48 kHz.
    if (Mix_OpenAudioDevice(Frequency, AUDIO_S16SYS, Channels, BufferFrames, nullptr, 0) != 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    Mix_AllocateChannels(0);
    framesMixed_.store(0);
    Mix_SetPostMix(countFrames, &framesMixed_);
    open_ = true;
    return true;
}

void SdlAudio::close() {
    if (!open_) return;
    Mix_HaltChannel(-1);
    Mix_SetPostMix(nullptr, nullptr);
    for (auto& b : buffers_) {
        if (b && b->chunk) Mix_FreeChunk(b->chunk);
    }
    buffers_.clear();
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    open_ = false;
}

int SdlAudio::adopt(Mix_Chunk* chunk) {
    if (!chunk) return 0;
    size_t index = 0;
    while (index < buffers_.size() && buffers_[index]) ++index;
    if (index == buffers_.size()) {
        buffers_.push_back(nullptr);
        Mix_AllocateChannels(int(buffers_.size()));
    }
    buffers_[index] = std::make_unique<Buffer>();
    buffers_[index]->chunk = chunk;
    return int(index) + 1;
}

int SdlAudio::loadFile(const std::string& path) {
    if (!open_) return 0;
    return adopt(Mix_LoadWAV(path.c_str()));
}

int SdlAudio::loadResource(const std::string& name) {
    if (!open_) return 0;
    QFile f(QStringLiteral(":/sounds/") + QString::fromStdString(name));
    if (!f.open(QIODevice::ReadOnly)) return 0;
    const QByteArray bytes = f.readAll();
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.constData(), int(bytes.size()));
    if (!rw) return 0;
    // SDL_mixer decodes into a buffer of its own, so the bytes may go afterwards.
    return adopt(Mix_LoadWAV_RW(rw, 1));
}

SdlAudio::Buffer* SdlAudio::find(int buffer) const {
    if (buffer < 1 || size_t(buffer) > buffers_.size()) return nullptr;
    return buffers_[size_t(buffer) - 1].get();
}

int SdlAudio::channelOf(int buffer) const { return find(buffer) ? buffer - 1 : -1; }

void SdlAudio::release(int buffer) {
    Buffer* b = find(buffer);
    if (!b) return;
    Mix_HaltChannel(buffer - 1);
    Mix_FreeChunk(b->chunk);
    buffers_[size_t(buffer) - 1].reset();
}

void SdlAudio::play(int buffer, bool looping) {
    Buffer* b = find(buffer);
    if (!b) return;
    const int channel = buffer - 1;
    // Halting drops the channel's effects; the gain goes on again while the channel is silent,
    // so no piece of the sound is ever mixed without it.
    Mix_HaltChannel(channel);
    Mix_UnregisterAllEffects(channel);
    Mix_RegisterEffect(channel, applyGain, nullptr, &b->gain);
    Mix_PlayChannel(channel, b->chunk, looping ? -1 : 0);
}

void SdlAudio::stop(int buffer) {
    if (find(buffer)) Mix_HaltChannel(buffer - 1);
}

bool SdlAudio::isPlaying(int buffer) { return find(buffer) && Mix_Playing(buffer - 1) != 0; }

void SdlAudio::setAttenuation(int buffer, int hundredthsOfDb) {
    if (Buffer* b = find(buffer)) b->gain.store(float(attenuationGain(hundredthsOfDb)), std::memory_order_relaxed);
}

}  // namespace qor::platform
