// The time from PlaySound to the first audio callback whose output carries the sound: a hit's
// sound must follow its light within one device buffer (about 10 ms), plus the device's own
// latency, which the program does not control.
//
// Runs on SDL's dummy driver unless SDL_AUDIODRIVER names another: its callback comes at the
// pace of a real device's, one buffer of 512 frames at 48 kHz every 10.7 ms.
#include "devices/SoundBank.h"
#include "platform/linux/SdlAudio.h"
#include "tools/WavFile.h"

#include <benchmark/benchmark.h>

#include <QTemporaryDir>
#include <SDL_mixer.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <random>
#include <thread>
#include <vector>

namespace {

namespace wav = qor::wav;
using Clock = std::chrono::steady_clock;

// Filled in the audio thread, after every channel is mixed into the device's buffer.
std::atomic<int64_t> g_heardAt{0};   // when a buffer with sound was first seen, 0 until then
std::atomic<bool> g_silence{false};  // a buffer without any sound was seen

void probe(void*, Uint8* stream, int length) {
    const auto* s = reinterpret_cast<const int16_t*>(stream);
    bool loud = false;
    for (int i = 0; i < length / 2 && !loud; ++i) loud = s[i] != 0;
    if (loud) {
        int64_t none = 0;
        g_heardAt.compare_exchange_strong(none, Clock::now().time_since_epoch().count());
    } else {
        g_silence = true;
    }
}

void waitUntil(const std::function<bool()>& done) {
    while (!done()) std::this_thread::yield();
}

void BM_PlaySoundToFirstCallback(benchmark::State& state) {
    if (!std::getenv("SDL_AUDIODRIVER")) setenv("SDL_AUDIODRIVER", "dummy", 1);
    QTemporaryDir dir;
    const std::string file = (dir.path() + "/hit.wav").toStdString();
    wav::write(file, std::vector<int16_t>(48000, 8000), 48000);

    qor::platform::SdlAudio audio;
    qor::devices::DxEvents events;
    qor::devices::SoundSlots slots;
    qor::devices::SoundBank bank(audio, events, slots);
    if (!bank.InitDirectSound()) {
        state.SkipWithError("no sound device");
        return;
    }
    const int record = bank.LoadSound(file, true, false, false, false, false, true, false, nullptr);
    if (record < 0) {
        state.SkipWithError("the sound did not load");
        return;
    }
    Mix_SetPostMix(probe, nullptr);

    // Plays at a random point of the device's cycle, as a touch comes whenever it comes.
    std::mt19937 random(12345);
    std::uniform_int_distribution<int> offset(0, 1000000 * qor::platform::SdlAudio::BufferFrames / qor::platform::SdlAudio::Frequency);
    std::vector<double> times;
    for (auto _ : state) {
        g_silence = false;
        waitUntil([] { return g_silence.load(); });
        std::this_thread::sleep_for(std::chrono::microseconds(offset(random)));
        g_heardAt = 0;
        const Clock::time_point start = Clock::now();
        bank.PlaySound(record);
        waitUntil([] { return g_heardAt.load() != 0; });
        const double seconds =
            std::chrono::duration<double>(Clock::time_point(Clock::duration(g_heardAt.load())) - start).count();
        times.push_back(seconds);
        state.SetIterationTime(seconds);
        bank.StopSound(record);
    }
    std::sort(times.begin(), times.end());
    if (!times.empty()) {
        state.counters["median_ms"] = times[times.size() / 2] * 1000.0;
        state.counters["p99_ms"] = times[times.size() * 99 / 100] * 1000.0;
        state.counters["max_ms"] = times.back() * 1000.0;
    }
    state.counters["buffer_ms"] = 1000.0 * qor::platform::SdlAudio::BufferFrames / qor::platform::SdlAudio::Frequency;
    Mix_SetPostMix(nullptr, nullptr);
}
BENCHMARK(BM_PlaySoundToFirstCallback)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(200);

}  // namespace
