/*
 * Describes Tarko2's settings dialog as constant tables that the shared dialog code reads. There
 * are three groups of rows: the game timings in milliseconds, the program parameters in seconds,
 * and the start-up defaults. Each row gives a kind, a control and a caption. A frame row opens a
 * nested box and a FrameEnd row closes it. settingsDialog hands out one table that points at these
 * arrays, together with the reset button and the game pictures that "Done" restores.
 */
#include "tarko/devices/SettingsDialog.h"

#include "engine/Controls.h"
#include "tarko/engine/TarkoParts.h"

namespace qor::tarko {

namespace {

using devices::DialogGroup;
using devices::DialogRow;
using devices::RowKind;

// The eleven parameter rows follow the order of the first eleven entries of kParameters and
// kGameFields in Parameters.cpp. Keep the orders alike when adding or moving a row. The two points
// rows sit inside the "Tarko Only" frame.
constexpr DialogRow kGameParameters[] = {
    {RowKind::Parameter, ctl::cboFoilValidHitDur, "Foil Valid Hit Duration Required"},
    {RowKind::Parameter, ctl::cboFoilOTDur, "Foil OT Duration Required"},
    {RowKind::Parameter, ctl::cboFoilBlockTime, "Zelvan Blocking Interval"},
    {RowKind::Parameter, ctl::cboTarkoBlockTime, "Tarko Blocking Interval"},
    {RowKind::Parameter, ctl::cboValHitDelay, "Tarko Valid Hit Delay"},
    {RowKind::Parameter, ctl::cboMorvexHitDur, "Morvex Hit Duration"},
    {RowKind::Parameter, ctl::cboMorvexBlockTime, "Morvex Blocking Interval"},
    {RowKind::Parameter, ctl::cboOTHitDelay, "Off Target Weapon Delay"},
    {RowKind::Parameter, ctl::cboOTAutoHalt, "Off Target Auto Halt Duration"},
    {RowKind::FrameBegin, ctl::fraTarkoOnly, "Tarko Only"},
    {RowKind::Parameter, ctl::cboTarkoPts2win, "Tarko Points to Win"},
    {RowKind::Parameter, ctl::cboTarkoPts2Lose, "Tarko Points to Lose"},
    {RowKind::FrameEnd},
    {RowKind::ButtonPair, ctl::cmdResetDefault, "Reset Defaults", 0, ctl::cmdWeaponTimingDefault, "Save as Defaults"},
};
// The three program rows follow kParameters entries 11 to 13 (time-expiry delay, reset delay,
// period length), all counted in seconds.
constexpr DialogRow kProgramParameters[] = {
    {RowKind::Parameter, ctl::cboTimeExpDelay, "Time Expiration Rearm Delay"},
    {RowKind::Parameter, ctl::cboResetDelay, "Reset Delay"},
    {RowKind::Parameter, ctl::cboPeriodLength, "Standard Period Length"},
    {RowKind::Button, ctl::cmdParameterDefaults, "Save as Defaults"},
};
// "With Clock" and "Auto Epee Scoring On" are not saved: the first is read by Morvex's automatic
// scoring, the second by nothing (the scoreboard's own box decides).
constexpr DialogRow kStartUp[] = {
    {RowKind::Check, ctl::chkSelfStartDefault, "Self-Start Clock and  Scoring On", 0},
    {RowKind::Check, ctl::chkOffTargetSounds, "Off Target Sounds On", 1},
    {RowKind::Check, ctl::chkAutoEpeeDefault, "Auto Epee Scoring On", 1},
    {RowKind::Check, ctl::chkEASclock, "With Clock", 1},
    {RowKind::Choice, ctl::cboDefaultWeapon, "Default Weapon"},
    {RowKind::Choice, ctl::cboNumberOfPeriods, "Number of Periods"},
    {RowKind::Choice, ctl::cboBigLights, "Big/Small Lights"},
    {RowKind::Choice, ctl::cboInfoDisplay, "Enhanced Info Display"},
    {RowKind::Option, ctl::optStartDefaults, "Use Start Up Defaults", 1},
    {RowKind::Option, ctl::optLastSettings, "Use Last Settings", 0},
    {RowKind::Button, ctl::cmdStartUpDefaults, "Save as Defaults"},
};
// The first three check rows of kStartUp carry 0, 1 and 1. These agree with the factory defaults
// for the same boxes in snapshotRules, so a change to one should be matched in the other.
constexpr DialogGroup kGroups[] = {
    {ctl::fraWeaponTiming, "Weapons Parameters in Milliseconds:", 0, kGameParameters},
    {ctl::fraProgramParameters, "Program Parameters in Seconds", 0, kProgramParameters},
    {ctl::fraStartUpDefaults, "Start Up Defaults ", 1, kStartUp},
};

// "Done" puts the picture of Tarko! and Zelvan back; Morvex's is left as it is.
constexpr devices::GamePicture kGamePictures[] = {
    {game::GameTarko, ctl::imgTarko},
    {game::GameZelvan, ctl::imgZelvan},
};

}  // namespace

// The table is a function-local static, built on the first call and shared by every caller after
// that. The arrays it points to have static storage, so those references stay valid for the whole
// program.
const devices::SettingsDialogTable& settingsDialog() {
    // resetButton names the same control as the first button of the game group's ButtonPair row.
    static const devices::SettingsDialogTable table{
        .groups = kGroups,
        .resetButton = ctl::cmdResetDefault,
        .diagnosticsButton = false,
        .pointerOnDone = true,
        .keepsGame = true,
        .gamePictures = kGamePictures,
    };
    return table;
}

}  // namespace qor::tarko
