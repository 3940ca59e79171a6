// Tarko2's peripherals: its twelve sound slots and "sounds.tkz", the USB devices it knows (no
// FT245R board), its reading of the remote's frames, the twenty functions of the assignable
// buttons and "remote.tkz", repeaters without off-target lamps, and the pointer on the default
// button of every dialog.
#pragma once

#include "devices/DeviceProfile.h"
#include "tarko/engine/TarkoParts.h"

#include <array>

namespace qor::tarko {

// The caption of each slot's label and the file it plays until another is chosen.
inline constexpr std::array<const char*, slot::Count> SoundCaptions = {
    "Intro Sound", "Left Hit",   "Right Hit",   "Left Off Target", "Right Off Target", "Clock On",
    "Clock Off",   "Score Left", "Score Right", "Score Decrement", "Time Expired",     "Exit Sound"};
inline constexpr std::array<const char*, slot::Count> DefaultSounds = {
    "on_saber.wav", "buzz1.wav", "buzz2.wav", "Gorbo_Doh.wav", "doh.wav",  "fence.wav",
    "halt.wav",     "cash1.wav", "cash2.wav", "pop.wav",       "bell8.wav", "off_saber.wav"};

// The functions of the assignable buttons, by their index in the remote dialog's lists.
namespace remotefn {
constexpr int None = 0, SelfStart = 1, OffTargetSounds = 2, BigSmallLights = 3, InfoDisplays = 4, Help = 5,
              ResetTimeTeam = 6, VolumeUp = 7, VolumeDown = 8, Quit = 9, ReplayMode = 10, ReplayAdvance = 11,
              ReplayReverse = 12, ReplayFirst = 13, ReplayEnd = 14, ReplayPrevHalt = 15, ReplayNextHalt = 16,
              ReplayPlay = 17, ShutDown = 18, SwitchProgram = 19;
constexpr int Count = 20;
}  // namespace remotefn

const devices::DeviceProfile& deviceProfile();

}  // namespace qor::tarko
