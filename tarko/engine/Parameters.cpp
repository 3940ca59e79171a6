// The parameters of the three games and the program, their validation and apply, the window
// caption, and the defaults file "defaults.tkz".
#include "tarko/engine/TarkoMain.h"

#include "engine/Controls.h"

namespace qor::tarko {

// Until the settings dialog of the three games is built, the parameters keep their built-in
// values.
void TarkoMain::fillSettingsLists() {}
void TarkoMain::setBuiltInStartUpValues() {}
void TarkoMain::readDefaultsFile() { Params.DefaultsFound = false; }
void TarkoMain::SaveWeaponTimingDefaults() {}
void TarkoMain::SaveProgramParameterDefaults() {}
void TarkoMain::SaveStartUpDefaults() {}
void TarkoMain::WriteDefaultsFile() {}

void TarkoMain::ResetToFIETiming() { Params.StandardTiming = true; }

void TarkoMain::CheckTimingStandard() {
    Params.StandardTiming = Games.FoilValidHitDur >= 13 && Games.FoilValidHitDur <= 15 && Games.FoilOTDur >= 13 &&
                            Games.FoilOTDur <= 15 && Games.FoilBlockTime >= 275 && Games.FoilBlockTime <= 325;
}

void TarkoMain::ApplyTimingParameters() {
    Timers.ExpiryTimer.Duration = Params.TimeExpDelay * 1000;
    Timers.ResetTimer.Duration = int32_t(Params.ResetDelay * 1000.0f);
    Undo.ResetTimeUndoArmed = false;
    roles_.clock->ResetTime();
    CheckTimingStandard();
    if (Windows.ScoreboardForm)
        Windows.ScoreboardForm->setCaption(Caption.ProductName + QStringLiteral("    ") + Caption.ReleaseLabel +
                                           QStringLiteral("    ") +
                                           (Params.StandardTiming ? Caption.RulesStandardText
                                                                  : Caption.RulesNonStandardText));
    ArrangeLights();
    if (roles_.screen) roles_.screen->ParkFocus();
}

}  // namespace qor::tarko
