/*
 * Builds the scoreboard window from layout data, draws its weapon and panel pictures, and wires
 * each control's events to the program's roles. buildLayoutForm creates controls in list order, so
 * a container must come before the controls placed in it. Timers and sockets are created without
 * geometry. The Scoreboard constructor builds the form, sets the pictures, then connects the
 * handlers. load should run before show so the window is centred and the light geometry is stored
 * in the shared LightsState. The handlers act through m_, whose references reach the program's
 * state and roles, and most of them park the focus afterwards so the clicked control does not keep
 * it.
 */
#include "screens/Scoreboard.h"

#include "engine/Controls.h"
#include "screens/Pictures.h"

#include <cmath>

namespace qor {

using layouts::ControlDef;

std::unique_ptr<ui::Form> buildLayoutForm(const layouts::LayoutDef& layout) {
    auto form = std::make_unique<ui::Form>(layout.name);
    // The window has only a title bar and a close button; closing goes to onCloseRequest, which
    // quits the program.
    form->setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    // The window is fixed at the layout's design size; the layout's scale is applied only at the
    // end, once every control is placed.
    form->setFixedSize(layout.width, layout.height);
    form->setBackColor(0);

    for (const ControlDef& d : layout.controls) {
        // The container is looked up among the controls already added, so it must precede its
        // children in the list.
        ui::Control* in = d.container ? form->find(d.container) : nullptr;
        ui::Control* c = nullptr;
        const std::string name = d.name;
        switch (d.kind) {
        case ui::Kind::Label: c = &form->addLabel(name, in); break;
        case ui::Kind::Button: c = &form->addButton(name, in); break;
        case ui::Kind::CheckBox: c = &form->addCheckBox(name, in); break;
        case ui::Kind::Option: c = &form->addOption(name, in); break;
        case ui::Kind::Frame: c = &form->addFrame(name, in); break;
        case ui::Kind::Shape:
            // The Round flag makes the shape round, and the Outline flag leaves it unfilled; the
            // shape's value comes from the data.
            c = &form->addShape(name, d.flags & layouts::Round, !(d.flags & layouts::Outline), in);
            c->setValue(d.value);
            break;
        case ui::Kind::Image: c = &form->addImage(name, d.flags & layouts::Stretch, in); break;
        // The slider's range runs from 0 to the data's value.
        case ui::Kind::Slider: c = &form->addSlider(name, 0, d.value, in); break;
        case ui::Kind::Combo: c = &form->addCombo(name, d.flags & layouts::Editable, in); break;
        case ui::Kind::List: c = &form->addList(name, in); break;
        case ui::Kind::TextBox: c = &form->addTextBox(name, in); break;
        // A timer takes the data's value as its interval and starts enabled unless Disabled is
        // set. `continue` skips the geometry and colour steps, which need a visible control.
        case ui::Kind::Timer: form->addTimer(name, d.value, !(d.flags & layouts::Disabled)); continue;
        case ui::Kind::Socket: form->addSocket(name); continue;
        case ui::Kind::None: continue;
        }
        // Every case that reaches this point has set c.
        c->move(d.x, d.y, d.w, d.h);
        // The font is applied only when the data names a family or a positive size; otherwise the
        // form's default stays.
        if (d.font.family || d.font.points > 0) c->setFont(d.font);
        if (d.kind == ui::Kind::Shape) {
            // A shape's back colour in the data is its fill, its fore colour its border.
            if (d.back != layouts::kNoColour) c->setFillColor(d.back);
            // With no fore colour, the border takes the fill colour, so the shape shows no
            // separate outline colour.
            c->setBorderColor(d.fore != layouts::kNoColour ? d.fore : d.back);
        } else {
            if (d.fore != layouts::kNoColour) c->setForeColor(d.fore);
            // Labels stay transparent unless the Opaque flag is set.
            if (d.back != layouts::kNoColour && (d.kind != ui::Kind::Label || (d.flags & layouts::Opaque)))
                c->setBackColor(d.back);
        }
        if (d.caption) c->setCaption(QString::fromLatin1(d.caption));
        if (d.tip) c->setToolTip(QString::fromLatin1(d.tip));
        if (d.kind == ui::Kind::Label) {
            Qt::Alignment a = Qt::AlignVCenter;
            // AlignLeft wins if both flags are set, and neither flag centres the text; labels are
            // always centred vertically.
            a |= (d.flags & layouts::AlignLeft) ? Qt::AlignLeft : (d.flags & layouts::AlignRight) ? Qt::AlignRight
                                                                                                   : Qt::AlignHCenter;
            c->setAlignment(a);
        }
        // Checked selects a check box or option by giving it value 1.
        if (d.flags & layouts::Checked) c->setValue(1);
        if (d.flags & layouts::Disabled) c->setEnabled(false);
        if (d.flags & layouts::Hidden) c->setVisible(false);
    }
    // The scale is applied last, after every control has its design geometry.
    form->setScale(layout.scale);
    return form;
}

void setPanelPictures(ui::Form& board, double scale) {
    // Maps each panel control to its picture. ctl must find all eight, so every layout needs these
    // controls.
    const std::pair<const char*, pictures::Panel> panel[] = {
        {ctl::cmdBig_Lights, pictures::Panel::BigLights}, {ctl::cmdInfo_Display, pictures::Panel::InfoDisplay},
        {ctl::cmdReplay, pictures::Panel::Replay},        {ctl::cmdSound_Config, pictures::Panel::Sound},
        {ctl::cmdTiming_Config, pictures::Panel::Timing}, {ctl::cmdHelp, pictures::Panel::Help},
        {ctl::cmdAbout, pictures::Panel::About},          {ctl::Quit, pictures::Panel::Quit}};
    for (const auto& [name, which] : panel) board.ctl(name).setPicture(pictures::panel(which, scale));
}

Scoreboard::Scoreboard(const layouts::LayoutDef& layout, const ScreenParts& parts, const BoardRules& rules)
    : layout_(layout), m_(parts), rules_(rules), form_(buildLayoutForm(layout)) {
    // Pictures of the weapon and panel buttons, drawn as large as the layout is shown.
    ui::Form& f = *form_;
    const double scale = layout.scale;
    f.ctl(ctl::imgFoil).setPicture(pictures::weapon(0, scale));
    f.ctl(ctl::imgEpee).setPicture(pictures::weapon(1, scale));
    f.ctl(ctl::imgSaber).setPicture(pictures::weapon(2, scale));
    // The weapon button starts showing the foil's picture.
    f.ctl(ctl::cmdWeapon_Select).setPicture(f.ctl(ctl::imgFoil).picture());
    setPanelPictures(f, scale);
    // Handlers are connected only after the pictures are set.
    connectHandlers();
}

// Hands the focus to the screen role, which moves it off the control just used.
void Scoreboard::park() { m_.roles.screen->ParkFocus(); }

void Scoreboard::connectHandlers() {
    ui::Form& f = *form_;
    ScreenParts& m = m_;
    // Reads the clock flag when a handler runs, not when it is connected.
    auto halted = [&m] { return m.Clock.ClockHalted; };
    // A handler that calls an operation and then parks the focus.
    auto parked = [this](std::function<void()> action) {
        return [this, action = std::move(action)] {
            action();
            park();
        };
    };

    // find is used for optional controls, so a layout without one simply gets no handler for it.
    if (ui::Control* advance = f.find(ctl::cmdNonCombat))
        advance->onClick = [&m] { m.roles.input->SendKey(platform::vk::End, true); };
    f.ctl(ctl::cmdAbout).onClick = [&m] { m.roles.about->ShowAboutStats(); };
    f.ctl(ctl::Quit).onClick = [&m] { m.roles.program->QuitProgram(); };
    f.ctl(ctl::chkSelf_Start).onClick = parked([&m] { m.roles.input->ToggleSelfStart(); });
    if (ui::Control* autoWeapon = f.find(ctl::chkAuto_Weapon))
        autoWeapon->onClick = [this, &f, &m] {
            // The focus is parked first, then the check box's value is read; 1 means checked.
            park();
            m.Modes.AutoWeapon = f.ctl(ctl::chkAuto_Weapon).value() == 1;
        };
    f.ctl(ctl::chkAuto_Score_Epee).onClick = [this, &f, &m] {
        park();
        m.Modes.AutoEpee = f.ctl(ctl::chkAuto_Score_Epee).value() == 1;
    };
    f.ctl(ctl::TimerAckTch).onTick = [this] { blink(); };
    f.ctl(ctl::cmdBig_Lights).onClick = parked([&m] { m.roles.lights->ToggleBigLights(); });
    f.ctl(ctl::cmdInfo_Display).onClick = parked([&m] { m.roles.lights->ToggleInfoDisplay(); });
    f.ctl(ctl::cmdHelp).onClick = parked([&m] { m.roles.help->ToggleHelp(1); });
    // The sound and timing dialogs open only while the clock is halted. Opening one marks the
    // board inactive, and the focus is not parked.
    f.ctl(ctl::cmdSound_Config).onClick = [&m, halted] {
        if (!halted()) return;
        m.roles.settingsDialogs->showSoundDialog();
        m.Dialogs.ScoreboardActive = false;
    };
    f.ctl(ctl::cmdTiming_Config).onClick = [&m, halted] {
        if (!halted()) return;
        m.roles.settingsDialogs->showTimingDialog();
        m.Dialogs.ScoreboardActive = false;
    };
    f.ctl(ctl::cmdReplay).onClick = [&m, halted] {
        if (halted()) m.roles.replay->RunReplay();
    };
    f.ctl(ctl::chkMute).onClick = parked([&m] { m.roles.input->ToggleMute(); });
    // The slider's level is applied to each sound slot from 0 to SoundCount - 1; with a count of
    // zero, nothing changes.
    f.ctl(ctl::sldSound_Volume).onChange = [&f, &m] {
        const int level = f.ctl(ctl::sldSound_Volume).value();
        for (int slot = 0; slot < m.Devices.SoundCount; ++slot) m.roles.sounds->SetVolumeLevel(slot, level);
    };
    f.ctl(ctl::imgSpeaker).onClick = parked([&m] { m.roles.input->ToggleMute(); });
    f.ctl(ctl::cmdWeapon_Select).onClick = parked([&m, halted] {
        if (halted()) m.roles.scores->NextWeapon();
    });
    // Reset All acts only while the clock is halted. In team mode it advances to the next team
    // bout, clearing the undo first when the rule asks for that; otherwise it resets the bout.
    f.ctl(ctl::cmdReset_All).onClick = parked([this, &m, halted] {
        if (!halted()) return;
        if (m.Bout.TeamMode) {
            if (rules_.resetAllAdvancesAlways) m.Undo.TeamUndoArmed = false;
            m.roles.boutDialogs->NextTeamBout();
        } else {
            m.roles.boutState->ResetAll();
        }
    });
    f.ctl(ctl::cmdStart_Clock).onClick = parked([&m] { m.roles.clock->StartStopClock(); });
    f.ctl(ctl::optPeriods1).onClick = parked([&m] { m.roles.periods->UpdatePeriods(); });
    // Options 2 and 3 park the focus or not, as the rules say; option 1 always parks.
    for (const char* opt : {ctl::optPeriods2, ctl::optPeriods3}) {
        if (rules_.periodOptionsPark)
            f.ctl(opt).onClick = parked([&m] { m.roles.periods->UpdatePeriods(); });
        else
            f.ctl(opt).onClick = [&m] { m.roles.periods->UpdatePeriods(); };
    }
    // Any button selects two periods; selecting runs the click handler, which redraws the
    // periods, and an option already selected has them redrawn here: once either way.
    if (rules_.periodOptionsPark) f.ctl(ctl::optPeriods2).onMouseDown = [this, &f, &m](int) {
        ui::Control& two = f.ctl(ctl::optPeriods2);
        if (two.value())
            m.roles.periods->UpdatePeriods();
        else
            two.setValue(1);
        park();
    };
    // While halted, the click applies team mode. Otherwise the check box is set back to match
    // TeamMode, undoing the click.
    f.ctl(ctl::chkNoPeriods).onClick = [this, &f, &m, halted] {
        if (halted())
            m.roles.boutDialogs->ApplyTeamMode();
        else
            f.ctl(ctl::chkNoPeriods).setValue(m.Bout.TeamMode ? 1 : 0);
        park();
    };
    // The round label toggles the team dialog. Closing it clears TeamOpen, drops held keys, parks
    // the focus and starts the focus return.
    if (ui::Control* round = f.find(ctl::lblRound)) round->onClick = [this, &m] {
        if (m.roles.boutDialogs->teamDialogVisible()) {
            m.roles.boutDialogs->hideTeamDialog();
            m.Dialogs.TeamOpen = false;
            m.roles.input->FlushKeyStates();
            park();
            m.roles.settingsDialogs->startFocusReturn();
        } else {
            m.roles.boutDialogs->showTeamDialog();
        }
    };
    f.ctl(ctl::cmdScore_Left_Up).onClick = parked([&m] { m.roles.scores->ScoreLeftUp(); });
    f.ctl(ctl::cmdScore_Left_Dn).onClick = parked([&m] { m.roles.scores->ScoreLeftDown(); });
    f.ctl(ctl::cmdScore_Right_Up).onClick = parked([&m] { m.roles.scores->ScoreRightUp(); });
    f.ctl(ctl::cmdScore_Right_Dn).onClick = parked([&m] { m.roles.scores->ScoreRightDown(); });
    f.ctl(ctl::cmdReset_Time).onClick = parked([&m, halted] {
        if (!halted()) return;
        // In team mode, Reset Time resets the whole team match instead of the clock.
        if (m.Bout.TeamMode)
            m.roles.boutDialogs->ResetTeamMatch();
        else
            m.roles.clock->ResetTime();
    });
    f.ctl(ctl::cmdCard_Left).onClick = parked([&m] { m.roles.scores->CycleCardLeft(); });
    f.ctl(ctl::cmdCard_Right).onClick = parked([&m] { m.roles.scores->CycleCardRight(); });
    // Filters mouse-down events so only the left button runs the action.
    auto leftButton = [](std::function<void()> action) {
        return [action = std::move(action)](int button) {
            if (button == ui::mouse::Left) action();
        };
    };
    f.ctl(ctl::lbl1sec).onMouseDown = leftButton([&m] { m.roles.clock->AddClockSecond(); });
    f.ctl(ctl::lbl10sec).onMouseDown = leftButton([&m] { m.roles.clock->AddClockTenSeconds(); });
    f.ctl(ctl::lblMins).onMouseDown = leftButton([&m] { m.roles.clock->AddClockMinute(); });
    // A left click on either score label swaps the sides.
    f.ctl(ctl::lblScore_Left).onMouseDown = leftButton([&m] { m.roles.scores->FlipSides(); });
    f.ctl(ctl::lblScore_Right).onMouseDown = leftButton([&m] { m.roles.scores->FlipSides(); });
    if (rules_.priorityLabelsChoose) {
        f.ctl(ctl::lblPriority_Left).onClick = [&m] { m.roles.boutDialogs->ChoosePriority(); };
        f.ctl(ctl::lblPriority_Right).onClick = [&m] { m.roles.boutDialogs->ChoosePriority(); };
    }

    // The window is re-centred every time it is activated.
    f.onActivate = [this] { centre(); };
    f.onFocusChange = [&m](bool focus) { m.Dialogs.BoardHasFocus = focus; };
    f.onCloseRequest = [&m] { m.roles.program->QuitProgram(); };
}

void Scoreboard::centre() {
    // centre works in twips: the work area comes in twips, and the frame's pixels are converted
    // with the screen's twips per pixel, falling back to 15 when that value is unset or not
    // positive. For example, a work area at 0 that is 19200 twips wide and an 800-pixel frame at
    // 15 give x = (19200 - 12000) / 2 = 3600 twips, or 240 pixels.
    int left = 0, top = 0, width = 0, height = 0;
    m_.roles.screen->GetWorkAreaTwips(left, top, width, height);
    const double tx = m_.Screen.TwipsPerPixelX > 0 ? m_.Screen.TwipsPerPixelX : 15;
    const double ty = m_.Screen.TwipsPerPixelY > 0 ? m_.Screen.TwipsPerPixelY : 15;
    const QRect frame = form_->frameGeometry();
    const double x = left + (width - frame.width() * tx) / 2.0;
    const double y = top + (height - frame.height() * ty) / 2.0;
    form_->move(int(std::lround(x / tx)), int(std::lround(y / ty)));
}

void Scoreboard::load() {
    centre();
    ui::Form& f = *form_;
    // Marks the bottom edge of the left flick indicator; the off-state geometry is measured from
    // it.
    const int flickBottom = f.ctl(ctl::imgFlickLeftValid).top() + f.ctl(ctl::imgFlickLeftValid).height();
    // The on values are the design geometry itself. The off values let the light reach down to
    // just above the blocking shape, which moves to end at the flick bottom. For example, a flick
    // bottom of 400, a light top of 100 and a blocking height of 30 give a light height of 260 and
    // a blocking top of 370.
    m_.Lights.LightHeightOn = f.ctl(ctl::imgTouchLeft).height();
    m_.Lights.BlockingTopOn = f.ctl(ctl::shpLeft_Blocking).top();
    m_.Lights.LightHeightOff =
        flickBottom - f.ctl(ctl::imgTouchLeft).top() - f.ctl(ctl::shpLeft_Blocking).height() - 10;
    m_.Lights.BlockingTopOff = flickBottom - f.ctl(ctl::shpLeft_Blocking).height();
}

void Scoreboard::show() {
    form_->show();
    form_->raise();
}

void Scoreboard::blink() {
    // Each tick swaps both score-up buttons between the button shadow and face colours.
    blinkState_ = !blinkState_;
    const int colour = blinkState_ ? ui::kButtonShadow : ui::kButtonFace;
    form_->ctl(ctl::cmdScore_Left_Up).setBackColor(colour);
    form_->ctl(ctl::cmdScore_Right_Up).setBackColor(colour);
}

}  // namespace qor
