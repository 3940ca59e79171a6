#include "devices/TimingDialog.h"

#include "bout/DialogWindow.h"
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
    // Closes the frame around the rows; the bottom edge of the frame.
    int close() {
        frame_->move(frame_->left(), top_, frame_->width(), y_ - top_ + 6);
        return y_ + 6;
    }

private:
    ui::Form& form_;
    ui::Control* frame_ = nullptr;
    int left_, width_, top_, y_;
};

void build(ui::Form& f) {
    dialogs::makeDialogWindow(f, QStringLiteral("Weapon Parameters and Startup Defaults"), 790 * kTwips,
                              598 * kTwips, kTwips);
    ui::Control& title = f.addLabel(ctl::lblTitle);
    title.setCaption(QStringLiteral("Weapon Parameters, Start Up Defaults, and Manual Timers"));
    title.setFont({"Arial", 12, true, false});
    title.setAlignment(Qt::AlignCenter);
    title.move(10, 6, 770, 24);

    // The weapon timings and the program parameters at the left.
    Group weapons(f, ctl::fraWeaponTiming, "Weapons Parameters in Milliseconds:", 10, 36, 380);
    static const std::pair<const char*, const char*> kWeapons[] = {
        {ctl::cboFoilHitDur, "Foil Hit Duration Required"},
        {ctl::cboFoilBlockTime, "Foil Blocking Interval"},
        {ctl::cboEpeeHitDur, "Epee Hit Duration Required"},
        {ctl::cboEpeeBlockTime, "Epee Blocking Interval"},
        {ctl::cboSaberDur, "Saber Hit Duration Required"},
        {ctl::cboSaberBlockTime, "Saber Blocking Interval"},
        {ctl::cboSaberWhipOverFrom, "Saber Whip Over Block From"},
        {ctl::cboSaberwhipOverTill, "Saber Whip Over Block Till"},
    };
    for (const auto& [name, caption] : kWeapons) weapons.labelled(caption, f.addCombo(name, true));
    weapons.pair(f.addButton(ctl::cmdFIEReset), "Reset to FIE", f.addButton(ctl::cmdWeaponTimingDefault),
                 "Save as Defaults");
    const int weaponsBottom = weapons.close();

    Group program(f, ctl::fraProgramParameters, "Program Parameters in Seconds", 10, weaponsBottom + 6, 380);
    static const std::pair<const char*, const char*> kProgram[] = {
        {ctl::cboTimeExpDelay, "Time Expiration Rearm Delay"},
        {ctl::cboResetDelay, "Automatic Reset Delay"},
        {ctl::cboAutoWeaponDelay, "Auto Weapon Switching Delay"},
        {ctl::cboPeriodLength, "Standard Period Length"},
    };
    for (const auto& [name, caption] : kProgram) program.labelled(caption, f.addCombo(name, true));
    ui::Control& parameterDefaults = f.addButton(ctl::cmdParameterDefaults);
    program.across(parameterDefaults, "Save as Defaults");
    program.close();

    // The start-up defaults at the right.
    Group startUp(f, ctl::fraStartUpDefaults, "Start Up Defaults ", 400, 36, 380);
    startUp.across(f.addCheckBox(ctl::chkSelfStartDefault), "Self-Start On").setValue(0);
    startUp.across(f.addCheckBox(ctl::chkUseReady), "Use \"Ready\"").setValue(1);
    startUp.across(f.addCheckBox(ctl::chkAutoWeaponDefault), "Auto Weapon Switching On").setValue(1);
    startUp.across(f.addCheckBox(ctl::chkAutoEpeeDefault), "Auto Epee Scoring On").setValue(1);
    startUp.across(f.addCheckBox(ctl::chkEASclock), "With Clock").setValue(1);
    startUp.across(f.addCheckBox(ctl::chkAutoBreakAt), "\"Break at\" in Foil and Epee").setValue(0);
    startUp.labelled("Default Weapon", f.addCombo(ctl::cboDefaultWeapon, false));
    startUp.labelled("Number of Periods", f.addCombo(ctl::cboNumberOfPeriods, false));
    startUp.labelled("Big/Small Lights", f.addCombo(ctl::cboBigLights, false));
    startUp.labelled("Enhanced Info Display", f.addCombo(ctl::cboInfoDisplay, false));
    startUp.across(f.addCheckBox(ctl::chkEIDautoreset), "EIDs Auto Reset").setValue(1);
    ui::Control& strip = startUp.labelled("Strip Number", f.addCombo(ctl::cboStripNum, true));
    for (int s = 1; s <= 64; ++s) strip.addItem(QString::number(s));
    strip.setText(QStringLiteral("1"));
    startUp.across(f.addOption(ctl::optStartDefaults), "Use Start Up Defaults").setValue(1);
    startUp.across(f.addOption(ctl::optLastSettings), "Use Last Settings");
    startUp.across(f.addButton(ctl::cmdStartUpDefaults), "Save as Defaults");
    const int startUpBottom = startUp.close();

    // The dialog's own buttons under the groups.
    struct Place {
        const char* name;
        const char* caption;
        int left, top, width;
    };
    const int row1 = startUpBottom + 8, row2 = row1 + 34;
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
    ui::Control& diag = f.addButton(ctl::cmdDiag);
    diag.setCaption(QStringLiteral("Display Diagnostics"));
    diag.move(400, row3, 185, 28);
    ui::Control& noBox = f.addCheckBox(ctl::chkNoBox);
    noBox.setCaption(QStringLiteral("Interface Disabled"));
    noBox.move(595, row3, 185, 28);
    noBox.setValue(0);
    ui::Control& done = f.addButton(ctl::cmdDefaultsDone);
    done.setCaption(QStringLiteral("Done"));
    done.move(10, row3 - 6, 380, 40);
    done.setFont({"Arial", 12, false, false});

    for (const char* name : {ctl::cmd10min, ctl::cmd1min, ctl::cmd3min, ctl::cmdDefaultsDone, ctl::cmdSaveAllDefaults,
                             ctl::cmdQORRemote, ctl::cmdScan4GP})
        dialogs::boldWhileFocused(f.ctl(name));
    f.hide();
}

}  // namespace

std::unique_ptr<ui::Form> makeTimingDialog(const DeviceParts& parts) {
    auto form = std::make_unique<ui::Form>(ctl::frmTimeDefaults);
    ui::Form& f = *form;
    build(f);
    const DeviceParts& m = parts;
    ui::Control& done = f.ctl(ctl::cmdDefaultsDone);
    auto focusDone = [&done] { done.setFocus(); };

    f.onActivate = [&m, &f] {
        m.Dialogs.TimeDefaultsOpen = true;
        m.Dialogs.ScoreboardActive = false;
        m.roles.program->placeDialog(f, ctl::cmdDefaultsDone);
    };
    // The typed parameters take effect here; the strip in force is the one the list holds (a
    // half-typed or foreign text never became it).
    done.onClick = [&m, &f] {
        m.roles.parameters->ApplyTimingParameters();
        m.roles.input->FlushKeyStates();
        m.Dialogs.TimeDefaultsOpen = false;
        m.Caption.StripText = QStringLiteral("# ") + QString::number(m.Caption.StripNumber);
        m.roles.settingsDialogs->startFocusReturn();
        f.hide();
    };

    f.ctl(ctl::cmdFIEReset).onClick = [&m, focusDone] {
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

    // Only a strip from 1 to 64 is taken, at once; any other text (a number half typed, a foreign
    // one) keeps the strip in force, its ports and its connections.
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

    // The diagnostics view sets no open flag: the scoreboard takes commands again once the focus
    // returns, with the view still open.
    f.ctl(ctl::cmdDiag).onClick = [&m, &done] {
        if (!m.roles.about->diagnosticsVisible()) m.roles.about->toggleDiagnostics();
        done.onClick();
    };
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
