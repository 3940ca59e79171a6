// The diagnostics view frmDiagnostics: a live wiring picture of both fencers' weapon lines. Each
// of the ten connection lines lights yellow while the scoring box reports its contact.
#pragma once

#include "platform/Forms.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace qor {

class DiagnosticsView {
public:
    // Loads the view hidden, centred on the screen and inside the work area, at `scale` times its
    // designed size (as much larger as the scoreboard is shown; smaller where it would be larger
    // than the work area; an empty work area is not kept to).
    explicit DiagnosticsView(QRect screen, QRect workArea = {}, double scale = 1.0);
    ~DiagnosticsView();

    ui::Form& form() { return *form_; }
    bool visible() const;
    // The V key, "Display Diagnostics" and its own button: hides the view when it is shown and
    // shows it otherwise. It sets no open flag: the scoreboard stays active.
    void toggle();
    void show();
    void hide();

    // One sample pair of the box (left, right): repaints the ten lines when the pair differs from
    // the one shown last; nothing while the view is hidden.
    void showSample(uint8_t left, uint8_t right);
    // The six letters in front of every line.
    void RaiseDiagnosticLabels();

    // The colour of a line (black while its contact is open).
    int lineColour(const char* name);
    // The lines lit now (yellow), in the order of the ten lines.
    std::vector<std::string> litLines();
    int repaintCount() const { return repaints_; }

private:
    QRect workArea_;
    double scale_;
    std::unique_ptr<ui::Form> form_;
    int lastLeft_ = -1, lastRight_ = -1;
    int repaints_ = 0;
};

}  // namespace qor
