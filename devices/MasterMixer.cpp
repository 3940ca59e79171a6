/*
 * Opens one platform mixer, records the volume and mute control of each of seven lines into fixed
 * slots, and writes values to those controls. SetMixerControl turns a request into a non-negative
 * value and hands it to SetControlValue, which scales it and clamps it to the control's range
 * before the platform write. OpenMixer must succeed before any write; until then, and after
 * CloseMixer, every write is refused.
 */
#include "devices/MasterMixer.h"

namespace qor::devices {

using Line = platform::Mixer::Line;
using Type = platform::Mixer::ControlType;

bool MasterMixer::OpenMixer(int n) {
    // Any mixer already open is closed first, so if the new open fails, nothing is left open.
    if (open_) CloseMixer();
    if (n < 0 || n >= mixer_.deviceCount() || !mixer_.open(n)) return false;
    open_ = true;
    // Controls found on a mixer opened before mean nothing on this one.
    controls_ = {};
    static constexpr Line kLines[] = {Line::Speakers, Line::LineIn,  Line::Microphone, Line::Synthesizer,
                                      Line::CdAudio,  Line::WaveOut, Line::Auxiliary};
    for (int slot = 0; slot < Slots; ++slot) {
        platform::Mixer::Control found;
        // Slots 0 to 6 take the volume control and 7 to 13 the mute control of the same seven
        // lines; slot % 7 picks the line, so slot 9 is kLines[2] with Mute, the microphone's mute.
        const Type type = slot < 7 ? Type::Volume : Type::Mute;
        if (GetLineControl(kLines[slot % 7], type, found)) controls_[std::size_t(slot)] = found;
    }
    return true;
}

int MasterMixer::CloseMixer() {
    open_ = false;
    return mixer_.close();
}

bool MasterMixer::GetLineControl(Line line, Type type, platform::Mixer::Control& out) {
    return mixer_.findControl(line, type, out);
}

bool MasterMixer::SetControlValue(const platform::Mixer::Control& control, int64_t value) {
    // The factor is an integer division: with a maximum of 65535 it is 655, so 50 becomes 32750
    // and 100 becomes 65500. A maximum of 100 or less leaves the value as it is.
    if (control.maximum > 100) value *= control.maximum / 100;
    if (value > control.maximum) value = control.maximum;
    if (value < control.minimum) value = control.minimum;
    return mixer_.setValue(control, int(value));
}

bool MasterMixer::SetMixerControl(int slot, int64_t value) {
    if (!open_ || slot < 0 || slot >= Slots) return false;
    // The cap keeps the later multiplication within int64, and the clamp in SetControlValue brings
    // the result back to the control's int range before the cast.
    if (value < 0) value = -value;
    if (value > 0x7FFFFFFF) value = 0x7FFFFFFF;
    return SetControlValue(controls_[std::size_t(slot)], value);
}

}  // namespace qor::devices
