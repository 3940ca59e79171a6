#include "tarko/devices/DeviceProfile.h"

#include "platform/Platform.h"

namespace qor::tarko {

namespace {

namespace vk = platform::vk;
using devices::RemoteAction;
using A = RemoteAction;

constexpr auto kRemoteFunctions =
    devices::joinRows(std::array<devices::RemoteFunction, 3>{{{"- None -", A::None, 0},
                                                              {"Self-Start", A::Key, 'C'},
                                                              {"Off-Target Sounds", A::Key, vk::F1 + 3}}},
                      devices::kDisplayFunctions, std::array<devices::RemoteFunction, 1>{{{"Quit Tarko", A::Key, 'X'}}},
                      devices::kReplayFunctions,
                      std::array<devices::RemoteFunction, 1>{{{"Switch to QOR", A::ConfirmWhileHalted, 2}}});
static_assert(kRemoteFunctions.size() == remotefn::Count);

constexpr devices::DeviceProfile kProfile{
    .sound = {.file = {.name = "sounds.tkz", .builtIn = DefaultSounds, .namesEndAtNumber = false, .repeaterAndReplay = false},
              .captions = SoundCaptions,
              .saveCaption = "Save as Default Sound Set",
              .listedWavs = 100,
              .videoReplay = false,
              .volumeOnEverySlot = true},
    // No FT245R board: it is configured as any stranger is, and never listed.
    .deviceClasses = devices::kReceiverAndDlpBoards,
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
