/*
 * Builds the program's peripheral profile at compile time from constant tables and hands out
 * references to them. The device classes are the three shared boards plus one bit-bang board. The
 * assignable-button list joins the program's own entries with the shared display and replay runs,
 * and its length is checked against remotefn::Count. The sound and remote file layouts sit inside
 * the profile and are also returned on their own.
 */
#include "devices/DeviceProfile.h"

#include "devices/RemoteFile.h"
#include "devices/RemoteFrames.h"
#include "devices/SoundSlots.h"
#include "devices/SoundsFile.h"
#include "platform/Platform.h"

namespace qor::devices {

namespace {

namespace vk = platform::vk;
using A = RemoteAction;

// Four classes in all. The added FIFO board has no receiver flag, so a scan that sets it up lists
// it as a repeater; it gets 9600 baud and then bit-bang mode.
constexpr auto kDeviceClasses =
    joinRows(kReceiverAndDlpBoards, std::array<DeviceClass, 1>{{{.description = "FT245R USB FIFO", .baud = 9600, .bitBang = true}}});

// By their index in the remote dialog's lists (remotefn).
constexpr auto kRemoteFunctions = joinRows(
    std::array<RemoteFunction, 4>{{{"- None -", A::None, 0},
                                   {"Self-Start", A::Key, 'C'},
                                   {"Auto Weapon", A::Key, vk::F1 + 3},
                                   {"Auto Score Epee", A::Key, vk::F1 + 4}}},
    kDisplayFunctions, std::array<RemoteFunction, 1>{{{"Quit QOR", A::Key, 'X'}}}, kReplayFunctions,
    std::array<RemoteFunction, 9>{{{"Switch to Tarko!", A::ConfirmWhileHalted, 2},
                                   {"Auto Mute On/Off", A::ToggleAutoMute, 0},
                                   {"Switch to Qortel", A::ConfirmWhileHalted, 3},
                                   {"Diagnostic View", A::Key, 'V'},
                                   {"Toggle WiFi Remote", A::Key, vk::F1 + 6},
                                   {"Show Team", A::Key, '4'},
                                   {"Break At on/off", A::Key, '6'},
                                   {"Team Mode on/off", A::Key, '0'},
                                   {"Non-Combativity", A::Key, vk::End}}});
// The rows add up to 4 + 6 + 1 + 9 + 9 = 29. The build stops if remotefn::Count differs, so a
// key's saved index and the remote file's function count stay in step with this table.
static_assert(kRemoteFunctions.size() == remotefn::Count);

// Names are read until an item is a number, and the parallel repeater port and the replay link
// follow Auto Mute.
constexpr SoundsFileLayout kSoundsFile{
    .name = kSoundsFileName, .builtIn = DefaultSounds, .namesEndAtNumber = true, .repeaterAndReplay = true};

// With volumeOnEverySlot false, reading the settings leaves the slot volumes alone; the default
// volume reaches the slots only through the scoreboard's slider.
constexpr SoundProfile kSound{.file = kSoundsFile,
                              .captions = SoundCaptions,
                              .saveCaption = "Save All as Default",
                              .listedWavs = 256,
                              .videoReplay = true,
                              .volumeOnEverySlot = false};

// A key may name any function from 0 to remotefn::Count - 1.
constexpr RemoteFileLayout kRemoteFile{.name = kRemoteFileName, .functions = remotefn::Count, .networkRemote = true};

// A frame must begin with "N", is trimmed, and is dropped whole if its id or code is not
// upper-case hexadecimal. On the COM path, input that arrives after an accepted frame is kept.
constexpr DeviceProfile kProfile{.sound = kSound,
                                 .deviceClasses = kDeviceClasses,
                                 .decoding = {.leadingN = true, .trimmed = true, .strictDigits = true,
                                              .comDiscardAfterFrame = false},
                                 .remoteFunctions = kRemoteFunctions,
                                 .remoteFile = kRemoteFile,
                                 .offTargetLamps = true,
                                 .pointerOnDefaultButton = false};

}  // namespace

const DeviceProfile& qorDeviceProfile() { return kProfile; }
const SoundsFileLayout& qorSoundsFile() { return kSoundsFile; }
const SoundProfile& qorSoundProfile() { return kSound; }
const RemoteFileLayout& qorRemoteFile() { return kRemoteFile; }

const char* remoteFunctionText(int index) {
    // Any index outside 0 to Count - 1, including a negative one, gives an empty text instead of
    // reading past the table.
    return index >= 0 && index < remotefn::Count ? kRemoteFunctions[index].text : "";
}

}  // namespace qor::devices
