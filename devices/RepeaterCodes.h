// What the light repeaters are sent for a state of the lamps: one byte for the parallel port, an
// eleven-character command for the DLP relay and I/O boards, three bytes for the FT245R board.
#pragma once

#include "devices/PeripheralHost.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace qor::devices {

// The lamps as the repeaters show them.
struct RepeaterLamps {
    bool LeftValid = false, RightValid = false;
    bool LeftOffTarget = false, RightOffTarget = false;  // a blade-contact fault shares the off-target lamp
    bool LeftBlocking = false, RightBlocking = false;
    bool Horn = false;
};

// Without `offTargetLamps` the off-target flags light no lamp of their own (those outputs stay
// dark) and only sound the horn.
RepeaterLamps repeaterLamps(const LightFlags& lights, bool hitSoundOn, bool autoMute, bool offTargetLamps = true);

// The parallel-port byte: 0x80 right valid, 0x40 right off-target, 0x20 left off-target,
// 0x10 left valid, 0x08 right blocking, 0x04 left blocking, 0x02 horn; bit 0 never set.
uint8_t RepeaterByte(const RepeaterLamps& lamps);

// Four characters for the DLP-IOR4 (relays 4 to 1, open while the lamp is lit) and seven for the
// DLP-IO8 (lines 8 to 2, high while the lamp is lit). All dark: "4321IUYTREW".
std::string RepeaterCommand(const RepeaterLamps& lamps);
inline std::string_view ior4Group(std::string_view command) { return command.substr(0, 4); }
inline std::string_view io8Group(std::string_view command) { return command.substr(4, 7); }

// For the FT245R board: 0xFF, 0x00, then bit k set when the (k+1)-th DLP-IOR4 character is not
// a digit (its lamp is lit).
std::array<uint8_t, 3> RepeaterMask(std::string_view command);

// The cboPort text as an address: one to four hexadecimal digits; false for anything else.
bool parsePortAddress(std::string_view text, int& address);

}  // namespace qor::devices
