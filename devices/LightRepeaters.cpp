// The light repeaters: the parallel-port byte and the commands of the relay and I/O boards.
#include "devices/PeripheralDevices.h"
#include "devices/RepeaterCodes.h"

#include "platform/Forms.h"
#include "platform/ParallelPort.h"

namespace qor::devices {

// The chkLPT lookup is cached per dialog pointer and repeated only when soundDialog() returns
// another form; a null dialog clears the cached box, so the answer is false until a dialog with
// the box exists.
bool PeripheralDevices::lptTicked() {
    ui::Form* dialog = host_.soundDialog();
    if (dialog != lptForm_) {
        lptForm_ = dialog;
        lptBox_ = dialog ? dialog->find("chkLPT") : nullptr;
    }
    // Only a box value of exactly 1 counts as ticked.
    return lptBox_ && lptBox_->value() == 1;
}

void PeripheralDevices::UpdateRepeater() {
    if (!lptTicked()) return;
    const RepeaterLamps lamps = repeaterLamps(host_.lights(), host_.HitSoundOn(), host_.AutoMute(), profile_->offTargetLamps);
    const uint8_t byte = RepeaterByte(lamps);
    std::string command = RepeaterCommand(lamps);

    // The lamp relays take the byte four times in a row, on every call.
    const int address = host_.LptPort();
    for (int i = 0; i < 4; ++i) plat_.parallelPort->write(address, byte);

    // Boards are written only when the command differs from the last one. lastRepeaterCommand_ is
    // replaced either way, so a command that the COM path could not deliver is not sent again
    // until it changes.
    if (command != lastRepeaterCommand_) {
        if (!comPath()) {
            WriteRepeaters(command);
        } else if (lists_.RepeaterPort > 0 && lists_.RepeaterSComm) {
            // A kind other than "IO8" or "IOR4" gives an empty group and nothing is written; a
            // failed write closes the port through dropRepeaterPort.
            const std::string_view group = lists_.RepeaterKind == "IO8"    ? io8Group(command)
                                           : lists_.RepeaterKind == "IOR4" ? ior4Group(command)
                                                                           : std::string_view();
            if (!group.empty() && !lists_.RepeaterSComm->write(group)) dropRepeaterPort();
        }
    }
    lastRepeaterCommand_ = std::move(command);
}

void PeripheralDevices::WriteRepeaters(const std::string& command) {
    // Commands shorter than 11 characters send nothing to any board.
    if (command.size() < 11) return;
    platform::Ftdi& ftdi = *plat_.ftdi;
    const std::array<uint8_t, 3> mask = RepeaterMask(command);
    // The index advances only past a board that is kept; dropRepeater(i) takes the entry off the
    // list, so the next board moves into position i and is handled in the same loop.
    for (size_t i = 0; i < lists_.USBRepeaterHandles.size();) {
        const std::string& kind = lists_.USBRepeaterDescriptions[i];
        std::string_view bytes;
        if (kind == "DLP-IOR4")
            bytes = ior4Group(command);
        else if (kind == "DLP-IO8")
            bytes = io8Group(command);
        else if (kind == "FT245R USB FIFO")
            bytes = std::string_view(reinterpret_cast<const char*>(mask.data()), mask.size());
        if (!bytes.empty() &&
            ftdi.write(lists_.USBRepeaterHandles[i], reinterpret_cast<const uint8_t*>(bytes.data()), int(bytes.size())) < 0) {
            dropRepeater(i);
            continue;
        }
        ++i;
    }
}

void PeripheralDevices::PortTextChanged(const QString& text) {
    int address = 0;
    // Text that does not parse as an address changes nothing. A parsed address is stored, and
    // while chkLPT is ticked a single 0 is written to that new address.
    if (!parsePortAddress(text.toStdString(), address)) return;
    host_.setLptPort(address);
    if (lptTicked()) plat_.parallelPort->write(address, 0);
}

}  // namespace qor::devices
