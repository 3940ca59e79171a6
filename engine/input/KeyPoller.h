// The key poller: one newly pressed key per polling turn, gathered into chords of keys that
// follow each other closely, and the Backspace modifier. What a finished chord does is up to the
// program that polls.
#pragma once

#include "platform/Platform.h"

#include <array>
#include <cstdint>

namespace qor {

class KeyPoller {
public:
    static constexpr int kMaxChord = 5;
    // A key more than this long after the chord's last key no longer joins it.
    static constexpr int32_t kChordWindowMs = 120;
    // The Backspace modifier lapses when no chord is acted on within this time.
    static constexpr int32_t kBackspaceMs = 2000;

    // A chord that is due: its keys in ascending order, and the key read in the turn that
    // completes it (that key is dropped).
    struct Chord {
        std::array<int16_t, kMaxChord + 1> keys{};
        int count = 0;
        int turnKey = 0;
    };

    // One turn: reads at most one newly pressed key and gathers it. `now` is the program's
    // millisecond clock. True when a chord is due; the chord state is empty again then.
    bool turn(platform::Keyboard& keyboard, int32_t now, Chord& due);

    bool backspaceArmed() const { return backspaceArmed_; }
    // Milliseconds after the latest turn at which a gathered chord falls due; -1 when none waits.
    int32_t msUntilDue() const;
    // The chord acted on has consumed the modifier.
    void clearBackspace() { backspaceArmed_ = false; }

    // The first newly pressed key from code 2 up (the left mouse button is never read), with the
    // right mouse button read as Enter and the middle one as U; 0 when none. Keys above the one
    // found keep their presses for later turns.
    static int readKey(platform::Keyboard& keyboard);
    // Ascending order, in place.
    static void sortKeys(int16_t* keys, int count);

private:
    // Time on the poller's own base, made of the forward steps of the millisecond clock: the
    // clock's daily set-back is not a step back in time, so a chord or the modifier never waits
    // for it.
    int64_t advance(int32_t now);
    // Adds the modifiers held down to the chord, when it has room and lacks them.
    void joinHeldModifiers(platform::Keyboard& keyboard);

    std::array<int16_t, kMaxChord + 1> chordKeys_{};
    int chordCount_ = 0;
    int64_t chordTime_ = 0;
    bool backspaceArmed_ = false;
    int64_t backspaceTime_ = 0;

    bool clockStarted_ = false;
    int32_t lastNow_ = 0;
    int64_t time_ = 0;
};

}  // namespace qor
