// What the peripherals cost the polling loop: the repeater update and the polling of two remote
// receivers that have nothing to say, as in every turn of a bout where nobody presses a button.
#include "bench/BenchApp.h"
#include "devices/PeripheralDevices.h"
#include "platform/Forms.h"
#include "platform/fake/FakePlatform.h"
#include "platform/linux/LinuxParallelPort.h"

#include <benchmark/benchmark.h>

#include <QApplication>

#include <cstdlib>

namespace {

using qor::devices::LightFlags;

struct BenchHost : qor::devices::PeripheralHost {
    bool pump = true;  // process window events as the program does, or leave them out
    int32_t ms = 1000;
    std::string os = "Linux";
    qor::ui::Form* sound = nullptr;
    LightFlags lamps;
    int lpt = 0x378;

    int32_t GetMilliseconds() override { return ++ms; }
    void processEvents() override {
        if (pump) QCoreApplication::processEvents(QEventLoop::AllEvents);
    }
    void pollingTurn() override { processEvents(); }
    bool ended() override { return false; }
    const std::string& OSName() override { return os; }
    qor::ui::Form* soundDialog() override { return sound; }
    qor::ui::Form* remoteDialog() override { return nullptr; }
    LightFlags lights() override { return lamps; }
    bool HitSoundOn() override { return true; }
    bool AutoMute() override { return false; }
    void setAutoMute(bool) override {}
    bool ScoreboardActive() override { return true; }
    bool ReplayActive() override { return false; }
    bool ClockHalted() override { return true; }
    bool ConfirmOpen() override { return false; }
    void showConfirm(int) override {}
    int LptPort() override { return lpt; }
    void setLptPort(int a) override { lpt = a; }
    void sendKey(int) override {}
    void setUSBRemotes(int) override {}
};

// The peripherals of a machine without a parallel port at 0x378 (the real ppdev backend looks
// and finds none) and with `receivers` idle receivers; "Use LPT Repeater Port (Hex)" ticked.
struct Rig {
    explicit Rig(int receivers, bool pump) {
        host.pump = pump;
        fake.platform().parallelPort = &parallel;
        dialog.addCheckBox("chkLPT").setValue(1);
        dialog.addLabel("lblNumUSBRepeaters");
        host.sound = &dialog;
        for (int i = 0; i < receivers; ++i) fake.ftdi.attach("FT232R USB UART");
        devices.ScanUSBDevices();
    }
    // The dialog is a window: the application object comes first.
    QApplication& app = qor::bench::app();
    qor::platform::FakePlatform fake;
    qor::platform::LinuxParallelPort parallel;
    qor::ui::Form dialog{"frmSoundGamePad"};
    BenchHost host;
    qor::devices::PeripheralDevices devices{fake.platform(), host};
};

// The repeater update with unchanged lamps: the byte four times to the parallel port.
void BM_UpdateRepeater(benchmark::State& state) {
    Rig rig(0, false);
    for (auto _ : state) rig.devices.UpdateRepeater();
}
BENCHMARK(BM_UpdateRepeater);

// Two receivers with nothing queued: one status query each, and the window events processed
// once per receiver (Arg 1) or left out (Arg 0).
void BM_PollTwoIdleReceivers(benchmark::State& state) {
    Rig rig(2, state.range(0) != 0);
    for (auto _ : state) rig.devices.PollUSBRemotes();
    state.SetLabel(state.range(0) ? "with event processing" : "peripheral code only");
}
BENCHMARK(BM_PollTwoIdleReceivers)->Arg(0)->Arg(1);

// One scoring tick's share: the repeater update and the poll of two idle receivers.
void BM_TickShare(benchmark::State& state) {
    Rig rig(2, state.range(0) != 0);
    for (auto _ : state) {
        rig.devices.PollUSBRemotes();
        rig.devices.UpdateRepeater();
    }
    state.SetLabel(state.range(0) ? "with event processing" : "peripheral code only");
}
BENCHMARK(BM_TickShare)->Arg(0)->Arg(1);

// Nothing attached, the normal case: no receiver is polled, only the repeater update remains.
void BM_TickShareNothingAttached(benchmark::State& state) {
    Rig rig(0, true);
    for (auto _ : state) {
        if (rig.devices.lists().USBRemotes > 0) rig.devices.PollUSBRemotes();
        rig.devices.UpdateRepeater();
    }
}
BENCHMARK(BM_TickShareNothingAttached);

}  // namespace
