// The remote dialog frmQORRemote ("Configure QOR Remote"): pairs the system with one hand-held
// remote, chooses what its nine assignable buttons do, keeps the network-remote permission (where
// the program has one), runs the peripheral scan again, and saves all of it in the program's
// remote file ("remote.qor" in qor2). It is loaded hidden at start-up
// and stays loaded: the remote receivers read its controls on every frame. It also carries the
// program-wide 500 ms focus-return timer tmrMainApp.
#pragma once

#include "devices/DeviceProfile.h"
#include "devices/RemoteFile.h"
#include "platform/Forms.h"

#include <QString>

#include <memory>
#include <string_view>

namespace qor::devices {

// What the dialog needs of the rest of the program.
struct RemoteDialogHost {
    virtual ~RemoteDialogHost() = default;
    // Puts the dialog over the scoreboard, topmost, with the focus on that control.
    virtual void placeDialog(ui::Form& dialog, std::string_view focusControl) = 0;
    // RemoteConfigOpen; opening the dialog also clears ScoreboardActive.
    virtual void setRemoteConfigOpen(bool open) = 0;
    virtual void FlushKeyStates() = 0;
    virtual void UpdateInputEnabled() = 0;
    // "Re-scan": the peripheral scan of this machine's path.
    virtual void rescanFromRemoteDialog() = 0;
    // NetRemoteAllowed, which chkNetRemote mirrors.
    virtual void setNetRemoteAllowed(bool allowed) = 0;
    // Puts the mouse pointer on the centre of the control (the programs whose dialogs do so).
    virtual void pointerOnCentre(ui::Control& /*control*/) {}
};

class RemoteDialog {
public:
    // `dataFolder` holds the remote file; the profile gives the list of functions, the file's
    // layout and whether the pointer goes to "Done".
    RemoteDialog(RemoteDialogHost& host, QString dataFolder, const DeviceProfile& profile = qorDeviceProfile());
    ~RemoteDialog();
    RemoteDialog(const RemoteDialog&) = delete;
    RemoteDialog& operator=(const RemoteDialog&) = delete;

    ui::Form& form() { return *form_; }

    // The load: every key "- None -", then the file's items into the controls.
    void Load();
    // "Save": the file written from the controls; false when it could not be written, which
    // the dialog then says.
    bool Save();
    // The settings as the controls hold them now.
    RemoteSettings current();
    // Puts settings into the controls; each box's change runs its click.
    void apply(const RemoteSettings& s);

    // Shows the dialog, not modal, over the scoreboard.
    void show();

private:
    void build();
    void done();
    void getCode();
    void pairingWindowOver();
    void showNetRemoteState();
    ui::Control& ctl(std::string_view name) { return form_->ctl(name); }

    void pointerOnDone();

    RemoteDialogHost& host_;
    QString dataFolder_;
    const DeviceProfile& profile_;
    std::unique_ptr<ui::Form> form_;
    // The paired id as it was when "Get Code:" was pressed.
    QString SavedRemoteCode;
};

// The name of Key #n's list (n from 0).
std::string remoteKeyListName(int index);

}  // namespace qor::devices
