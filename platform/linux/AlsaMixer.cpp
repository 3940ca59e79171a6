/*
 * Drives a sound card's mixer through ALSA's simple mixer interface. open first closes any earlier
 * handle, checks the index against the cards that snd_card_next counts and attaches "hw:N".
 * findControl looks up a line's elements by name and records each hit in found_, giving its
 * position back as the control id, which setValue maps back to the element. close also runs from
 * the destructor and from open, and it empties found_ before releasing the handle, so no recorded
 * element outlives its mixer.
 */
#include "platform/linux/AlsaMixer.h"

#include <alsa/asoundlib.h>

#include <string>

namespace qor::platform {

namespace {

// The simple mixer elements that stand for each line, most usual name first.
std::vector<const char*> elementNames(Mixer::Line line) {
    // Names are tried in this order and the first usable one wins; a line value outside these
    // cases gets an empty list, so findControl returns false for it.
    switch (line) {
    case Mixer::Line::Speakers: return {"Master", "Speaker"};
    case Mixer::Line::LineIn: return {"Line"};
    case Mixer::Line::Microphone: return {"Mic"};
    case Mixer::Line::Synthesizer: return {"Synth"};
    case Mixer::Line::CdAudio: return {"CD"};
    case Mixer::Line::WaveOut: return {"PCM"};
    case Mixer::Line::Auxiliary: return {"Aux"};
    }
    return {};
}

// Volumes use this fixed 0..65535 scale for every card, and setValue rescales them to each
// element's own range.
constexpr int kVolumeTop = 65535;

}  // namespace

AlsaMixer::~AlsaMixer() { close(); }

int AlsaMixer::deviceCount() {
    int count = 0;
    // Starting from -1 makes snd_card_next return the first card, and it sets -1 again after the
    // last one.
    int card = -1;
    while (snd_card_next(&card) == 0 && card >= 0) ++count;
    return count;
}

bool AlsaMixer::open(int device) {
    close();
    // The index must be below the number of cards counted, and it is then used as the card number
    // in "hw:N".
    if (device < 0 || device >= deviceCount()) return false;
    snd_mixer_t* handle = nullptr;
    if (snd_mixer_open(&handle, 0) < 0) return false;
    const std::string name = "hw:" + std::to_string(device);
    // If any step fails, the new handle is closed here and handle_ stays null, because close() at
    // the top already cleared it.
    if (snd_mixer_attach(handle, name.c_str()) < 0 || snd_mixer_selem_register(handle, nullptr, nullptr) < 0 ||
        snd_mixer_load(handle) < 0) {
        snd_mixer_close(handle);
        return false;
    }
    handle_ = handle;
    return true;
}

bool AlsaMixer::findControl(Line line, ControlType type, Control& out) {
    if (!handle_) return false;
    for (const char* name : elementNames(line)) {
        snd_mixer_selem_id_t* sid = nullptr;
        snd_mixer_selem_id_alloca(&sid);
        snd_mixer_selem_id_set_index(sid, 0);
        snd_mixer_selem_id_set_name(sid, name);
        snd_mixer_elem_t* elem = snd_mixer_find_selem(handle_, sid);
        if (!elem) continue;
        const bool has = type == ControlType::Volume ? snd_mixer_selem_has_playback_volume(elem) != 0
                                                     : snd_mixer_selem_has_playback_switch(elem) != 0;
        if (!has) continue;
        // Every successful lookup appends a new entry, even for a line found before, so the id is
        // simply this position in found_.
        found_.push_back({elem, type});
        out.id = int(found_.size()) - 1;
        out.minimum = 0;
        // A mute control is a plain 0/1 switch.
        out.maximum = type == ControlType::Volume ? kVolumeTop : 1;
        return true;
    }
    return false;
}

bool AlsaMixer::setValue(const Control& control, int value) {
    if (!handle_ || control.id < 0 || size_t(control.id) >= found_.size()) return false;
    const Found& f = found_[size_t(control.id)];
    if (f.type == ControlType::Mute) {
        // ALSA's switch is "sound on": a mute of 1 switches it off.
        return snd_mixer_selem_set_playback_switch_all(f.elem, value != 0 ? 0 : 1) == 0;
    }
    long low = 0, high = 0;
    if (snd_mixer_selem_get_playback_volume_range(f.elem, &low, &high) < 0) return false;
    const long clamped = value < 0 ? 0 : (value > kVolumeTop ? kVolumeTop : value);
    // This rounds to the nearest raw step. For an element range of 0..100, a value of 32768 gives
    // (100*32768 + 32767) / 65535 = 50, and 65535 gives exactly 100.
    const long raw = low + ((high - low) * clamped + kVolumeTop / 2) / kVolumeTop;
    return snd_mixer_selem_set_playback_volume_all(f.elem, raw) == 0;
}

int AlsaMixer::close() {
    found_.clear();
    // Returns 1 when nothing was open, and otherwise snd_mixer_close's own result.
    if (!handle_) return 1;
    const int result = snd_mixer_close(handle_);
    handle_ = nullptr;
    return result;
}

}  // namespace qor::platform
