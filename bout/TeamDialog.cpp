/*
 * Builds and runs the "Team Round" relay dialog. The bout number itself is not kept here: every
 * handler asks `host_` for it, changes it through `host_`, and then calls showBout so that the
 * captions, the board's round label and the list selection follow. Activation places the form over
 * the board, marks it open and deactivates the scoreboard before showing it. okay() undoes this in
 * turn and hands the focus back.
 */
#include "bout/TeamDialog.h"
#include "engine/Controls.h"

#include <QLabel>

#include <algorithm>

namespace qor {

namespace {
constexpr int kNavy = 0x800000;
}

// Bout n is the entry at n - 1, so bout 2 gives "5-1". Bout 0 or 10 gives an empty text.
QString relayPair(int bout) {
    if (bout < 1 || bout > int(kRelayOrder.size())) return {};
    return QString::fromLatin1(kRelayOrder[size_t(bout - 1)]);
}

TeamDialog::TeamDialog(TeamDialogHost& host, int tpp) : Dialog(ctl::frmTeam), host_(host) {
    ui::Form& f = *form_;
    dialogs::makeDialogWindow(f, QStringLiteral("Team Round"), 4680, 3690, tpp);

    ui::Control& title = dialogs::put(f.addLabel(ctl::Label1), "Team Round", {1020, 300, 3375, 495}, tpp);
    title.setFont({"Times New Roman", 24, true, false});
    ui::Control& round = dialogs::put(f.addLabel(ctl::lblRound), nullptr, {2340, 900, 795, 855}, tpp);
    round.setFont({"Courier New", 48, true, false});
    ui::Control& pair = dialogs::put(f.addLabel(ctl::lblRoundPair), nullptr, {1020, 1920, 1755, 795}, tpp);
    pair.setFont({"Arial", 27.75, true, false});
    // The box frame is set only when the control's widget really is a QLabel; otherwise the cast
    // gives null and the label stays unframed.
    if (auto* l = qobject_cast<QLabel*>(pair.widget())) l->setFrameStyle(QFrame::Box | QFrame::Plain);
    for (ui::Control* label : {&title, &round, &pair}) {
        label->setForeColor(kNavy);
        label->setAlignment(Qt::AlignCenter);
    }

    ui::Control& order = dialogs::put(f.addList(ctl::lstOrderTeamBouts), nullptr, {180, 240, 675, 3030}, tpp);
    order.setFont({"Courier New", 14.25, true, false});
    // The rows are in bout order, so row i stands for bout i + 1, which the list's click relies
    // on.
    for (const char* p : kRelayOrder) order.addItem(QString::fromLatin1(p));

    ui::Control& prev = dialogs::put(f.addButton(ctl::cmdPrev), "Previous", {1020, 1200, 1215, 315}, tpp);
    ui::Control& nextButton = dialogs::put(f.addButton(ctl::cmdNext), "Next", {3240, 1200, 1215, 315}, tpp);
    ui::Control& okayButton = dialogs::put(f.addButton(ctl::cmdOkay), "Okay", {3240, 1920, 1215, 795}, tpp);
    for (ui::Control* b : {&prev, &nextButton, &okayButton}) {
        b->setFont({"Arial", 12, false, false});
        dialogs::boldWhileFocused(*b);
    }
    ui::Control& showRounds =
        dialogs::put(f.addCheckBox(ctl::chkShowRounds), "Do not show this after round one.", {1080, 2880, 3435, 375}, tpp);

    prev.onClick = [this] { previous(); };
    nextButton.onClick = [this] { next(); };
    okayButton.onClick = [this] { okay(); };
    order.onClick = [this, &order] {
        // Row 0 sets bout 1.
        host_.setTeamBout(order.listIndex() + 1);
        showBout();
        ctl(ctl::cmdOkay).setFocus();
    };
    showRounds.onClick = [this, &showRounds] {
        // The box reads as "do not show", so an unticked box (value 0) means the rounds are shown.
        host_.setShowTeamRounds(showRounds.value() == 0);
        ctl(ctl::cmdOkay).setFocus();
    };
    f.onActivate = [this] { activate(); };
    // The dialog acts on no key; every key event is discarded before a control sees it.
    f.onKey = [](QKeyEvent&) {};
}

TeamDialog::~TeamDialog() = default;

// All three displays take the number the host returns, not the number just asked for.
void TeamDialog::showBout() {
    const int bout = host_.teamBout();
    ctl(ctl::lblRoundPair).setCaption(relayPair(bout));
    ctl(ctl::lblRound).setCaption(QString::number(bout));
    host_.showRoundOnBoard(bout);
    // Outside 1 to 9 no entry is selected; a selection made here runs the list's click, which
    // repeats the same values.
    ctl(ctl::lstOrderTeamBouts).setListIndex(bout >= 1 && bout <= 9 ? bout - 1 : -1);
}

void TeamDialog::activate() {
    // The position is worked out before the form is shown, and the scoreboard is deactivated
    // first, so it takes no input while the dialog is up.
    const QPoint at = dialogs::fitOverBoard(*form_, host_.placement());
    host_.setTeamOpen(true);
    host_.deactivateScoreboard();
    dialogs::showOnTop(*form_, at, ctl(ctl::cmdOkay));
    host_.pointerOnDefault(ctl(ctl::cmdOkay));
    showBout();
}

void TeamDialog::next() {
    // The bout is capped at 9: from 9 it stays at 9, and from 0 it goes to 1.
    host_.setTeamBout(std::min(host_.teamBout() + 1, 9));
    showBout();
    ctl(ctl::cmdOkay).setFocus();
}

void TeamDialog::previous() {
    // The bout is floored at 1, so from 0 or 1 it goes to 1.
    host_.setTeamBout(std::max(host_.teamBout() - 1, 1));
    showBout();
    ctl(ctl::cmdOkay).setFocus();
}

void TeamDialog::okay() {
    // The form is hidden and marked closed before the key states are flushed and the focus is
    // parked, and only then does the timer that returns the focus start.
    form_->hide();
    host_.setTeamOpen(false);
    host_.flushKeyStates();
    host_.parkFocus();
    host_.startFocusReturn();
}

}  // namespace qor
