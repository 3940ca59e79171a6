#include "engine/input/KeyPoller.h"

#include <algorithm>
#include <utility>

namespace qor {

namespace vk = platform::vk;

// Letter keys have the codes of their capitals.
constexpr int kKeyU = 'U';

int KeyPoller::readKey(platform::Keyboard& keyboard) {
    for (int code = vk::RButton; code <= 255; ++code) {
        if (!(keyboard.asyncKeyState(code) & 1)) continue;
        if (code == vk::RButton) return vk::Return;
        if (code == vk::MButton) return kKeyU;
        return code;
    }
    return 0;
}

void KeyPoller::sortKeys(int16_t* keys, int count) {
    bool swapped = true;
    while (swapped && count > 1) {
        swapped = false;
        for (int i = 0; i + 1 < count; ++i) {
            if (keys[i] > keys[i + 1]) {
                std::swap(keys[i], keys[i + 1]);
                swapped = true;
            }
        }
    }
}

int64_t KeyPoller::advance(int32_t now) {
    if (clockStarted_) {
        const int32_t step = int32_t(uint32_t(now) - uint32_t(lastNow_));
        if (step > 0) time_ += step;
    }
    clockStarted_ = true;
    lastNow_ = now;
    return time_;
}

void KeyPoller::joinHeldModifiers(platform::Keyboard& keyboard) {
    // A key pressed while Shift, Ctrl or Alt (AltGr too) is held down is a chord with that
    // modifier, however long it was held before: a shifted or AltGr character never acts as the
    // plain key that types it. Without a table the chord acts by its lowest key, the modifier,
    // which commands nothing.
    for (int modifier : {vk::Shift, vk::Control, vk::Menu}) {
        if (chordCount_ >= kMaxChord || !keyboard.isKeyDown(modifier)) continue;
        const auto end = chordKeys_.begin() + chordCount_;
        if (std::find(chordKeys_.begin(), end, int16_t(modifier)) == end)
            chordKeys_[size_t(chordCount_++)] = int16_t(modifier);
    }
}

int32_t KeyPoller::msUntilDue() const {
    if (chordCount_ == 0) return -1;
    const int64_t due = chordTime_ + kChordWindowMs + 1 - time_;
    return int32_t(due < 0 ? 0 : due);
}

bool KeyPoller::turn(platform::Keyboard& keyboard, int32_t nowMs, Chord& due) {
    int key = readKey(keyboard);
    const int64_t now = advance(nowMs);

    // Backspace arms the modifier and never joins a chord.
    if (key == vk::Back) {
        backspaceArmed_ = true;
        backspaceTime_ = now;
        key = 0;
    }
    if (key != 0 && chordCount_ == 0) chordTime_ = now;
    if (backspaceArmed_ && now - backspaceTime_ > kBackspaceMs) backspaceArmed_ = false;

    if (now - chordTime_ <= kChordWindowMs) {
        // A sixth key within the window is dropped and does not extend it.
        if (key != 0 && chordCount_ < kMaxChord) {
            chordKeys_[size_t(chordCount_++)] = int16_t(key);
            chordTime_ = now;
            joinHeldModifiers(keyboard);
        }
        return false;
    }
    if (chordCount_ == 0) return false;

    // The chord is due; the key read in this turn neither joins it nor starts a new one.
    sortKeys(chordKeys_.data(), chordCount_);
    due.keys = chordKeys_;
    due.count = chordCount_;
    due.turnKey = key;
    chordCount_ = 0;
    return true;
}

}  // namespace qor
