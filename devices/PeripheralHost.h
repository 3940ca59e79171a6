// What the peripheral code (discovery, remote receivers, light repeaters) needs of the program
// around it. The program object implements it; tests implement it with plain fields.
#pragma once

#include <cstdint>
#include <string>

namespace qor::ui {
class Form;
}

namespace qor::devices {

// The light flags of the scoring engine, as the repeaters read them.
struct LightFlags {
    bool LeftValidLit = false, RightValidLit = false;
    bool LeftOffTargetLit = false, RightOffTargetLit = false;
    bool LeftFaultLit = false, RightFaultLit = false;
    bool LeftBlockingLit = false, RightBlockingLit = false;
};

struct PeripheralHost {
    virtual ~PeripheralHost() = default;

    // The program's millisecond clock; once a day it is set back by two days.
    virtual int32_t GetMilliseconds() = 0;
    // Lets the window system process pending events.
    virtual void processEvents() = 0;
    // One turn of a busy loop: pending window events, then PollInputs, then ScoringTick.
    virtual void pollingTurn() = 0;
    // The program is ending; a scan in progress stops.
    virtual bool ended() = 0;
    // The operating system's name ("Win98" reaches the boards as COM ports).
    virtual const std::string& OSName() = 0;

    // The sound and repeater dialog and the remote dialog, reached by their controls' names; the
    // remote dialog is loaded when first asked for. Null while a dialog does not exist.
    virtual ui::Form* soundDialog() = 0;
    virtual ui::Form* remoteDialog() = 0;

    // Bout state read and written.
    virtual LightFlags lights() = 0;
    virtual bool HitSoundOn() = 0;
    virtual bool AutoMute() = 0;
    virtual void setAutoMute(bool on) = 0;
    virtual bool ScoreboardActive() = 0;
    virtual bool ReplayActive() = 0;
    virtual bool ClockHalted() = 0;
    virtual bool ConfirmOpen() = 0;
    // Sets ConfirmType and shows the confirm dialog.
    virtual void showConfirm(int confirmType) = 0;
    // The parallel repeater port's address, shared with the bout snapshot and the sounds file.
    virtual int LptPort() = 0;
    virtual void setLptPort(int address) = 0;
    // Injects one key-down (SendKey): the key poller and the focused window both see it.
    virtual void sendKey(int vk) = 0;
    // The number of open remote receivers changed (the input poll reads the receivers while it is
    // above 0).
    virtual void setUSBRemotes(int count) = 0;
};

}  // namespace qor::devices
