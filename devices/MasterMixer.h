// The sound card's mixer as the programs use it: opened at start-up, its lines' volume and mute
// controls looked up, and only the speakers' mute ever written (switched off at start-up and when
// the hit sounds come back on).
#pragma once

#include "platform/Mixer.h"

#include <array>
#include <cstddef>
#include <cstdint>

namespace qor::devices {

class MasterMixer {
public:
    // The control slots: 0 to 6 the volume and 7 to 13 the mute of speakers, line input,
    // microphone, synthesizer, CD audio, wave output and auxiliary.
    static constexpr int Slots = 14;
    static constexpr int SpeakerMute = 7;

    explicit MasterMixer(platform::Mixer& mixer) : mixer_(mixer) {}

    // Opens mixer n and looks up the 14 controls; false, with nothing open, when n is not a mixer
    // of the machine or it does not open. A look-up that fails leaves its slot as it was.
    bool OpenMixer(int n);
    // Closes the mixer; the platform's result.
    int CloseMixer();
    // Writes the absolute value of `value` into the slot's control; false when nothing is open.
    bool SetMixerControl(int slot, int64_t value);
    bool GetLineControl(platform::Mixer::Line line, platform::Mixer::ControlType type, platform::Mixer::Control& out);
    // A value of a control with a maximum above 100 is a percentage of full scale; the result is
    // kept within the control's range.
    bool SetControlValue(const platform::Mixer::Control& control, int64_t value);
    // 0 switches the speakers' mute off, anything else on.
    bool SetSpeakerMute(int state) { return SetMixerControl(SpeakerMute, state); }

    bool MixerOpen() const { return open_; }
    const platform::Mixer::Control& MixerControls(int slot) const { return controls_.at(std::size_t(slot)); }

private:
    platform::Mixer& mixer_;
    bool open_ = false;
    std::array<platform::Mixer::Control, Slots> controls_{};
};

}  // namespace qor::devices
