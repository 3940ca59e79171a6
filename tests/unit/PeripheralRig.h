// A program around the peripheral code for tests: the fake platform, a host with plain fields,
// and the two dialogs with the controls the peripherals reach by name.
#pragma once

#include "devices/PeripheralDevices.h"
#include "platform/Forms.h"
#include "platform/fake/FakePlatform.h"
#include "tests/support/TestApp.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace qor::test {

struct TestHost : devices::PeripheralHost {
    // The millisecond clock moves only by the test and by the polling turns.
    int32_t ms = 1000;
    int32_t turnMs = 10;
    int turns = 0;
    int eventRounds = 0;
    bool isEnded = false;
    std::string os = "Linux";
    std::function<void()> onTurn;    // runs in every polling turn, after the clock moved
    std::function<void()> onEvents;  // runs in every processing of window events

    ui::Form* sound = nullptr;
    ui::Form* remote = nullptr;
    devices::LightFlags lamps;
    bool hitSoundOn = true, autoMute = false;
    bool scoreboardActive = true, replayActive = false, clockHalted = true, confirmOpen = false;
    std::vector<int> confirms;
    int lptPort = 0x378;
    std::vector<int> keys;
    int usbRemotes = 0;

    // Moves the clock as the program's does: past one day it is set back by two.
    void advance(int32_t by) {
        ms += by;
        if (ms > 86400000) ms -= 172800000;
    }

    int32_t GetMilliseconds() override { return ms; }
    void processEvents() override {
        ++eventRounds;
        if (onEvents) onEvents();
    }
    void pollingTurn() override {
        ++turns;
        processEvents();
        advance(turnMs);
        if (onTurn) onTurn();
    }
    bool ended() override { return isEnded; }
    const std::string& OSName() override { return os; }
    ui::Form* soundDialog() override { return sound; }
    ui::Form* remoteDialog() override { return remote; }
    devices::LightFlags lights() override { return lamps; }
    bool HitSoundOn() override { return hitSoundOn; }
    bool AutoMute() override { return autoMute; }
    void setAutoMute(bool on) override { autoMute = on; }
    bool ScoreboardActive() override { return scoreboardActive; }
    bool ReplayActive() override { return replayActive; }
    bool ClockHalted() override { return clockHalted; }
    bool ConfirmOpen() override { return confirmOpen; }
    void showConfirm(int type) override {
        confirms.push_back(type);
        confirmOpen = true;
    }
    int LptPort() override { return lptPort; }
    void setLptPort(int address) override { lptPort = address; }
    void sendKey(int vk) override { keys.push_back(vk); }
    void setUSBRemotes(int count) override { usbRemotes = count; }
};

// The repeater controls of the sound and repeater dialog.
inline std::unique_ptr<ui::Form> makeSoundDialog() {
    auto f = std::make_unique<ui::Form>("frmSoundGamePad");
    f->addCheckBox("chkLPT");
    ui::Control& port = f->addCombo("cboPort", true);
    for (const char* p : {"378", "278", "3BC"}) port.addItem(QString::fromLatin1(p));
    port.setText(QStringLiteral("378"));
    f->addButton("cmdScan");
    f->addLabel("lblNumUSBRepeaters").setCaption(QStringLiteral("--"));
    f->addLabel("lblRepeaterInfo").setCaption(QStringLiteral("Found:"));
    f->addCheckBox("chkAutoMute");
    f->addButton("cmdSoundDone");
    return f;
}

// The remote dialog's controls that the receivers and the scan use.
inline std::unique_ptr<ui::Form> makeRemoteDialog() {
    auto f = std::make_unique<ui::Form>("frmQORRemote");
    f->addCheckBox("chkOnlyThisRemote").setValue(1);
    f->addButton("cmdGetCode");
    f->addLabel("lblRemoteCode").setCaption(QStringLiteral("6E"));
    f->addTimer("Timer1", 5000, false);
    for (int k = 0; k < 9; ++k) {
        ui::Control& list = f->addCombo("cboRemotekey(" + std::to_string(k) + ")", false);
        for (int i = 0; i < devices::remotefn::Count; ++i) list.addItem(QString::fromLatin1(devices::remoteFunctionText(i)));
        list.setListIndex(0);
    }
    f->addLabel("lblNumRemotes");
    f->addLabel("lblRemoteInfo").setCaption(QStringLiteral("Remotes Found:"));
    f->addButton("cmdScan");
    f->addButton("cmdDone");
    return f;
}

// The fake platform, the host, both dialogs and the peripherals, built fresh for every test.
struct PeripheralRig {
    PeripheralRig() {
        app();
        host.sound = soundDialog.get();
        host.remote = remoteDialog.get();
    }
    platform::FakePlatform fake;
    TestHost host;
    std::unique_ptr<ui::Form> soundDialog = makeSoundDialog();
    std::unique_ptr<ui::Form> remoteDialog = makeRemoteDialog();
    devices::PeripheralDevices devices{fake.platform(), host};

    ui::Control& sound(const char* name) { return soundDialog->ctl(name); }
    ui::Control& remote(const char* name) { return remoteDialog->ctl(name); }
};

}  // namespace qor::test
