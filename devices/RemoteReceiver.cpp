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
    if (waiting < 0) {
        dropRemotePort();
        handleGathered(gathered, comDebounce_);
        return;
    }
    // Whatever came in while the frame was handled is of no use any more.
    if (handleGathered(gathered, comDebounce_) && profile_->decoding.comDiscardAfterFrame && lists_.RemoteSComm)
        lists_.RemoteSComm->clear();
}

ui::Control* PeripheralDevices::remoteControl(const char* name) {
    ui::Form* dialog = host_.remoteDialog();
    return dialog ? dialog->find(name) : nullptr;
}

bool PeripheralDevices::handleGathered(const std::string& gathered, RemoteDebounce& debounce) {
    if (gathered.empty()) return false;
    const RemoteDecoding& decoding = profile_->decoding;
    const std::optional<RemoteFrame> frame = decodeRemoteFrame(gathered, decoding);
    if (!frame) return false;

    ui::Control* only = remoteControl("chkOnlyThisRemote");
    ui::Control* getCode = remoteControl("cmdGetCode");
    ui::Control* code = remoteControl("lblRemoteCode");
    const bool onlyThisRemote = only && only->value() == 1;
    const QString id = QString::fromLatin1(frame->id.data(), qsizetype(frame->id.size()));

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
    if (onlyThisRemote && (!code || code->caption() != id)) return false;

    const bool first = !debounce.FrameSeen;
    debounce.FrameSeen = true;
    debounce.PreviousFrameMs = debounce.LastFrameMs;
    debounce.LastFrameMs = host_.GetMilliseconds();
    const std::optional<int> number = remoteCodeNumber(frame->code, decoding);
    if (!number) return false;
    const std::optional<int> last = remoteCodeNumber(debounce.LastCode, decoding);
    const int32_t gap = number != last ? 100 : *last == 2 ? 1500 : 350;
    if (!first && msBetween(debounce.PreviousFrameMs, debounce.LastFrameMs) < gap) return false;

    debounce.LastCode = frame->code;
    int assignable = 0;
    int key = remoteButtonKey(*number, RemoteKeyState{host_.ScoreboardActive()}, assignable);
    if (assignable) {
        const std::string text = MapAssignableKey(assignable);
        key = text.empty() ? 0 : std::stoi(text);
    }
    if (key) host_.sendKey(key);
    return true;
}

std::string PeripheralDevices::MapAssignableKey(int code) {
    const std::span<const RemoteFunction> functions = profile_->remoteFunctions;
    int index = 0;
    if (code >= 15 && code <= 23) {
        const std::string name = "cboRemotekey(" + std::to_string(code - 15) + ")";
        if (ui::Control* list = remoteControl(name.c_str())) index = list->listIndex();
    }
    // An open confirm dialog is backed out of by any assignable button. It is the dialog open
    // before the button that counts: one the button itself opens stays open.
    const bool confirmWasOpen = host_.ConfirmOpen();
    int key = 0;
    if (index > 0 && size_t(index) < functions.size()) {
        const RemoteFunction& f = functions[size_t(index)];
        switch (f.action) {
        case RemoteAction::Key: key = f.value; break;
        case RemoteAction::ReplayKey: key = host_.ReplayActive() ? f.value : 0; break;
        case RemoteAction::ConfirmWhileHalted:
            if (host_.ClockHalted()) host_.showConfirm(f.value);
            break;
        case RemoteAction::ToggleAutoMute: {
            const bool on = !host_.AutoMute();
            host_.setAutoMute(on);
            if (ui::Form* sound = host_.soundDialog()) sound->ctl("chkAutoMute").setValue(on ? 1 : 0);
            break;
        }
        case RemoteAction::None: break;
        }
    }
    if (confirmWasOpen) key = platform::vk::Escape;
    return key ? std::to_string(key) : std::string();
}

}  // namespace qor::devices
