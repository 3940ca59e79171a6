/*
 * Builds the kit that records events for the three games. paintStyle maps each game to its weapon
 * image, shows priority as a cyan caption and shows no off-target lamps. CsvGames gives CSV rows
 * only for the two foil games. recordKit wraps these and the replay rules in a BoardRecordKit.
 */
#include "tarko/links/EventRecords.h"

#include "engine/Controls.h"

namespace qor::tarko {

PaintStyle paintStyle() {
    return {.weaponImages = {{game::GameTarko, ctl::imgTarko},
                             {game::GameZelvan, ctl::imgZelvan},
                             {game::GameMorvex, ctl::imgMorvex}},
            .priority = PaintStyle::Priority::CyanCaption,
            .offTargetLamps = false};
}

std::optional<CsvLayout::Rows> CsvGames::rowsOf(int32_t game) const {
    // Morvex, and any other code, gets no CSV rows.
    if (game == game::GameTarko || game == game::GameZelvan) return Rows{Columns::Foil, "Foil"};
    return std::nullopt;
}

QString CsvGames::parameterLine(int32_t) const {
    // The game argument is ignored, so the foil parameters appear whatever game is asked for.
    return QStringLiteral("Foil Parameters in Use: Duration: Valid: %1, Off-Target: %2, Blocking Interval: %3")
        .arg(games_.FoilValidHitDur)
        .arg(games_.FoilOTDur)
        .arg(games_.FoilBlockTime);
}

ReplayRules replayRules() {
    return {.resetLightsOnLeaving = true};
}

std::unique_ptr<RecordKit> recordKit(const LinkParts& parts, const GameParams& games) {
    return std::make_unique<BoardRecordKit>(parts, paintStyle(), std::make_unique<CsvGames>(games), replayRules());
}

}  // namespace qor::tarko
