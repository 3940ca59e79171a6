// The sound dialog on the fake platform, with a host that records what the dialog asks of the
// rest of the program.
#pragma once

#include "devices/SoundDialog.h"
#include "platform/fake/FakePlatform.h"

#include <string>
#include <string_view>
#include <vector>

namespace qor::test {

// Each host request is appended to calls by name, in order, so tests can compare whole sequences.
struct RecordingSoundHost : devices::SoundDialogHost {
    void PlaceDialog(ui::Form& dialog, std::string_view focusControl) override {
        calls.push_back("PlaceDialog");
        // Placing also focuses the control the dialog names, as the real placement does.
        dialog.ctl(focusControl).setFocus();
    }
    void SetSoundGamePadOpen(bool open) override {
        soundGamePadOpen = open;
        calls.push_back(open ? "SoundGamePadOpen" : "SoundGamePadClosed");
    }
    void FlushKeyStates() override { calls.push_back("FlushKeyStates"); }
    void StartFocusReturn() override { calls.push_back("StartFocusReturn"); }
    bool ReplayActive() override { return replayActive; }
    // Both pad requests record the element and then run onPress if it is set, so a test can act
    // from inside a press.
    void ReplayPadButton(int element) override {
        calls.push_back("ReplayPadButton " + std::to_string(element));
        if (onPress) onPress();
    }
    void HandleGamePadButton(int element) override {
        calls.push_back("HandleGamePadButton " + std::to_string(element));
        if (onPress) onPress();
    }
    void SetLptPort(int address) override { lptPort = address; }
    void SetScoreboardVolume(int level) override { scoreboardVolume = level; }

    std::vector<std::string> calls;
    bool replayActive = false;
    bool soundGamePadOpen = false;
    // 888 is 0x378, and -1 is outside any volume level, so a test can tell whether the dialog ever
    // set them.
    int lptPort = 888;
    int scoreboardVolume = -1;
    std::function<void()> onPress;  // runs inside every pad command
};

struct SoundRig {
    // Every sound-device failure the dialog reports adds one to deviceFailures.
    SoundRig() { dialog.onSoundDeviceFailure = [this] { ++deviceFailures; }; }

    platform::FakePlatform fake;
    RecordingSoundHost host;
    devices::SoundSlots slots;
    devices::ElementStates elements{};
    // dialog is declared after the four members it takes references to, since members are built in
    // declaration order.
    devices::SoundGamePadDialog dialog{fake.platform(), host, slots, elements};
    int deviceFailures = 0;
};

}  // namespace qor::test
