// The parameters of the three games and the program, their validation and apply, the window
// caption, and the defaults file "defaults.tkz".
#include "tarko/engine/TarkoMain.h"

#include "engine/Controls.h"
#include "engine/DefaultsFile.h"
#include "engine/Parameters.h"

namespace qor::tarko {

namespace {

// The entries of a parameter's list: up to three runs of numbers, each from `from` to `to` in
// steps of `step` (a run with step 0 is unused).
struct Run {
    int from, to, step;
};

struct Parameter {
    ParameterRow row;
    // The factory value "Reset Defaults" gives the game parameters; the program parameters have
    // their built-in texts instead.
    const char* factory;
    Run runs[3];
};

// The fourteen parameters in their order: the eleven of the games, then the time-expiry delay,
// the reset delay and the period length (seconds).
constexpr Parameter kParameters[14] = {
    {{ctl::cboFoilValidHitDur, 2, 9999, 14, 14}, "14", {{13, 15, 1}}},
    {{ctl::cboFoilOTDur, 2, 9999, 14, 14}, "14", {{13, 15, 1}}},
    {{ctl::cboFoilBlockTime, 2, 9999, 301, 301}, "301", {{275, 325, 1}}},
    {{ctl::cboTarkoBlockTime, 2, 9999, 100, 100}, "100", {{25, 300, 25}}},
    {{ctl::cboValHitDelay, 0, 5000, 0, 5000}, "1500", {{500, 2000, 250}}},
    {{ctl::cboMorvexHitDur, 2, 9999, 10, 10}, "10", {{5, 25, 5}}},
    {{ctl::cboMorvexBlockTime, 0, 9999, 46, 46}, "46", {{40, 50, 1}}},
    {{ctl::cboOTHitDelay, 0, 5000, 0, 5000}, "1500", {{500, 2000, 250}}},
    {{ctl::cboOTAutoHalt, 500, 5000, 1500, 1500}, "1500", {{500, 2000, 250}}},
    {{ctl::cboTarkoPts2win, 1, 99, 1, 99}, "10", {{1, 1, 1}, {5, 50, 5}}},
    {{ctl::cboTarkoPts2Lose, -99, -1, -99, -1}, "-10", {{-1, -1, 1}, {-5, -50, -5}}},
    {{ctl::cboTimeExpDelay, 1, 9999, 8, 8}, "5", {{3, 10, 1}}},
    {{ctl::cboResetDelay, 1, 9999, 3, 3}, "3", {{1, 5, 1}}},
    {{ctl::cboPeriodLength, 5, 999999, 5, 180}, "180", {{30, 30, 1}, {60, 60, 1}, {120, 360, 60}}},
};
constexpr int kGameParameterCount = 11;
constexpr int kTimeExpDelay = 11, kResetDelay = 12, kPeriodLength = 13;

// Where the eleven game parameters are kept.
constexpr int GameParams::*kGameFields[kGameParameterCount] = {
    &GameParams::FoilValidHitDur, &GameParams::FoilOTDur,     &GameParams::FoilBlockTime,
    &GameParams::TarkoBlockTime,  &GameParams::ValHitDelay,   &GameParams::MorvexHitDur,
    &GameParams::MorvexBlockTime, &GameParams::OTHitDelay,    &GameParams::OTAutoHalt,
    &GameParams::TarkoPts2Win,    &GameParams::TarkoPts2Lose,
};

// The start-up lists, filled after the parameters.
struct ChoiceList {
    const char* combo;
    const char* entries[3];
};
constexpr ChoiceList kStartUpLists[] = {
    {ctl::cboDefaultWeapon, {"Tarko!", "Zelvan", "Morvex"}},
    {ctl::cboNumberOfPeriods, {"1", "2", "3"}},
    {ctl::cboBigLights, {"Big", "Small", nullptr}},
    {ctl::cboInfoDisplay, {"On", "Off", nullptr}},
};

// The start-up games: the text of the list, the scoreboard's hidden picture of the game, and its
// code. Every game but Tarko! may be fenced as a team match.
struct StartUpGame {
    const char* text;
    const char* picture;
    int code;
};
constexpr StartUpGame kStartUpGames[] = {
    {"Tarko!", ctl::imgTarko, game::GameTarko},
    {"Zelvan", ctl::imgZelvan, game::GameZelvan},
    {"Morvex", ctl::imgMorvex, game::GameMorvex},
};

using defaults::ItemKind;

// The 22 items of "defaults.tkz", in file order.
constexpr defaults::Item kDefaultItems[22] = {
    {ctl::cboFoilValidHitDur, ItemKind::Text},   {ctl::cboFoilOTDur, ItemKind::Text},
    {ctl::cboFoilBlockTime, ItemKind::Text},     {ctl::cboTarkoBlockTime, ItemKind::Text},
    {ctl::cboValHitDelay, ItemKind::Text},       {ctl::cboMorvexHitDur, ItemKind::Text},
    {ctl::cboMorvexBlockTime, ItemKind::Text},   {ctl::cboOTHitDelay, ItemKind::Text},
    {ctl::cboOTAutoHalt, ItemKind::Text},        {ctl::cboTarkoPts2win, ItemKind::Text},
    {ctl::cboTarkoPts2Lose, ItemKind::Text},     {ctl::cboTimeExpDelay, ItemKind::Text},
    {ctl::cboResetDelay, ItemKind::Text},        {ctl::cboPeriodLength, ItemKind::Text},
    {ctl::chkSelfStartDefault, ItemKind::Check}, {ctl::chkOffTargetSounds, ItemKind::Check},
    {ctl::cboDefaultWeapon, ItemKind::Choice},   {ctl::cboNumberOfPeriods, ItemKind::Choice},
    {ctl::cboBigLights, ItemKind::Choice},       {ctl::cboInfoDisplay, ItemKind::Choice},
    {ctl::optStartDefaults, ItemKind::Option},   {ctl::optLastSettings, ItemKind::Option},
};

// One item a line, no blank line; a file cut short applies nothing. A check item may also be 2
// (the greyed state), which ticks the box.
const defaults::FileLayout kDefaultsFile{
    .fileName = "defaults.tkz",
    .items = kDefaultItems,
    .groups = {{0, 10}, {11, 13}, {14, 21}},
    .blankSecondLine = false,
    .allOrNothing = true,
    .highestCheckState = 2,
};

}  // namespace

// ---- the settings dialog's lists and built-in values -----------------------------------------

void TarkoMain::fillSettingsLists() {
    // Emptied first: the factory reset fills them again.
    ui::Form& td = *Windows.frmTimeDefaults;
    for (const Parameter& p : kParameters) {
        ui::Control& c = td.ctl(p.row.combo);
        c.clearItems();
        for (const Run& r : p.runs) {
            if (r.step == 0) break;
            for (int v = r.from; r.step > 0 ? v <= r.to : v >= r.to; v += r.step) c.addItem(QString::number(v));
        }
    }
    for (const ChoiceList& l : kStartUpLists) {
        ui::Control& c = td.ctl(l.combo);
        c.clearItems();
        for (const char* e : l.entries)
            if (e) c.addItem(QString::fromLatin1(e));
    }
}

void TarkoMain::setBuiltInStartUpValues() {
    // "Off Target Sounds On" and the start option keep the state they have.
    ui::Form& td = *Windows.frmTimeDefaults;
    for (int i = kTimeExpDelay; i <= kPeriodLength; ++i)
        td.ctl(kParameters[i].row.combo).setText(QString::fromLatin1(kParameters[i].factory));
    td.ctl(ctl::chkSelfStartDefault).setValue(0);
    td.ctl(ctl::cboDefaultWeapon).setText(QStringLiteral("Tarko!"));
    td.ctl(ctl::cboNumberOfPeriods).setText(QStringLiteral("1"));
    td.ctl(ctl::cboBigLights).setText(QStringLiteral("Big"));
    td.ctl(ctl::cboInfoDisplay).setText(QStringLiteral("On"));
}

// ---- the caption and the standard check ------------------------------------------------------

void TarkoMain::setWindowCaption() {
    if (!Windows.ScoreboardForm) return;
    const QString gap = QStringLiteral("    ");
    Windows.ScoreboardForm->setCaption(Caption.ProductName + gap + Caption.ReleaseLabel + gap +
                                       (Params.StandardTiming ? Caption.RulesStandardText
                                                              : Caption.RulesNonStandardText));
}

void TarkoMain::ResetToFIETiming() {
    // The texts take effect at the next apply; the caption tells the standard rules at once.
    for (int i = 0; i < kGameParameterCount; ++i)
        Windows.frmTimeDefaults->ctl(kParameters[i].row.combo).setText(QString::fromLatin1(kParameters[i].factory));
    Params.StandardTiming = true;
    setWindowCaption();
}

void TarkoMain::CheckTimingStandard() {
    // Only the foil contact times and the Zelvan lockout have a standard.
    auto in = [](int v, int lo, int hi) { return v >= lo && v <= hi; };
    Params.StandardTiming = in(Games.FoilValidHitDur, 13, 15) && in(Games.FoilOTDur, 13, 15) &&
                            in(Games.FoilBlockTime, 275, 325);
}

// ---- apply -----------------------------------------------------------------------------------

void TarkoMain::ApplyTimingParameters() {
    ui::Form& td = *Windows.frmTimeDefaults;
    // A value is read with blanks, tabs and line feeds ignored; one out of bounds takes the
    // fallback of its side, and the settled value goes back into its list.
    auto settle = [&td](int i) { return settleParameter(td, kParameters[i].row, kBlanksTabsAndLineFeeds); };

    for (int i = 0; i < kGameParameterCount; ++i) Games.*kGameFields[i] = settle(i);
    Params.TimeExpDelay = settle(kTimeExpDelay);
    Params.ResetDelay = float(settle(kResetDelay));
    // The flick indicators keep the reset delay of the start state.
    Timers.ExpiryTimer.Duration = Params.TimeExpDelay * 1000;
    Timers.ResetTimer.Duration = int32_t(Params.ResetDelay) * 1000;
    Clock.PeriodLength = settle(kPeriodLength);

    // The clock shows a new period length at once only while it is halted and the scoreboard
    // active (the start-up); after "Done", at the next clock reset.
    Undo.ResetTimeUndoArmed = false;
    roles_.clock->ResetTime();

    // The start-up defaults reach the bout only before the first pass of the bout loop.
    if (Program.FirstPass) {
        board(ctl::chkSelf_Start).setValue(td.ctl(ctl::chkSelfStartDefault).value());
        board(ctl::chkOffTargetSounds).setValue(td.ctl(ctl::chkOffTargetSounds).value());
        Modes.SelfStart = board(ctl::chkSelf_Start).value() == 1;
        Modes.AutoEpee = board(ctl::chkAuto_Score_Epee).value() == 1;

        const QString gameText = td.ctl(ctl::cboDefaultWeapon).text();
        for (const StartUpGame& g : kStartUpGames) {
            if (gameText != QLatin1String(g.text)) continue;
            board(ctl::cmdWeapon_Select).setPicture(board(g.picture).picture());
            Bout.Weapon = g.code;
            // Tarko! is fenced in one period and never as a team match.
            const bool tarko = g.code == game::GameTarko;
            board(ctl::chkNoPeriods).setEnabled(!tarko);
            if (tarko) {
                Bout.NumPeriods = 1;
                board(ctl::optPeriods1).setForeColor(colour::White);
                board(ctl::optPeriods2).setForeColor(colour::Off);
                board(ctl::optPeriods3).setForeColor(colour::Off);
            }
        }
        // After the game, so that the number of periods chosen wins over Tarko!'s one.
        applyStartUpPeriodsAndLights(td);
    }

    CheckTimingStandard();
    setWindowCaption();
    ArrangeLights();
    if (roles_.screen) roles_.screen->ParkFocus();
}

// ---- the defaults file -----------------------------------------------------------------------

const defaults::FileLayout& TarkoMain::defaultsFileLayout() { return kDefaultsFile; }

}  // namespace qor::tarko
