/*
 * Connects the scoreboard's network server, the remote-command handler and the video-replay link
 * to the program's state and dialogs. The constructor builds the server first, then the command
 * handler and replay link over it, and every call that can give or take network-remote control
 * copies the holder's slot into LinksState.RemoteSocket afterwards. The sound dialog's and remote
 * dialog's controls are hooked lazily, once per form instance, when a packet, frame or socket load
 * comes through, and their changes feed the replay link's on/off, channel, comm port and port
 * fields. As LinkHost it assembles a fresh LinkState from the bout, clock, modes, lights and
 * scoreboard captions; as RemoteActions it applies remote commands to the board and roles.
 */
#include "links/NetLinks.h"

#include "engine/ClockText.h"
#include "engine/Controls.h"
#include "links/ClientPackets.h"
#include "platform/Forms.h"
#include "platform/SerialPorts.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPointer>
#include <QWidget>

#include <algorithm>

namespace qor {

namespace {

// Runs `extra` after whatever the control's handler did before.
void chain(std::function<void()>& handler, std::function<void()> extra) {
    // The previous handler is moved into the new closure, so each call adds one more link; hooking
    // the same form twice would run every extra action twice, which the hookedSound_ and
    // hookedRemote_ checks prevent.
    handler = [before = std::move(handler), extra = std::move(extra)] {
        if (before) before();
        extra();
    };
}

// A caption rewritten only when its text changes.
void setIfChanged(ui::Control& label, const QString& text) {
    if (label.caption() != text) label.setCaption(text);
}

}  // namespace

NetLinks::NetLinks(const NetParts& parts, NetAddresses addresses) : m_(parts) {
    // server_ must exist before commands_ and replay_, which take it or share its timers and host;
    // the server holds *this as its LinkHost.
    server_ = std::make_unique<NetServer>(*m_.plat.timers, *this, addresses);
    commands_ = std::make_unique<RemoteCommands>(*server_, *this, *m_.plat.launcher);
    replay_ = std::make_unique<ReplayLink>(*m_.plat.timers, *m_.plat.serialPorts, *this, addresses,
                                           m_.Links.ReplaySendTimes);
    // A command can take or release control, so RemoteSocket is copied after every one.
    server_->onRemoteCommand = [this](const QByteArray& text, int slot) {
        commands_->ProcessRemoteCommands(text, slot);
        mirrorRemoteSocket();
    };
    // An empty problem restores the "COM" caption; any other text marks the label "COM ?" and puts
    // the full text in the port list's tooltip.
    replay_->onSerialProblem = [this](const QString& problem) {
        ui::Form* sound = m_.Windows.frmSoundGamePad;
        if (!sound) return;
        // The port list shows why nothing goes out on the line.
        if (ui::Control* list = sound->find(ctl::cboReplayCommPort)) list->setToolTip(problem);
        if (ui::Control* label = sound->find("lblReplayCommPort"))
            label->setCaption(problem.isEmpty() ? QStringLiteral("COM") : QStringLiteral("COM ?"));
    };
}

NetLinks::~NetLinks() = default;

// ---- PacketOps -------------------------------------------------------------------------------

void NetLinks::SendClientPacket(int type, int value) {
    // Hooking first gives a dialog loaded since the last call its handlers before the packet; the
    // mirror follows because an authorisation packet can hand a slot control.
    hookControls();
    server_->SendClientPacket(type, value);
    mirrorRemoteSocket();
}

void NetLinks::loadSocketArrays() {
    // started_ makes the server and replay Load run only on the first call; later calls only reset
    // the ports and rehook.
    if (!started_) {
        started_ = true;
        server_->Load();
        replay_->Load();
    }
    replay_->ResetPortVariables();
    // The reset port values are copied into LinksState so the rest of the program reads the same
    // ports as the link.
    m_.Links.ReplayUDPPort = replay_->ReplayUDPPort();
    m_.Links.ReplayTCPPort = replay_->ReplayTCPPort();
    hookControls();
    followReplayControls();
}

void NetLinks::closeNetwork() {
    // Closing releases control, so the mirror sets RemoteSocket to -1.
    server_->CloseNetwork();
    mirrorRemoteSocket();
}

void NetLinks::applyStripPorts(int strip) {
    // Moving to another strip releases control as well, so RemoteSocket is mirrored for the same
    // reason.
    server_->ApplyStripPorts(strip);
    mirrorRemoteSocket();
}

// ---- VideoReplayOps --------------------------------------------------------------------------

void NetLinks::SendReplayMessage(int kind) {
    hookControls();
    // The dialog is reread before each frame, so a setting changed without firing a handler still
    // applies to this frame.
    followReplayControls();
    replay_->SendReplayMessage(kind);
}

void NetLinks::enableReplayResend() {
    replay_->EnableResend();
}

// ---- the dialogs' controls -------------------------------------------------------------------

void NetLinks::hookControls() {
    // Forms are compared by pointer: a reloaded dialog at a new address is hooked anew, while the
    // same form is never chained twice.
    if (ui::Form* sound = m_.Windows.frmSoundGamePad; sound && sound != hookedSound_) {
        hookedSound_ = sound;
        for (const char* name : {ctl::chkReplay, ctl::optUseCommPort, ctl::optUseUDP, ctl::cboReplayCommPort})
            if (ui::Control* c = sound->find(name)) {
                chain(c->onClick, [this] { followReplayControls(); });
                chain(c->onChange, [this] { followReplayControls(); });
            }
        if (ui::Control* udp = sound->find(ctl::cboReplayUDPport)) {
            chain(udp->onChange, [this] { validatePortField(false); });
            chain(udp->onClick, [this] { validatePortField(false); });
        }
        if (ui::Control* tcp = sound->find(ctl::cboReplayTCPport)) {
            chain(tcp->onChange, [this] { validatePortField(true); });
            chain(tcp->onClick, [this] { validatePortField(true); });
        }
    }
    if (ui::Form* remote = m_.Windows.frmQORRemote; remote && remote != hookedRemote_) {
        hookedRemote_ = remote;
        if (ui::Control* box = remote->find(ctl::chkNetRemote))
            // The dialog's own handler keeps NetRemoteAllowed; the clients hear the answer anew.
            chain(box->onClick, [this] {
                server_->PermissionChanged();
                mirrorRemoteSocket();
            });
    }
}

void NetLinks::followReplayControls() {
    ui::Form* sound = m_.Windows.frmSoundGamePad;
    if (!sound) {
        // Without its dialog the link has no settings and stays off.
        if (replay_->replayOn()) replay_->SetReplayOn(false);
        return;
    }
    // A control missing from the form reads as 0, so a missing chkReplay keeps the link off and a
    // missing optUseCommPort selects the non-comm channel.
    auto value = [sound](const char* name) {
        ui::Control* c = sound->find(name);
        return c && c->value() != 0;
    };
    const bool on = value(ctl::chkReplay);
    const bool comm = value(ctl::optUseCommPort);
    if (on != replay_->replayOn()) replay_->SetReplayOn(on);
    // optUseUDP is hooked but not read here; the channel follows optUseCommPort alone.
    if (comm != replay_->useComm()) replay_->SetUseComm(comm);
    if (ui::Control* list = sound->find(ctl::cboReplayCommPort)) {
        bool ok = false;
        // Text that does not parse as an integer leaves the link's port unchanged; "4" sets port 4
        // unless it already is 4.
        const int port = list->text().trimmed().toInt(&ok);
        if (ok && port != replay_->commPort()) replay_->SetCommPort(port);
    }
    // A port field changed without its handler (the sounds file puts its port in directly).
    if (ui::Control* udp = sound->find(ctl::cboReplayUDPport); udp && udp->text() != replay_->ReplayUDPPort())
        validatePortField(false);
}

void NetLinks::validatePortField(bool tcp) {
    ui::Form* sound = m_.Windows.frmSoundGamePad;
    ui::Control* field = sound ? sound->find(tcp ? ctl::cboReplayTCPport : ctl::cboReplayUDPport) : nullptr;
    // validating_ guards re-entry: setText below can fire the field's onChange, which calls back
    // here and returns at once.
    if (!field || validating_) return;
    validating_ = true;
    // The replay link decides what the field shows: the accepted port, or the last accepted one
    // when the text is refused.
    const QString shown = tcp ? replay_->ValidateTcpPort(field->text()) : replay_->ValidateUdpPort(field->text());
    if (field->text() != shown) field->setText(shown);
    m_.Links.ReplayUDPPort = replay_->ReplayUDPPort();
    m_.Links.ReplayTCPPort = replay_->ReplayTCPPort();
    validating_ = false;
}

// ---- LinkHost --------------------------------------------------------------------------------

LinkState NetLinks::linkState() {
    // Each call builds a fresh snapshot; without a scoreboard form both score captions stay at
    // LinkState's defaults.
    LinkState s;
    s.PacketSeq = m_.box.PacketSeq;
    s.ClockHalted = m_.Clock.ClockHalted;
    s.RemainingMs = m_.Clock.RemainingMs;
    s.ClockMinutes = m_.Clock.ClockMinutes;
    s.ClockSeconds = m_.Clock.ClockSeconds;
    s.ScoringDisarmedShown = m_.Modes.ScoringDisarmedShown;
    s.NonCombatState = m_.Clock.NonCombatState;
    s.HitSoundOn = m_.Modes.HitSoundOn;
    s.Priority = m_.Bout.Priority;
    s.CardLeft = m_.Bout.CardLeft;
    s.CardRight = m_.Bout.CardRight;
    s.NumPeriods = m_.Bout.NumPeriods;
    s.CurrentPeriod = m_.Bout.CurrentPeriod;
    s.TeamMode = m_.Bout.TeamMode;
    s.TeamBout = m_.Bout.TeamBout;
    s.SidesFlipped = m_.Bout.SidesFlipped;
    s.InPriorityTime = m_.Bout.InPriorityTime;
    s.Weapon = m_.Bout.Weapon;
    if (m_.board.form()) {
        s.ScoreLeft = m_.board(ctl::lblScore_Left).caption();
        s.ScoreRight = m_.board(ctl::lblScore_Right).caption();
    }
    const LightsState& l = m_.Lights;
    s.LeftValidLit = l.LeftValidLit;
    s.RightValidLit = l.RightValidLit;
    s.LeftOffTargetLit = l.LeftOffTargetLit;
    s.RightOffTargetLit = l.RightOffTargetLit;
    s.LeftBlockingLit = l.LeftBlockingLit;
    s.RightBlockingLit = l.RightBlockingLit;
    s.LeftFaultLit = l.LeftFaultLit;
    s.RightFaultLit = l.RightFaultLit;
    return s;
}

bool NetLinks::netRemoteAllowed() {
    if (ui::Form* remote = m_.Windows.frmQORRemote)
        if (ui::Control* box = remote->find(ctl::chkNetRemote)) return box->value() != 0;
    // No remote dialog, as with no remote file: the network remote is allowed.
    return true;
}

// ---- RemoteActions ---------------------------------------------------------------------------

void NetLinks::pressKey(int vk) {
    m_.roles.input->SendKey(vk, true);
}

void NetLinks::selectWeapon(int weapon) {
    m_.roles.scores->setWeapon(weapon);
}

void NetLinks::toggleAutoEpee() {
    // Without the scoreboard form the command changes nothing, not even the mode, so the mode and
    // its box stay in step.
    if (!m_.board.form()) return;
    ui::Control& box = m_.board(ctl::chkAuto_Score_Epee);
    m_.Modes.AutoEpee = !m_.Modes.AutoEpee;
    box.setValue(m_.Modes.AutoEpee ? 1 : 0);
}

void NetLinks::toggleAutoWeapon() {
    if (!m_.board.form()) return;
    ui::Control& box = m_.board(ctl::chkAuto_Weapon);
    m_.Modes.AutoWeapon = !m_.Modes.AutoWeapon;
    box.setValue(m_.Modes.AutoWeapon ? 1 : 0);
}

void NetLinks::toggleAutoMute() {
    ui::Form* sound = m_.Windows.frmSoundGamePad;
    ui::Control* box = sound ? sound->find(ctl::chkAutoMute) : nullptr;
    if (!box) return;
    // The box decides, not AutoMute: any value other than 1 counts as unticked, so 0 becomes 1 and
    // 1 becomes 0.
    const int ticked = box->value() == 1 ? 0 : 1;
    box->setValue(ticked);
    m_.Modes.AutoMute = ticked == 1;
}

void NetLinks::setTeam() {
    // The team mode changes only while the clock is halted and the board exists; focus is parked
    // in every case.
    if (m_.Clock.ClockHalted && m_.board.form()) {
        // The box's own handler switches the team mode when the value changes; the mode is applied
        // here once in any case, as the command says.
        ui::Control& box = m_.board(ctl::chkNoPeriods);
        // The box's wanted value is the opposite of the current mode: TeamMode true gives 0, and
        // false gives 1.
        const int wanted = m_.Bout.TeamMode ? 0 : 1;
        if (box.value() != wanted)
            box.setValue(wanted);
        else
            m_.roles.boutDialogs->ApplyTeamMode();
    }
    m_.roles.screen->ParkFocus();
}

void NetLinks::startStopClock() {
    m_.roles.clock->StartStopClock();
}

void NetLinks::setClock(int32_t t) {
    ClockState& c = m_.Clock;
    c.RemainingMs = t;
    c.RemainingAtStart = t;
    // For t = 125430, 125 whole seconds give ClockMinutes 2 and ClockSeconds 5.
    c.ClockMinutes = (t / 1000) / 60;
    c.ClockSeconds = (t / 1000) % 60;
    if (m_.board.form()) {
        ClockText text;
        // Under 10 s with no minutes and time not expired, the board shows seconds and hundredths:
        // t = 7430 gives "7", ".", and (7430 - 7000) / 10 = 43.
        if (c.ClockSeconds >= 10 || c.ClockMinutes != 0 || c.TimeExpired)
            text = minutesAndSeconds(c.ClockMinutes, c.ClockSeconds);
        else
            text = {QString::number(c.ClockSeconds), QStringLiteral("."),
                    QString::number((t % 60000 - c.ClockSeconds * 1000) / 10)};
        setIfChanged(m_.board(ctl::lblColon), text.colon);
        setIfChanged(m_.board(ctl::lblMins), text.mins);
        setIfChanged(m_.board(ctl::lblSecs), text.secs);
    }
    // Only a positive time clears TimeExpired; setting 0 leaves the flag as it was.
    if (c.RemainingMs > 0) c.TimeExpired = false;
}

void NetLinks::setVolume(int level) {
    // The volume is applied only through the scoreboard slider, so without the board the command
    // does nothing.
    if (!m_.board.form()) return;
    ui::Control& slider = m_.board(ctl::sldSound_Volume);
    // The slider's own handler sets every sound slot when its position changes.
    if (slider.value() != level)
        slider.setValue(level);
    else
        for (int slot = 0; slot < m_.Devices.SoundCount; ++slot) m_.roles.sounds->SetVolumeLevel(slot, level);
}

bool NetLinks::tallScoreboard() {
    ui::Form* board = m_.board.form();
    // The form's height in pixels is converted to twips: 900 px at 15 twips per pixel is 13500,
    // which counts as tall.
    return board && board->height() * m_.Screen.TwipsPerPixelY > 12000;
}

void NetLinks::movePointer(int dx, int dy) {
    ui::Form* board = m_.board.form();
    if (!board) return;
    int x = 0, y = 0;
    m_.plat.keyboard->cursorPos(x, y);
    // The pointer stays on the scoreboard's own window.
    const QRect area(board->mapToGlobal(QPoint(0, 0)), board->size());
    // The pointer is clamped to the board's global rectangle; std::max keeps the clamp's bounds
    // ordered when the window has zero width or height and right() falls below left().
    const int nx = std::clamp(x + dx, area.left(), std::max(area.left(), area.right()));
    const int ny = std::clamp(y + dy, area.top(), std::max(area.top(), area.bottom()));
    m_.plat.keyboard->setCursorPos(nx, ny);
}

void NetLinks::tapClick() {
    int x = 0, y = 0;
    m_.plat.keyboard->cursorPos(x, y);
    // Only a window of this program is clicked; anywhere else the tap does nothing.
    QPointer<QWidget> target = QApplication::widgetAt(x, y);
    if (!target) return;
    const QPointF global(x, y);
    const QPointF local = target->mapFromGlobal(global);
    QMouseEvent press(QEvent::MouseButtonPress, local, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &press);
    if (!target) return;
    QMouseEvent release(QEvent::MouseButtonRelease, local, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(target, &release);
}

void NetLinks::saveStatusFile() {
    m_.roles.boutState->SaveStatusFile();
}

void NetLinks::quitProgram() {
    m_.roles.program->QuitProgram();
}

std::string NetLinks::displayProgramPath() {
    // ParentPath is joined directly to the relative part with no separator added.
    return (m_.Paths.ParentPath + QStringLiteral("Qortel/qortel2")).toStdString();
}

}  // namespace qor
