// The weapon timing and program parameters: "Reset to FIE", the defaults file, the validation and
// apply of the settings dialog's values, and the window caption that tells whether the weapon
// timings are standard.
#include "engine/Parameters.h"

#include "engine/Controls.h"
#include "engine/QorMain.h"

#include "platform/Files.h"
#include "platform/Settings.h"

#include <cmath>
#include <limits>
#include <tuple>

namespace qor {

namespace {

const QString kDefaultsFile = QStringLiteral("defaults.qor");

// The eight weapon timings, their "Reset to FIE" texts and the program parameters.
constexpr const char* kWeaponTimingCombos[8] = {
    ctl::cboFoilHitDur, ctl::cboFoilBlockTime,  ctl::cboEpeeHitDur,        ctl::cboEpeeBlockTime,
    ctl::cboSaberDur,   ctl::cboSaberBlockTime, ctl::cboSaberWhipOverFrom, ctl::cboSaberwhipOverTill};
constexpr const char* kFieTexts[8] = {"14", "301", "5", "45", "1", "171", "4", "15"};
constexpr const char* kProgramCombos[4] = {ctl::cboTimeExpDelay, ctl::cboResetDelay, ctl::cboAutoWeaponDelay,
                                           ctl::cboPeriodLength};

// How a defaults-file item goes into its control and comes back out of it.
enum class ItemKind {
    Text,    // an editable list: any text, as typed
    Check,   // a check box: its state as a number, "0" or "1"
    Choice,  // a fixed-choice list: one of its entries
    Option,  // an option button: "True" or "False"
    Strip,   // the strip number: 1 to 64
};

struct DefaultItem {
    const char* control;
    ItemKind kind;
};

// The 26 items of the defaults file, in file order.
constexpr DefaultItem kDefaultItems[26] = {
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

// A whole number with halves rounded to the even neighbour.
int64_t roundHalfEven(double v) {
    if (std::isnan(v)) return 0;
    const double r = std::nearbyint(v);
    if (r > double(std::numeric_limits<int32_t>::max())) return std::numeric_limits<int32_t>::max();
    if (r < double(std::numeric_limits<int32_t>::min())) return std::numeric_limits<int32_t>::min();
    return int64_t(r);
}

// A truth value as the file writes it ("True", "False") or as a number (not 0 is true).
bool parseTruth(const QString& text, bool& out) {
    const QString t = text.trimmed();
    if (t.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0) {
        out = true;
        return true;
    }
    if (t.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0) {
        out = false;
        return true;
    }
    double v = 0;
    if (!settings::parseNumber(t, v)) return false;
    out = v != 0;
    return true;
}

// The entry of a fixed-choice list that a text names, or -1.
int listedEntry(ui::Control& list, const QString& text) {
    for (int i = 0; i < list.listCount(); ++i)
        if (list.listItem(i).compare(text, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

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

// ---- reading the parameter texts ------------------------------------------------------------

double parameterValue(const QString& text) {
    // Only the last six characters count. Blanks are skipped, a sign may lead, a point is the
    // decimal sign whatever the locale, an exponent may follow ("1E6"), and the number ends at
    // the first character that cannot continue it; no number at all reads as 0.
    QString number;
    QString exponent;
    bool digits = false, point = false, inExponent = false;
    auto isDigit = [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); };
    for (const QChar c : text.right(6)) {
        if (c == QLatin1Char(' ') || c == QLatin1Char('\t')) continue;
        const bool sign = c == QLatin1Char('-') || c == QLatin1Char('+');
        if (inExponent) {
            if (isDigit(c) || (sign && exponent.size() == 1)) {
                exponent += c;
                continue;
            }
            break;
        }
        if (sign && number.isEmpty()) {
            number += c;
        } else if (isDigit(c)) {
            number += c;
            digits = true;
        } else if (c == QLatin1Char('.') && !point) {
            number += c;
            point = true;
        } else if (digits && (c == QLatin1Char('e') || c == QLatin1Char('E') || c == QLatin1Char('d') ||
                              c == QLatin1Char('D'))) {
            exponent = QStringLiteral("e");
            inExponent = true;
        } else {
            break;
        }
    }
    if (!digits) return 0;
    if (number.endsWith(QLatin1Char('.'))) number.chop(1);
    // An exponent without digits is no exponent.
    if (exponent.size() > 1 && isDigit(exponent.back())) number += exponent;
    bool ok = false;
    const double v = number.toDouble(&ok);
    if (ok) return v;
    // Too large for a number: as large as a number gets, with its sign.
    return number.startsWith(QLatin1Char('-')) ? -std::numeric_limits<double>::max() : std::numeric_limits<double>::max();
}

bool parseStripNumber(const QString& text, int& strip) {
    const QString t = text.trimmed();
    if (t.isEmpty() || t.size() > 2) return false;
    for (const QChar c : t)
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return false;
    const int n = t.toInt();
    if (n < 1 || n > 64) return false;
    strip = n;
    return true;
}

// ---- apply --------------------------------------------------------------------------------

void QorMain::ApplyTimingParameters() {
    ui::Form& td = *Windows.frmTimeDefaults;
    auto whole = [&td](const char* combo) { return roundHalfEven(parameterValue(td.ctl(combo).text())); };
    // An out-of-bounds value is replaced by its fallback; the settled value goes back into the list.
    auto settle = [&td, &whole](const char* combo, int64_t lo, int64_t hi, int fallback) {
        const int64_t v = whole(combo);
        const int value = (v < lo || v > hi) ? fallback : int(v);
        td.ctl(combo).setText(QString::number(value));
        return value;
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

    const int64_t period = whole(ctl::cboPeriodLength);
    Clock.PeriodLength = period < 5 ? 5 : period > 999999 ? 180 : int(period);
    td.ctl(ctl::cboPeriodLength).setText(QString::number(Clock.PeriodLength));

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

        const QString periodsText = td.ctl(ctl::cboNumberOfPeriods).text();
        for (int n = 1; n <= 3; ++n) {
            if (periodsText != QString::number(n)) continue;
            static constexpr const char* kPeriodOptions[3] = {ctl::optPeriods1, ctl::optPeriods2, ctl::optPeriods3};
            for (int i = 1; i <= 3; ++i) board(kPeriodOptions[i - 1]).setValue(i == n ? 1 : 0);
            Bout.NumPeriods = n;
        }
        roles_.periods->UpdatePeriods();

        Lights.BigLights = td.ctl(ctl::cboBigLights).text() == QLatin1String("Big");
        Lights.InfoDisplay = td.ctl(ctl::cboInfoDisplay).text() == QLatin1String("On");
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

void QorMain::SaveWeaponTimingDefaults() {
    for (int i = 0; i <= 7; ++i)
        Params.DefaultValues[size_t(i)] = Windows.frmTimeDefaults->ctl(kDefaultItems[i].control).text();
    WriteDefaultsFile();
}

void QorMain::SaveProgramParameterDefaults() {
    for (int i = 8; i <= 11; ++i)
        Params.DefaultValues[size_t(i)] = Windows.frmTimeDefaults->ctl(kDefaultItems[i].control).text();
    WriteDefaultsFile();
}

void QorMain::SaveStartUpDefaults() {
    // Saved as they stand, without validation and without applying them.
    for (int i = 12; i <= 25; ++i) {
        ui::Control& c = Windows.frmTimeDefaults->ctl(kDefaultItems[i].control);
        QString& value = Params.DefaultValues[size_t(i)];
        switch (kDefaultItems[i].kind) {
        case ItemKind::Check: value = QString::number(c.value()); break;
        case ItemKind::Option: value = c.value() ? QStringLiteral("True") : QStringLiteral("False"); break;
        default: value = c.text(); break;
        }
    }
    WriteDefaultsFile();
}

void QorMain::WriteDefaultsFile() {
    // Item 0, an empty line the reader skips, then items 1 to 25; each a quoted text on a line.
    settings::Writer out;
    out.line({Params.DefaultValues[0]});
    out.line({QString()});
    for (size_t i = 1; i < Params.DefaultValues.size(); ++i) out.line({Params.DefaultValues[i]});
    QString path = files::findInFolder(Paths.DataPath, kDefaultsFile);
    if (path.isEmpty()) path = Paths.DataPath + kDefaultsFile;
    // Written whole or not at all: a missing folder or a read-only file leaves the old file.
    out.save(path);
}

bool QorMain::putDefaultValue(int item, const QString& value) {
    ui::Control& c = Windows.frmTimeDefaults->ctl(kDefaultItems[item].control);
    switch (kDefaultItems[item].kind) {
    case ItemKind::Text:
        c.setText(value);
        return true;
    case ItemKind::Check: {
        double v = 0;
        if (!settings::parseNumber(value, v)) return false;
        const int64_t state = roundHalfEven(v);
        if (state != 0 && state != 1) return false;
        c.setValue(int(state));
        return true;
    }
    case ItemKind::Choice: {
        const int entry = listedEntry(c, value.trimmed());
        if (entry < 0) return false;
        c.setText(c.listItem(entry));
        return true;
    }
    case ItemKind::Option: {
        bool on = false;
        if (!parseTruth(value, on)) return false;
        c.setValue(on ? 1 : 0);
        return true;
    }
    case ItemKind::Strip: {
        // Only a strip from 1 to 64 is taken; anything else keeps the strip in force, so the
        // network ports always stay valid.
        int strip = 0;
        if (parseStripNumber(value, strip)) c.setText(QString::number(strip));
        return true;
    }
    }
    return true;
}

void QorMain::readDefaultsFile() {
    Params.DefaultsFound = false;
    const QString path = files::findInFolder(Paths.DataPath, kDefaultsFile);
    if (path.isEmpty()) return;
    settings::Reader in = settings::Reader::fromFile(path);
    if (!in.ok()) return;
    Params.DefaultsFound = true;

    // Item 0, one item dropped (the empty second line), then items 1 to 25. An item that cannot
    // be read keeps its entry; reading goes on with the next.
    in.readText(Params.DefaultValues[0]);
    in.skip();
    for (size_t i = 1; i < Params.DefaultValues.size(); ++i) in.readText(Params.DefaultValues[i]);

    // Non-empty items go into their controls in order, until one that its control refuses: that
    // one and every later one keep what their controls had.
    for (int i = 0; i < int(Params.DefaultValues.size()); ++i) {
        const QString& value = Params.DefaultValues[size_t(i)];
        if (value.isEmpty()) continue;
        if (!putDefaultValue(i, value)) break;
    }
}

}  // namespace qor
