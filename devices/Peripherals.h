// Peripherals, sound and settings. The sound bank, game pads, remote receivers and repeaters are
// not built yet: their operations are recorded, in order, for the tests and the bout driver.
// The two settings dialogs and the remote dialog exist with every control the engine reads.
#pragma once

#include "engine/Board.h"
#include "engine/Parts.h"
#include "engine/Roles.h"
#include "engine/box/BoxReader.h"
#include "engine/timers/TimerService.h"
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

    // The FTDI and COM peripherals' share.
    TimerService& timers;
    LightsState& Lights;
    ModesState& Modes;
    ClockState& Clock;
    InputState& Input;
    ProgramState& Program;
    PathsState& Paths;
};

class ProgramPorts;

// The peripherals play the roles of the machine and the settings dialogs; until the sound bank,
// the mixer, the repeaters and the remote receivers take their roles over, they record the calls.
class Peripherals : public SystemOps, public MixerOps, public SoundOps, public DeviceOps, public SettingsDialogOps {
public:
    explicit Peripherals(const DeviceParts& parts);
    ~Peripherals() override;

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
    void loadRemoteDialog() override;
    void startFocusReturn() override;
    void loadSettingsDialogs() override;
    void showSoundDialog() override;
    void showTimingDialog() override;
    void showRemoteDialog() override;
    void unloadDialogs() override;
    int CountProcesses(const std::string& name) override;
    int GetProcessPriority() override;
    int SetProcessPriority(int priorityClass) override;
    std::string PriorityClassName(int priorityClass) override;

    // Every recorded call ("sound 1", "stop 10", "repeater", ...) goes here; by default into `calls`.
    std::function<void(const std::string&)> trace;
    std::vector<std::string> calls;
    // Volume level of each slot, as last set.
    std::array<int, sound::Count> volumes{};

    // The FTDI and COM peripherals (discovery, remote receivers, light repeaters) and the remote
    // dialog.
    ProgramPorts& ports() { return *ports_; }

private:
    void buildTimingDialog();
    void buildSoundDialog();
    void record(const std::string& call) { trace(call); }

    DeviceParts m_;
    std::unique_ptr<ui::Form> timeDefaults_;
    std::unique_ptr<ui::Form> soundGamePad_;
    std::unique_ptr<ProgramPorts> ports_;
};

}  // namespace qor
