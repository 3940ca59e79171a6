// What differs between the programs' about box, confirm dialog and help pages: texts, the actions
// the confirm dialog offers, and a few steps. qor2's are the defaults.
#pragma once

#include <QString>

#include <array>
#include <span>
#include <string>
#include <vector>

namespace qor {

struct AboutProfile {
    // The title before the release label, and the description shown without Shift.
    QString title = QStringLiteral("The Qorvane (QOR) Version 2.0");
    QString description = QStringLiteral("The Qorvane is a better way to") + QStringLiteral(" score fencing. It uses an interrupt driven USB") +
                          QStringLiteral(" interface to acquire fencing events and creates") + QStringLiteral(" a full-featured qorvane on any") +
                          QStringLiteral(" Windows PC.");
    // With Shift held the statistics include the count of the box's input buffers.
    bool inputBuffers = true;
};

// What "Do it" does for a ConfirmType.
enum class ConfirmDoes { Nothing, Quit, PowerOff, StartProgram };

struct ConfirmAction {
    // The message's first line; empty for a type the program does not store.
    const char* text = "";
    ConfirmDoes does = ConfirmDoes::Nothing;
    // For StartProgram: the programs tried in order, the first that is there started. A name
    // without a slash lies in the program's own folder; nothing from outside names them.
    std::vector<std::string> programs;
};

struct ConfirmProfile {
    // By ConfirmType: 0 quit, 1 turn the PC off, 2 switch to the other program, 3 switch to the
    // sibling display program.
    std::array<ConfirmAction, 4> actions = {
        ConfirmAction{"Quit to Windows", ConfirmDoes::Quit, {}},
        ConfirmAction{"Turn Off PC!", ConfirmDoes::PowerOff, {}},
        ConfirmAction{"Switch to Tarko!", ConfirmDoes::StartProgram, {"Tarko2"}},
        ConfirmAction{"Switch to Qortel QOR", ConfirmDoes::StartProgram, {"/opt/Qortel/qortel2", "/usr/local/Qortel/qortel2"}},
    };
    // The message before any action has been named.
    const char* idleText = "Press 'Reset/Next' or the X key to exit QOR";
    const char* doItCaption = "Do It";
    // A key that does not confirm gives the scoreboard its commands back at once (after the
    // input wait of the program) instead of through the 500 ms focus return.
    bool keyBackAtOnce = false;
    // A program start or power-off that fails is told in the dialog, which stays; the program
    // keeps running. Otherwise the quit follows the start whatever came of it.
    bool reportFailures = false;
};

// A key and what it does, as a help page lists it.
struct HelpKey {
    const char* key;
    const char* text;
};

struct HelpProfile {
    // The function keys of the scoring keyboard page, top to bottom; qor2's when empty.
    std::span<const HelpKey> functionKeys;
    // The body of the team-mode page (rich text); qor2's when null.
    const char* teamMode = nullptr;
    // The warnings page's buttons turn bold while they have the focus, as the other pages' do.
    bool warningButtonsBold = false;
};

struct ScreenProfile {
    AboutProfile about;
    ConfirmProfile confirm;
    HelpProfile help;
    // Each dialog and help page puts the mouse pointer on the centre of its default button when it
    // shows ("Next Help" on the help pages).
    bool pointerOnDefault = false;
};

}  // namespace qor
