/*
 * Turns the scoreboard's light flags into the lamps the repeaters show, then encodes those lamps
 * in the three forms the repeater outputs take, and parses the typed parallel-port address. Each
 * function is pure and works only on its arguments, so repeaterLamps runs first and its result
 * feeds RepeaterByte, RepeaterCommand and, through the command, RepeaterMask.
 */
#include "devices/RepeaterCodes.h"

#include <cctype>

namespace qor::devices {

RepeaterLamps repeaterLamps(const LightFlags& f, bool hitSoundOn, bool autoMute, bool offTargetLamps) {
    RepeaterLamps l;
    l.LeftValid = f.LeftValidLit;
    l.RightValid = f.RightValidLit;
    l.LeftOffTarget = offTargetLamps && (f.LeftOffTargetLit || f.LeftFaultLit);
    l.RightOffTarget = offTargetLamps && (f.RightOffTargetLit || f.RightFaultLit);
    l.LeftBlocking = f.LeftBlockingLit;
    l.RightBlocking = f.RightBlockingLit;
    // The horn sounds for touches, not for a blade-contact fault.
    l.Horn = (f.LeftValidLit || f.RightValidLit || f.LeftOffTargetLit || f.RightOffTargetLit) && hitSoundOn && !autoMute;
    return l;
}

uint8_t RepeaterByte(const RepeaterLamps& l) {
    uint8_t b = 0;
    if (l.RightValid) b |= 0x80;
    if (l.RightOffTarget) b |= 0x40;
    if (l.LeftOffTarget) b |= 0x20;
    if (l.LeftValid) b |= 0x10;
    if (l.RightBlocking) b |= 0x08;
    if (l.LeftBlocking) b |= 0x04;
    if (l.Horn) b |= 0x02;
    return b;
}

std::string RepeaterCommand(const RepeaterLamps& l) {
    // Each output has a digit (on) and the letter below it on the keyboard's top row (off).
    auto out = [](bool on, char digit, char letter) { return on ? digit : letter; };
    // Example with only left valid lit: positions 0-2 give "432", position 3 gives 'Q', positions
    // 4-6 give "IUY", position 7 gives '5', then "REW", so the result is "432QIUY5REW".
    std::string c(11, ' ');
    c[0] = out(!l.LeftOffTarget, '4', 'R');
    c[1] = out(!l.RightOffTarget, '3', 'E');
    c[2] = out(!l.RightValid, '2', 'W');
    c[3] = out(!l.LeftValid, '1', 'Q');
    c[4] = out(l.RightValid, '8', 'I');
    c[5] = out(l.RightOffTarget, '7', 'U');
    c[6] = out(l.LeftOffTarget, '6', 'Y');
    c[7] = out(l.LeftValid, '5', 'T');
    c[8] = out(l.RightBlocking, '4', 'R');
    c[9] = out(l.LeftBlocking, '3', 'E');
    c[10] = out(l.Horn, '2', 'W');
    return c;
}

std::array<uint8_t, 3> RepeaterMask(std::string_view command) {
    uint8_t mask = 0;
    // Only the first four characters (the IOR4 group) are read; a shorter command sets fewer bits.
    // For "432QIUY5REW" only 'Q' at k=3 is a letter, so the mask is 0x08.
    for (size_t k = 0; k < 4 && k < command.size(); ++k)
        if (!std::isdigit(static_cast<unsigned char>(command[k]))) mask |= uint8_t(1u << k);
    return {0xFF, 0x00, mask};
}

bool parsePortAddress(std::string_view text, int& address) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    // At most four hex digits keeps the value within 0..0xFFFF; on any false return the address
    // argument is left untouched.
    if (text.empty() || text.size() > 4) return false;
    int v = 0;
    for (char ch : text) {
        if (!std::isxdigit(static_cast<unsigned char>(ch))) return false;
        // Example "378": 3, then 3*16+7=55, then 55*16+8=888 (0x378); toupper lets lowercase
        // digits such as "3bc" parse too.
        v = v * 16 + (std::isdigit(static_cast<unsigned char>(ch)) ? ch - '0' : (std::toupper(ch) - 'A' + 10));
    }
    address = v;
    return true;
}

}  // namespace qor::devices
