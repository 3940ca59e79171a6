// The event display: paints one record of the event log onto the active scoreboard's own
// controls (lights, blocking bars, millisecond indicators, "Scoring Disarmed", scores, cards,
// priority, clock, weapon, non-combativity bar). It touches the controls only; no bout variable
// changes. The score captions are the bout's score store, so while a record is shown they hold
// the record's scores, until the live scoreboard is put back.
#pragma once

#include "links/EventLog.h"

#include <QPixmap>

#include <array>
#include <vector>

namespace qor {

class EventDisplay {
public:
    // The controls it paints, in one table; `Board` names their places.
    enum Board {
        ImgTouchLeft, ImgTchLtSm, ImgOffTgtLtSm, ImgTouchRight, ImgTchRtSm, ImgOffTgtRtSm,
        ShpLeftBlocking, ShpRightBlocking,
        ImgFlickLeftValid, LblFlickLtOn, ImgFlickLeftOT, LblFlickLtOff,
        ImgFlickRightOT, LblFlickRtOff, ImgFlickRightValid, LblFlickRtOn,
        LblScoringDisarmed, LblScoreLeft, LblScoreRight, ShpCardLeft, ShpCardRight,
        LblPriorityLeft, LblPriorityRight, LblMins, LblColon, LblSecs,
        CmdWeaponSelect, ImgFoil, ImgEpee, ImgSaber, ShpNonCombat,
        BoardCount
    };

    // What the painted controls show, kept to be put back exactly.
    struct Saved {
        QString caption;
        int fore = 0, back = 0, fill = 0, border = 0, width = 0;
        bool visible = false;
        QPixmap picture;
    };
    using Snapshot = std::array<Saved, BoardCount>;

    EventDisplay(EventLog& log, LiveBout& bout);

    // Paints entry `entry` (0 to 10,000) and hands back its time, sample clock and clock state.
    void ShowEvent(int32_t entry, int32_t& timeMs, int32_t& samples, bool& clockHalted);
    // Paints a record.
    void paint(const EventRecord& record);

    // Makes the light pictures at the sizes the lights show them, so that no record pays for it
    // while it is painted (replay does this on entry).
    void prepare();

    // What every painted control shows now, and putting exactly that back.
    Snapshot capture();
    void restore(const Snapshot& snapshot);

private:
    ui::Control& c(Board b) { return controls_[size_t(b)]; }
    // Shows a light picture on an image control.
    void light(Board image, LightPicture picture);
    // The picture as the control shows it: a stretching image gets it at its own size, made once,
    // so that a record does not rescale the big lights each time it is painted.
    const QPixmap& fitted(Board image, const QPixmap& source);
    void paintLights(const EventRecord& r);
    void paintClock(const EventRecord& r);
    void paintNonCombat(const EventRecord& r);

    EventLog& log_;
    LiveBout& bout_;
    BoardControls<BoardCount> controls_;
    struct Fitted {
        qint64 source;
        QSize size;
        QPixmap picture;
    };
    std::array<std::vector<Fitted>, BoardCount> fitted_;
};

}  // namespace qor
