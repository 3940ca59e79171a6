/*
 * Connects the replay bar's controls to the replay engine. The constructor sets each named
 * button's click to an engine call or variable write, and activate docks the bar onto the
 * scoreboard. Most handlers are wrapped so that, after acting, the focus moves to the hidden
 * cmdNothing control and the clicked button does not keep it; Help and Exit do not park. The
 * engine's loop picks up what the handlers changed on its next turn.
 */
#include "links/ReplayBar.h"

#include <QKeyEvent>

#include <cmath>
#include <functional>

namespace qor {

ReplayBar::ReplayBar(ui::Form& bar, bool haltOptionsPark, ReplayEngine& engine, ReplayHost& host)
    : bar_(bar), engine_(engine), host_(host) {
    // A frameless tool window kept on top, and not activated when it is shown.
    bar_.setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    bar_.setAttribute(Qt::WA_ShowWithoutActivating);
    bar_.setBackColor(0x404040);

    ReplayEngine& e = engine_;
    // A handler that acts and then parks the focus.
    auto parked = [this](std::function<void()> action) {
        return [this, action = std::move(action)] {
            action();
            park();
        };
    };

    const std::pair<const char*, float> speeds[] = {
        {"cmdSixteenth", 0.0625f}, {"cmdEigth", 0.125f}, {"cmdQuarter", 0.25f}, {"cmdHalf", 0.5f},
        {"cmd2X", 2.0f},           {"cmd4X", 4.0f},      {"cmd8X", 8.0f},       {"cmd16X", 16.0f},
    };
    // Each speed button captures its own factor by value.
    for (const auto& [name, factor] : speeds) bar_.ctl(name).onClick = parked([&e, f = factor] { e.chooseSpeed(f); });

    bar_.ctl("cmdPlay").onClick = parked([&e] { e.playRealTime(); });
    bar_.ctl("cmdSpeed").onClick = parked([&e] { e.playChosenSpeed(); });
    bar_.ctl("cmdPause").onClick = parked([&e] { e.pause(); });
    bar_.ctl("cmdFrameAdv").onClick = parked([&e] { ++e.ReplayIndex; });
    bar_.ctl("cmdFrameRev").onClick = parked([&e] { --e.ReplayIndex; });
    bar_.ctl("cmdBegin").onClick = parked([&e] { e.ReplayIndex = 1; });
    bar_.ctl("cmdLast").onClick = parked([&e] { e.ReplayIndex = e.lastEvent(); });
    bar_.ctl("cmdNext").onClick = parked([&e] { e.NextHaltEvent(); });
    bar_.ctl("cmdPrev").onClick = parked([&e] { e.PrevHaltEvent(); });
    bar_.ctl("cmdMark").onClick = parked([&e] { e.SetReplayMark(); });
    bar_.ctl("cmdGotoMark").onClick = parked([&e] { e.ReplayIndex = e.ReplayMarkIndex; });
    bar_.ctl("cmdHelp").onClick = [this] { host_.ToggleHelp(1); };
    bar_.ctl("cmdExit").onClick = [&e] { e.ReplayExit = true; };
    if (haltOptionsPark) {
        bar_.ctl("optHaltAdv").onClick = [this] { park(); };
        bar_.ctl("optHaltStop").onClick = [this] { park(); };
    }

    bar_.onActivate = [this] { activate(); };
    // The bar's own key events and its getting the focus only park the focus.
    bar_.onKey = [this](QKeyEvent&) { park(); };
    bar_.onFocusChange = [this](bool focus) {
        if (focus) park();
    };
    // Closing the bar leaves replay.
    bar_.onCloseRequest = [&e] { e.ReplayExit = true; };
}

void ReplayBar::park() {
    bar_.ctl("cmdNothing").setFocus();
}

void ReplayBar::activate() {
    if (ui::Form* board = host_.scoreboard()) {
        // The bar's bottom edge on the scoreboard's bottom edge, centred across it.
        const QRect frame = board->frameGeometry();
        // Example: frame x 100 and width 1024 with a bar 800 wide gives x = 100 + 112 = 212. y
        // puts the bar's bottom edge on the frame's bottom edge.
        const int x = frame.x() + int(std::lround((frame.width() - bar_.width()) / 2.0));
        const int y = frame.y() + frame.height() - bar_.height();
        bar_.move(x, y);
    }
    bar_.raise();
    // Pausing and parking happen even when there is no scoreboard to dock onto.
    engine_.pause();
    park();
}

}  // namespace qor
