/*
 * Builds the remote configuration form in code and moves the remote settings between its controls
 * and the remote file. The constructor lays out every control and wires its handlers once. Load
 * then resets the nine key lists and applies what ReadRemoteFile gives, and Save writes current()
 * back. Pairing uses Timer1: getCode clears the shown id and starts the window, and
 * pairingWindowOver puts back the id saved at the press. The host is told when the dialog opens
 * and closes, and tmrMainApp hands input back half a second after Done.
 */
#include "devices/RemoteDialog.h"

#include "engine/dialogs/DialogWindow.h"

namespace qor::devices {

std::string remoteKeyListName(int index) { return "cboRemotekey(" + std::to_string(index) + ")"; }

namespace {

constexpr int kPairingWindowMs = 5000;
constexpr int kFocusReturnMs = 500;
constexpr int kAllowedColour = 0x008000;     // green
constexpr int kNotAllowedColour = 0x0000C0;  // red

// A null caption leaves the control's caption as it is, so passing QString() only moves the
// control.
ui::Control& put(ui::Control& c, const QString& caption, int x, int y, int w, int h) {
    if (!caption.isNull()) c.setCaption(caption);
    c.move(x, y, w, h);
    return c;
}

}  // namespace

RemoteDialog::RemoteDialog(RemoteDialogHost& host, QString dataFolder, const DeviceProfile& profile)
    : host_(host), dataFolder_(std::move(dataFolder)), profile_(profile), form_(std::make_unique<ui::Form>("frmQORRemote")) {
    build();
}

RemoteDialog::~RemoteDialog() = default;

void RemoteDialog::build() {
    ui::Form& f = *form_;
    f.setCaption(QStringLiteral("Configure QOR Remote"));
    ui::Control& title = put(f.addLabel("lblTitle"), QStringLiteral("QOR Remote Configuration Setup"), 10, 8, 500, 28);
    title.setFont({nullptr, 13, true});
    title.setForeColor(0);

    // Pairing: only the paired remote is obeyed while the box is ticked; "Get Code:" opens a
    // five-second window in which the next frame of any remote becomes the paired one.
    ui::Control& only =
        put(f.addCheckBox("chkOnlyThisRemote"), QStringLiteral("Only respond to this remote's code."), 10, 44, 320, 24);
    ui::Control& code = put(f.addButton("cmdGetCode"), QStringLiteral("Get Code:"), 10, 74, 100, 28);
    put(f.addLabel("lblRemoteCode"), QStringLiteral("6E"), 120, 74, 60, 28).setForeColor(0);
    // The box starts ticked, and Get Code is enabled only while the box is ticked.
    only.setValue(1);
    only.onClick = [&only, &code] { code.setEnabled(only.value() == 1); };
    code.onClick = [this] { getCode(); };
    // Created stopped with a 5000 ms interval. getCode starts it, and its first tick ends the
    // pairing window and stops it.
    f.addTimer("Timer1", kPairingWindowMs, false).onTick = [this] { pairingWindowOver(); };

    put(f.addLabel("lblRemoteInfo"), QStringLiteral("Remotes Found:"), 340, 44, 110, 24).setForeColor(0);
    put(f.addLabel("lblNumRemotes"), QString(), 450, 44, 60, 24).setForeColor(0);

    // The nine assignable buttons, each with the list of functions.
    ui::Control& frame = put(f.addFrame("fraAssignable"), QStringLiteral("Assignable Keys"), 10, 112, 500, 182);
    for (int k = 0; k < kAssignableKeys; ++k) {
        // The keys fill two columns of five rows. For example, k 7 gives x 10+1*245 = 255 and y
        // 26+2*30 = 86; k 0 to 4 sit at x 10.
        const int x = 10 + (k / 5) * 245, y = 26 + (k % 5) * 30;
        put(f.addLabel("lblAsgnKey(" + std::to_string(k) + ")", &frame), QStringLiteral("Key #%1").arg(k + 1), x, y, 55, 24)
            .setForeColor(0);
        ui::Control& list = put(f.addCombo(remoteKeyListName(k), false, &frame), QString(), x + 58, y, 175, 24);
        // Each list holds the profile's functions in order, so a list index is the function index
        // that the remote file stores.
        for (const RemoteFunction& function : profile_.remoteFunctions) list.addItem(QString::fromLatin1(function.text));
        list.setListIndex(0);
    }

    // The network remote: whether it is allowed is said in words beside the box.
    const bool network = profile_.remoteFile.networkRemote;
    // Only profiles with a network remote get the box and its state label. Every later use of
    // chkNetRemote sits behind the same flag.
    if (network) {
        ui::Control& net =
            put(f.addCheckBox("chkNetRemote"), QStringLiteral("Allow Network (WiFi) Remote Connection"), 10, 302, 330, 24);
        put(f.addLabel("lblNetRemoteState"), QString(), 10, 328, 500, 22);
        // The box starts ticked, like RemoteSettings' default, and the state line is drawn at
        // once.
        net.setValue(1);
        net.onClick = [this, &net] {
            host_.setNetRemoteAllowed(net.value() == 1);
            showNetRemoteState();
        };
        showNetRemoteState();
    }

    // The button row sits lower when the network rows exist: 362 instead of 304. The form's height
    // follows as the row plus 40.
    const int buttons = network ? 362 : 304;
    put(f.addButton("cmdSave"), QStringLiteral("Save"), 10, buttons, 100, 30).onClick = [this] {
        Save();
        ctl("cmdDone").setFocus();
    };
    put(f.addButton("cmdScan"), QStringLiteral("Re-scan"), 120, buttons, 100, 30).onClick = [this] {
        host_.rescanFromRemoteDialog();
    };
    put(f.addLabel("lblSaveStatus"), QString(), 230, buttons, 170, 30).setForeColor(kNotAllowedColour);
    put(f.addButton("cmdDone"), QStringLiteral("Done"), 410, buttons, 100, 30).onClick = [this] { done(); };
    for (const char* name : {"cmdDone", "cmdGetCode", "cmdSave", "cmdScan"}) dialogs::boldWhileFocused(ctl(name));
    if (profile_.pointerOnDefaultButton) dialogs::enterClicksFocusedButton(f);

    // The program's focus-return timer: half a second after a dialog closes the scoreboard takes
    // the commands again, unless another dialog is still open.
    ui::Control& focusReturn = f.addTimer("tmrMainApp", kFocusReturnMs, false);
    // The timer stops itself on its first tick before asking the host to recompute input, so it
    // fires once per start.
    focusReturn.onTick = [this, &focusReturn] {
        focusReturn.setEnabled(false);
        host_.UpdateInputEnabled();
    };

    // Each activation places the dialog with Done focused and marks remote configuration open,
    // which also clears ScoreboardActive.
    f.onActivate = [this] {
        host_.placeDialog(*form_, "cmdDone");
        host_.setRemoteConfigOpen(true);
        pointerOnDone();
    };
    f.setFixedSize(520, buttons + 40);
}

void RemoteDialog::pointerOnDone() {
    if (profile_.pointerOnDefaultButton) host_.pointerOnCentre(ctl("cmdDone"));
}

void RemoteDialog::show() { form_->show(); }

void RemoteDialog::Load() {
    for (int k = 0; k < kAssignableKeys; ++k) ctl(remoteKeyListName(k)).setListIndex(0);
    apply(ReadRemoteFile(dataFolder_, profile_.remoteFile));
}

// The permission goes to the host as well as the box, so applying the file also changes
// NetRemoteAllowed.
void RemoteDialog::apply(const RemoteSettings& s) {
    for (int k = 0; k < kAssignableKeys; ++k) ctl(remoteKeyListName(k)).setListIndex(s.Keys[size_t(k)]);
    if (profile_.remoteFile.networkRemote) {
        host_.setNetRemoteAllowed(s.NetRemoteAllowed);
        ctl("chkNetRemote").setValue(s.NetRemoteAllowed ? 1 : 0);
        showNetRemoteState();
    }
    ctl("chkOnlyThisRemote").setValue(s.OnlyThisRemote);
    ctl("lblRemoteCode").setCaption(s.RemoteCode);
}

RemoteSettings RemoteDialog::current() {
    RemoteSettings s;
    s.OnlyThisRemote = ctl("chkOnlyThisRemote").value() == 1 ? 1 : 0;
    s.RemoteCode = ctl("lblRemoteCode").caption();
    // A list with no selection gives a negative index, which is stored as 0.
    for (int k = 0; k < kAssignableKeys; ++k) s.Keys[size_t(k)] = std::max(0, ctl(remoteKeyListName(k)).listIndex());
    if (profile_.remoteFile.networkRemote) s.NetRemoteAllowed = ctl("chkNetRemote").value() == 1;
    return s;
}

bool RemoteDialog::Save() {
    const bool saved = WriteRemoteFile(dataFolder_, current(), profile_.remoteFile);
    // On failure the status label names the file; a success clears any earlier message.
    ctl("lblSaveStatus").setCaption(saved ? QString() : QStringLiteral("Could not write ") + QString::fromLatin1(profile_.remoteFile.name));
    return saved;
}

// Saves the shown id before clearing it, so pairingWindowOver can restore it when the five seconds
// end. The button stays disabled until then.
void RemoteDialog::getCode() {
    ui::Control& code = ctl("lblRemoteCode");
    ctl("cmdGetCode").setEnabled(false);
    SavedRemoteCode = code.caption();
    code.setCaption(QString());
    ctl("Timer1").setEnabled(true);
    ctl("cmdDone").setFocus();
    pointerOnDone();
}

void RemoteDialog::pairingWindowOver() {
    ctl("Timer1").setEnabled(false);
    ctl("cmdGetCode").setEnabled(true);
    ctl("lblRemoteCode").setCaption(SavedRemoteCode);
}

void RemoteDialog::done() {
    // Key states are flushed before RemoteConfigOpen is cleared. tmrMainApp then re-enables input
    // 500 ms after the form hides.
    host_.FlushKeyStates();
    host_.setRemoteConfigOpen(false);
    ctl("tmrMainApp").setEnabled(true);
    form_->hide();
}

void RemoteDialog::showNetRemoteState() {
    // Reads the box rather than the host's flag, so it must run after the box value is set.
    const bool allowed = ctl("chkNetRemote").value() == 1;
    ui::Control& state = ctl("lblNetRemoteState");
    state.setCaption(allowed ? QStringLiteral("Network remote control is ALLOWED.")
                             : QStringLiteral("Network remote control is NOT allowed."));
    state.setForeColor(allowed ? kAllowedColour : kNotAllowedColour);
}

}  // namespace qor::devices
