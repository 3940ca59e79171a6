// Tarko2's command keys: every key of the scoreboard, its condition and its command. A key not
// here does nothing (F1, F6, F7, End, P, J, V, 4 and 6 among them), and the table flushes the
// key states after every key, bound or not.
#include "tarko/bout/TarkoBout.h"

#include "bout/BoutControl.h"
#include "engine/Controls.h"

namespace qor::tarko {

namespace {

namespace vk = platform::vk;
using keys::fkey;
using keys::When;

// F4: the touch rules read the box.
void toggleOffTargetSounds(BoutControl&, BoutParts& m) { keys::toggleBox(m.board(ctl::chkOffTargetSounds)); }

constexpr keys::Command kCommandKeys[] = {
    {'Q', When::Any, keys::toggleMute},
    {vk::Return, When::Any, keys::startStopClock},
    {'U', When::Any, keys::jumpPointer},
    {vk::Left, When::Any, keys::scoreLeftUp},
    {vk::Right, When::Any, keys::scoreRightUp},
    {'W', When::Halted, keys::nextWeapon},
    {vk::OemComma, When::Any, keys::cycleCardLeft},
    {vk::OemPeriod, When::Any, keys::cycleCardRight},
    {vk::Up, When::Any, keys::toggleBigLights},
    {vk::Down, When::Any, keys::toggleInfoDisplay},
    {vk::VolumeUp, When::Any, keys::volumeUp},
    {vk::VolumeDown, When::Any, keys::volumeDown},
    {vk::Oem2, When::Any, keys::keyboardHelp},
    {'E', When::Individual, keys::nextPeriodCount},
    {'0', When::Halted, keys::switchTeamMode},
    {'1', When::Individual, keys::onePeriod},
    {'2', When::Individual, keys::twoPeriods},
    {'3', When::Individual, keys::threePeriods},
    {'5', When::Any, keys::flipSides},
    {'G', When::Halted, keys::nextBoutOrResetAll},
    {'F', When::Any, keys::flipSides},
    {'R', When::Any, keys::runReplay},
    {'C', When::Any, keys::toggleSelfStart},
    {'M', When::Any, keys::addClockMinute},
    {'S', When::Any, keys::addClockSecond},
    {'D', When::Any, keys::addClockTenSeconds},
    {'T', When::Halted, keys::resetTeamOrTime},
    {'X', When::Halted, keys::confirmQuit},
    {fkey(2), When::Halted, keys::oneMinuteRest},
    {fkey(3), When::Halted, keys::threeMinuteRest},
    {fkey(4), When::Any, toggleOffTargetSounds},
    {fkey(5), When::Any, keys::toggleAutoScore},
    {fkey(9), When::Halted, keys::confirmProgramSwitch},
    {fkey(10), When::Halted, keys::tenMinuteRest},
    {fkey(11), When::Any, keys::scoreLeftDown},
    {fkey(12), When::Any, keys::scoreRightDown},
};

}  // namespace

// With the Backspace modifier only the two score lowerings act, as in qor2.
keys::Table commandKeys() { return {keys::qorTable().backspace, kCommandKeys}; }

}  // namespace qor::tarko
