/*
 * Builds Tarko2's ScreenProfile. The about box gets a title and a description joined from one
 * paragraph per game. The confirm dialog gets its action list, idle text and flags. The help pages
 * get the function-key table and the team-mode text from the constants above.
 */
#include "tarko/screens/ScreenTexts.h"

namespace qor::tarko {

namespace {

// F1 has no command (the slash key toggles the help); F5 switches the automatic score of Morvex.
constexpr HelpKey kFunctionKeys[] = {
    {"F2", "1 Min Pause"},   {"F3", "3 Min Pause"},   {"F4", "OT Sounds"},   {"F5", "Auto Score Epee"},
    {"F9", "Switch to QOR"}, {"F10", "10 Min Pause"}, {"F11", "Score Lt -"}, {"F12", "Score Rt -"},
};

// Tarko2's scoreboard has no counter of the relay bouts.
constexpr const char* kTeamMode =
    "<p>Tick the <b>Team</b> box to run a team match. The rounds follow the relay order by themselves; skip with "
    "<b>Previous</b> and <b>Next</b> or a click on a round. A box hides the round indicator.</p>"
    "<p>The 'Period' indicator will become grayed out as there are no periods in a team match. There are no rest "
    "periods, and priority is drawn only after round 9 if required.</p>";

}  // namespace

QString aboutDescription() {
    // Each gap is two CR LF pairs, which leaves one empty line between paragraphs; the pieces are
    // joined in the order overview, Tarko!, Zelvan, Morvex.
    const QString gap = QStringLiteral("\r\n\r\n");
    const QString games = QStringLiteral("Tarko! is comprised of three new games:") +
                          QStringLiteral(" Tarko!, Zelvan and Morvex. All are foil-based,") +
                          QStringLiteral(" and eliminate off-target lights. ");
    const QString tarko = QStringLiteral("Tarko! also eliminates halts and does not ") +
                          QStringLiteral(" use right-of-way rules.  In Tarko! you fence") +
                          QStringLiteral(" continously till the end, with points awarded") +
                          QStringLiteral(" for valid hits and deducted for off-target hits.") +
                          QStringLiteral(" Tarko! briefly deactivates both fencer's foils") +
                          QStringLiteral(" after each valid hit, and for off-target hits") +
                          QStringLiteral(" deactivates only the off-target weapon.");
    const QString zelvan = QStringLiteral("Zelvan uses normal Right-of-Way rules and halts") +
                           QStringLiteral(" with each valid hit. Zelvan also imposes a") +
                           QStringLiteral(" brief deactivation penalty for off-target hits.");
    const QString morvex = QStringLiteral("Morvex is fenced with foils under rules drawn from epee:") +
                           QStringLiteral(" no right-of-way, and both fencers score when both hit within the lockout.");
    return games + gap + tarko + gap + zelvan + gap + morvex;
}

// Each call builds a new profile and runs aboutDescription again to fill in the description.
ScreenProfile screenProfile() {
    ScreenProfile p;
    p.about.title = QStringLiteral("About Tarko!, Zelvan and Morvex");
    p.about.description = aboutDescription();
    p.about.inputBuffers = false;

    // Three actions that do something, then a default-constructed fourth entry; only the
    // StartProgram action carries an argument, the program name "qor2".
    p.confirm.actions = {
        ConfirmAction{"Quit to Windows", ConfirmDoes::Quit, {}},
        ConfirmAction{"Turn Off PC!", ConfirmDoes::PowerOff, {}},
        ConfirmAction{"Switch to Standard QOR", ConfirmDoes::StartProgram, {"qor2"}},
        ConfirmAction{},
    };
    p.confirm.idleText = "Press 'Reset/Next' or the X key to exit Tarko!";
    p.confirm.doItCaption = "Do it";
    p.confirm.keyBackAtOnce = true;
    p.confirm.reportFailures = true;

    // The function-key table leaves out F1 and F6 to F8; F2 to F5 and F9 to F12 are the only keys
    // the help lists.
    p.help.functionKeys = kFunctionKeys;
    p.help.teamMode = kTeamMode;
    p.help.warningButtonsBold = true;

    p.pointerOnDefault = true;
    return p;
}

}  // namespace qor::tarko
