// The USB and COM peripherals besides the scoring box: finding them (the FTDI scan, or the COM
// port probe on "Win98"), reading the custom remote's receivers, and driving the light repeaters
// (the parallel port and the relay and I/O boards). One object per program run.
#pragma once

#include "devices/DeviceLists.h"
#include "devices/DeviceProfile.h"
#include "devices/PeripheralHost.h"
#include "devices/RemoteFrames.h"
#include "platform/Platform.h"

#include <QString>

#include <string>

namespace qor::ui {
class Control;
}

namespace qor::devices {

// The debounce of one transport (USB or COM) of the remote receivers.
struct RemoteDebounce {
    int32_t LastFrameMs = 0;      // the latest frame that passed the remote filter
    int32_t PreviousFrameMs = 0;  // the frame before it
    std::string LastCode;         // the latest accepted button
    // A frame passed the remote filter since start-up. The first one is taken whatever the clock
    // reads (it may read below 0 before any frame time is set).
    bool FrameSeen = false;
};

class PeripheralDevices {
public:
    // `profile` names the device classes, the frame decoding, the assignable functions and the
    // repeater lamps of the program; it outlives the peripherals.
    PeripheralDevices(platform::Platform& platform, PeripheralHost& host,
                      const DeviceProfile& profile = qorDeviceProfile());
    ~PeripheralDevices();
    PeripheralDevices(const PeripheralDevices&) = delete;
    PeripheralDevices& operator=(const PeripheralDevices&) = delete;

    // ---- discovery ---------------------------------------------------------------------------
    // Rebuilds the receivers and repeater boards from the FTDI devices, writes the two counts
    // and updates the repeaters.
    void ScanUSBDevices();
    // The COM-port probe: the repeater board and the receiver among COM 1 to 64.
    void ScanCommPorts();
    // Closes every FTDI device of the lists (not on "Win98"); the lists stay as they are.
    void CloseUSBDevices();
    // The "Re-scan" buttons of the sound and repeater dialog and of the remote dialog.
    void RescanFromSoundDialog();
    void RescanFromRemoteDialog();
    // A scan is running (its waits keep the program live; a second scan is not started inside).
    bool scanning() const { return scanning_; }

    // ---- remote receivers --------------------------------------------------------------------
    // Reads every USB receiver without waiting and handles the first frame found.
    void PollUSBRemotes();
    // The same for the receiver on the COM path.
    void PollCommRemote();
    // The function of assignable button `code` (15 to 23): a virtual key as decimal text, or empty.
    std::string MapAssignableKey(int code);

    // ---- light repeaters ---------------------------------------------------------------------
    // Sends the lamps to every repeater: the parallel port on every call, the boards when the
    // command changed. Nothing while "Use LPT Repeater Port (Hex)" is unticked.
    void UpdateRepeater();
    // Sends a command to the USB repeater boards, each the part for its kind.
    void WriteRepeaters(const std::string& command);
    // cboPort's Change and Click: the address from its text; while chkLPT is ticked, 0 is
    // written there once.
    void PortTextChanged(const QString& text);
    const std::string& LastRepeaterCommand() const { return lastRepeaterCommand_; }

    // Hooks the repeater controls of the sound and repeater dialog (chkLPT, cboPort, cmdScan) and
    // the "Re-scan" button of the remote dialog to the handlers above.
    void attachSoundDialog(ui::Form& dialog);
    void attachRemoteDialog(ui::Form& dialog);

    // ---- state -------------------------------------------------------------------------------
    const DeviceProfile& profile() const { return *profile_; }
    void setProfile(const DeviceProfile& profile) { profile_ = &profile; }
    DeviceLists& lists() { return lists_; }
    const RemoteDebounce& usbDebounce() const { return usbDebounce_; }
    const RemoteDebounce& comDebounce() const { return comDebounce_; }
    bool comPath() { return host_.OSName() == "Win98"; }

private:
    // Discovery.
    bool probePort(platform::SerialPort& port, int number, int baud, std::string& answer);
    void waitLive(int32_t ms);
    // "Re-scan": the dialog's count caption is cleared, the scan of the path runs, and the focus
    // goes to the dialog's "Done".
    void rescan(ui::Form* dialog, const char* countCaption, const char* doneButton);
    void setCaption(ui::Form* form, const char* control, const QString& text);
    void setRemoteCount(int count);
    // A device that stopped answering is closed and taken off its list.
    void dropRemote(size_t index);
    void dropRepeater(size_t index);
    void dropRemotePort();
    void dropRepeaterPort();

    // Receivers. True when a frame passed the debounce.
    bool handleGathered(const std::string& gathered, RemoteDebounce& debounce);
    ui::Control* remoteControl(const char* name);

    // Repeaters.
    bool lptTicked();

    platform::Platform& plat_;
    PeripheralHost& host_;
    const DeviceProfile* profile_;
    DeviceLists lists_;
    bool scanning_ = false;
    RemoteDebounce usbDebounce_;
    RemoteDebounce comDebounce_;
    std::string lastRepeaterCommand_;
    ui::Form* lptForm_ = nullptr;     // the form chkLPT was looked up on, and the control found
    ui::Control* lptBox_ = nullptr;
};

}  // namespace qor::devices
