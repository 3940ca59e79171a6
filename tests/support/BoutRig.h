// A started qor2 on the fake platform, driven through its keyboard: keys are pressed on the fake
// keyboard and the polling turns run with the fake clock stepping on.
#pragma once

#include "engine/Controls.h"
#include "tests/support/ProgramFixture.h"

#include <QFile>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace qor::test {

class BoutRig : public ProgramRig {
public:
    BoutRig() {
        // Sounds, events, packets and video-replay messages in one list, in the order they came.
        program->devices().trace = [this](const std::string& c) { calls.push_back(c); };
        program->links().trace = [this](const std::string& c) { calls.push_back(c); };
    }

    // Writes a file into the data folder (before start(), for the files the start-up reads).
    void writeData(const QString& name, const QByteArray& content) {
        QFile f(folder() + QStringLiteral("data/") + name);
        f.open(QIODevice::WriteOnly);
        f.write(content);
    }

    // One polling turn, `ms` after the previous one.
    void turn(int ms = 1) {
        fake.clock.advance(uint32_t(ms));
        bout().PollInputs();
    }
    // Polling turns 1 ms apart for `ms` milliseconds.
    void idle(int ms) {
        for (int t = 0; t < ms; ++t) turn(1);
    }
    // A physical key press (down and up), read by the next turn.
    void press(int vk) {
        fake.keyboard.press(vk);
        fake.keyboard.release(vk);
    }
    // A key pressed on its own and acted on: the turn that reads it, then the chord's time.
    void key(int vk) {
        press(vk);
        turn();
        idle(kActAfterMs);
    }

    BoutControl& bout() { return program->bout(); }
    QString caption(const char* control) { return board().ctl(control).caption(); }
    std::string score() {
        return (caption(ctl::lblScore_Left) + QLatin1Char('-') + caption(ctl::lblScore_Right)).toStdString();
    }
    // A recorded bout operation, or a window of the screens on show (see shownScreens).
    bool pending(const std::string& call) const {
        const auto s = shownScreens();
        return std::find(s.begin(), s.end(), call) != s.end();
    }
    // The screens' windows on show: the help page by its name, "frmAbout", "frmDiagnostics" and
    // "frmConfirm <type>".
    std::vector<std::string> shownScreens() const {
        Screens& s = program->screens();
        std::vector<std::string> out;
        if (s.helpPages() && s.helpPages()->shownPage()) out.emplace_back(s.helpPages()->shownPage());
        if (s.aboutBox() && s.aboutBox()->visible()) out.emplace_back("frmAbout");
        if (s.diagnosticsVisible()) out.emplace_back("frmDiagnostics");
        if (s.confirmDialog() && s.confirmDialog()->visible())
            out.push_back("frmConfirm " + std::to_string(program->main().Dialogs.ConfirmType));
        return out;
    }
    // Closes the screens' windows as their own buttons do, and gives the scoreboard back its
    // commands at once (without the 500 ms focus return).
    void closeScreens() {
        Screens& s = program->screens();
        if (program->main().Dialogs.HelpOpen) s.ToggleHelp(1);
        if (s.aboutBox() && s.aboutBox()->visible()) s.aboutBox()->done();
        if (s.diagnosticsVisible()) s.toggleDiagnostics();
        if (s.confirmDialog() && s.confirmDialog()->visible()) s.confirmDialog()->goBack();
        bout().UpdateInputEnabled();
    }
    // Clears the records and closes the screens' windows, so that a case starts afresh.
    void clearRecords() {
        closeScreens();
        calls.clear();
        fake.keyboard.sentKeys.clear();
        fake.log.calls.clear();
    }
    // The recorded calls that start with `prefix`.
    std::vector<std::string> callsOf(const std::string& prefix) const {
        std::vector<std::string> out;
        for (const auto& c : calls)
            if (c.rfind(prefix, 0) == 0) out.push_back(c);
        return out;
    }

    // A chord is acted on in the first turn more than 120 ms after its last key.
    static constexpr int kActAfterMs = 121;

    std::vector<std::string> calls;
};

// A test case on a started program, with the start-up's own calls cleared.
class StartedBout : public ::testing::Test {
protected:
    void SetUp() override {
        rig.start();
        rig.clearRecords();
    }
    QorMain& m() { return rig.m(); }
    ui::Control& ctl(const char* name) { return rig.board().ctl(name); }

    BoutRig rig;
};

}  // namespace qor::test
