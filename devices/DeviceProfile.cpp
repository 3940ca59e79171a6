#include "devices/DeviceProfile.h"

#include "devices/RemoteFrames.h"
#include "devices/SoundSlots.h"
#include "platform/Platform.h"

namespace qor::devices {

namespace {

namespace vk = platform::vk;
using A = RemoteAction;

constexpr DeviceClass kDeviceClasses[] = {
    {.description = "FT232R USB UART", .receiver = true, .baud = 9600, .bitBang = false},
    {.description = "DLP-IOR4", .receiver = false, .baud = 9600, .bitBang = false},
    {.description = "DLP-IO8", .receiver = false, .baud = 115200, .bitBang = false},
    {.description = "FT245R USB FIFO", .receiver = false, .baud = 9600, .bitBang = true},
};

// By their index in the remote dialog's lists (remotefn).
constexpr RemoteFunction kRemoteFunctions[remotefn::Count] = {
    {"- None -", A::None, 0},
    {"Self-Start", A::Key, 'C'},
    {"Auto Weapon", A::Key, vk::F1 + 3},
    {"Auto Score Epee", A::Key, vk::F1 + 4},
    {"Big/Small Lights", A::Key, vk::Up},
    {"Enhanced Information Displays", A::Key, vk::Down},
    {"Help Screens", A::Key, vk::Oem2},
    {"Reset Time/Team", A::Key, 'T'},
    {"Volume Up", A::Key, vk::VolumeUp},
    {"Volume Down", A::Key, vk::VolumeDown},
    {"Quit QOR", A::Key, 'X'},
    {"Replay Mode", A::Key, 'R'},
    {"Replay F. Adv", A::ReplayKey, vk::Right},
    {"Replay F. Rev", A::ReplayKey, vk::Left},
    {"Replay First Event", A::ReplayKey, vk::Home},
    {"Replay End Event", A::ReplayKey, vk::End},
    {"Replay Prev Halt", A::ReplayKey, vk::Prior},
    {"Replay Next Halt", A::ReplayKey, vk::Next},
    {"Replay Play", A::ReplayKey, vk::Return},
    {"Exit and Shut-down Windows!", A::ConfirmWhileHalted, 1},
    {"Switch to Tarko!", A::ConfirmWhileHalted, 2},
    {"Auto Mute On/Off", A::ToggleAutoMute, 0},
    {"Switch to Qortel", A::ConfirmWhileHalted, 3},
    {"Diagnostic View", A::Key, 'V'},
    {"Toggle WiFi Remote", A::Key, vk::F1 + 6},
    {"Show Team", A::Key, '4'},
    {"Break At on/off", A::Key, '6'},
    {"Team Mode on/off", A::Key, '0'},
    {"Non-Combativity", A::Key, vk::End},
};

constexpr SoundsFileLayout kSoundsFile{
    .name = "sounds.qor", .builtIn = DefaultSounds, .namesEndAtNumber = true, .repeaterAndReplay = true};

constexpr SoundProfile kSound{.file = kSoundsFile,
                              .captions = SoundCaptions,
                              .saveCaption = "Save All as Default",
                              .listedWavs = 256,
                              .videoReplay = true,
                              .volumeOnEverySlot = false};

constexpr RemoteFileLayout kRemoteFile{.name = "remote.qor", .functions = remotefn::Count, .networkRemote = true};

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
    return index >= 0 && index < remotefn::Count ? kRemoteFunctions[index].text : "";
}

}  // namespace qor::devices
