// The scoreboard window: any layout built from its data, with one set of handlers.
#pragma once

#include "screens/ScreenParts.h"
#include "screens/layouts/Layout.h"

#include <memory>

namespace qor {

// Builds the layout's window with every control in its design state. The window is hidden.
std::unique_ptr<ui::Form> buildLayoutForm(const layouts::LayoutDef& layout);

class Scoreboard {
public:
    // Builds the window and connects its handlers to the program.
    Scoreboard(const layouts::LayoutDef& layout, const ScreenParts& parts);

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
    std::unique_ptr<ui::Form> form_;
    bool blinkState_ = false;
};

}  // namespace qor
