// The scoreboard window: any layout built from its data, with one set of handlers.
#pragma once

#include "screens/ScreenParts.h"
#include "screens/layouts/Layout.h"

#include <memory>

namespace qor {

// Builds the layout's window with every control in its design state. The window is hidden.
std::unique_ptr<ui::Form> buildLayoutForm(const layouts::LayoutDef& layout);

// Gives the control panel's buttons, the about button and the quit button their pictures, drawn
// `scale` times their size.
void setPanelPictures(ui::Form& board, double scale = 1.0);

// Where the programs' scoreboard handlers differ; qor2's by default. A program whose layouts lack
// a control (the non-combativity advance, automatic weapon, the round label) has no handler for it.
struct BoardRules {
    // "Reset All" in team mode clears the relay's undo before it advances the bout, so that it
    // always advances; otherwise it acts exactly as the G key.
    bool resetAllAdvancesAlways = true;
    // A click on the period options "2" and "3" parks the focus, and any mouse button on "2"
    // selects it; otherwise those two only redraw the periods.
    bool periodOptionsPark = true;
    // A click on either priority label opens the priority choice.
    bool priorityLabelsChoose = true;
};

class Scoreboard {
public:
    // Builds the window and connects its handlers to the program.
    Scoreboard(const layouts::LayoutDef& layout, const ScreenParts& parts, const BoardRules& rules = {});

    ui::Form& form() { return *form_; }
    const layouts::LayoutDef& layout() const { return layout_; }

    // Load: centres the window and stores the light geometry. Then shows it.
    void load();
    void show();
    void centre();
    // One tick of the acknowledge blink.
    void blink();

private:
    void connectHandlers();
    void park();

    const layouts::LayoutDef& layout_;
    ScreenParts m_;
    BoardRules rules_;
    std::unique_ptr<ui::Form> form_;
    bool blinkState_ = false;
};

}  // namespace qor
