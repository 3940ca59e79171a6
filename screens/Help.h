// The nine help pages: borderless white pages over the scoreboard, one at a time, linked in a
// ring by "Next Help" and "Prev Help". ToggleHelp opens a page by its number and closes whichever
// page is open; help opens only while the clock is halted and switches the scoreboard's commands
// off while it is open.
#pragma once

#include "engine/dialogs/DialogWindow.h"
#include "screens/ScreenProfile.h"

#include <QSize>

#include <array>
#include <memory>

namespace qor {

// What the help pages need of the program.
struct HelpHost {
    virtual ~HelpHost() = default;
    virtual bool clockHalted() = 0;
    virtual bool helpOpen() = 0;
    virtual void setHelpOpen(bool open) = 0;
    virtual void deactivateScoreboard() = 0;  // ScoreboardActive cleared
    virtual void flushKeyStates() = 0;
    virtual void startFocusReturn() = 0;      // tmrMainApp
    virtual dialogs::Placement placement() = 0;
    // A page's "Next Help" has just taken the focus: the program may put the pointer on it.
    virtual void pointerOnDefault(ui::Control& /*button*/) {}
};

class HelpPages {
public:
    // Pages are loaded when first shown; the profile gives the program's own contents.
    explicit HelpPages(HelpHost& host, HelpProfile profile = {});
    ~HelpPages();

    // Page numbers: 1 frmQORHelp, 2 frmKbHelp1, 3 frmKbHelp2, 4 frmMCHelp1, 8 frmGPHelp1,
    // 9 frmGPHelp2, 10 frmQORRemoteHelp, 11 frmTeamHelp, 12 frmWarnHelp; others show nothing.
    void ToggleHelp(int page);

    // The page shown now, nullptr when none is.
    const char* shownPage() const;
    // A page's window, loading it; nullptr for a name that is no page.
    ui::Form* page(const char* name);
    bool loaded(const char* name) const;

    // The jumps: show the target, then hide the page that was clicked.
    void next(const char* from);
    void prev(const char* from);
    void jump(const char* from, const char* to);

    // The ring of "Next Help", in order.
    static const std::array<const char*, 9>& ring();

private:
    void build(int index);
    void activate(int index);
    void hideAll();

    HelpHost& host_;
    HelpProfile profile_;
    std::array<std::unique_ptr<ui::Form>, 9> pages_;
};

}  // namespace qor
