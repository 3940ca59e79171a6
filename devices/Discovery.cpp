// Finding the FTDI devices (or, on "Win98", probing the COM ports) and keeping the lists.
#include "devices/PeripheralDevices.h"

#include "platform/Forms.h"

namespace qor::devices {

namespace {

// Both repeater passes probe ports 1 to 64 upward; the receiver pass probes them downward.
constexpr int kHighestPort = 64;
// How long each probed port gets to answer before its input is read.
constexpr int32_t kProbeWaitMs = 100;

// Clears a flag when the scope ends, whichever way it ends.
struct ScanScope {
    // Sets the flag on entry. Because the destructor clears it, every early return from a scan
    // leaves scanning_ false again.
    explicit ScanScope(bool& flag) : flag_(flag) { flag_ = true; }
    ~ScanScope() { flag_ = false; }
    bool& flag_;
};

}  // namespace

PeripheralDevices::PeripheralDevices(platform::Platform& platform, PeripheralHost& host, const DeviceProfile& profile)
    : plat_(platform), host_(host), profile_(&profile) {}

// The handles still listed are closed here; the COM path's serial controls are released with the
// lists.
PeripheralDevices::~PeripheralDevices() {
    for (platform::Ftdi::Handle h : lists_.USBRemoteHandles) plat_.ftdi->close(h);
    for (platform::Ftdi::Handle h : lists_.USBRepeaterHandles) plat_.ftdi->close(h);
}

void PeripheralDevices::setCaption(ui::Form* form, const char* control, const QString& text) {
    // A dialog that is not loaded is skipped, so a scan can run with either dialog absent.
    if (form) form->ctl(control).setCaption(text);
}

// Keeps the list's count and the host's copy equal; every change of the remote count goes through
// here.
void PeripheralDevices::setRemoteCount(int count) {
    lists_.USBRemotes = count;
    host_.setUSBRemotes(count);
}

void PeripheralDevices::CloseUSBDevices() {
    // On the COM path the handle lists are not used. This call closes the handles but leaves them
    // listed; ScanUSBDevices empties the lists right after calling it.
    if (comPath()) return;
    for (platform::Ftdi::Handle h : lists_.USBRemoteHandles) plat_.ftdi->close(h);
    for (platform::Ftdi::Handle h : lists_.USBRepeaterHandles) plat_.ftdi->close(h);
}

void PeripheralDevices::ScanUSBDevices() {
    // A scan reached again while one runs returns at once.
    if (scanning_) return;
    ScanScope scope(scanning_);
    platform::Ftdi& ftdi = *plat_.ftdi;

    CloseUSBDevices();
    // Bumped before the lists are emptied, so a loop over them that was interrupted by this scan
    // can tell that its indices no longer hold.
    ++lists_.Generation;
    lists_.USBRemoteHandles.clear();
    lists_.USBRepeaterHandles.clear();
    lists_.USBRepeaterDescriptions.clear();
    lists_.USBRepeaters = 0;
    // The host sees zero remotes for the whole scan, not a count of handles that are already
    // closed.
    setRemoteCount(0);

    const int count = ftdi.deviceCount();
    // A failed device count leaves every list empty and both counts at zero. The captions and the
    // repeater are then not updated.
    if (count < 0) return;

    // Devices that are none of ours are closed once the list is read through: until then they
    // stay open, so that opening the next device of the same description reaches the next one.
    std::vector<platform::Ftdi::Handle> strangers;
    for (int index = 0; index < count; ++index) {
        std::string description;
        // An index whose description cannot be read, or whose device does not open, is skipped and
        // never reaches any list.
        if (!ftdi.description(index, description)) continue;
        const platform::Ftdi::Handle h = ftdi.openByDescription(description);
        if (!h) continue;
        // A description the program knows is a receiver or a repeater board once its baud rate
        // (or bit mode) is set; any other is configured but not listed.
        bool remote = false, repeater = false;
        for (const DeviceClass& c : profile_->deviceClasses) {
            if (description != c.description) continue;
            bool set = ftdi.setBaudRate(h, c.baud);
            // For a bit-bang board, the bit-mode result replaces the baud-rate result. A failed
            // baud rate is then not seen if setting the bit mode succeeds.
            if (c.bitBang) set = ftdi.setBitMode(h, 255, 255);
            (c.receiver ? remote : repeater) = set;
            break;
        }
        if (!remote && !repeater) {
            strangers.push_back(h);
            continue;
        }
        if (remote) {
            lists_.USBRemoteHandles.push_back(h);
        } else {
            lists_.USBRepeaterHandles.push_back(h);
            lists_.USBRepeaterDescriptions.push_back(description);
        }
        // 8 data bits, 1 stop bit, no parity, no flow control, "~" as the event character.
        ftdi.setDataCharacteristics(h, 8, 0, 0);
        ftdi.setFlowControl(h, 0, 0, 0);
        ftdi.setChars(h, 0x7E, true, 0, false);
        // Zero read and write timeouts.
        ftdi.setTimeouts(h, 0, 0);
    }
    for (platform::Ftdi::Handle h : strangers) ftdi.close(h);

    // Both counts come from the rebuilt handle lists, so they always equal the number of open
    // devices.
    lists_.USBRepeaters = int(lists_.USBRepeaterHandles.size());
    setRemoteCount(int(lists_.USBRemoteHandles.size()));
    setCaption(host_.remoteDialog(), "lblNumRemotes", QString::number(lists_.USBRemotes));
    setCaption(host_.soundDialog(), "lblNumUSBRepeaters", QString::number(lists_.USBRepeaters));
    // The repeaters are updated only after the lists are complete.
    UpdateRepeater();
}

// Keeps the host's polling loop running while waiting. It adds up the gaps between successive
// readings through msBetween, so the daily clock step neither ends the wait early nor stalls it.
// For example, 172799990 followed by 30 counts as 40 ms. The wait also ends when the host has
// ended.
void PeripheralDevices::waitLive(int32_t ms) {
    int32_t last = host_.GetMilliseconds();
    int32_t waited = 0;
    while (waited < ms && !host_.ended()) {
        host_.pollingTurn();
        const int32_t now = host_.GetMilliseconds();
        waited += msBetween(last, now);
        last = now;
    }
}

// Returns false only when the port does not open, and the answer is then empty. Otherwise the port
// is left open after a single apostrophe is written, with whatever arrived within kProbeWaitMs as
// the answer.
bool PeripheralDevices::probePort(platform::SerialPort& port, int number, int baud, std::string& answer) {
    answer.clear();
    if (port.isOpen()) port.close();
    if (!port.open(number, baud)) return false;
    port.clear();
    port.write("'");
    waitLive(kProbeWaitMs);
    answer = port.readAll();
    return true;
}

void PeripheralDevices::ScanCommPorts() {
    if (scanning_) return;
    ScanScope scope(scanning_);
    // Unlike the USB scan, the lists are not emptied here; only the ports found last time are
    // closed below.
    ++lists_.Generation;
    // The two controls belong to the remote dialog: reaching them loads it.
    ui::Form* remoteDialog = host_.remoteDialog();
    // The two serial controls are created on the first COM scan and reused by every later one.
    if (!lists_.RepeaterSComm) lists_.RepeaterSComm = plat_.serialPorts->create();
    if (!lists_.RemoteSComm) lists_.RemoteSComm = plat_.serialPorts->create();
    platform::SerialPort& repeater = *lists_.RepeaterSComm;
    platform::SerialPort& receiver = *lists_.RemoteSComm;

    setRemoteCount(0);
    // A port number above 0 means that control is open on it.
    if (lists_.RepeaterPort > 0) {
        repeater.close();
        lists_.RepeaterPort = 0;
    }
    if (lists_.RemotePort > 0) {
        receiver.close();
        lists_.RemotePort = 0;
    }

    // The board's port is left open; it is recorded along with its kind.
    auto boardFound = [&](int port, const char* kind) {
        lists_.RepeaterKind = kind;
        lists_.RepeaterPort = port;
        setCaption(host_.soundDialog(), "lblRepeaterInfo", QStringLiteral("On Comm:"));
        setCaption(host_.soundDialog(), "lblNumUSBRepeaters", QString::number(port));
    };
    // The first and second passes: a board that answers `wanted` at `baud`; the other board's
    // answer ends the pass.
    auto boardPass = [&](int baud, const char* wanted, const char* other, const char* kind) {
        for (int port = 1; port <= kHighestPort; ++port) {
            std::string answer;
            const bool opened = probePort(repeater, port, baud, answer);
            if (host_.ended()) return;
            if (opened) {
                if (answer == wanted) {
                    boardFound(port, kind);
                    return;
                }
                repeater.close();
                // The other board's reply ends the pass without a board. An "R" at 115200 ends the
                // first pass, and the second pass then looks for that "R" at 9600 as an IOR4.
                if (answer == other) return;
            }
            // Lets the host run between ports, so the scan of up to 64 ports keeps the program
            // responsive.
            host_.pollingTurn();
        }
    };
    boardPass(115200, "Q", "R", "IO8");
    if (host_.ended()) return;
    // The 9600 pass runs only when the 115200 pass found no board.
    if (lists_.RepeaterPort == 0) boardPass(9600, "R", "Q", "IOR4");
    if (host_.ended()) return;

    // The third pass: the highest port, other than the board's, that opens and is not a relay board.
    for (int port = kHighestPort; port >= 1; --port) {
        if (port == lists_.RepeaterPort) continue;
        std::string answer;
        const bool opened = probePort(receiver, port, 9600, answer);
        if (host_.ended()) return;
        if (opened) {
            // Any answer other than "R", including no answer at all, is taken as the receiver.
            if (answer != "R") {
                lists_.RemotePort = port;
                setCaption(remoteDialog, "lblRemoteInfo", QStringLiteral("Remote Port:"));
                setCaption(remoteDialog, "lblNumRemotes", QString::number(port));
                // On the COM path the remote count is at most 1.
                setRemoteCount(1);
                return;
            }
            receiver.close();
        }
        host_.pollingTurn();
    }
}

void PeripheralDevices::rescan(ui::Form* dialog, const char* countCaption, const char* doneButton) {
    if (scanning_) return;
    // The count caption is blanked so that the old number does not show while the scan runs.
    setCaption(dialog, countCaption, QString());
    if (comPath())
        ScanCommPorts();
    else
        ScanUSBDevices();
    // A rescan reached during a scan has already returned above and gets no focus change.
    if (dialog) dialog->ctl(doneButton).setFocus();
}

void PeripheralDevices::RescanFromSoundDialog() {
    rescan(host_.soundDialog(), "lblNumUSBRepeaters", "cmdSoundDone");
}

void PeripheralDevices::RescanFromRemoteDialog() {
    rescan(host_.remoteDialog(), "lblNumRemotes", "cmdDone");
}

void PeripheralDevices::attachSoundDialog(ui::Form& dialog) {
    ui::Control& port = dialog.ctl("cboPort");
    ui::Control& lpt = dialog.ctl("chkLPT");
    dialog.ctl("cmdScan").onClick = [this] { RescanFromSoundDialog(); };
    // The port box is enabled only while the LPT box is checked (value 1).
    lpt.onClick = [&lpt, &port] { port.setEnabled(lpt.value() == 1); };
    auto portChanged = [this, &port] { PortTextChanged(port.text()); };
    port.onChange = portChanged;
    // Both a change and a click report the port box's current text.
    port.onClick = portChanged;
}

void PeripheralDevices::attachRemoteDialog(ui::Form& dialog) {
    dialog.ctl("cmdScan").onClick = [this] { RescanFromRemoteDialog(); };
}

// ---- devices that stop answering -----------------------------------------------------------------

void PeripheralDevices::dropRemote(size_t index) {
    // An index past the end is ignored, so a device dropped twice closes nothing twice.
    if (index >= lists_.USBRemoteHandles.size()) return;
    plat_.ftdi->close(lists_.USBRemoteHandles[index]);
    lists_.USBRemoteHandles.erase(lists_.USBRemoteHandles.begin() + std::ptrdiff_t(index));
    setRemoteCount(int(lists_.USBRemoteHandles.size()));
    setCaption(host_.remoteDialog(), "lblNumRemotes", QString::number(lists_.USBRemotes));
}

void PeripheralDevices::dropRepeater(size_t index) {
    if (index >= lists_.USBRepeaterHandles.size()) return;
    plat_.ftdi->close(lists_.USBRepeaterHandles[index]);
    lists_.USBRepeaterHandles.erase(lists_.USBRepeaterHandles.begin() + std::ptrdiff_t(index));
    // Descriptions are erased at the same index, so the two repeater lists stay parallel.
    lists_.USBRepeaterDescriptions.erase(lists_.USBRepeaterDescriptions.begin() + std::ptrdiff_t(index));
    lists_.USBRepeaters = int(lists_.USBRepeaterHandles.size());
    setCaption(host_.soundDialog(), "lblNumUSBRepeaters", QString::number(lists_.USBRepeaters));
}

void PeripheralDevices::dropRemotePort() {
    // The control may not exist yet when no COM scan has run; the port number and count are zeroed
    // either way.
    if (lists_.RemoteSComm) lists_.RemoteSComm->close();
    lists_.RemotePort = 0;
    setRemoteCount(0);
}

void PeripheralDevices::dropRepeaterPort() {
    if (lists_.RepeaterSComm) lists_.RepeaterSComm->close();
    // Only the port number is reset; RepeaterKind keeps the kind that was found.
    lists_.RepeaterPort = 0;
}

}  // namespace qor::devices
