// The confirm dialog frmConfirm: names one of the four actions that end the run (quit, turn the
// PC off, switch to Tarko2, switch to qortel2) and waits for one more key or click. X, N or G
// (either case) and "Do It" perform it; any other key and "Go: Back" close the dialog.
//
// Other programs are started by fixed paths with no arguments, never through a shell; the PC is
// turned off by the launcher's own power-off, after the status file is saved.
#pragma once

#include "bout/DialogWindow.h"
#include "platform/Platform.h"

#include <string>
#include <vector>

namespace qor {

// What the confirm dialog needs of the program.
struct ConfirmHost {
    virtual ~ConfirmHost() = default;
    virtual int confirmType() = 0;  // ConfirmType
    virtual void setConfirmOpen(bool open) = 0;
    virtual void deactivateScoreboard() = 0;  // ScoreboardActive cleared
    virtual dialogs::Placement placement() = 0;
    virtual void quitProgram() = 0;
    virtual void saveStatusFile() = 0;
    virtual void flushKeyStates() = 0;
    virtual void startFocusReturn() = 0;  // tmrMainApp
    virtual void parkFocus() = 0;
};

// Where the programs that a switch starts are looked for.
struct ProgramFiles {
    // The other program, in the program's own folder.
    std::string tarko2;
    // The sibling display program, in the standard program folders, in the order they are tried.
    std::vector<std::string> qortel2;

    // The files for a program folder: `folder`/Tarko2, /opt/Qortel/qortel2, /usr/local/Qortel/qortel2.
    static ProgramFiles forFolder(const std::string& programFolder);
};

class ConfirmDialog : public dialogs::Dialog {
public:
    ConfirmDialog(ConfirmHost& host, platform::Launcher& launcher, ProgramFiles files, int twipsPerPixel);

    // The handlers.
    void doIt();
    void goBack();
    // A key pressed on the dialog, by its character (0 for a key without one).
    void keyPress(int character);

    // The message's first line for a type; empty for an unknown type.
    static QString firstLine(int confirmType);

private:
    void activate();

    ConfirmHost& host_;
    platform::Launcher& launcher_;
    ProgramFiles files_;
};

}  // namespace qor
