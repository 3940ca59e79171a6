// What a program's peripherals are made of: its sound slots and sounds file, the USB devices it
// knows, how it reads the custom remote's frames, the functions of the remote's assignable
// buttons and its remote file, and which lamps its repeaters show. The peripheral code takes one
// of these from the program object; qor2's is the default.
#pragma once

#include "platform/Platform.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <span>

namespace qor::devices {

// The sounds file: one name per slot, the default volume and Auto Mute, and in qor2 the
// parallel repeater port and the video-replay link after them.
struct SoundsFileLayout {
    const char* name;
    // The built-in file of every slot; there are as many names as slots.
    std::span<const char* const> builtIn;
    // Names are read until an item is a number, which is then the volume (qor2's reading, which
    // also takes a file with one name fewer). Otherwise exactly one name per slot is read, and an
    // empty or missing name leaves the slot on its built-in file.
    bool namesEndAtNumber;
    // The parallel repeater port and the four video-replay items follow Auto Mute.
    bool repeaterAndReplay;
};

struct SoundProfile {
    SoundsFileLayout file;
    // The caption of each slot's label in the sound dialog (as many as slots).
    std::span<const char* const> captions;
    // The caption of the dialog's save button.
    const char* saveCaption;
    // At most this many WAV files are listed in each chooser.
    int listedWavs;
    // The dialog carries the video-replay link's controls.
    bool videoReplay;
    // Reading the sound settings sets the default volume on every slot itself (not only through
    // the scoreboard's volume slider).
    bool volumeOnEverySlot;
};

// The USB devices the FTDI scan takes: a receiver of the custom remote, or a repeater board.
struct DeviceClass {
    const char* description = "";
    bool receiver = false;
    int baud = 0;
    // Driven in bit-bang mode (mask 255, mode 255) after the baud rate is set.
    bool bitBang = false;
};

// The receiver and the two DLP boards, which both programs know.
inline constexpr std::array<DeviceClass, 3> kReceiverAndDlpBoards = {{
    {.description = "FT232R USB UART", .receiver = true, .baud = 9600},
    {.description = "DLP-IOR4", .baud = 9600},
    {.description = "DLP-IO8", .baud = 115200},
}};

// How the receiver's seven characters are read. Leading characters below 31 are always skipped;
// the id is characters 2-3 and the button code characters 6-7.
struct RemoteDecoding {
    // The frame must begin with "N"; otherwise any first character will do.
    bool leadingN;
    // Spaces around the seven characters are trimmed before they are read.
    bool trimmed;
    // A frame whose id or code is not hexadecimal is dropped whole, and the code must be written
    // in upper case. Otherwise the id is taken as it is, the code may be written in either case,
    // and a frame whose code is no hexadecimal number still counts for the debounce but gives no
    // key.
    bool strictDigits;
    // On the COM path, what the port received meanwhile is discarded once a frame is accepted.
    bool comDiscardAfterFrame;
};

// What an assignable button does.
enum class RemoteAction {
    None,
    Key,                 // `value` is the key
    ReplayKey,           // the key `value` while replay runs, else nothing
    ConfirmWhileHalted,  // while the clock is halted the confirm dialog of type `value`, no key
    ToggleAutoMute,      // Auto Mute on or off, no key
};

// One entry of the assignable buttons' list, as the remote dialog shows it.
struct RemoteFunction {
    const char* text = "";
    RemoteAction action = RemoteAction::None;
    int value = 0;
};

// Runs of the list both programs offer alike: the display and sound keys after the program's own
// first entries, and the replay keys with the shut-down after its quit.
inline constexpr std::array<RemoteFunction, 6> kDisplayFunctions = {{
    {"Big/Small Lights", RemoteAction::Key, platform::vk::Up},
    {"Enhanced Information Displays", RemoteAction::Key, platform::vk::Down},
    {"Help Screens", RemoteAction::Key, platform::vk::Oem2},
    {"Reset Time/Team", RemoteAction::Key, 'T'},
    {"Volume Up", RemoteAction::Key, platform::vk::VolumeUp},
    {"Volume Down", RemoteAction::Key, platform::vk::VolumeDown},
}};
inline constexpr std::array<RemoteFunction, 9> kReplayFunctions = {{
    {"Replay Mode", RemoteAction::Key, 'R'},
    {"Replay F. Adv", RemoteAction::ReplayKey, platform::vk::Right},
    {"Replay F. Rev", RemoteAction::ReplayKey, platform::vk::Left},
    {"Replay First Event", RemoteAction::ReplayKey, platform::vk::Home},
    {"Replay End Event", RemoteAction::ReplayKey, platform::vk::End},
    {"Replay Prev Halt", RemoteAction::ReplayKey, platform::vk::Prior},
    {"Replay Next Halt", RemoteAction::ReplayKey, platform::vk::Next},
    {"Replay Play", RemoteAction::ReplayKey, platform::vk::Return},
    {"Exit and Shut-down Windows!", RemoteAction::ConfirmWhileHalted, 1},
}};

// One table of the rows of several, in order.
template <typename Row, std::size_t... N>
constexpr std::array<Row, (N + ...)> joinRows(const std::array<Row, N>&... parts) {
    std::array<Row, (N + ...)> out{};
    std::size_t at = 0;
    ((std::copy(parts.begin(), parts.end(), out.begin() + std::ptrdiff_t(at)), at += N), ...);
    return out;
}

// The remote file: only-this-remote, the paired id, the function of Key #1 to Key #9, and in
// qor2 whether the network remote is allowed.
struct RemoteFileLayout {
    const char* name;
    // The functions a key's index may name (0 to functions - 1).
    int functions;
    bool networkRemote;
};

struct DeviceProfile {
    SoundProfile sound;
    std::span<const DeviceClass> deviceClasses;
    RemoteDecoding decoding;
    std::span<const RemoteFunction> remoteFunctions;
    RemoteFileLayout remoteFile;
    // The repeaters show the off-target lamps (and a blade-contact fault on them); otherwise the
    // off-target flags only sound the horn.
    bool offTargetLamps;
    // A dialog that shows puts the mouse pointer on the centre of its default button, which has
    // the keyboard focus; Enter clicks the focused button.
    bool pointerOnDefaultButton;
};

// qor2's peripherals.
const DeviceProfile& qorDeviceProfile();
const SoundsFileLayout& qorSoundsFile();
const SoundProfile& qorSoundProfile();
const RemoteFileLayout& qorRemoteFile();

}  // namespace qor::devices
