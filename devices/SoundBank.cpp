/*
 * Keeps every loaded sound in a vector of records addressed by int index, with the platform audio
 * doing the decoding and playing. InitDirectSound must run first: it opens the device and resets
 * the table to one free record. LoadSound takes the first free record at or after firstFree_,
 * UnloadSound frees one and moves firstFree_ back, and clear releases both the buffer and any end
 * event. A record's Status string ("playing", "stopped") decides whether StopSound or
 * ServiceEndEvents signals its end event through DxEvents.
 */
#include "devices/SoundBank.h"

#include <QApplication>
#include <QMessageBox>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace qor::devices {

SoundBank::SoundBank(platform::Audio& audio, DxEvents& events, const SoundSlots& slots)
    : audio_(audio), events_(events), slots_(slots) {}

bool SoundBank::InitDirectSound() {
    if (!audio_.open()) return false;
    // Record 0 starts free, so the first LoadSound after this returns index 0 and firstFree_
    // becomes 1.
    records_.assign(1, SoundRecord{});
    firstFree_ = 0;
    return true;
}

SoundRecord* SoundBank::find(int index) {
    if (index < 0 || size_t(index) >= records_.size()) return nullptr;
    return &records_[size_t(index)];
}

const SoundRecord& SoundBank::Record(int index) const {
    // A static free record gives a valid reference for any out-of-range index without growing the
    // table.
    static const SoundRecord kFree;
    if (index < 0 || size_t(index) >= records_.size()) return kFree;
    return records_[size_t(index)];
}

int SoundBank::LoadSound(const std::string& FileName, bool FromFile, bool FromResource, bool EndNotify,
                         bool FrequencyControl, bool PanControl, bool VolumeControl, bool Looping, EventWindow* receiver) {
    size_t index = firstFree_;
    while (index < records_.size() && !records_[index].Free) ++index;
    if (index == records_.size()) records_.emplace_back();
    // firstFree_ moves past the taken record even when the load below fails, since that record
    // stays in use.
    firstFree_ = index + 1;
    SoundRecord& r = records_[index];
    r.Free = false;
    r.FromFile = FromFile;
    r.FromResource = FromResource;
    r.FileName = FileName;
    r.EndNotify = EndNotify;
    r.FrequencyControl = FrequencyControl;
    r.Looping = Looping;
    r.PanControl = PanControl;
    r.VolumeControl = VolumeControl;
    r.Status = "Stopped";
    if (FromFile) r.Buffer = audio_.loadFile(FileName);
    else if (FromResource) r.Buffer = audio_.loadResource(FileName);
    if ((FromFile || FromResource) && r.Buffer == 0) return -1;
    // The end event is created only after the buffer loaded, so a refused source owns no event.
    if (EndNotify) r.EndEvent = events_.CreateEvent(receiver);
    return int(index);
}

void SoundBank::clear(SoundRecord& r) {
    if (r.EndNotify && r.EndEvent != 0) events_.DestroyEvent(r.EndEvent);
    if (r.Buffer != 0) audio_.release(r.Buffer);
    // Resetting to a default record marks it Free again with Status "empty", EndEvent 0 and Buffer
    // 0.
    r = SoundRecord{};
}

void SoundBank::UnloadSound(int index) {
    if (SoundRecord* r = find(index)) {
        clear(*r);
        // Moving firstFree_ back lets the next load reuse this record instead of appending.
        firstFree_ = std::min(firstFree_, size_t(index));
    }
}

void SoundBank::PlaySound(int index) {
    SoundRecord* r = find(index);
    if (!r || r->Free) return;
    audio_.play(r->Buffer, r->Looping);
    r->Status = "playing";
}

void SoundBank::StopSound(int index) {
    SoundRecord* r = find(index);
    if (!r || r->Free) return;
    // Read before Status is overwritten below; a record already stopped does not signal its end
    // event twice.
    const bool wasPlaying = r->Status == "playing";
    audio_.stop(r->Buffer);
    r->Status = "stopped";
    // The end event fires whenever the buffer stops, a stop by the program included.
    if (wasPlaying && r->EndNotify) events_.SetEvent(r->EndEvent);
}

void SoundBank::SetSoundVolume(int index, int32_t attenuation) {
    SoundRecord* r = find(index);
    if (!r || r->Free || !r->VolumeControl) return;
    audio_.setAttenuation(r->Buffer, attenuation);
}

int SoundBank::FindSoundByEvent(int32_t eventId) const {
    for (size_t i = 0; i < records_.size(); ++i) {
        if (records_[i].EndEvent == eventId) return int(i);
    }
    // The one-past-end index names no existing record, so callers comparing it with slot record
    // numbers find no match.
    return int(records_.size());
}

void SoundBank::UnloadAllSounds() {
    for (auto& r : records_) clear(r);
    firstFree_ = 0;
}

int32_t SoundBank::LevelAttenuation(int level) {
    // Worked values: level 10 gives 0, level 7 gives -1500, level 0 gives -5000; level 12 would
    // give +1000 and is clamped to 0, level -11 gives -10500 and is clamped to -10000.
    const double attenuation = std::nearbyint((10.0 - level) / 10.0 * -5000.0);
    if (attenuation < -10000.0) return -10000;
    if (attenuation > 0.0) return 0;
    return int32_t(attenuation);
}

void SoundBank::SetVolumeLevel(int slot, int level) {
    // Only the slot number is checked here; the record number it holds is checked by find inside
    // SetSoundVolume.
    if (slot < 0 || slot >= kSoundSlots) return;
    SetSoundVolume(slots_.SoundIds[size_t(slot)], LevelAttenuation(level));
}

void SoundBank::ServiceEndEvents() {
    for (auto& r : records_) {
        if (r.EndNotify && r.Status == "playing" && !audio_.isPlaying(r.Buffer)) {
            // Status changes to "stopped" before signalling, so a buffer that ended is reported
            // once, not on every later poll.
            r.Status = "stopped";
            events_.SetEvent(r.EndEvent);
        }
    }
}

void ShowSoundDeviceFailureAndEnd(platform::Pump& pump, const std::function<bool()>& closeRequested) {
    static const char kMessage[] = "Unable to initialize DirectSound.";
    std::fprintf(stderr, "%s\n", kMessage);
    std::fflush(stderr);
    // Without a widget application there is no box to show, and the program ends straight after
    // the message on stderr.
    if (qobject_cast<QApplication*>(QCoreApplication::instance())) {
        // Modal as the system's message box is, but waited for by the program's own loop, which
        // also sees the terminate signal (a modal box's own loop would wait for the OK alone).
        QMessageBox box(QMessageBox::NoIcon, QString(), QString::fromLatin1(kMessage), QMessageBox::Ok);
        box.setWindowModality(Qt::ApplicationModal);
        box.show();
        while (box.isVisible() && !(closeRequested && closeRequested())) pump.waitEvents(100);
    }
    // _Exit skips atexit handlers and static destructors, so nothing is saved or released on this
    // path.
    std::_Exit(1);
}

}  // namespace qor::devices
