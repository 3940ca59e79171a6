// What Tarko2's bout snapshot holds and what its factory reset sets: the bout and the settings of
// qor2's snapshot without the network-remote permission, the strip and the break score, in
// "status.tkz"; a factory bout of Tarko! at relay bout 1.
#include "tarko/bout/TarkoBout.h"

#include "engine/Controls.h"

namespace qor::tarko {

namespace {

using I = StatusItem;
// The 22 items of "status.tkz", in file order.
constexpr StatusItem kStatusItems[] = {
    I::Periods,       I::Period,       I::BoutOver,     I::InPriorityTime,   I::ScoreLeft,  I::ScoreRight,
    I::CardLeft,      I::CardRight,    I::PriorityRight, I::PriorityLeft,    I::RemainingMs, I::RemainingAtStart,
    I::Weapon,        I::EventIndex,   I::TeamMode,     I::TeamBout,         I::ShowTeamRounds, I::LptOn,
    I::LptText,       I::DataDump,     I::OnlyThisRemote, I::RemoteCode,
};
static_assert(std::size(kStatusItems) == 22);

constexpr int kHighestScore = 99;
constexpr int kLastRelayBout = 9;

}  // namespace

SnapshotRules snapshotRules() {
    SnapshotRules r;
    // A score or game no scoreboard of Tarko2 shows, or relay bout 0, keeps the live value.
    r.layout = {.items = kStatusItems,
                .netRemote = false,
                .lowestScore = -kHighestScore,
                .highestScore = kHighestScore,
                .firstWeapon = game::GameTarko,
                .lastWeapon = game::GameMorvex,
                .firstRelayBout = 1,
                .lastRelayBout = kLastRelayBout};
    r.bothPrioritiesGiveLeft = true;
    r.statusFile = "status.tkz";
    r.settingsFiles = settingsFiles();
    r.factoryDefaults = {{ctl::chkSelfStartDefault, 0}, {ctl::chkOffTargetSounds, 1}, {ctl::chkAutoEpeeDefault, 1}};
    r.factoryBoard = {{ctl::chkOffTargetSounds, 1}};
    // The repeater and the replay data keep what the factory bout gives them.
    r.factorySound = {};
    r.factoryWeapon = game::GameTarko;
    // The relay counts from bout 1: a relay bout 0 would have the first bout end at 0 touches.
    r.factoryTeamBout = 1;
    return r;
}

}  // namespace qor::tarko
