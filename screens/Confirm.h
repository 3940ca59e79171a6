// The confirm dialog frmConfirm: names one of the actions that end the run (quit, turn the PC off,
// switch to the other program, and in qor2 switch to qortel2) and waits for one more key or click.
// X, N or G (either case) and "Do It" perform it; any other key and "Go: Back" close the dialog.
// The program's actions and texts are its ConfirmProfile.
//
// Other programs are started by fixed paths with no arguments, never through a shell; the PC is
// turned off by the launcher's own power-off, after the status file is saved.
#pragma once

#include "engine/dialogs/DialogWindow.h"
#include "platform/Platform.h"
#include "screens/ScreenProfile.h"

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
    // UpdateInputEnabled, at once.
    virtual void updateInputEnabled() {}
    // The dialog's default button has just taken the focus: the program may put the pointer on it.
    virtual void pointerOnDefault(ui::Control& /*button*/) {}
};

// A program that a switch starts, as a path: a name without a slash in the program's own folder.
std::string programPath(const std::string& programFolder, const std::string& program);

class ConfirmDialog : public dialogs::Dialog {
public:
    ConfirmDialog(ConfirmHost& host, platform::Launcher& launcher, std::string programFolder, int twipsPerPixel,
                  ConfirmProfile profile = {});

    // The handlers.
    void doIt();
    void goBack();
    // A key pressed on the dialog, by its character (0 for a key without one).
    void keyPress(int character);

    // The message's first line for a type; empty for a type the program does not store.
    QString firstLine(int confirmType) const;

private:
    void activate();
    void startProgram(const ConfirmAction& action);
    void report(const QString& failure);

    ConfirmHost& host_;
    platform::Launcher& launcher_;
    std::string programFolder_;
    ConfirmProfile profile_;
};

}  // namespace qor
