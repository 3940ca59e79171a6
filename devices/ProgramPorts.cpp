/*
 * Adapts the program's shared state and roles to what the peripheral devices and the remote dialog
 * ask of their hosts. The constructor keeps its own copy of the DeviceParts and hands itself to
 * PeripheralDevices as host. Most host calls read or write one field of the program's state, or
 * forward to one role. The remote dialog is built on first request and then kept. The sound
 * dialog's repeater controls are hooked the first time that form is asked for, and again only when
 * the window pointer changes.
 */
#include "devices/ProgramPorts.h"

#include "engine/dialogs/DialogWindow.h"
#include "devices/Peripherals.h"

namespace qor {

// m_ is declared before devices_, so the copied parts already exist when devices_ is built with
// *this as its host.
ProgramPorts::ProgramPorts(const DeviceParts& parts)
    : m_(std::make_unique<DeviceParts>(parts)), devices_(parts.plat, *this) {}

ProgramPorts::~ProgramPorts() = default;

// Builds the dialog once and publishes its form in Windows.frmQORRemote before Load reads the
// remote file into the controls. Later calls return the same loaded dialog without reading the
// file again.
devices::RemoteDialog& ProgramPorts::loadRemoteDialog() {
    if (!remote_) {
        remote_ = std::make_unique<devices::RemoteDialog>(*this, m_->Paths.DataPath, devices_.profile());
        m_->Windows.frmQORRemote = &remote_->form();
        remote_->Load();
    }
    return *remote_;
}

// ---- the program as the peripherals see it ----------------------------------------------------

int32_t ProgramPorts::GetMilliseconds() { return m_->timers.GetMilliseconds(); }

void ProgramPorts::processEvents() { m_->plat.pump->processEvents(); }

// One polling step for loops inside the devices. Events are pumped first, and each later step is
// skipped once Program.Ended is set, so nothing polls or scores after the program has ended.
void ProgramPorts::pollingTurn() {
    processEvents();
    if (ended()) return;
    m_->roles.input->PollInputs();
    if (ended()) return;
    m_->roles.program->ScoringTick();
}

bool ProgramPorts::ended() { return m_->Program.Ended; }
const std::string& ProgramPorts::OSName() { return m_->Program.OSName; }

// Returns the current sound window, which may be null. attachedSound_ keeps one form from being
// hooked twice, which would wrap its cboPort handlers a second time and send each port change to
// the devices twice.
ui::Form* ProgramPorts::soundDialog() {
    ui::Form* dialog = m_->Windows.frmSoundGamePad;
    if (dialog && dialog != attachedSound_) attachSoundDialog(*dialog);
    return dialog;
}

// Asking for the remote dialog loads it when needed, so the returned form is never null.
ui::Form* ProgramPorts::remoteDialog() { return &loadRemoteDialog().form(); }

// Copies the eight lamp flags one by one from the program's Lights into the devices' own type.
devices::LightFlags ProgramPorts::lights() {
    const LightsState& l = m_->Lights;
    devices::LightFlags f;
    f.LeftValidLit = l.LeftValidLit;
    f.RightValidLit = l.RightValidLit;
    f.LeftOffTargetLit = l.LeftOffTargetLit;
    f.RightOffTargetLit = l.RightOffTargetLit;
    f.LeftFaultLit = l.LeftFaultLit;
    f.RightFaultLit = l.RightFaultLit;
    f.LeftBlockingLit = l.LeftBlockingLit;
    f.RightBlockingLit = l.RightBlockingLit;
    return f;
}

bool ProgramPorts::HitSoundOn() { return m_->Modes.HitSoundOn; }
bool ProgramPorts::AutoMute() { return m_->Modes.AutoMute; }
void ProgramPorts::setAutoMute(bool on) { m_->Modes.AutoMute = on; }
bool ProgramPorts::ScoreboardActive() { return m_->Dialogs.ScoreboardActive; }
bool ProgramPorts::ReplayActive() { return m_->Dialogs.ReplayActive; }
bool ProgramPorts::ClockHalted() { return m_->Clock.ClockHalted; }
bool ProgramPorts::ConfirmOpen() { return m_->Dialogs.ConfirmOpen; }
void ProgramPorts::showConfirm(int confirmType) { m_->roles.confirm->showConfirm(confirmType); }
int ProgramPorts::LptPort() { return m_->Devices.LptPort; }
void ProgramPorts::setLptPort(int address) { m_->Devices.LptPort = address; }

// The bout driver's observer sees the key first, then the key goes to the input role.
void ProgramPorts::sendKey(int vk) {
    if (onRemoteKey) onRemoteKey(vk);
    m_->roles.input->SendKey(vk, true);
}

void ProgramPorts::setUSBRemotes(int count) { m_->Input.USBRemotes = count; }

// ---- the remote dialog's side ------------------------------------------------------------------

void ProgramPorts::placeDialog(ui::Form& dialog, std::string_view focusControl) {
    m_->roles.program->placeDialog(dialog, focusControl);
}

// Opening takes the commands away from the scoreboard; closing does not set ScoreboardActive back.
void ProgramPorts::setRemoteConfigOpen(bool open) {
    m_->Dialogs.RemoteConfigOpen = open;
    if (open) m_->Dialogs.ScoreboardActive = false;
}

void ProgramPorts::FlushKeyStates() { m_->roles.input->FlushKeyStates(); }
void ProgramPorts::UpdateInputEnabled() { m_->roles.input->UpdateInputEnabled(); }
void ProgramPorts::rescanFromRemoteDialog() { devices_.RescanFromRemoteDialog(); }
// NetRemoteAllowed is kept as -1 for allowed and 0 for not.
void ProgramPorts::setNetRemoteAllowed(bool allowed) { m_->Devices.NetRemoteAllowed = allowed ? -1 : 0; }
void ProgramPorts::pointerOnCentre(ui::Control& control) { dialogs::pointerOnCentre(*m_->plat.keyboard, control); }

// ---- the repeater controls of the sound and repeater dialog ---------------------------------------

void ProgramPorts::attachSoundDialog(ui::Form& dialog) {
    // Remembered first, so soundDialog() does not attach the same form again.
    attachedSound_ = &dialog;
    // Where the scan says how it reached the board; next to the count, when the dialog has no
    // place for it of its own.
    if (!dialog.has("lblRepeaterInfo")) {
        ui::Control& count = dialog.ctl("lblNumUSBRepeaters");
        QWidget* parent = count.widget() ? count.widget()->parentWidget() : nullptr;
        // The new label goes into the count's container: the control whose widget is the count's
        // parent widget, or no frame when no control wraps it.
        ui::Control* frame = nullptr;
        for (ui::Control* c : dialog.controls()) {
            if (c->widget() && c->widget() == parent) frame = c;
        }
        ui::Control& info = dialog.addLabel("lblRepeaterInfo", frame);
        // The label takes the left three fifths of the count's box and the count shrinks into the
        // rest. For example, a count 100 wide at left 200 gives the label 60 wide at 200 and the
        // count 40 wide at 260.
        const int infoWidth = count.width() * 3 / 5;
        info.move(count.left(), count.top(), infoWidth, count.height());
        info.setCaption(QStringLiteral("Found:"));
        info.setForeColor(0);
        count.move(count.left() + infoWidth, count.top(), count.width() - infoWidth, count.height());
    }
    // This replaces any click handler the dialog had on Re-scan.
    dialog.ctl("cmdScan").onClick = [this] { devices_.RescanFromSoundDialog(); };
    // A new address darkens the repeater there once, after the dialog took the address.
    ui::Control& port = dialog.ctl("cboPort");
    // Change and click are both wrapped. The dialog's own handler runs first, so it has taken the
    // new address before the devices get the port text. The control is captured by reference and
    // must outlive these handlers.
    for (std::function<void()>* handler : {&port.onChange, &port.onClick}) {
        *handler = [this, &port, previous = std::move(*handler)] {
            if (previous) previous();
            devices_.PortTextChanged(port.text());
        };
    }
}

}  // namespace qor
