#include "devices/TimingDialog.h"

#include "engine/dialogs/DialogWindow.h"
#include "devices/Peripherals.h"
#include "engine/Controls.h"
#include "engine/Parameters.h"

namespace qor {

namespace {

constexpr int kTwips = 15;  // the dialog is laid out in pixels of 15 twips
constexpr int kRow = 28;    // one row of a group: a control 24 pixels high and its gap

// Lays the controls of one group out in rows inside its frame: a label at the left and its
// control at the right, or one control across the frame.
class Group {
public:
    Group(ui::Form& form, const char* frame, const char* caption, int left, int top, int width)
        : form_(form), left_(left + 10), width_(width - 20), top_(top), y_(top + 22) {
        frame_ = &form.addFrame(frame);
        frame_->setCaption(QString::fromLatin1(caption));
        frame_->move(left, top, width, 0);
    }

    ui::Control& labelled(const char* caption, ui::Control& c, int controlWidth = 90) {
        ui::Control& label = form_.addLabel(std::string("lbl_") + c.name());
        label.setCaption(QString::fromLatin1(caption));
        label.setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        label.move(left_, y_, width_ - controlWidth - 6, 24);
        c.move(left_ + width_ - controlWidth, y_, controlWidth, 24);
        y_ += kRow;
        return c;
    }
    ui::Control& across(ui::Control& c, const char* caption) {
        c.setCaption(QString::fromLatin1(caption));
        c.move(left_, y_, width_, 24);
        y_ += kRow;
        return c;
    }
    // Two buttons side by side.
    void pair(ui::Control& a, const char* captionA, ui::Control& b, const char* captionB) {
        const int w = (width_ - 10) / 2;
        a.setCaption(QString::fromLatin1(captionA));
        b.setCaption(QString::fromLatin1(captionB));
        a.move(left_, y_ + 4, w, 26);
        b.move(left_ + width_ - w, y_ + 4, w, 26);
        y_ += kRow + 6;
    }
    // A frame inside the group around the rows up to endFrame.
    void beginFrame(const char* frame, const char* caption) {
        inner_ = &form_.addFrame(frame);
        inner_->setCaption(QString::fromLatin1(caption));
        inner_->move(left_, y_, width_, 0);
        innerTop_ = y_;
        left_ += 10;
        width_ -= 20;
        y_ += 22;
    }
    void endFrame() {
        if (!inner_) return;
        left_ -= 10;
        width_ += 20;
        inner_->move(left_, innerTop_, width_, y_ - innerTop_ + 2);
        inner_ = nullptr;
        y_ += 8;
    }
    // Closes the frame around the rows; the bottom edge of the frame.
    int close() {
        frame_->move(frame_->left(), top_, frame_->width(), y_ - top_ + 6);
        return y_ + 6;
    }

private:
    ui::Form& form_;
    ui::Control* frame_ = nullptr;
    ui::Control* inner_ = nullptr;
    int left_, width_, top_, y_;
    int innerTop_ = 0;
};

// The rows of one group into its frame.
int buildGroup(ui::Form& f, const devices::DialogGroup& g, int left, int top) {
    using devices::RowKind;
    Group group(f, g.frame, g.caption, left, top, 380);
    for (const devices::DialogRow& r : g.rows) {
        switch (r.kind) {
        case RowKind::Parameter: group.labelled(r.caption, f.addCombo(r.control, true)); break;
        case RowKind::Choice: group.labelled(r.caption, f.addCombo(r.control, false)); break;
        case RowKind::Check: group.across(f.addCheckBox(r.control), r.caption).setValue(r.state); break;
        case RowKind::Option: group.across(f.addOption(r.control), r.caption).setValue(r.state); break;
        case RowKind::Button: group.across(f.addButton(r.control), r.caption); break;
        case RowKind::ButtonPair:
            group.pair(f.addButton(r.control), r.caption, f.addButton(r.control2), r.caption2);
            break;
        case RowKind::Strip: {
            ui::Control& strip = group.labelled(r.caption, f.addCombo(r.control, true));
            for (int s = 1; s <= 64; ++s) strip.addItem(QString::number(s));
            strip.setText(QStringLiteral("1"));
            break;
        }
        case RowKind::FrameBegin: group.beginFrame(r.control, r.caption); break;
        case RowKind::FrameEnd: group.endFrame(); break;
        }
    }
    return group.close();
}

void build(ui::Form& f, const devices::SettingsDialogTable& table) {
    dialogs::makeDialogWindow(f, QStringLiteral("Weapon Parameters and Startup Defaults"), 790 * kTwips,
                              598 * kTwips, kTwips);
    ui::Control& title = f.addLabel(ctl::lblTitle);
    title.setCaption(QStringLiteral("Weapon Parameters, Start Up Defaults, and Manual Timers"));
    title.setFont({"Arial", 12, true, false});
    title.setAlignment(Qt::AlignCenter);
    title.move(10, 6, 770, 24);

    // The groups stacked in two columns: the parameters at the left, the start-up defaults at the
    // right.
    int bottom[2] = {36, 36};
    bool first[2] = {true, true};
    for (const devices::DialogGroup& g : table.groups) {
        const int column = g.column == 0 ? 0 : 1;
        bottom[column] = buildGroup(f, g, column == 0 ? 10 : 400, first[column] ? 36 : bottom[column] + 6);
        first[column] = false;
    }

    // The dialog's own buttons under the right column.
    struct Place {
        const char* name;
        const char* caption;
        int left, top, width;
    };
    const int row1 = bottom[1] + 8, row2 = row1 + 34;
    const Place kButtons[] = {
        {ctl::cmdSaveAllDefaults, "Save -All- as Defaults", 400, row1, 185},
        {ctl::cmdScan4GP, "Scan for GamePad", 595, row1, 185},
        {ctl::cmd1min, "1 Min Timer", 400, row2, 90},
        {ctl::cmd3min, "3 Min Timer", 495, row2, 90},
        {ctl::cmd10min, "10 Min Timer", 590, row2, 90},
        {ctl::cmdQORRemote, "QOR Remote", 685, row2, 95},
    };
    for (const Place& p : kButtons) {
        ui::Control& b = f.addButton(p.name);
        b.setCaption(QString::fromLatin1(p.caption));
        b.move(p.left, p.top, p.width, 28);
    }
    const int row3 = row2 + 34;
    if (table.diagnosticsButton) {
        ui::Control& diag = f.addButton(ctl::cmdDiag);
        diag.setCaption(QStringLiteral("Display Diagnostics"));
        diag.move(400, row3, 185, 28);
    }
    ui::Control& noBox = f.addCheckBox(ctl::chkNoBox);
    noBox.setCaption(QStringLiteral("Interface Disabled"));
    noBox.move(595, row3, 185, 28);
    noBox.setValue(0);
    // "Done" at the left, level with the last row of buttons or under the left column.
    const int doneTop = std::max(row3 - 6, bottom[0] + 6);
    ui::Control& done = f.addButton(ctl::cmdDefaultsDone);
    done.setCaption(QStringLiteral("Done"));
    done.move(10, doneTop, 380, 40);
    done.setFont({"Arial", 12, false, false});
    f.setFixedHeight(doneTop + 44);

    for (const char* name : {ctl::cmd10min, ctl::cmd1min, ctl::cmd3min, ctl::cmdDefaultsDone, ctl::cmdSaveAllDefaults,
                             ctl::cmdQORRemote, ctl::cmdScan4GP})
        dialogs::boldWhileFocused(f.ctl(name));
    f.hide();
}

}  // namespace

namespace devices {

namespace {

constexpr DialogRow kQorWeapons[] = {
    {RowKind::Parameter, ctl::cboFoilHitDur, "Foil Hit Duration Required"},
    {RowKind::Parameter, ctl::cboFoilBlockTime, "Foil Blocking Interval"},
    {RowKind::Parameter, ctl::cboEpeeHitDur, "Epee Hit Duration Required"},
    {RowKind::Parameter, ctl::cboEpeeBlockTime, "Epee Blocking Interval"},
    {RowKind::Parameter, ctl::cboSaberDur, "Saber Hit Duration Required"},
    {RowKind::Parameter, ctl::cboSaberBlockTime, "Saber Blocking Interval"},
    {RowKind::Parameter, ctl::cboSaberWhipOverFrom, "Saber Whip Over Block From"},
    {RowKind::Parameter, ctl::cboSaberwhipOverTill, "Saber Whip Over Block Till"},
    {RowKind::ButtonPair, ctl::cmdFIEReset, "Reset to FIE", 0, ctl::cmdWeaponTimingDefault, "Save as Defaults"},
};
constexpr DialogRow kQorProgram[] = {
    {RowKind::Parameter, ctl::cboTimeExpDelay, "Time Expiration Rearm Delay"},
    {RowKind::Parameter, ctl::cboResetDelay, "Automatic Reset Delay"},
    {RowKind::Parameter, ctl::cboAutoWeaponDelay, "Auto Weapon Switching Delay"},
    {RowKind::Parameter, ctl::cboPeriodLength, "Standard Period Length"},
    {RowKind::Button, ctl::cmdParameterDefaults, "Save as Defaults"},
};
constexpr DialogRow kQorStartUp[] = {
    {RowKind::Check, ctl::chkSelfStartDefault, "Self-Start On", 0},
    {RowKind::Check, ctl::chkUseReady, "Use \"Ready\"", 1},
    {RowKind::Check, ctl::chkAutoWeaponDefault, "Auto Weapon Switching On", 1},
    {RowKind::Check, ctl::chkAutoEpeeDefault, "Auto Epee Scoring On", 1},
    {RowKind::Check, ctl::chkEASclock, "With Clock", 1},
    {RowKind::Check, ctl::chkAutoBreakAt, "\"Break at\" in Foil and Epee", 0},
    {RowKind::Choice, ctl::cboDefaultWeapon, "Default Weapon"},
    {RowKind::Choice, ctl::cboNumberOfPeriods, "Number of Periods"},
    {RowKind::Choice, ctl::cboBigLights, "Big/Small Lights"},
    {RowKind::Choice, ctl::cboInfoDisplay, "Enhanced Info Display"},
    {RowKind::Check, ctl::chkEIDautoreset, "EIDs Auto Reset", 1},
    {RowKind::Strip, ctl::cboStripNum, "Strip Number"},
    {RowKind::Option, ctl::optStartDefaults, "Use Start Up Defaults", 1},
    {RowKind::Option, ctl::optLastSettings, "Use Last Settings", 0},
    {RowKind::Button, ctl::cmdStartUpDefaults, "Save as Defaults"},
};
constexpr DialogGroup kQorGroups[] = {
    {ctl::fraWeaponTiming, "Weapons Parameters in Milliseconds:", 0, kQorWeapons},
    {ctl::fraProgramParameters, "Program Parameters in Seconds", 0, kQorProgram},
    {ctl::fraStartUpDefaults, "Start Up Defaults ", 1, kQorStartUp},
};

}  // namespace

const SettingsDialogTable& qorSettingsDialog() {
    static const SettingsDialogTable table{
        .groups = kQorGroups,
        .resetButton = ctl::cmdFIEReset,
        .diagnosticsButton = true,
    };
    return table;
}

}  // namespace devices

std::unique_ptr<ui::Form> makeTimingDialog(const DeviceParts& parts, const devices::SettingsDialogTable& table) {
    auto form = std::make_unique<ui::Form>(ctl::frmTimeDefaults);
    ui::Form& f = *form;
    build(f, table);
    const DeviceParts& m = parts;
    ui::Control& done = f.ctl(ctl::cmdDefaultsDone);
    auto focusDone = [&done] { done.setFocus(); };
    const bool withStrip = f.has(ctl::cboStripNum);

    f.onActivate = [&m, &f, &table, &done] {
        m.Dialogs.TimeDefaultsOpen = true;
        m.Dialogs.ScoreboardActive = false;
        m.roles.program->placeDialog(f, ctl::cmdDefaultsDone);
        if (table.pointerOnDone) dialogs::pointerOnCentre(*m.plat.keyboard, done);
    };
    if (table.pointerOnDone) dialogs::enterClicksFocusedButton(f);
    // The typed parameters take effect here; the strip in force is the one the list holds (a
    // half-typed or foreign text never became it). Where the game in play is kept, only the
    // start-up chooses it: the apply after it leaves it as it was, picture and all.
    done.onClick = [&m, &f, &table, withStrip] {
        const int game = m.Bout.Weapon;
        m.roles.parameters->ApplyTimingParameters();
        if (table.keepsGame) {
            m.Bout.Weapon = game;
            for (const devices::GamePicture& g : table.gamePictures)
                if (g.game == game) m.board(ctl::cmdWeapon_Select).setPicture(m.board(g.picture).picture());
        }
        m.roles.input->FlushKeyStates();
        m.Dialogs.TimeDefaultsOpen = false;
        if (withStrip) m.Caption.StripText = QStringLiteral("# ") + QString::number(m.Caption.StripNumber);
        m.roles.settingsDialogs->startFocusReturn();
        f.hide();
    };

    f.ctl(table.resetButton).onClick = [&m, focusDone] {
        m.roles.parameters->ResetToFIETiming();
        focusDone();
    };
    // Each save writes the whole defaults file; the groups not saved go in as the file's image
    // holds them.
    f.ctl(ctl::cmdWeaponTimingDefault).onClick = [&m, focusDone] {
        m.roles.parameters->SaveWeaponTimingDefaults();
        focusDone();
    };
    f.ctl(ctl::cmdParameterDefaults).onClick = [&m, focusDone] {
        m.roles.parameters->SaveProgramParameterDefaults();
        focusDone();
    };
    f.ctl(ctl::cmdStartUpDefaults).onClick = [&m, focusDone] {
        m.roles.parameters->SaveStartUpDefaults();
        focusDone();
    };
    f.ctl(ctl::cmdSaveAllDefaults).onClick = [&m, focusDone] {
        m.roles.parameters->SaveWeaponTimingDefaults();
        m.roles.parameters->SaveProgramParameterDefaults();
        m.roles.parameters->SaveStartUpDefaults();
        focusDone();
    };

    // The focus stays on the button.
    f.ctl(ctl::cmdScan4GP).onClick = [&m] { m.roles.devices->rescanGamePads(); };

    ui::Control& noBox = f.ctl(ctl::chkNoBox);
    noBox.onClick = [&m, &noBox] { m.box.setDisabled(noBox.value() != 0); };

    if (withStrip) {
        // Only a strip from 1 to 64 is taken, at once; any other text (a number half typed, a
        // foreign one) keeps the strip in force, its ports and its connections.
        ui::Control& strip = f.ctl(ctl::cboStripNum);
        auto stripChanged = [&m, &strip] {
            int n = 0;
            if (!parseStripNumber(strip.text(), n)) return;
            m.Caption.StripNumber = n;
            m.Caption.StripText = QStringLiteral("# ") + QString::number(n);
            m.roles.parameters->CheckTimingStandard();
            m.roles.packets->applyStripPorts(n);
            m.Links.RemoteSocket = -1;
        };
        strip.onChange = stripChanged;
        strip.onClick = stripChanged;
    }

    if (table.diagnosticsButton) {
        // The diagnostics view sets no open flag: the scoreboard takes commands again once the
        // focus returns, with the view still open.
        f.ctl(ctl::cmdDiag).onClick = [&m, &done] {
            if (!m.roles.about->diagnosticsVisible()) m.roles.about->toggleDiagnostics();
            done.onClick();
        };
    }
    // The rest timers and the remote dialog: the dialog closes as "Done" does, and the scoreboard
    // stays inactive for the window they open.
    auto closeThen = [&m, &done](auto open) {
        return [&m, &done, open] {
            done.onClick();
            m.Dialogs.ScoreboardActive = false;
            open();
        };
    };
    f.ctl(ctl::cmd1min).onClick = closeThen([&m] { m.roles.boutDialogs->ShowRestPeriod(); });
    f.ctl(ctl::cmd3min).onClick = closeThen([&m] { m.roles.boutDialogs->showThreeMinsTimer(); });
    f.ctl(ctl::cmd10min).onClick = closeThen([&m] { m.roles.boutDialogs->showTenMinsTimer(); });
    f.ctl(ctl::cmdQORRemote).onClick = closeThen([&m] { m.roles.settingsDialogs->showRemoteDialog(); });
    return form;
}

}  // namespace qor
