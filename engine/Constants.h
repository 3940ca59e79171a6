// Constants the engine and the subsystems share: weapons, confirm actions, colours, packet types,
// video-replay message kinds and sound slots.
#pragma once

namespace qor {

// Weapons.
namespace weapon {
constexpr int Foil = 0, Epee = 1, Sabre = 2;
}

// The confirm dialog's actions.
namespace confirm {
constexpr int Quit = 0, PowerOff = 1, SwitchProgram = 2, SwitchDisplay = 3;
}

// Colours the engine writes (blue-green-red).
namespace colour {
constexpr int Black = 0, Red = 0xFF, Green = 0xFF00, Yellow = 0xFFFF, Blue = 0xFF0000, White = 0xFFFFFF;
constexpr int Off = 0x404040, BlockingOff = 0x4040;
}  // namespace colour

// Packet types and sound cues of the client packets.
namespace packet {
constexpr int State = 2, Lights = 3, Clock = 4, AuthReply = 5, Rest = 7;
constexpr int NoSound = 255, SoundsStopped = 254;
}  // namespace packet

// Video-replay message kinds.
namespace replay {
constexpr int Lights = 1, Clock = 2, Score = 3, Info = 4;
}

// Sound slots.
namespace sound {
constexpr int Intro = 0, LeftHit = 1, RightHit = 2, ClockOn = 3, ClockOff = 4, ScoreLeft = 5, ScoreRight = 6,
              ScoreDecrement = 7, AutoWeapon = 8, TimeExpired = 9, SaberFault = 10, Exit = 11, Ready = 12;
constexpr int Count = 13;
}  // namespace sound

}  // namespace qor
