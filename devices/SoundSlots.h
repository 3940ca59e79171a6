// The sound slots: which WAV file each event sound of the scoreboard plays, and the sound-bank
// record that holds it.
#pragma once

#include <QString>

#include <array>

namespace qor::devices {

// Slots as the programs number them.
namespace slot {
constexpr int Intro = 0, LeftHit = 1, RightHit = 2, ClockOn = 3, ClockOff = 4, ScoreLeft = 5, ScoreRight = 6,
              ScoreDecrement = 7, AutoWeapon = 8, TimeExpired = 9, SaberFault = 10, Exit = 11, Ready = 12;
}

constexpr int kSoundSlots = 13;

// The file each slot plays until the sounds file or the operator chooses another.
inline constexpr std::array<const char*, kSoundSlots> DefaultSounds = {
    "on_saber.wav", "buzz1.wav",   "buzz1.wav", "fence.wav", "halt.wav",      "cash1.wav", "cash2.wav",
    "pop.wav",      "voltage.wav", "bell1.wav", "Blip.wav",  "off_saber.wav", "Ready.wav"};

// The caption of each slot's label in the sound dialog.
inline constexpr std::array<const char*, kSoundSlots> SoundCaptions = {
    "Intro Sound", "Left Hit",        "Right Hit",   "Clock On",     "Clock Off",      "Score Left",  "Score Right",
    "Score Decrement", "Auto Weapon", "Time Expired", "Saber BC Disc.", "Exit Sound", "\"Ready\" Sound"};

// A slot's record number while nothing is loaded for it: it plays nothing.
constexpr int kNoSound = -1;

struct SoundSlots {
    int SoundCount = kSoundSlots;
    std::array<QString, kSoundSlots> SoundFiles;
    std::array<int, kSoundSlots> SoundIds{kNoSound, kNoSound, kNoSound, kNoSound, kNoSound, kNoSound, kNoSound,
                                          kNoSound, kNoSound, kNoSound, kNoSound, kNoSound, kNoSound};
    // Left and right hit name exactly the same file (letter case counts).
    bool SameTouchSound = false;
    // The last reading of the sound settings found the sounds file.
    bool SoundsFileFound = false;
};

}  // namespace qor::devices
