// The event display: paints one record of the event log onto the active scoreboard's own
// controls (lights, blocking bars, millisecond indicators, "Scoring Disarmed", scores, cards,
// priority, clock, weapon or game picture; for qor2 also the sabre faults and the
// non-combativity bar). It touches the controls only; no bout variable changes. The score
// captions are the bout's score store, so while a record is shown they hold the record's scores,
// until the live scoreboard is put back.
//
// BoardPainter paints what every program's record holds, in the program's style (PaintStyle);
// qor2's EventDisplay adds the steps of its own record.
#pragma once

#include "links/EventLog.h"

#include <QPixmap>

#include <vector>

namespace qor {

// How a program's scoreboard shows the fields every record holds.
struct PaintStyle {
    // The hidden image whose picture the weapon button takes for a weapon (game) code; codes
    // without one leave the button's picture.
    struct WeaponImage {
        int32_t code;
        const char* image;
    };
    std::vector<WeaponImage> weaponImages;
    // The priority labels: the side that has priority on a blue label, the other black (qor2);
    // or the side's caption in cyan, the other's black, the labels' backs untouched (Tarko2).
    // Neither side: both captions dimmed (and, on blue labels, both backs black).
    enum class Priority { BlueLabel, CyanCaption };
    Priority priority = Priority::BlueLabel;
    // The off-target flags light the off-target lamps. Where they only mark a switched-off weapon
    // (Tarko2), they light nothing, as in live play.
    bool offTargetLamps = true;
};

// qor2's style.
PaintStyle qorPaintStyle();

class BoardPainter {
public:
    // The controls it paints, in one table; `Board` names the places of those every scoreboard
    // has. The style's weapon images follow them, then the program's own controls.
    enum Board {
        ImgTouchLeft, ImgTchLtSm, ImgOffTgtLtSm, ImgTouchRight, ImgTchRtSm, ImgOffTgtRtSm,
        ShpLeftBlocking, ShpRightBlocking,
        ImgFlickLeftValid, LblFlickLtOn, ImgFlickLeftOT, LblFlickLtOff,
        ImgFlickRightOT, LblFlickRtOff, ImgFlickRightValid, LblFlickRtOn,
        LblScoringDisarmed, LblScoreLeft, LblScoreRight, ShpCardLeft, ShpCardRight,
        LblPriorityLeft, LblPriorityRight, LblMins, LblColon, LblSecs,
        CmdWeaponSelect,
        BoardCount
    };

    // What the painted controls show, kept to be put back exactly.
    struct Saved {
        QString caption;
        int fore = 0, back = 0, fill = 0, border = 0, width = 0;
        bool visible = false;
        QPixmap picture;
    };
    using Snapshot = std::vector<Saved>;

    // `ownControls`: the controls the program's own steps paint (kept and put back with the rest).
    BoardPainter(const EventLogBase& log, LiveBoard& board, PaintStyle style, std::vector<const char*> ownControls = {});
    virtual ~BoardPainter() = default;
    BoardPainter(const BoardPainter&) = delete;
    BoardPainter& operator=(const BoardPainter&) = delete;

    // Paints entry `entry` (0 to 10,000) and hands back its time, sample clock and clock state.
    void ShowEvent(int32_t entry, int32_t& timeMs, int32_t& samples, bool& clockHalted);
    // Paints what every record holds.
    void paintBoard(const BoardRecord& record);

    // Makes the light pictures at the sizes the lights show them, so that no record pays for it
    // while it is painted (replay does this on entry).
    void prepare();

    // What every painted control shows now, and putting exactly that back.
    Snapshot capture();
    void restore(const Snapshot& snapshot);

protected:
    // Paints an entry of the log; a program with a record of its own paints the rest of it too.
    virtual void paintEntry(int32_t entry) { paintBoard(log_.boardEntry(entry)); }
    // Binds the controls to the active scoreboard; false when there is none.
    bool bind();
    ui::Control& c(Board b) { return controls_[size_t(b)]; }
    // One of the program's own controls, by its place in `ownControls`.
    ui::Control& own(size_t i) { return controls_[ownFirst_ + i]; }
    LiveBoard& live() { return board_; }
    // Shows a light picture on an image control.
    void light(Board image, LightPicture picture);

private:
    // The picture as the control shows it: a stretching image gets it at its own size, made once,
    // so that a record does not rescale the big lights each time it is painted.
    const QPixmap& fitted(Board image, const QPixmap& source);
    void paintLights(const BoardRecord& r);
    void paintPriority(const BoardRecord& r);
    void paintClock(const BoardRecord& r);

    const EventLogBase& log_;
    LiveBoard& board_;
    PaintStyle style_;
    BoardControls controls_;
    size_t ownFirst_ = 0;
    struct Fitted {
        qint64 source;
        QSize size;
        QPixmap picture;
    };
    std::vector<std::vector<Fitted>> fitted_;
};

// qor2's display: its record adds the sabre faults and the non-combativity bar.
class EventDisplay : public BoardPainter {
public:
    EventDisplay(const EventLog& log, LiveBout& bout);

    // Paints a record.
    void paint(const EventRecord& record);

protected:
    void paintEntry(int32_t entry) override { paint(qorLog_.entry(entry)); }

private:
    void paintNonCombat(const EventRecord& r);

    const EventLog& qorLog_;
    LiveBout& bout_;
};

}  // namespace qor
