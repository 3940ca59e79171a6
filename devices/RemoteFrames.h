// The frames of the custom remote's receiver and the keys its buttons stand for.
//
// A frame is seven characters: "N", the remote's id (two hexadecimal digits), two characters
// that are not used, and the button code (two upper-case hexadecimal digits, "00" to "20").
// How strictly a frame is read is the program's (RemoteDecoding); qor2's reading is the default.
#pragma once

#include "devices/DeviceProfile.h"

#include <optional>
#include <string>
#include <string_view>

namespace qor::devices {

struct RemoteFrame {
    std::string id;
    std::string code;
};

// The first frame of what one poll gathered: characters below 31 in front of it are skipped and
// whatever follows it is dropped. Nothing when the text holds no frame at its front as the
// decoding reads one (qor2's: too short, not starting with "N", an id or code that is not
// hexadecimal).
std::optional<RemoteFrame> decodeRemoteFrame(std::string_view gathered,
                                             const RemoteDecoding& decoding = qorDeviceProfile().decoding);

// A button code as a number: two hexadecimal digits, upper case only for a strict decoding.
// Nothing for any other text.
std::optional<int> remoteCodeNumber(std::string_view code, const RemoteDecoding& decoding = qorDeviceProfile().decoding);

// The state the key of a fixed button depends on.
struct RemoteKeyState {
    bool scoreboardActive = false;
};

// What a button code does: a virtual key, nothing (0), or one of the assignable buttons
// (Key #1 to Key #9, codes "0F" to "17"), for which `assignable` is set to 15 to 23.
int remoteButtonKey(std::string_view code, const RemoteKeyState& state, int& assignable);
// The same for the code's number (0x00 to 0x20).
int remoteButtonKey(int code, const RemoteKeyState& state, int& assignable);

// The functions of the assignable buttons, by their index in the remote dialog's lists.
namespace remotefn {
constexpr int None = 0, SelfStart = 1, AutoWeapon = 2, AutoScoreEpee = 3, BigSmallLights = 4, InfoDisplays = 5,
              Help = 6, ResetTimeTeam = 7, VolumeUp = 8, VolumeDown = 9, Quit = 10, ReplayMode = 11,
              ReplayAdvance = 12, ReplayReverse = 13, ReplayFirst = 14, ReplayEnd = 15, ReplayPrevHalt = 16,
              ReplayNextHalt = 17, ReplayPlay = 18, ShutDown = 19, SwitchProgram = 20, AutoMute = 21,
              SwitchDisplay = 22, Diagnostics = 23, NetRemote = 24, ShowTeam = 25, BreakAt = 26, TeamMode = 27,
              NonCombativity = 28;
constexpr int Count = 29;
}  // namespace remotefn

// qor2's list of the assignable functions as the remote dialog shows it, index 0 to 28.
const char* remoteFunctionText(int index);

}  // namespace qor::devices
