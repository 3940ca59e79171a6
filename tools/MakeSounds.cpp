// Makes the program's own default sounds, one WAV file per sound slot, into the given folder:
//   make_sounds OUTPUT_FOLDER
// Every sound is built from sine partials under a short attack and a decay, at 48 kHz, 16 bits,
// mono, peaking at half of full scale.
#include "tools/WavFile.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace {

constexpr int kRate = 48000;
constexpr double kPi = 3.14159265358979323846;

struct Partial {
    double frequency;
    double amplitude;
};

// One note: its start and length in seconds, its partials and how fast it dies away (0: not).
struct Note {
    double start;
    double length;
    std::vector<Partial> partials;
    double decay = 0;
    double sweepTo = 0;  // when set, the frequency glides to this factor of itself over the note
};

std::vector<int16_t> render(const std::vector<Note>& notes) {
    double end = 0;
    for (const Note& n : notes) end = std::max(end, n.start + n.length);
    std::vector<double> mix(size_t(std::ceil(end * kRate)) + 1, 0.0);
    for (const Note& n : notes) {
        const size_t first = size_t(n.start * kRate);
        const size_t count = size_t(n.length * kRate);
        for (const Partial& p : n.partials) {
            double phase = 0;
            for (size_t i = 0; i < count && first + i < mix.size(); ++i) {
                const double t = double(i) / kRate;
                const double glide = n.sweepTo > 0 ? std::pow(n.sweepTo, t / n.length) : 1.0;
                phase += 2 * kPi * p.frequency * glide / kRate;
                const double attack = std::min(1.0, t / 0.004);
                const double release = std::min(1.0, (n.length - t) / 0.02);
                const double decay = n.decay > 0 ? std::exp(-t * n.decay) : 1.0;
                mix[first + i] += p.amplitude * std::sin(phase) * attack * release * decay;
            }
        }
    }
    double peak = 0;
    for (const double v : mix) peak = std::max(peak, std::fabs(v));
    std::vector<int16_t> samples(mix.size());
    const double scale = peak > 0 ? 16384.0 / peak : 0.0;
    for (size_t i = 0; i < mix.size(); ++i) samples[i] = int16_t(std::lrint(mix[i] * scale));
    return samples;
}

// A bell: a fundamental with the inharmonic partials of a struck bar.
std::vector<Partial> bell(double f) { return {{f, 1.0}, {f * 2.76, 0.5}, {f * 5.40, 0.25}, {f * 8.93, 0.12}}; }
// A buzzer: odd harmonics, as a square wave has them.
std::vector<Partial> buzzer(double f) { return {{f, 1.0}, {f * 3, 0.33}, {f * 5, 0.2}, {f * 7, 0.14}, {f * 9, 0.11}}; }
std::vector<Partial> tone(double f) { return {{f, 1.0}, {f * 2, 0.2}}; }

struct Sound {
    const char* file;
    std::vector<Note> notes;
};

std::vector<Sound> sounds() {
    return {
        // Intro: a rising chime, C E G C.
        {"on_saber.wav", {{0.00, 0.9, bell(523.25), 3.0}, {0.12, 0.8, bell(659.25), 3.0}, {0.24, 0.7, bell(783.99), 3.0},
                          {0.36, 1.0, bell(1046.5), 2.5}}},
        // A touch: the buzzer of the scoring apparatus.
        {"buzz1.wav", {{0.0, 0.9, buzzer(392.0)}}},
        // Clock on: two quick high beeps.
        {"fence.wav", {{0.00, 0.09, tone(1318.5)}, {0.14, 0.09, tone(1318.5)}}},
        // Clock off: a falling pair of tones.
        {"halt.wav", {{0.00, 0.15, tone(987.77)}, {0.16, 0.22, tone(659.25)}}},
        // Scores: a two-note chime each, the right side a third higher than the left.
        {"cash1.wav", {{0.00, 0.45, bell(1318.5), 6.0}, {0.08, 0.5, bell(1567.98), 6.0}}},
        {"cash2.wav", {{0.00, 0.45, bell(1567.98), 6.0}, {0.08, 0.5, bell(1975.53), 6.0}}},
        // A score taken back: a short low pop.
        {"pop.wav", {{0.0, 0.14, tone(196.0), 25.0, 0.5}}},
        // Weapon changed: an upward sweep.
        {"voltage.wav", {{0.0, 0.45, tone(300.0), 0.0, 4.0}}},
        // Time expired: a struck bell that rings out.
        {"bell1.wav", {{0.0, 2.0, bell(880.0), 1.6}, {0.0, 2.0, bell(886.0), 1.6}}},
        // Sabre blade-contact fault: one short blip.
        {"Blip.wav", {{0.0, 0.08, tone(1760.0)}}},
        // Exit: the intro's chime falling.
        {"off_saber.wav", {{0.00, 0.8, bell(1046.5), 3.0}, {0.12, 0.8, bell(783.99), 3.0}, {0.24, 0.8, bell(659.25), 3.0},
                           {0.36, 1.0, bell(523.25), 2.5}}},
        // "Ready": a low and a high call.
        {"Ready.wav", {{0.00, 0.25, bell(783.99), 2.0}, {0.30, 0.45, bell(1046.5), 2.0}}},
        // Tarko2: the right fencer's touch, the buzzer a fifth higher than the left's.
        {"buzz2.wav", {{0.0, 0.9, buzzer(587.33)}}},
        // Tarko2: an off-target hit, a low falling groan; the left one lower than the right.
        {"Gorbo_Doh.wav", {{0.0, 0.5, buzzer(220.0), 2.0, 0.6}}},
        {"doh.wav", {{0.0, 0.5, buzzer(261.63), 2.0, 0.6}}},
        // Tarko2: time expired, a higher bell struck twice.
        {"bell8.wav", {{0.0, 1.2, bell(1174.66), 2.2}, {0.5, 1.6, bell(1174.66), 1.8}}},
    };
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_sounds OUTPUT_FOLDER\n");
        return 2;
    }
    const std::string folder = argv[1];
    for (const Sound& s : sounds()) {
        const std::string path = folder + "/" + s.file;
        if (!qor::wav::write(path, render(s.notes), kRate)) {
            std::fprintf(stderr, "cannot write %s\n", path.c_str());
            return 1;
        }
    }
    return 0;
}
