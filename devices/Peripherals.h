// Peripherals, sound and settings. The sound bank, the game pads and the sound dialog, the mixer
// and the system's name play their roles here; the remote receivers and repeaters are not built
// yet. Sounds played and stopped, the mixer's use and the peripheral operations are also
// recorded, in order, for the tests and the bout driver.
#pragma once

#include "engine/Board.h"
#include "engine/Parts.h"
#include "engine/Roles.h"
#include "engine/box/BoxReader.h"
#include "engine/timers/TimerService.h"
#include "devices/DeviceProfile.h"
#include "devices/MasterMixer.h"
#include "devices/SoundDialog.h"
#include "devices/SystemHelpers.h"
#include "devices/TimingDialog.h"
#include "platform/Platform.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace qor {

// What the peripherals read and write of the program, and whom they call. The program object
// hands it over when it builds them.
struct DeviceParts {
    platform::Platform& plat;
    Board board;
    BoxReader& box;
    const Roles& roles;

    WindowsState& Windows;
    DevicesState& Devices;
    DialogsState& Dialogs;
    CaptionState& Caption;
    LinksState& Links;

    // The game in play ("Done" of the settings dialog keeps it where a program says so).
    BoutState& Bout;

    // The FTDI and COM peripherals' share; the game pads' element table is Input's.
    TimerService& timers;
    LightsState& Lights;
    ModesState& Modes;
    ClockState& Clock;
    InputState& Input;
    ProgramState& Program;
    PathsState& Paths;
};

class ProgramPorts;

// The peripherals play the roles of the machine, the mixer, the sounds, the FTDI and COM
// peripherals and the settings dialogs.
class Peripherals : public SystemOps, public MixerOps, public SoundOps, public DeviceOps, public SettingsDialogOps {
public:
    // `settingsDialog` describes the program's settings dialog; it outlives the peripherals.
    Peripherals(const DeviceParts& parts, const devices::SettingsDialogTable& settingsDialog);
    ~Peripherals() override;

    // The program's sound slots, sounds file, USB devices, remote and repeater lamps (qor2's until
    // set). Set before the dialogs are loaded; the profile outlives the peripherals.
    void useProfile(const devices::DeviceProfile& profile);
    const devices::DeviceProfile& profile() const { return *profile_; }

    std::string GetOSName(int& majorVersion) override;
    bool OpenMixer(int mixer) override;
    void SetSpeakerMute(int value) override;
    void CloseMixer() override;
    void PlaySound(int slot) override;
    void StopSound(int slot) override;
    void SetVolumeLevel(int slot, int level) override;
    bool LoadSound(int slot, const std::string& file) override;
    void UpdateRepeater() override;
    void CleanUp() override;
    void ScanUSBDevices() override;
    void ScanCommPorts() override;
    void CloseUSBDevices() override;
    void PollUSBRemotes() override;
    void PollCommRemote() override;
    void MapAssignableKey(int key) override;
    // Drops the game pads and binds the attached ones again (the weapon dialog's "Scan for
    // GamePad").
    void rescanGamePads() override;
    void loadRemoteDialog() override;
    void startFocusReturn() override;
    void loadSettingsDialogs() override;
    void showSoundDialog() override;
    void showTimingDialog() override;
    void showRemoteDialog() override;
    void unloadDialogs() override;
    int LoadSoundSettings(const std::string& soundsPath) override;
    int CountProcesses(const std::string& name) override;
    int GetProcessPriority() override;
    int SetProcessPriority(int priorityClass) override;
    std::string PriorityClassName(int priorityClass) override;

    // Every recorded call ("sound 1", "stop 10", "repeater", ...) goes here; by default into `calls`.
    // The program sets it empty: nothing is recorded.
    std::function<void(const std::string&)> trace;
    std::vector<std::string> calls;
    // Volume level of each slot, as last set.
    std::array<int, sound::Count> volumes{};

    // The sound dialog with the sound bank and the game pads; null until the settings dialogs
    // are loaded.
    devices::SoundGamePadDialog* soundDialog() { return sound_.get(); }
    devices::MasterMixer& masterMixer() { return mixer_; }
    // The FTDI and COM peripherals (discovery, remote receivers, light repeaters) and the remote
    // dialog.
    ProgramPorts& ports() { return *ports_; }

private:
    class SoundHost;
    void buildTimingDialog();
    void buildSoundDialog();
    void record(const std::string& call) {
        if (trace) trace(call);
    }
    void copySoundSlots();
    void watchGamePads();

    DeviceParts m_;
    const devices::SettingsDialogTable& settingsDialog_;
    const devices::DeviceProfile* profile_ = &devices::qorDeviceProfile();
    devices::SystemHelpers system_;
    devices::MasterMixer mixer_;
    devices::SoundSlots slots_;
    std::unique_ptr<SoundHost> soundHost_;
    std::unique_ptr<devices::SoundGamePadDialog> sound_;
    std::unique_ptr<platform::Timer> padTimer_;
    std::unique_ptr<ui::Form> timeDefaults_;
    std::unique_ptr<ProgramPorts> ports_;
};

}  // namespace qor
