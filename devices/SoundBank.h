// The sound bank: every sound of the program as a buffer decoded in advance, in one table of
// records that only grows. Sounds are played, stopped and attenuated by record index; the sound
// slots map each event of the scoreboard to one record.
#pragma once

#include "devices/DxEvents.h"
#include "devices/SoundSlots.h"
#include "platform/Audio.h"
#include "platform/Platform.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace qor::devices {

struct SoundRecord {
    int Buffer = 0;  // the platform's buffer; 0 when free or when the source was refused
    std::string Status = "empty";
    int32_t EndEvent = 0;
    bool VolumeControl = false;
    bool FrequencyControl = false;
    bool PanControl = false;
    bool Looping = false;
    bool EndNotify = false;
    std::string FileName;
    bool FromFile = false;
    bool FromResource = false;
    bool Free = true;
};

class SoundBank {
public:
    // The bank reads the slots' record numbers for SetVolumeLevel.
    SoundBank(platform::Audio& audio, DxEvents& events, const SoundSlots& slots);
    SoundBank(const SoundBank&) = delete;
    SoundBank& operator=(const SoundBank&) = delete;

    // Opens the sound device and makes the bank one free record. False when the device cannot be
    // opened; the program then ends (ShowSoundDeviceFailureAndEnd).
    bool InitDirectSound();
    // A buffer in the first free record, or in a new one at the end. Returns the record's index,
    // or -1 when the source is refused: the record then stays in use without a buffer.
    int LoadSound(const std::string& FileName, bool FromFile, bool FromResource, bool EndNotify,
                  bool FrequencyControl, bool PanControl, bool VolumeControl, bool Looping, EventWindow* receiver);
    void UnloadSound(int index);
    // Plays from the start (a record that is sounding starts again), looping when so loaded.
    void PlaySound(int index);
    void StopSound(int index);
    // Only for a record loaded with volume control.
    void SetSoundVolume(int index, int32_t attenuation);
    // The record whose end event has that handle; one past the last record when none has.
    int FindSoundByEvent(int32_t eventId) const;
    void UnloadAllSounds();
    // The attenuation of a level from 0 to 10 for the slot's record.
    void SetVolumeLevel(int slot, int level);
    // Signals the end event of each record asking for one whose buffer has stopped by itself.
    void ServiceEndEvents();

    static int32_t LevelAttenuation(int level);

    int RecordCount() const { return int(records_.size()); }
    // The record at that index; a free record for an index outside the table.
    const SoundRecord& Record(int index) const;

private:
    SoundRecord* find(int index);
    void clear(SoundRecord& r);

    platform::Audio& audio_;
    DxEvents& events_;
    const SoundSlots& slots_;
    std::vector<SoundRecord> records_;
    // No record below this index is free: a load looks for the first free record from here, so a
    // table that only grows (every reading of the sound settings loads every slot anew) is not
    // searched from its start each time.
    size_t firstFree_ = 0;
};

// The sound device failure: shows "Unable to initialize DirectSound." (OK only) and waits for its
// OK with window events running, then ends the program at once, without any clean-up, with exit
// code 1. A terminate signal (`closeRequested` turns true) ends the wait as the OK does: the
// message comes at start-up, before anything was loaded that a quit would save.
[[noreturn]] void ShowSoundDeviceFailureAndEnd(platform::Pump& pump, const std::function<bool()>& closeRequested);

}  // namespace qor::devices
