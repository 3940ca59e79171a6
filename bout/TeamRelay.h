// The team relay: nine bouts between the three fencers of each team, scores running on from bout
// to bout. Bout n ends when its time runs out or a side's total reaches 5 x n; the ninth decides
// the match, with a priority minute on equal scores.
#pragma once

#include "bout/BoutParts.h"

#include <cstdint>

namespace qor {

class BoutControl;
class BoutDialogs;

// The relay before the last reset or advance (the bout itself is kept as TeamUndoBout). The time
// is not here: the time reset inside the undone operation kept it.
struct TeamUndoRecord {
    int32_t CardLeft = 0;
    int32_t CardRight = 0;
    int32_t ScoreLeft = 0;
    int32_t ScoreRight = 0;
    bool PriorityLeft = false;
    bool PriorityRight = false;
    bool InPriorityTime = false;
};

class TeamRelay {
public:
    TeamRelay(const BoutParts& m, BoutControl& bout, BoutDialogs& dialogs);

    // Switches between the relay and individual bouts by the scoreboard's "Team" box.
    void ApplyTeamMode();
    // The next relay bout; after bout 9 the match starts again. Given again at once by key, it
    // undoes the last advance or reset instead.
    void NextTeamBout();
    // Back to bout 1 with scores 0; only while the clock is halted and the scoreboard active.
    void ResetTeamMatch();
    void UndoTeamReset();

    TeamUndoRecord TeamUndo;

private:
    void saveUndo();
    // Both cards become none, each shown, recorded and sent as a card change.
    void clearCards();
    void showBout();
    // The undo of the last reset or advance, with its time, sent to the displays.
    void undo();

    BoutParts m_;
    BoutControl& b_;
    BoutDialogs& dialogs_;
    // Set while a reset of the match ends a lit touch: an advance its point brings shows no dialog
    // (which would make the scoreboard inactive under the reset); the reset shows the new match's.
    bool resettingMatch_ = false;
};

}  // namespace qor
