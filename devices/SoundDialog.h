// The sound and repeater dialog frmSoundGamePad ("Sound Configuration"): a WAV file chooser and a
// "Play" button per sound slot, the default volume, Auto Mute, the save button ("Save All as
// Default" in qor2) and "Done". It also carries the repeater controls and, in qor2, the
// video-replay controls (their handlers belong to those features and reach the controls by name),
// hosts the game-controller list and receives the device and sound events, and owns the sound
// bank. The program's profile gives its slots, its sounds file and its conventions.
#pragma once

#include "devices/DeviceProfile.h"
#include "devices/DxEvents.h"
#include "devices/GameControllers.h"
#include "devices/SoundBank.h"
#include "devices/SoundSlots.h"
#include "devices/SoundsFile.h"
#include "platform/Forms.h"
#include "platform/Platform.h"

#include <functional>
#include <memory>
#include <string_view>

namespace qor::devices {

// What the dialog needs of the rest of the program.
struct SoundDialogHost {
    virtual ~SoundDialogHost() = default;
    // Puts the dialog over the scoreboard, topmost, shown without taking the activation, and
    // gives that control the focus.
    virtual void PlaceDialog(ui::Form& dialog, std::string_view focusControl) = 0;
    // SoundGamePadOpen; opening the dialog also clears ScoreboardActive.
    virtual void SetSoundGamePadOpen(bool open) = 0;
    virtual void FlushKeyStates() = 0;
    // Starts the 500 ms focus-return timer that hands the scoreboard its commands back.
    virtual void StartFocusReturn() = 0;
    virtual bool ReplayActive() = 0;
    // The game-pad mappings of replay and of the scoreboard, for a pressed element.
    virtual void ReplayPadButton(int element) = 0;
    virtual void HandleGamePadButton(int element) = 0;
    // The parallel repeater's port address.
    virtual void SetLptPort(int address) = 0;
    // Sets the scoreboard's volume slider, whose change sets that level on every slot.
    virtual void SetScoreboardVolume(int level) = 0;
    // A slot's file changed (its name, SameTouchSound); the rest of the program may keep a copy.
    virtual void SoundSlotsChanged() {}
    // A terminate signal has come (logout, shutdown, Ctrl+C).
    virtual bool terminateRequested() { return false; }
};

class SoundGamePadDialog : public EventWindow {
public:
    // `slots` and `GamePadElements` are the program's; the dialog keeps them current.
    SoundGamePadDialog(platform::Platform& plat, SoundDialogHost& host, SoundSlots& slots, ElementStates& GamePadElements,
                       const DeviceProfile& profile = qorDeviceProfile());
    ~SoundGamePadDialog() override;
    SoundGamePadDialog(const SoundGamePadDialog&) = delete;
    SoundGamePadDialog& operator=(const SoundGamePadDialog&) = delete;

    ui::Form& form() { return *form_; }

    // The load, once at start-up with the dialog hidden: lets window events run once, scans the
    // game controllers, opens the sound device (when that fails, onSoundDeviceFailure runs, and
    // by default ends the program), releases every game-pad element and fills the lists.
    void Load();
    // Lists the WAV files of the sounds folder in every chooser, reads the sounds file there and
    // loads every slot's sound. Run at start-up and by the factory reset.
    void LoadSoundSettings(const QString& SoundsPath);
    // At quit: releases the game controllers and every sound buffer.
    void CleanUp();
    // One pass of the event pump: reads every pad and delivers the device and sound events.
    void PollDevices();

    // Selects the chooser's entry of that name (letter case aside) for the slot, which loads it as
    // the operator's choice does; false when no listed file has that name or the file cannot be
    // read (the slot then keeps its sound, and the dialog says so).
    bool SelectSound(int slot, const QString& name);

    // The sound of a slot, for the rest of the program.
    void PlaySlot(int slot);
    void StopSlot(int slot);
    void SetVolumeLevel(int slot, int level) { bank_->SetVolumeLevel(slot, level); }
    // The Auto Mute option (its check box is the store).
    bool AutoMute();

    // Writes the sounds file from the dialog (the handler of the save button); false when the
    // file could not be written, which the dialog then says.
    bool SaveSoundSettings();
    // The file's items as the dialog holds them now.
    SoundsSettings CurrentSettings();

    void DirectXEvent8_DXCallback(int32_t EventID) override;
    bool IsForeground() const override;
    void mLst_ElementChange(int Index, int32_t Element, bool Pressed);

    SoundBank& bank() { return *bank_; }
    cControllerList& mLst() { return *mLst_; }

    // What a sound device that cannot be opened does; by default the message and the end, which a
    // terminate signal brings at once.
    std::function<void()> onSoundDeviceFailure = [this] {
        ShowSoundDeviceFailureAndEnd(*plat_.pump, [this] { return host_.terminateRequested(); });
    };
    // Runs at the end of the load, for the features whose controls live here (the video-replay
    // link prepares its sockets).
    std::function<void()> onLoaded;

private:
    void build();
    void buildReplayControls();
    void applyRepeaterAndReplay(const SoundsFileContents& contents);
    // The chooser's handler: loads the chosen file into the slot. A file that cannot be read
    // leaves the slot its sound and the chooser that sound's name, and the dialog says so; false
    // then.
    bool chooseSound(int slot);
    // Loads the listed file of that name (letter case aside) into the slot; false, and nothing
    // changed, when no listed file has that name or it cannot be read.
    bool loadListed(int slot, const QString& name);
    // Loads the sounds folder's file `name` (as listed) into the slot at the dialog's default
    // volume; false, and nothing changed, when it cannot be read.
    bool loadFile(int slot, const QString& name);
    // Shows the chooser's entry (none for -1) without loading it.
    void showEntry(ui::Control& chooser, int index);
    // Says in the dialog, on one line, which chosen file could not be read.
    void showSoundNote();
    // Loads the built-in copy of the slot's file into the slot when its name is a built-in sound.
    void loadBuiltIn(int slot, int volume);
    void closeDialog();
    void lptPortChanged();
    // The list offers the address, or this machine has a parallel port there.
    bool usableLptAddress(const QString& text);
    // Says in the dialog when the repeater's address is no parallel port of this machine.
    void showLptNote();
    ui::Control& ctl(std::string_view name) { return form_->ctl(name); }

    platform::Platform& plat_;
    SoundDialogHost& host_;
    SoundSlots& slots_;
    const DeviceProfile& profile_;
    ElementStates& elements_;
    DxEvents events_;
    std::unique_ptr<SoundBank> bank_;
    std::unique_ptr<cControllerList> mLst_;
    std::unique_ptr<ui::Form> form_;
    QString soundsPath_;
    // Set when the start-up left out the address the sounds file holds; the next change of the
    // address clears it.
    QString lptDropped_;
    // The file last chosen for a slot that could not be read; empty once a choice loads.
    struct {
        QString file;
        int slot = 0;
    } unreadSound_;
    // Set while a chooser is only shown an entry: its handler then loads nothing.
    bool showingEntry_ = false;
};

// The control names of the dialog's arrays.
std::string SoundComboName(int slot);
std::string PlayButtonName(int slot);
std::string SoundLabelName(int slot);

}  // namespace qor::devices
