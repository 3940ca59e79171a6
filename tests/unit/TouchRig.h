// A started program (qor2's, or Tarko2's through TouchRigOf<TarkoProgramRig>) whose box samples are
// fed straight into the sample analysis, with every call the engine makes to bout control, the
// sounds, the repeaters, the event log and the packets recorded in one list, in the order they
// came.
#pragma once

#include "tests/support/ProgramFixture.h"
#include "tests/support/RecordingBout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

namespace qor::test {

// Sample bytes of each weapon: both fencers at rest, and each fencer's valid contact alone.
struct WeaponBytes {
    int weapon;
    const char* name;
    uint8_t restLeft, restRight;
    uint8_t leftValid;   // left byte of a left valid contact (right byte at rest)
    uint8_t rightValid;  // right byte of a right valid contact (left byte at rest)
};
// Foil and sabre at rest close each fencer's B-C line; an epee at rest leaves it open.
constexpr WeaponBytes kFoilBytes{weapon::Foil, "foil", 4, 16, 8, 2};
constexpr WeaponBytes kEpeeBytes{weapon::Epee, "epee", 0, 0, 2, 8};
constexpr WeaponBytes kSabreBytes{weapon::Sabre, "sabre", 4, 16, 4 | 8, 16 | 2};

// `count` consecutive samples with the same two bytes.
struct Samples {
    uint8_t left, right;
    int count;
};

template <class Rig>
class TouchRigOf {
public:
    // Bout control either only records the calls the engine makes (into `calls`), or is the real
    // one, for tests that follow a call through to the scoreboard. RecordedFromStart records
    // already during the start-up, for an engine tested apart from the bout control it runs with.
    enum class Bout { Recorded, RecordedFromStart, Live };

    // The program is built with the fake system tick count at `startTick`; `beforeStart` is given
    // the program before its start-up (to leave the files the start-up reads in its folder).
    explicit TouchRigOf(Bout kind = Bout::Recorded, uint32_t startTick = 1000,
                        const std::function<void(Rig&)>& beforeStart = {})
        : rig(startTick), bout(start(rig, kind, beforeStart)) {
        if (bout) bout->trace = [this](const std::string& c) { calls.push_back(c); };
        rig.program->devices().trace = [this](const std::string& c) { calls.push_back(c); };
        rig.program->links().trace = [this](const std::string& c) { calls.push_back(c); };
        // Well clear of the re-arm time set at start-up, so no touch counts as just re-armed.
        rig.fake.clock.advance(1000);
        m().box().setPresent(true);
        calls.clear();
    }

    auto& m() { return rig.m(); }
    ui::Control& board(const char* name) { return rig.board().ctl(name); }

    // One box report holding these samples, analysed.
    void batch(std::initializer_list<Samples> runs) {
        std::vector<Samples> v(runs);
        feedSamples(v, 1 << 30);
    }
    // The samples, cut into reports of `perReport` samples, each analysed.
    void feedSamples(const std::vector<Samples>& runs, int perReport) {
        std::vector<uint8_t> left, right;
        for (const Samples& s : runs) {
            left.insert(left.end(), size_t(s.count), s.left);
            right.insert(right.end(), size_t(s.count), s.right);
        }
        for (size_t at = 0; at < left.size(); at += size_t(perReport)) {
            const size_t n = std::min(left.size() - at, size_t(perReport));
            m().box().putSamples(left.data() + at, right.data() + at, int(n));
            m().AnalyseSamples();
        }
    }

    // Time passes on the millisecond clock, then the engine's timers are served.
    void serveAfter(uint32_t ms) {
        rig.fake.clock.advance(ms);
        m().ServiceTimers();
    }

    bool called(const std::string& call) const { return std::find(calls.begin(), calls.end(), call) != calls.end(); }
    int countOf(const std::string& call) const { return int(std::count(calls.begin(), calls.end(), call)); }
    // The recorded calls without the event records, whose entry numbers tests rarely care about.
    std::vector<std::string> callsWithoutEvents() const {
        std::vector<std::string> out;
        for (const std::string& c : calls)
            if (c.rfind("event ", 0) != 0) out.push_back(c);
        return out;
    }
    // The calls with every event record shown as "event".
    std::vector<std::string> callsPlain() const {
        std::vector<std::string> out;
        for (const std::string& c : calls) out.push_back(c.rfind("event ", 0) == 0 ? std::string("event") : c);
        return out;
    }

    Rig rig;
    std::vector<std::string> calls;
    RecordingBout* bout;  // nullptr with the real bout control

private:
    static RecordingBout* start(Rig& r, Bout kind, const std::function<void(Rig&)>& beforeStart) {
        if (beforeStart) beforeStart(r);
        if (kind == Bout::RecordedFromStart) {
            RecordingBout& recorded = r.recordBout();
            r.start();
            return &recorded;
        }
        r.start();
        return kind == Bout::Recorded ? &r.recordBout() : nullptr;
    }
};

using TouchRig = TouchRigOf<ProgramRig>;

}  // namespace qor::test
