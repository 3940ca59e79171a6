#include "tarko/devices/DeviceProfile.h"

#include "platform/Platform.h"

namespace qor::tarko {

namespace {

namespace vk = platform::vk;
using devices::RemoteAction;
using A = RemoteAction;

constexpr devices::DeviceClass kDeviceClasses[] = {
    {.description = "FT232R USB UART", .receiver = true, .baud = 9600, .bitBang = false},
    {.description = "DLP-IOR4", .receiver = false, .baud = 9600, .bitBang = false},
    {.description = "DLP-IO8", .receiver = false, .baud = 115200, .bitBang = false},
};

constexpr devices::RemoteFunction kRemoteFunctions[remotefn::Count] = {
    {"- None -", A::None, 0},
    {"Self-Start", A::Key, 'C'},
    {"Off-Target Sounds", A::Key, vk::F1 + 3},
    {"Big/Small Lights", A::Key, vk::Up},
    {"Enhanced Information Displays", A::Key, vk::Down},
    {"Help Screens", A::Key, vk::Oem2},
    {"Reset Time/Team", A::Key, 'T'},
    {"Volume Up", A::Key, vk::VolumeUp},
    {"Volume Down", A::Key, vk::VolumeDown},
    {"Quit Tarko", A::Key, 'X'},
    {"Replay Mode", A::Key, 'R'},
    {"Replay F. Adv", A::ReplayKey, vk::Right},
    {"Replay F. Rev", A::ReplayKey, vk::Left},
    {"Replay First Event", A::ReplayKey, vk::Home},
    {"Replay End Event", A::ReplayKey, vk::End},
    {"Replay Prev Halt", A::ReplayKey, vk::Prior},
    {"Replay Next Halt", A::ReplayKey, vk::Next},
    {"Replay Play", A::ReplayKey, vk::Return},
    {"Exit and Shut-down Windows!", A::ConfirmWhileHalted, 1},
    {"Switch to QOR", A::ConfirmWhileHalted, 2},
};

constexpr devices::DeviceProfile kProfile{
    .sound = {.file = {.name = "sounds.tkz", .builtIn = DefaultSounds, .namesEndAtNumber = false, .repeaterAndReplay = false},
              .captions = SoundCaptions,
              .saveCaption = "Save as Default Sound Set",
              .listedWavs = 100,
              .videoReplay = false,
              .volumeOnEverySlot = true},
    .deviceClasses = kDeviceClasses,
    // Any first character; the seven characters as they came; a code in either case, read as a
    // number after the frame has counted for the debounce.
    .decoding = {.leadingN = false, .trimmed = false, .strictDigits = false, .comDiscardAfterFrame = true},
    .remoteFunctions = kRemoteFunctions,
    .remoteFile = {.name = "remote.tkz", .functions = remotefn::Count, .networkRemote = false},
    .offTargetLamps = false,
    .pointerOnDefaultButton = true};

}  // namespace

const devices::DeviceProfile& deviceProfile() { return kProfile; }

}  // namespace qor::tarko
