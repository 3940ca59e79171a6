// Tarko2's event record and what it does with it: the record of the fields every scoreboard shows
// (no sabre faults, no non-combativity), painted in Tarko2's style, written out in the foil layout
// for Tarko! and Zelvan (Morvex gives no row), and the replay that hands a touch still lit back to
// the light reset when it ends.
#pragma once

#include "links/InstantReplay.h"
#include "tarko/engine/TarkoParts.h"

#include <memory>

namespace qor::tarko {

// Tarko2's record and log. Its Weapon holds the game code (4, 5, 6).
using EventRecord = BoardRecord;
using EventLog = BasicEventLog<EventRecord>;

// The game button shows the game's picture; priority is the side's caption in cyan on its
// unchanged label; the off-target flags mark a switched-off weapon and light no lamp.
PaintStyle paintStyle();

// Tarko! and Zelvan rows in the foil layout, under the two foil games' parameters in use.
class CsvGames : public CsvLayout {
public:
    explicit CsvGames(const GameParams& games) : games_(games) {}
    std::optional<Rows> rowsOf(int32_t game) const override;
    QString parameterLine(int32_t game) const override;

private:
    const GameParams& games_;
};

// Leaving replay resets the lights once the scoreboard takes commands again; the acknowledgement
// blink comes back in Zelvan only.
ReplayRules replayRules();

// Tarko2's record kit, on the program's parts and its games' parameters.
std::unique_ptr<RecordKit> recordKit(const LinkParts& parts, const GameParams& games);

}  // namespace qor::tarko
