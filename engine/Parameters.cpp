// The weapon timing and program parameters: "Reset to FIE", the defaults file, the validation and
// apply of the settings dialog's values, and the window caption that tells whether the weapon
// timings are standard.
#include "engine/Parameters.h"

#include "engine/Controls.h"
#include "engine/DefaultsFile.h"
#include "engine/QorMain.h"

#include <tuple>

namespace qor {

namespace {

// The eight weapon timings and their "Reset to FIE" texts.
constexpr const char* kWeaponTimingCombos[8] = {
    ctl::cboFoilHitDur, ctl::cboFoilBlockTime,  ctl::cboEpeeHitDur,        ctl::cboEpeeBlockTime,
    ctl::cboSaberDur,   ctl::cboSaberBlockTime, ctl::cboSaberWhipOverFrom, ctl::cboSaberwhipOverTill};
constexpr const char* kFieTexts[8] = {"14", "301", "5", "45", "1", "171", "4", "15"};

using defaults::ItemKind;

// The 26 items of "defaults.qor", in file order.
constexpr defaults::Item kDefaultItems[26] = {
    {ctl::cboFoilHitDur, ItemKind::Text},        {ctl::cboFoilBlockTime, ItemKind::Text},
    {ctl::cboEpeeHitDur, ItemKind::Text},        {ctl::cboEpeeBlockTime, ItemKind::Text},
    {ctl::cboSaberDur, ItemKind::Text},          {ctl::cboSaberBlockTime, ItemKind::Text},
    {ctl::cboSaberWhipOverFrom, ItemKind::Text}, {ctl::cboSaberwhipOverTill, ItemKind::Text},
    {ctl::cboTimeExpDelay, ItemKind::Text},      {ctl::cboResetDelay, ItemKind::Text},
    {ctl::cboAutoWeaponDelay, ItemKind::Text},   {ctl::cboPeriodLength, ItemKind::Text},
    {ctl::chkSelfStartDefault, ItemKind::Check}, {ctl::chkAutoWeaponDefault, ItemKind::Check},
    {ctl::chkAutoEpeeDefault, ItemKind::Check},  {ctl::cboDefaultWeapon, ItemKind::Choice},
    {ctl::cboNumberOfPeriods, ItemKind::Choice}, {ctl::cboBigLights, ItemKind::Choice},
    {ctl::cboInfoDisplay, ItemKind::Choice},     {ctl::optStartDefaults, ItemKind::Option},
    {ctl::optLastSettings, ItemKind::Option},    {ctl::chkEASclock, ItemKind::Check},
    {ctl::cboStripNum, ItemKind::Strip},         {ctl::chkAutoBreakAt, ItemKind::Check},
    {ctl::chkUseReady, ItemKind::Check},         {ctl::chkEIDautoreset, ItemKind::Check},
};

// Item 0, an empty line the reader skips, then items 1 to 25. An item that cannot be read keeps
// its entry and reading goes on with the next.
const defaults::FileLayout kDefaultsFile{
    .fileName = "defaults.qor",
    .items = kDefaultItems,
    .groups = {{0, 7}, {8, 11}, {12, 25}},
    .blankSecondLine = true,
    .allOrNothing = false,
};

}  // namespace

// ---- the caption and the standard check -----------------------------------------------------

void QorMain::setWindowCaption() {
    if (!Windows.ScoreboardForm) return;
    // Narrower than 800 pixels at 15 twips a pixel, whatever the screen's own twips per pixel:
    // the sibling display's short name and a shorter gap before the strip.
    const bool narrow = int64_t(Windows.ScoreboardForm->width()) * Screen.TwipsPerPixelX < 800 * 15;
    const QString rules = Params.StandardTiming ? Caption.RulesStandardText : Caption.RulesNonStandardText;
    const QString gap = QStringLiteral("    ");
    Windows.ScoreboardForm->setCaption(
        (narrow ? QStringLiteral("Qortel") : Caption.ProductName) + gap + Caption.ReleaseLabel + gap + rules +
        (narrow ? QStringLiteral("    Strip ") : QStringLiteral("      Strip ")) + Caption.StripText);
}

void QorMain::ResetToFIETiming() {
    for (int i = 0; i < 8; ++i)
        Windows.frmTimeDefaults->ctl(kWeaponTimingCombos[i]).setText(QString::fromLatin1(kFieTexts[i]));
    // The texts take effect at the next apply; the caption tells the FIE rules at once.
    Params.StandardTiming = true;
    setWindowCaption();
}

void QorMain::CheckTimingStandard() {
    auto in = [](int v, int lo, int hi) { return v >= lo && v <= hi; };
    // The sabre lockout of the rules in force from 1 August 2016 on; 110 to 130 before.
    const platform::DateTime today = plat.calendar->now();
    const bool rules2016 = std::make_tuple(today.year, today.month, today.day) >= std::make_tuple(2016, 8, 1);
    const bool sabreLockout = rules2016 ? in(Params.SaberBlockTime, 160, 180) : in(Params.SaberBlockTime, 110, 130);
    Params.StandardTiming = in(Params.FoilHitDur, 13, 15) && in(Params.FoilBlockTime, 275, 325) &&
                            in(Params.EpeeHitDur, 2, 10) && in(Params.EpeeBlockTime, 40, 50) &&
                            double(Params.SaberDur) >= 0.1 && double(Params.SaberDur) <= 1.0 && sabreLockout &&
                            in(Params.SaberWhipOverFrom, 4, 5) && in(Params.SaberWhipOverTill, 15, 20);
    setWindowCaption();
}

// ---- apply --------------------------------------------------------------------------------

void QorMain::ApplyTimingParameters() {
    ui::Form& td = *Windows.frmTimeDefaults;
    auto settle = [&td](const char* combo, int64_t lo, int64_t hi, int fallback) {
        return settleParameter(td, {combo, lo, hi, fallback, fallback});
    };
    auto durationMs = [](double seconds) { return int32_t(roundHalfEven(seconds * 1000.0)); };

    Params.FoilHitDur = settle(ctl::cboFoilHitDur, 2, 9999, 14);
    Params.FoilBlockTime = settle(ctl::cboFoilBlockTime, 0, 9999, 301);
    Params.EpeeHitDur = settle(ctl::cboEpeeHitDur, 2, 9999, 5);
    Params.EpeeBlockTime = settle(ctl::cboEpeeBlockTime, 0, 9999, 46);
    Params.SaberDur = settle(ctl::cboSaberDur, 1, 9999, 1);
    Params.SaberBlockTime = settle(ctl::cboSaberBlockTime, 0, 9999, 171);
    Params.SaberWhipOverFrom = settle(ctl::cboSaberWhipOverFrom, 1, 9999, 4);
    // Judged against the settled start of the whip-over window.
    Params.SaberWhipOverTill = settle(ctl::cboSaberwhipOverTill, Params.SaberWhipOverFrom,
                                      int64_t(Params.SaberWhipOverFrom) + 9999, Params.SaberWhipOverFrom + 11);
    Params.TimeExpDelay = settle(ctl::cboTimeExpDelay, 1, 9999, 8);

    // Narrowed to a float only once it is known to fit one.
    const double resetSeconds = parameterValue(td.ctl(ctl::cboResetDelay).text());
    float resetDelay = resetSeconds >= 0.0 && resetSeconds <= 1e6 ? float(resetSeconds) : 0.0f;
    if (!(resetDelay >= 0.1f && resetDelay <= 9999.0f)) resetDelay = 3.0f;
    Params.ResetDelay = resetDelay;
    td.ctl(ctl::cboResetDelay).setText(QString::number(double(Params.ResetDelay), 'f', 2));
    for (OneShotTimer& t : Timers.FlickTimers) t.Duration = durationMs(double(Params.ResetDelay));

    Params.AutoWeaponDelay = settle(ctl::cboAutoWeaponDelay, 2, 9999, 8);
    Timers.ResetTimer.Duration = durationMs(double(Params.ResetDelay));
    Timers.ExpiryTimer.Duration = durationMs(double(Params.TimeExpDelay));

    Clock.PeriodLength = settleParameter(td, {ctl::cboPeriodLength, 5, 999999, 5, 180});

    board(ctl::chkBreakAt).setValue(td.ctl(ctl::chkAutoBreakAt).value());
    Undo.ResetTimeUndoArmed = false;

    // The start-up defaults reach the bout only before the first pass of the bout loop.
    if (Program.FirstPass) {
        board(ctl::chkSelf_Start).setValue(td.ctl(ctl::chkSelfStartDefault).value());
        board(ctl::chkAuto_Weapon).setValue(td.ctl(ctl::chkAutoWeaponDefault).value());
        board(ctl::chkAuto_Score_Epee).setValue(td.ctl(ctl::chkAutoEpeeDefault).value());
        Modes.SelfStart = board(ctl::chkSelf_Start).value() == 1;
        Modes.AutoWeapon = board(ctl::chkAuto_Weapon).value() == 1;
        Modes.AutoEpee = board(ctl::chkAuto_Score_Epee).value() == 1;

        const QString weaponText = td.ctl(ctl::cboDefaultWeapon).text();
        if (weaponText == QLatin1String("Foil")) {
            board(ctl::cmdWeapon_Select).setPicture(board(ctl::imgFoil).picture());
            Bout.Weapon = weapon::Foil;
        } else if (weaponText == QLatin1String("Epee")) {
            board(ctl::cmdWeapon_Select).setPicture(board(ctl::imgEpee).picture());
            Bout.Weapon = weapon::Epee;
        } else if (weaponText == QLatin1String("Saber")) {
            // The weapon advance moves epee on to sabre, with all that goes with it.
            Bout.Weapon = weapon::Epee;
            roles_.scores->NextWeapon();
        }

        applyStartUpPeriodsAndLights(td);
    }

    // The strip in force; a text that is no strip from 1 to 64 gives way to it.
    int strip = 0;
    if (parseStripNumber(td.ctl(ctl::cboStripNum).text(), strip))
        Caption.StripNumber = strip;
    else
        td.ctl(ctl::cboStripNum).setText(QString::number(Caption.StripNumber));
    Caption.StripText = QStringLiteral("# ") + QString::number(Caption.StripNumber);

    CheckTimingStandard();
    ArrangeLights();
    if (roles_.screen) roles_.screen->ParkFocus();
}

// ---- the defaults file ----------------------------------------------------------------------

const defaults::FileLayout& QorMain::defaultsFileLayout() { return kDefaultsFile; }

}  // namespace qor
