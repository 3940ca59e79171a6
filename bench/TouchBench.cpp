// Speed of the touch detection, in qor2's three weapons and Tarko2's three games: (a) how many box
// samples the analysis gets through per second on one core, and (b) how long it takes from a box
// report handed to the scoring tick to the touch light set (and, in qor2, the lights packet sent).
// The box sends 2,000 samples a second.
#include "apps/Tarko2/TarkoProgram.h"
#include "apps/qor2/Qor2Program.h"
#include "bench/BenchApp.h"
#include "platform/fake/FakePlatform.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTemporaryDir>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

namespace game = qor::tarko::game;

constexpr int kSamplesPerReport = 31;  // a report of 65 bytes

struct Run {
    uint8_t left, right;
    int count;
};

using qor::bench::app;

// A started program (qor2's or Tarko2's) with a box present, its sounds, repeaters, event log and
// packets reduced to counting calls.
template <class Program>
class Bench {
public:
    Bench() {
        app();
        fake_.osInfo.folder = folder_.path().toStdString();
        program_ = std::make_unique<Program>(fake_.platform());
        m().startup();
        program_->devices().trace = [this](const std::string&) { ++deviceCalls; };
        program_->links().trace = [this](const std::string& call) {
            if (call == "packet 3 1") ++lightPackets;
        };
        fake_.clock.advance(1000);
        m().box().setPresent(true);
    }
    auto& m() { return program_->main(); }

    // The runs, laid out sample by sample.
    static void expand(const std::vector<Run>& runs, std::vector<uint8_t>& left, std::vector<uint8_t>& right) {
        for (const Run& r : runs) {
            left.insert(left.end(), size_t(r.count), r.left);
            right.insert(right.end(), size_t(r.count), r.right);
        }
    }
    void report(const uint8_t* left, const uint8_t* right) {
        m().box().putSamples(left, right, kSamplesPerReport);
        m().AnalyseSamples();
    }

    long deviceCalls = 0;
    long lightPackets = 0;

private:
    QTemporaryDir folder_;
    qor::platform::FakePlatform fake_;
    std::unique_ptr<Program> program_;
};

using QorBench = Bench<qor::Qor2Program>;
using TarkoBench = Bench<qor::tarko::TarkoProgram>;

// One second of fencing without a registered touch: the strip at rest most of the time, short
// contacts that show their length, off-target brushes, blade contact and guard contact. Tarko2's
// foil games read the samples as foil does; Morvex counts the tip as epee does, and the blocking
// and guard contacts are held.
std::vector<Run> fencingSecond(int weapon) {
    switch (weapon) {
    case qor::weapon::Foil:
    case game::GameTarko:
    case game::GameZelvan:
        return {{4, 16, 1500}, {8, 16, 20}, {4, 16, 100}, {0, 16, 10}, {4, 16, 100},
                {4 | 16, 16 | 4, 200}, {4, 2, 20}, {4, 16, 50}};
    case qor::weapon::Epee:
        return {{0, 0, 1500}, {2, 0, 8}, {0, 0, 100}, {0, 8, 8}, {0, 0, 100}, {16, 4, 200}, {1, 0, 84}};
    case game::GameMorvex:
        return {{4, 16, 1500}, {0, 16, 15}, {4, 16, 100}, {4, 0, 15}, {4, 16, 100}, {16, 4, 200}, {6, 16, 70}};
    default:
        return {{4, 16, 1500}, {4 | 16, 16 | 4, 30}, {4, 16, 200}, {4 | 16, 16 | 4, 200}, {4, 16, 70}};
    }
}

template <class B>
void analyse(benchmark::State& state, int weapon, bool idle) {
    B b;
    b.m().Bout.Weapon = weapon;
    const std::vector<Run> runs = idle ? std::vector<Run>{{uint8_t(weapon == qor::weapon::Epee ? 0 : 4),
                                                          uint8_t(weapon == qor::weapon::Epee ? 0 : 16), 2000}}
                                       : fencingSecond(weapon);
    std::vector<uint8_t> left, right;
    B::expand(runs, left, right);
    // Whole reports only; the pattern repeats.
    const size_t reports = left.size() / kSamplesPerReport;
    size_t at = 0;
    for (auto _ : state) {
        b.report(left.data() + at * kSamplesPerReport, right.data() + at * kSamplesPerReport);
        at = (at + 1) % reports;
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * kSamplesPerReport);
    state.counters["times_real_time"] = benchmark::Counter(double(state.iterations()) * kSamplesPerReport / 2000.0,
                                                       benchmark::Counter::kIsRate);
}

void BM_AnalyseFoil(benchmark::State& s) { analyse<QorBench>(s, qor::weapon::Foil, false); }
void BM_AnalyseEpee(benchmark::State& s) { analyse<QorBench>(s, qor::weapon::Epee, false); }
void BM_AnalyseSabre(benchmark::State& s) { analyse<QorBench>(s, qor::weapon::Sabre, false); }
void BM_AnalyseIdleFoil(benchmark::State& s) { analyse<QorBench>(s, qor::weapon::Foil, true); }
void BM_AnalyseTarko(benchmark::State& s) { analyse<TarkoBench>(s, game::GameTarko, false); }
void BM_AnalyseZelvan(benchmark::State& s) { analyse<TarkoBench>(s, game::GameZelvan, false); }
void BM_AnalyseMorvex(benchmark::State& s) { analyse<TarkoBench>(s, game::GameMorvex, false); }
BENCHMARK(BM_AnalyseFoil);
BENCHMARK(BM_AnalyseEpee);
BENCHMARK(BM_AnalyseSabre);
BENCHMARK(BM_AnalyseIdleFoil);
BENCHMARK(BM_AnalyseTarko);
BENCHMARK(BM_AnalyseZelvan);
BENCHMARK(BM_AnalyseMorvex);

// From a report handed over to the light on and, where the program has the network's displays,
// the lights packet sent. The touch qualifies in the report's last sample, so the whole report is
// analysed first: the longest wait there is.
template <class B>
void touchLatency(benchmark::State& state, int weapon, const Run& rest, const Run& touch, int contact,
                  bool lightsPacket) {
    B b;
    b.m().Bout.Weapon = weapon;
    std::vector<uint8_t> restLeft(kSamplesPerReport, rest.left), restRight(kSamplesPerReport, rest.right);
    std::vector<uint8_t> left, right;
    B::expand({{rest.left, rest.right, kSamplesPerReport - contact}, {touch.left, touch.right, contact}}, left,
              right);
    for (auto _ : state) {
        // Untimed: the previous touch's lights reset and the contact run ended.
        b.m().ResetLights();
        b.m().Timers.FlickTimers = {};
        b.report(restLeft.data(), restRight.data());
        const long packets = b.lightPackets;

        const auto start = std::chrono::steady_clock::now();
        b.report(left.data(), right.data());
        const auto end = std::chrono::steady_clock::now();

        if (!b.m().Lights.LeftValidLit || b.lightPackets != packets + (lightsPacket ? 1 : 0)) {
            state.SkipWithError("the touch did not light");
            break;
        }
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
    }
}

void BM_TouchLatencyFoil(benchmark::State& s) {
    touchLatency<QorBench>(s, qor::weapon::Foil, {4, 16, 0}, {8, 16, 0}, 28, true);
}
void BM_TouchLatencyEpee(benchmark::State& s) {
    touchLatency<QorBench>(s, qor::weapon::Epee, {0, 0, 0}, {2, 0, 0}, 10, true);
}
void BM_TouchLatencySabre(benchmark::State& s) {
    touchLatency<QorBench>(s, qor::weapon::Sabre, {4, 16, 0}, {12, 16, 0}, 2, true);
}
void BM_TouchLatencyTarko(benchmark::State& s) {
    touchLatency<TarkoBench>(s, game::GameTarko, {4, 16, 0}, {8, 16, 0}, 28, false);
}
void BM_TouchLatencyZelvan(benchmark::State& s) {
    touchLatency<TarkoBench>(s, game::GameZelvan, {4, 16, 0}, {8, 16, 0}, 28, false);
}
void BM_TouchLatencyMorvex(benchmark::State& s) {
    touchLatency<TarkoBench>(s, game::GameMorvex, {4, 16, 0}, {0, 16, 0}, 20, false);
}
BENCHMARK(BM_TouchLatencyFoil)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TouchLatencyEpee)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TouchLatencySabre)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TouchLatencyTarko)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TouchLatencyZelvan)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TouchLatencyMorvex)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
