// The replay bar's handlers: the strip of buttons and read-outs over the bottom of the scoreboard
// while replay runs. Every screen size has a bar of its own (layout data); they all share these
// handlers. The bar only writes the replay engine's variables and calls its operations; the
// replay loop picks the changes up on its next turn. Keys never act through the bar's own key
// events: they arrive through the key poll and ReplayKey.
#pragma once

#include "links/Replay.h"

namespace qor {

class ReplayBar {
public:
    // Connects the handlers of `bar` (built from its layout data); the host gives the scoreboard
    // window it docks onto. On some bars a click on "Advance" or "Stop Replay" parks the focus;
    // on the others the clicked option keeps it.
    ReplayBar(ui::Form& bar, bool haltOptionsPark, ReplayEngine& engine, ReplayHost& host);

    ui::Form& form() { return bar_; }
    // The activation: docks the bar over the bottom of the scoreboard, topmost, and pauses.
    void activate();

private:
    void park();

    ui::Form& bar_;
    ReplayEngine& engine_;
    ReplayHost& host_;
};

}  // namespace qor
