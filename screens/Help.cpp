/*
 * Holds the nine help pages; each is built on first request, kept for the run, and linked into a
 * ring in kPages order. Every page is a fixed-size frameless window with a title, a rich-text
 * body, Prev Help, Next Help and Done buttons, and a painted frame. The first page also carries
 * eight summary buttons that jump straight to other pages. ToggleHelp opens or closes the whole
 * set through the host, and only while the clock is halted; jump, next and prev move between
 * pages. The keyboard scoring page combines a shared two-column key table with the program's
 * function keys.
 */
#include "screens/Help.h"

#include "screens/Pictures.h"

#include <QLabel>
#include <QPainter>
#include <QPushButton>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <span>
#include <string>
#include <utility>

namespace qor {

namespace {

struct PageDef {
    const char* name;
    int number;
    const char* title;
    const char* body;  // rich text
};

// The scoring keys: two columns that both programs share, and the program's function keys in the
// third. F1 has no command on the scoreboard (the slash key, "?", toggles the help), so the
// function keys start at F2.
constexpr std::pair<const char*, const char*> kSharedKeys[][2] = {
    {{"Enter", "Toggles Clock On/Off"}, {"G", "Reset All"}},
    {{"Right", "Score Right +"}, {"?", "Help On/Off"}},
    {{"Left", "Score Left +"}, {"Q", "Mute Hits"}},
    {{"Up", "Big/Small Lights On/Off"}, {"T", "Reset Time Only"}},
    {{"Down", "Info Displays On/Off"}, {"M", "Add 1 Minute to Clock"}},
    {{"W", "Change Weapon"}, {"S", "Add 1 Second to Clock"}},
    {{"&lt;", "Card Left"}, {"R", "Switch to Replay Mode"}},
    {{"&gt;", "Card Right"}, {"C", "Self-Start On/Off"}},
    {{"0123", "Change # Periods"}, {"X", "Exit QOR"}},
};

// These are used when the profile supplies no function keys of its own.
constexpr HelpKey kQorFunctionKeys[] = {
    {"F2", "1 Min Pause"},     {"F3", "3 Min Pause"},      {"F4", "Auto Weapon"}, {"F5", "Auto Score Epee"},
    {"F9", "Switch to Tarko!"}, {"F10", "10 Min Pause"},   {"F11", "Score Lt -"}, {"F12", "Score Rt -"},
};

// Each of the nine shared rows takes the function key with the same index. Rows past the end of
// the list get two empty cells, and keys past the ninth are not shown. With the eight default
// keys, the last row (0123 and X) ends empty.
std::string keyboardScoringPage(std::span<const HelpKey> functionKeys) {
    std::string t = "<table cellspacing=6>";
    size_t row = 0;
    for (const auto& shared : kSharedKeys) {
        t += "<tr>";
        for (const auto& [key, text] : shared) t += std::string("<td><b>") + key + "</b></td><td>" + text + "</td>";
        if (row < functionKeys.size())
            t += std::string("<td><b>") + functionKeys[row].key + "</b></td><td>" + functionKeys[row].text + "</td>";
        else
            t += "<td></td><td></td>";
        t += "</tr>";
        ++row;
    }
    return t + "</table>";
}

// The replay keys are fixed; the profile does not change them.
const char* const kKbReplay =
    "<table cellspacing=6>"
    "<tr><td><b>Enter</b></td><td>Playback On/Off</td><td><b>PgUp</b></td><td>Previous Halt</td></tr>"
    "<tr><td><b>Right</b></td><td>Frame Advance</td><td><b>PgDn</b></td><td>Next Halt</td></tr>"
    "<tr><td><b>Left</b></td><td>Frame Reverse</td><td><b>Home</b></td><td>First Frame</td></tr>"
    "<tr><td><b>Up/Dn</b></td><td>Change 'at Halt' Action</td><td><b>End</b></td><td>Last Frame</td></tr>"
    "<tr><td><b>#1-4</b></td><td>Slow Speeds Replay</td><td><b>R</b></td><td>Exit Replay Mode</td></tr>"
    "<tr><td><b>#6-9</b></td><td>Fast Speeds Replay</td><td><b>?</b></td><td>Help On/Off</td></tr>"
    "<tr><td><b>#5</b></td><td>Mark This Frame</td><td><b>S</b></td><td>x Speed Playback</td></tr>"
    "<tr><td><b>#0</b></td><td>GoTo Marked Frame</td><td></td><td></td></tr>"
    "</table>";

// The game pad's buttons, triggers and hat: what each does alone and with button 9 held.
#define QOR_PAD_HEAD "<table cellspacing=4><tr><td></td><td><b>Alone</b></td><td><b>With Button 9</b></td></tr>"
// The macros join string literals at compile time, so each game-pad table is one constant string.
// They are undefined after the tables so they stay local to them.
#define QOR_PAD_ROW(control, alone, withNine) "<tr><td><b>" control "</b></td><td>" alone "</td><td>" withNine "</td></tr>"

// The three notes under both game-pad tables.
#define QOR_PAD_NOTES                                                                                          \
    "<p>Button 9 works like a Shift key: hold it down and press another button for the function of the second " \
    "column.<br>The upper triggers are buttons 5 and 6, the lower triggers buttons 7 and 8.<br>"                \
    "Other game pads may not support all functions.</p>"

const char* const kGamePadScoring =
    QOR_PAD_HEAD
    QOR_PAD_ROW("Button 1", "Change # Periods", "Card Left")
    QOR_PAD_ROW("Button 2", "Toggles Clock On/Off", "Reset Time Only")
    QOR_PAD_ROW("Button 3", "Mute Hits", "Card Right")
    QOR_PAD_ROW("Button 4", "Self-Start On/Off", "Flip Sides")
    QOR_PAD_ROW("Button 5 (upper left trigger)", "Score Left +", "Help On/Off")
    QOR_PAD_ROW("Button 6 (upper right trigger)", "Score Right +", "Help On/Off")
    QOR_PAD_ROW("Button 7 (lower left trigger)", "Score Lt -", "Help On/Off")
    QOR_PAD_ROW("Button 8 (lower right trigger)", "Score Rt -", "Help On/Off")
    QOR_PAD_ROW("Button 9", "Shift", "")
    QOR_PAD_ROW("Button 10", "Switch to Replay Mode (clock halted)", "Reset All")
    QOR_PAD_ROW("Hat left or right", "", "Change Weapon")
    QOR_PAD_ROW("Hat up", "", "Big/Small Lights On/Off")
    QOR_PAD_ROW("Hat down", "", "Info Displays On/Off")
    "</table>" QOR_PAD_NOTES;

const char* const kGamePadReplay =
    QOR_PAD_HEAD
    QOR_PAD_ROW("Button 1", "Slower Speed", "Mark This Frame")
    QOR_PAD_ROW("Button 2", "Playback On/Off", "First Frame / Last Frame")
    QOR_PAD_ROW("Button 3", "Faster Speed", "GoTo Marked Frame")
    QOR_PAD_ROW("Button 4", "x Speed Playback", "Change 'at Halt' Action")
    QOR_PAD_ROW("Button 5 (upper left trigger)", "Previous Halt", "Help On/Off")
    QOR_PAD_ROW("Button 6 (upper right trigger)", "Next Halt", "Help On/Off")
    QOR_PAD_ROW("Button 7 (lower left trigger)", "First Frame", "Help On/Off")
    QOR_PAD_ROW("Button 8 (lower right trigger)", "Last Frame", "Help On/Off")
    QOR_PAD_ROW("Button 9", "Shift", "")
    QOR_PAD_ROW("Button 10", "Exit Replay Mode", "Exit Replay Mode")
    QOR_PAD_ROW("Hat left", "Frame Reverse", "")
    QOR_PAD_ROW("Hat right", "Frame Advance", "")
    QOR_PAD_ROW("Hat up", "Previous Halt", "")
    QOR_PAD_ROW("Hat down", "Next Halt", "")
    "</table>" QOR_PAD_NOTES;

#undef QOR_PAD_NOTES
#undef QOR_PAD_ROW
#undef QOR_PAD_HEAD

// In the order of the ring.
const PageDef kPages[] = {
    {"frmQORHelp", 1, "QOR: the Qorvane",
     "<p>The Qorvane turns a PC with a large display into the scoring apparatus of a fencing strip. A scoring "
     "box on the USB port reports every contact of the fencers' weapons; the program lights the touches, runs "
     "the clock and keeps the score.</p>"
     "<p>The referee drives it from the keyboard, the mouse, a game pad, the QOR remotes or a network remote.</p>"
     "<p>Every change of the scoreboard is recorded and can be replayed at once.</p>"},
    {"frmKbHelp1", 2, "Keyboard Commands During Scoring", nullptr},
    {"frmKbHelp2", 3, "Keyboard Commands During Replay", kKbReplay},
    {"frmMCHelp1", 4, "The QOR Mini-Remote",
     "<p>The mini remote is a media-centre remote with an overlay sticker. The <b>Go</b> button starts and "
     "stops the clock and acts as Enter.</p>"
     "<p>The keys are colour-coded: black for scoring, light blue for replay, purple for the alternate volume "
     "buttons and red for the period selection.</p>"
     "<p>To remove a point press <b>Minus</b> and then <b>Lt</b> or <b>Rt</b>, one key at a time.</p>"},
    {"frmQORRemoteHelp", 10, "The Custom QOR Remote",
     "<p>The custom remote has three groups of buttons. Top: used during each bout; <b>Go</b> starts and stops "
     "the clock and acts as Enter in sub-menus. Middle: assignable by each user, and saved. Bottom: bout set-up "
     "and clock adjustment.</p>"
     "<p>Plug its receiver into a USB port, program the assignable keys in the remote dialog, and pair the "
     "remote with <b>Get Code</b>.</p>"},
    {"frmGPHelp1", 8, "The GamePad Remote During Scoring", kGamePadScoring},
    {"frmGPHelp2", 9, "The GamePad Remote During Replay", kGamePadReplay},
    {"frmTeamHelp", 11, "Team Mode Operation",
     "<p>Tick the <b>Team</b> box to run a team match. A round counter replaces the period indicator; there "
     "are no rest periods, and priority is drawn only after round 9 if required.</p>"
     "<p>The rounds follow the relay order by themselves; skip with <b>Previous</b> and <b>Next</b> or a click "
     "on a round. A box hides the round indicator.</p>"},
    {"frmWarnHelp", 12, "Notes, Cautions, and Warnings",
     "<p>When the scoring box sent data that the PC never received, the scoreboard warns you: its About button "
     "turns blue, as in the picture. Note the red border.</p>"
     "<p>The usual cause is a loose or disconnected cable.</p>"
     "<p>For dry fencing tick <b>Interface Disabled</b>: the system then keeps score and time only.</p>"},
};

// A summary button on the first page: its control name, its caption and the page it opens.
struct Summary {
    const char* name;
    const char* caption;
    const char* opens;
};

const Summary kSummaries[] = {
    {"cmdKb1Help", "Keyboard Commands for Scoring", "frmKbHelp1"},
    {"cmdMChelp1", "QOR Mini Remote ", "frmMCHelp1"},
    {"cmdQORRHelp", "QOR Custom Remote", "frmQORRemoteHelp"},
    {"cmdGPhelp1", "GamePad Remote for Scoring", "frmGPHelp1"},
    {"cmdKbhelp2", "Keyboard Commands for Replay", "frmKbHelp2"},
    {"cmdTeamHelp", "Team Mode", "frmTeamHelp"},
    {"cmdWarnHelp", "Data Warning", "frmWarnHelp"},
    {"cmdGPHelp2", "GamePad Remote for Replay", "frmGPHelp2"},
};

constexpr int kPageWidth = 820, kPageHeight = 600;
// The picture's width also sets how much narrower the warning page's body is.
constexpr QSize kWarningPicture(240, 150);

// The warning of lost data as the scoreboard shows it: the corner of the scoreboard with its About
// button turned blue, marked by a red border.
QPixmap warningPicture() {
    QPixmap p(kWarningPicture);
    p.fill(Qt::black);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    const QRectF button(70, 50, 100, 50);
    g.setPen(QPen(QColor(0x60, 0x60, 0x60), 1));
    g.setBrush(ui::toQColor(0xFF0000));  // the About button's colour after lost reports
    g.drawRect(button);
    // The About panel picture is drawn 10 pixels in from the button's left edge, at its top.
    g.drawPixmap(QPointF(button.left() + 10, button.top()), pictures::panel(pictures::Panel::About));
    g.setPen(QPen(ui::toQColor(0x0000FF), 5));
    g.setBrush(Qt::NoBrush);
    // The rounded border stands 18 pixels outside the button on every side, framing it with a
    // margin.
    g.drawRoundedRect(button.adjusted(-18, -18, 18, 18), 10, 10);
    return p;
}

// Searches all nine pages by name. An unknown name gives -1, which page, loaded, next and prev
// treat as not found.
int indexOf(const char* name) {
    for (int i = 0; i < 9; ++i)
        if (std::strcmp(kPages[i].name, name) == 0) return i;
    return -1;
}

// A white page with a blue frame along its edges, as much wider than designed as the page is
// shown larger.
class FramedPage : public QWidget {
public:
    // Parented to the page, the frame widget is owned and deleted by it. It ignores the mouse, so
    // the controls beneath it still get clicks.
    explicit FramedPage(ui::Form* page, bool framed) : QWidget(page), page_(page), framed_(framed) {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setGeometry(page->rect());
    }

protected:
    void paintEvent(QPaintEvent*) override {
        if (!framed_) return;
        constexpr double kDesignWidth = 4;
        // The pen width follows the page's scale, rounded and never below 1; at scale 1.5 it is 6.
        // Insetting the rectangle by half the width keeps the whole stroke inside the widget.
        const double width = std::max(1.0, std::round(kDesignWidth * page_->scale()));
        QPainter p(this);
        p.setPen(QPen(ui::toQColor(0xFF0000), width, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
        const double half = width / 2;
        p.drawRect(QRectF(rect()).adjusted(half, half, -half, -half));
    }

private:
    ui::Form* page_;
    bool framed_;
};

}  // namespace

// Built on the first call only. The names match kPages, so the ring's order is the order that next
// and prev walk.
const std::array<const char*, 9>& HelpPages::ring() {
    static const std::array<const char*, 9> kRing = {kPages[0].name, kPages[1].name, kPages[2].name,
                                                     kPages[3].name, kPages[4].name, kPages[5].name,
                                                     kPages[6].name, kPages[7].name, kPages[8].name};
    return kRing;
}

HelpPages::HelpPages(HelpHost& host, HelpProfile profile) : host_(host), profile_(profile) {}
HelpPages::~HelpPages() = default;

void HelpPages::build(int i) {
    // d is a copy, so swapping its body for the keyboard table or the profile's team text leaves
    // kPages untouched.
    PageDef d = kPages[i];
    const std::string pageName = d.name;
    const std::string keys =
        keyboardScoringPage(profile_.functionKeys.empty() ? std::span<const HelpKey>(kQorFunctionKeys) : profile_.functionKeys);
    // keys must outlive this pointer, and it does: setCaption converts d.body further down, while
    // keys is still in scope.
    if (pageName == "frmKbHelp1") d.body = keys.c_str();
    if (pageName == "frmTeamHelp" && profile_.teamMode) d.body = profile_.teamMode;
    auto form = std::make_unique<ui::Form>(d.name);
    ui::Form& f = *form;
    f.setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    f.setAttribute(Qt::WA_ShowWithoutActivating);
    f.setBackColor(0xFFFFFF);
    // Designed at one size; the placement shows a page smaller on a smaller work area.
    constexpr int w = kPageWidth, h = kPageHeight;
    f.setFixedSize(w, h);

    ui::Control& title = f.addLabel("lblTitle");
    title.move(16, 12, w - 32, 40);
    title.setCaption(QString::fromLatin1(d.title));
    title.setForeColor(0x800000);
    title.setFont({.family = "Arial", .points = 16, .bold = true});
    title.setAlignment(Qt::AlignCenter);

    // Only the first page has the summary frame, so only its body is shorter.
    const bool centre = i == 0;
    const bool warning = std::strcmp(d.name, "frmWarnHelp") == 0;
    // The body height leaves room for the title and the bottom buttons: 600 - 12 - 40 - 60 = 488
    // pixels, or 368 on the first page, whose lower part holds the summary frame.
    const int bodyHeight = h - 12 - 40 - 60 - (centre ? 120 : 0);
    ui::Control& body = f.addLabel("lblText");
    // On the warning page the body gives up the picture's width plus 16 pixels on the right, so
    // its width of 772 becomes 516.
    body.move(24, 60, w - 48 - (warning ? kWarningPicture.width() + 16 : 0), bodyHeight);
    body.setForeColor(0);
    body.setFont({.family = "Arial", .points = 11});
    body.setAlignment(Qt::AlignLeft | Qt::AlignTop);
    if (auto* l = qobject_cast<QLabel*>(body.widget())) {
        l->setWordWrap(true);
        l->setTextFormat(Qt::RichText);
    }
    body.setCaption(QString::fromLatin1(d.body));
    if (warning) {
        ui::Control& picture = f.addImage("imgWarning", true);
        picture.move(w - 24 - kWarningPicture.width(), 70, kWarningPicture.width(), kWarningPicture.height());
        picture.setPicture(warningPicture());
    }

    if (centre) {
        ui::Control& frame = f.addFrame("fraSummaries");
        // The frame's top is at 600 - 184 = 416, and it ends above the bottom buttons at 548.
        frame.move(16, h - 60 - 124, w - 32, 116);
        frame.setCaption(QStringLiteral("Command Summaries Available"));
        frame.setForeColor(0);
        // Four buttons per row: (820 - 32 - 50) / 4 = 184 pixels each, with 10-pixel gaps. k / 4
        // picks the row, so the eight buttons fill two rows 44 pixels apart.
        const int bw = (w - 32 - 50) / 4;
        for (int k = 0; k < 8; ++k) {
            const Summary& s = kSummaries[k];
            ui::Control& b = f.addButton(s.name, &frame);
            b.move(10 + (k % 4) * (bw + 10), 24 + (k / 4) * 44, bw, 38);
            b.setCaption(QString::fromLatin1(s.caption));
            b.setFont({.family = "Arial", .points = 8});
            const char* target = s.opens;
            // Summary buttons always jump from the first page, because only that page carries
            // them.
            b.onClick = [this, target] { jump("frmQORHelp", target); };
            dialogs::boldWhileFocused(b);
        }
    }

    // The Done button's control name differs on frmGPHelp2. Every later lookup goes through
    // doneName, so both names work.
    const char* doneName = std::strcmp(d.name, "frmGPHelp2") == 0 ? "Done" : "cmdDone";
    const char* names[] = {"cmdPrevHelp", "cmdNextHelp", doneName};
    const char* captions[] = {"Prev Help", "Next Help", "Done"};
    for (int k = 0; k < 3; ++k) {
        ui::Control& b = f.addButton(names[k]);
        b.move(16 + k * 130, h - 52, 120, 38);
        b.setCaption(QString::fromLatin1(captions[k]));
        b.setFont({.family = "Arial", .points = 10});
    }
    // Prev Help is the window's default button, while activation gives the focus to Next Help.
    if (auto* b = qobject_cast<QPushButton*>(f.ctl("cmdPrevHelp").widget())) b->setDefault(true);
    const char* name = d.name;
    f.ctl("cmdPrevHelp").onClick = [this, name] { prev(name); };
    f.ctl("cmdNextHelp").onClick = [this, name] { next(name); };
    // Done goes through ToggleHelp, so it closes the pages only while the host reports the clock
    // halted and help open.
    f.ctl(doneName).onClick = [this] { ToggleHelp(1); };

    // The buttons whose caption turns bold while they have the focus.
    const std::string n = d.name;
    // On the warning page, bold-on-focus depends on the profile; on frmGPHelp2 the Done button
    // never gets it.
    if (n != "frmWarnHelp" || profile_.warningButtonsBold) {
        dialogs::boldWhileFocused(f.ctl("cmdPrevHelp"));
        dialogs::boldWhileFocused(f.ctl("cmdNextHelp"));
        if (n != "frmGPHelp2") dialogs::boldWhileFocused(f.ctl(doneName));
    }
    // Every page gets the frame widget, but only pages other than frmMCHelp1 paint a frame.
    new FramedPage(&f, n != "frmMCHelp1");
    f.onActivate = [this, i] { activate(i); };
    // The slot is filled last; page() builds a page only while its slot is empty.
    pages_[size_t(i)] = std::move(form);
}

ui::Form* HelpPages::page(const char* name) {
    const int i = indexOf(name);
    if (i < 0) return nullptr;
    // Pages are built lazily on first request and reused afterwards.
    if (!pages_[size_t(i)]) build(i);
    return pages_[size_t(i)].get();
}

bool HelpPages::loaded(const char* name) const {
    const int i = indexOf(name);
    return i >= 0 && pages_[size_t(i)] != nullptr;
}

// Returns the first visible page in ring order, or null when none is shown.
const char* HelpPages::shownPage() const {
    for (int i = 0; i < 9; ++i)
        if (pages_[size_t(i)] && pages_[size_t(i)]->isVisible()) return kPages[i].name;
    return nullptr;
}

void HelpPages::activate(int i) {
    ui::Form& f = *pages_[size_t(i)];
    // Each activation places the page over the scoreboard again and shows it on top with Next Help
    // focused.
    const QPoint at = dialogs::fitOverBoard(f, host_.placement());
    dialogs::showOnTop(f, at, f.ctl("cmdNextHelp"));
    host_.pointerOnDefault(f.ctl("cmdNextHelp"));
}

void HelpPages::hideAll() {
    for (auto& p : pages_)
        if (p) p->hide();
}

void HelpPages::ToggleHelp(int number) {
    // Nothing happens while the clock runs, for opening and closing alike.
    if (!host_.clockHalted()) return;
    if (host_.helpOpen()) {
        hideAll();
        host_.setHelpOpen(false);
        host_.flushKeyStates();
        host_.startFocusReturn();
        return;
    }
    // Shows each page whose number matches. The numbers in kPages are unique, and number 1 opens
    // frmQORHelp.
    for (const PageDef& d : kPages)
        if (d.number == number) page(d.name)->show();
    host_.flushKeyStates();
    host_.deactivateScoreboard();
    host_.setHelpOpen(true);
}

void HelpPages::jump(const char* from, const char* to) {
    ui::Form* target = page(to);
    ui::Form* clicked = page(from);
    // If either name is unknown, both pages stay as they are; known names build their pages if
    // needed.
    if (!target || !clicked) return;
    // The target is shown before the clicked page hides, so a page stays on screen across the
    // switch.
    target->show();
    clicked->hide();
}

void HelpPages::next(const char* from) {
    const int i = indexOf(from);
    // Example: from frmWarnHelp (index 8), next wraps to index 0, frmQORHelp.
    if (i >= 0) jump(from, kPages[(i + 1) % 9].name);
}

void HelpPages::prev(const char* from) {
    const int i = indexOf(from);
    // Adding 8 instead of subtracting 1 keeps the index non-negative: from index 0, prev goes to
    // (0 + 8) % 9 = 8, frmWarnHelp.
    if (i >= 0) jump(from, kPages[(i + 8) % 9].name);
}

}  // namespace qor
