// A Tarko2 program object on the fake platform, with a scoreboard to play on: qor2's 1920 x 1080
// layout without the controls Tarko2's scoreboard lacks and with the four it adds, and the
// scoreboard handlers that bout control relies on (setting a box or an option runs them). A name
// that the board lacks fails the test that reaches it.
#pragma once

#include "apps/Tarko2/TarkoProgram.h"
#include "engine/Controls.h"
#include "platform/fake/FakePlatform.h"
#include "screens/Scoreboard.h"
#include "screens/layouts/Derive.h"
#include "tests/support/TestApp.h"

#include <QPixmap>
#include <QTemporaryDir>

#include <algorithm>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace qor::test {

namespace game = tarko::game;

// The controls of qor2's layouts that Tarko2's layouts do not have.
inline bool qorOnlyControl(std::string_view name) {
    static constexpr std::string_view kQorOnly[] = {
        "chkAuto_Weapon", "chkBreakAt", "cmdNonCombat",   "shpNonCombat", "lblRound",      "shpLtBell",
        "shpLtStrip",     "shpRtBell",  "shpRtStrip",     "tmrBroadcastIP", "wskBroadcast", "wskTCPConx(0)"};
    return std::find(std::begin(kQorOnly), std::end(kQorOnly), name) != std::end(kQorOnly);
}

// qor2's master layout as Tarko2's scoreboard has it.
inline layouts::OwnedLayout tarkoTestLayout() {
    const layouts::LayoutDef& qor = *layouts::findLayout("QOR1920x1080");
    layouts::OwnedLayout out;
    out.name = "QOR1920x1080";
    out.replayBar = qor.replayBar ? qor.replayBar : "";
    out.settings = qor;
    for (const layouts::ControlDef& c : qor.controls) {
        if (qorOnlyControl(c.name)) continue;
        out.controls.push_back(c);
        if (std::string_view(c.name) != ctl::imgFoil) continue;
        // The game pictures lie behind the game button, where the weapon pictures lie.
        for (const char* game : {ctl::imgTarko, ctl::imgZelvan, ctl::imgMorvex}) {
            layouts::ControlDef g = c;
            g.name = game;
            out.controls.push_back(g);
        }
    }
    layouts::ControlDef sounds = *layouts::findControl(qor, ctl::chkAuto_Weapon);
    sounds.name = ctl::chkOffTargetSounds;
    sounds.caption = "Off-Target Sounds";
    sounds.flags = layouts::Checked;
    out.controls.push_back(sounds);
    out.seal();
    return out;
}

class TarkoRig {
public:
    TarkoRig() {
        app();
        fake.osInfo.folder = dir_.path().toStdString();
        program = std::make_unique<tarko::TarkoProgram>(fake.platform());
        program->devices().trace = [this](const std::string& c) { calls.push_back(c); };
        program->links().trace = [this](const std::string& c) { calls.push_back(c); };

        layout_ = tarkoTestLayout();
        board_ = buildLayoutForm(layout_.def());
        ui::Form& f = *board_;
        // Three pictures that tell the games apart on the game button.
        const int shades[3] = {0x10, 0x80, 0xF0};
        const char* games[3] = {ctl::imgTarko, ctl::imgZelvan, ctl::imgMorvex};
        for (int i = 0; i < 3; ++i) {
            QPixmap p(8, 8);
            p.fill(QColor(shades[i], shades[i], shades[i]));
            f.ctl(games[i]).setPicture(p);
        }
        connectHandlers();
        f.show();

        tarko::TarkoMain& t = m();
        t.Windows.ScoreboardForm = board_.get();
        t.Bout.NumPeriods = 1;
        t.Bout.CurrentPeriod = 1;
        t.Bout.TeamBout = 1;
        t.Bout.ShowTeamRounds = true;
        t.Clock.PeriodLength = t.Clock.CurrentPeriodLength = 180;
        t.Clock.RemainingMs = t.Clock.RemainingAtStart = 180000;
        t.Clock.ClockMinutes = 3;
        t.Clock.ClockSeconds = 0;
        t.Clock.ClockHalted = true;
        t.Modes.HitSoundOn = f.ctl(ctl::chkMute).value() == 1;
        t.Links.EventIndex = 1;
        t.Dialogs.ScoreboardActive = true;
        t.Modes.ScoringDisarmed = false;
    }
    ~TarkoRig() {
        program->main().Windows.ScoreboardForm = nullptr;
        program.reset();
    }

    tarko::TarkoMain& m() { return program->main(); }
    BoutControl& bout() { return program->bout(); }
    ui::Form& board() { return *board_; }
    ui::Control& ctl(const char* name) { return board_->ctl(name); }
    QString caption(const char* name) { return ctl(name).caption(); }
    std::string score() {
        return (caption(ctl::lblScore_Left) + QLatin1Char('-') + caption(ctl::lblScore_Right)).toStdString();
    }
    void setScores(int left, int right) {
        ctl(ctl::lblScore_Left).setCaption(QString::number(left));
        ctl(ctl::lblScore_Right).setCaption(QString::number(right));
    }
    // The key handled by the command table.
    void key(int vk, bool backspace = false) { bout().HandleScoreboardKey(vk, backspace); }
    // The game on the button: 4, 5 or 6 by its picture; 0 for none of them.
    int gameShown() {
        const qint64 shown = ctl(ctl::cmdWeapon_Select).picture().cacheKey();
        const char* games[3] = {ctl::imgTarko, ctl::imgZelvan, ctl::imgMorvex};
        for (int i = 0; i < 3; ++i)
            if (ctl(games[i]).picture().cacheKey() == shown) return 4 + i;
        return 0;
    }
    // Team mode in a game of the relay ("Zelvan" or "Morvex") at a relay bout, switched on as the
    // "Team" box does.
    void relayAt(int game, int bout) {
        m().Bout.Weapon = game;
        ctl(ctl::chkNoPeriods).setValue(1);
        m().Bout.TeamBout = bout;
    }
    // Closes the relay dialog as its "Okay" does, and gives the scoreboard back its commands.
    void closeTeamDialog() {
        bout().hideTeamDialog();
        m().Dialogs.TeamOpen = false;
        bout().UpdateInputEnabled();
    }
    bool called(const std::string& call) const { return std::find(calls.begin(), calls.end(), call) != calls.end(); }
    int count(const std::string& call) const { return int(std::count(calls.begin(), calls.end(), call)); }

    platform::FakePlatform fake;
    std::unique_ptr<tarko::TarkoProgram> program;
    std::vector<std::string> calls;

private:
    // The scoreboard handlers of the controls that bout control sets from code.
    void connectHandlers() {
        ui::Form& f = *board_;
        auto park = [this] { program->roles().screen->ParkFocus(); };
        f.ctl(ctl::chkNoPeriods).onClick = [this, park] {
            if (m().Clock.ClockHalted)
                bout().ApplyTeamMode();
            else
                ctl(ctl::chkNoPeriods).setValue(m().Bout.TeamMode ? 1 : 0);
            park();
        };
        f.ctl(ctl::optPeriods1).onClick = [this, park] {
            bout().UpdatePeriods();
            park();
        };
        for (const char* option : {ctl::optPeriods2, ctl::optPeriods3})
            f.ctl(option).onClick = [this] { bout().UpdatePeriods(); };
        f.ctl(ctl::chkMute).onClick = [this, park] {
            bout().ToggleMute();
            park();
        };
        f.ctl(ctl::chkSelf_Start).onClick = [this, park] {
            bout().ToggleSelfStart();
            park();
        };
        f.ctl(ctl::chkAuto_Score_Epee).onClick = [this, park] {
            park();
            m().Modes.AutoEpee = ctl(ctl::chkAuto_Score_Epee).value() == 1;
        };
    }

    QTemporaryDir dir_;
    layouts::OwnedLayout layout_;
    std::unique_ptr<ui::Form> board_;
};

}  // namespace qor::test
