// The FTDI and COM peripherals and the remote dialog inside qor2: the discovery, the remote
// receivers and the light repeaters work on the program's state and reach the other subsystems
// through their roles; the repeater controls of the sound and repeater dialog are used by name.
#pragma once

#include "devices/PeripheralDevices.h"
#include "devices/RemoteDialog.h"

#include <functional>
#include <memory>
#include <string>

namespace qor {

struct DeviceParts;

class ProgramPorts final : public devices::PeripheralHost, public devices::RemoteDialogHost {
public:
    explicit ProgramPorts(const DeviceParts& parts);
    ~ProgramPorts() override;
    ProgramPorts(const ProgramPorts&) = delete;
    ProgramPorts& operator=(const ProgramPorts&) = delete;

    devices::PeripheralDevices& devices() { return devices_; }
    // The program's profile (qor2's until set); set before the remote dialog is loaded.
    void useProfile(const devices::DeviceProfile& profile) { devices_.setProfile(profile); }
    // Loads the remote dialog hidden (its load reads "remote.qor"); a loaded one stays.
    devices::RemoteDialog& loadRemoteDialog();
    void showRemoteDialog() { loadRemoteDialog().show(); }

    // Every key the remote receivers inject, for the bout driver.
    std::function<void(int vk)> onRemoteKey;

    // PeripheralHost.
    int32_t GetMilliseconds() override;
    void processEvents() override;
    void pollingTurn() override;
    bool ended() override;
    const std::string& OSName() override;
    ui::Form* soundDialog() override;
    ui::Form* remoteDialog() override;
    devices::LightFlags lights() override;
    bool HitSoundOn() override;
    bool AutoMute() override;
    void setAutoMute(bool on) override;
    bool ScoreboardActive() override;
    bool ReplayActive() override;
    bool ClockHalted() override;
    bool ConfirmOpen() override;
    void showConfirm(int confirmType) override;
    int LptPort() override;
    void setLptPort(int address) override;
    void sendKey(int vk) override;
    void setUSBRemotes(int count) override;

    // RemoteDialogHost.
    void placeDialog(ui::Form& dialog, std::string_view focusControl) override;
    void setRemoteConfigOpen(bool open) override;
    void FlushKeyStates() override;
    void UpdateInputEnabled() override;
    void rescanFromRemoteDialog() override;
    void setNetRemoteAllowed(bool allowed) override;
    void pointerOnCentre(ui::Control& control) override;

private:
    // Hooks "Re-scan", chkLPT and cboPort of the sound and repeater dialog, keeping the dialog's
    // own handlers of the list.
    void attachSoundDialog(ui::Form& dialog);

    std::unique_ptr<DeviceParts> m_;
    devices::PeripheralDevices devices_;
    std::unique_ptr<devices::RemoteDialog> remote_;
    ui::Form* attachedSound_ = nullptr;
};

}  // namespace qor
