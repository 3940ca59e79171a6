// The custom remote's receivers: gathering what they sent, decoding the first frame, pairing, the
// remote filter, the debounce, and the key or function of the button.
#include "devices/PeripheralDevices.h"

#include "platform/Forms.h"

#include <algorithm>

namespace qor::devices {

namespace {

// Bytes read from the receivers in one poll at most; a receiver that keeps sending cannot hold
// the poll.
constexpr size_t kMaxGathered = 4096;
constexpr int kReadChunk = 256;
constexpr int kFrameLength = 7;

}  // namespace

void PeripheralDevices::PollUSBRemotes() {
    platform::Ftdi& ftdi = *plat_.ftdi;
    const int generation = lists_.Generation;
    std::string gathered;
    for (size_t i = 0; i < lists_.USBRemoteHandles.size();) {
        host_.processEvents();
        // A window handler may have re-scanned (the lists are new) or ended the program.
        if (lists_.Generation != generation || host_.ended()) return;
        if (i >= lists_.USBRemoteHandles.size()) break;
        const platform::Ftdi::Handle h = lists_.USBRemoteHandles[i];
        int waiting = ftdi.bytesWaiting(h);
        if (waiting < 0) {
            dropRemote(i);
            continue;
        }
        bool lost = false;
        if (waiting >= kFrameLength) {
            uint8_t buffer[kReadChunk];
            while (waiting > 0 && gathered.size() < kMaxGathered) {
                const int n = ftdi.read(h, buffer, std::min(waiting, kReadChunk));
                if (n < 0) {
                    lost = true;
                    break;
                }
                if (n == 0) break;
                gathered.append(reinterpret_cast<const char*>(buffer), size_t(n));
                waiting = ftdi.bytesWaiting(h);
            }
        }
        if (lost) {
            dropRemote(i);
            continue;
        }
        ++i;
    }
    handleGathered(gathered, usbDebounce_);
}

void PeripheralDevices::PollCommRemote() {
    platform::SerialPort* port = lists_.RemoteSComm.get();
    if (!port || lists_.RemotePort == 0) return;
    int waiting = port->bytesWaiting();
    if (waiting < 0) {
        dropRemotePort();
        return;
    }
    if (waiting < kFrameLength) return;
    std::string gathered;
    while (waiting > 0 && gathered.size() < kMaxGathered) {
        gathered += port->readAll();
        waiting = port->bytesWaiting();
    }
    if (waiting < 0) dropRemotePort();
    handleGathered(gathered, comDebounce_);
}

ui::Control* PeripheralDevices::remoteControl(const char* name) {
    ui::Form* dialog = host_.remoteDialog();
    return dialog ? dialog->find(name) : nullptr;
}

void PeripheralDevices::handleGathered(const std::string& gathered, RemoteDebounce& debounce) {
    if (gathered.empty()) return;
    const std::optional<RemoteFrame> frame = decodeRemoteFrame(gathered);
    if (!frame) return;

    ui::Control* only = remoteControl("chkOnlyThisRemote");
    ui::Control* getCode = remoteControl("cmdGetCode");
    ui::Control* code = remoteControl("lblRemoteCode");
    const bool onlyThisRemote = only && only->value() == 1;
    const QString id = QString::fromStdString(frame->id);

    // Pairing: while the window of "Get Code:" is open, the frame's remote becomes the paired one.
    if (onlyThisRemote && getCode && !getCode->enabled()) {
        if (code) code->setCaption(id);
        getCode->setEnabled(true);
        if (ui::Control* window = remoteControl("Timer1")) {
            window->setInterval(5000);
            window->setEnabled(false);
        }
    }
    // Only this remote: another remote's frame leaves everything as it was.
    if (onlyThisRemote && (!code || code->caption() != id)) return;

    debounce.PreviousFrameMs = debounce.LastFrameMs;
    debounce.LastFrameMs = host_.GetMilliseconds();
    const int32_t gap = frame->code != debounce.LastCode ? 100 : debounce.LastCode == "02" ? 1500 : 350;
    if (msBetween(debounce.PreviousFrameMs, debounce.LastFrameMs) < gap) return;

    debounce.LastCode = frame->code;
    int assignable = 0;
    int key = remoteButtonKey(frame->code, RemoteKeyState{host_.ScoreboardActive()}, assignable);
    if (assignable) {
        const std::string text = MapAssignableKey(assignable);
        key = text.empty() ? 0 : std::stoi(text);
    }
    if (key) host_.sendKey(key);
}

std::string PeripheralDevices::MapAssignableKey(int code) {
    namespace vk = platform::vk;
    namespace fn = remotefn;
    int function = fn::None;
    if (code >= 15 && code <= 23) {
        const std::string name = "cboRemotekey(" + std::to_string(code - 15) + ")";
        if (ui::Control* list = remoteControl(name.c_str())) function = list->listIndex();
    }
    // An open confirm dialog is backed out of by any assignable button. It is the dialog open
    // before the button that counts: one the button itself opens stays open.
    const bool confirmWasOpen = host_.ConfirmOpen();
    const bool replay = host_.ReplayActive();
    auto replayOnly = [replay](int key) { return replay ? key : 0; };
    auto confirmWhileHalted = [this](int type) {
        if (host_.ClockHalted()) host_.showConfirm(type);
        return 0;
    };
    int key = 0;
    switch (function) {
    case fn::SelfStart: key = 'C'; break;
    case fn::AutoWeapon: key = vk::F1 + 3; break;
    case fn::AutoScoreEpee: key = vk::F1 + 4; break;
    case fn::BigSmallLights: key = vk::Up; break;
    case fn::InfoDisplays: key = vk::Down; break;
    case fn::Help: key = vk::Oem2; break;
    case fn::ResetTimeTeam: key = 'T'; break;
    case fn::VolumeUp: key = vk::VolumeUp; break;
    case fn::VolumeDown: key = vk::VolumeDown; break;
    case fn::Quit: key = 'X'; break;
    case fn::ReplayMode: key = 'R'; break;
    case fn::ReplayAdvance: key = replayOnly(vk::Right); break;
    case fn::ReplayReverse: key = replayOnly(vk::Left); break;
    case fn::ReplayFirst: key = replayOnly(vk::Home); break;
    case fn::ReplayEnd: key = replayOnly(vk::End); break;
    case fn::ReplayPrevHalt: key = replayOnly(vk::Prior); break;
    case fn::ReplayNextHalt: key = replayOnly(vk::Next); break;
    case fn::ReplayPlay: key = replayOnly(vk::Return); break;
    case fn::ShutDown: key = confirmWhileHalted(1); break;
    case fn::SwitchProgram: key = confirmWhileHalted(2); break;
    case fn::AutoMute: {
        const bool on = !host_.AutoMute();
        host_.setAutoMute(on);
        if (ui::Form* sound = host_.soundDialog()) sound->ctl("chkAutoMute").setValue(on ? 1 : 0);
        break;
    }
    case fn::SwitchDisplay: key = confirmWhileHalted(3); break;
    case fn::Diagnostics: key = 'V'; break;
    case fn::NetRemote: key = vk::F1 + 6; break;
    case fn::ShowTeam: key = '4'; break;
    case fn::BreakAt: key = '6'; break;
    case fn::TeamMode: key = '0'; break;
    case fn::NonCombativity: key = vk::End; break;
    default: break;
    }
    if (confirmWasOpen) key = vk::Escape;
    return key ? std::to_string(key) : std::string();
}

}  // namespace qor::devices
