// The pictures of Tarko2's three games, which the game button shows: drawn in code, written into
// the graphics folder at build time, and loaded from there into the scoreboard's hidden images.
#pragma once

#include "platform/Forms.h"

#include <QPixmap>
#include <QString>

#include <span>

namespace qor::tarko {

struct GamePicture {
    const char* image = nullptr;     // the scoreboard's hidden image that holds it
    const char* fileName = nullptr;  // its file in the graphics folder
    const char* title = nullptr;     // the game's name as the picture shows it
    int colour = 0;                  // the name's colour, blue-green-red
};

// The three games in their order: Tarko!, Zelvan, Morvex.
std::span<const GamePicture> gamePictures();

// A game's picture as drawn in code.
QPixmap drawGamePicture(const GamePicture& game);

// Puts each game's picture into its hidden image on the scoreboard: the picture file of the
// graphics folder (its name looked up without regard to case), or the drawing when the file is
// missing or no picture.
void loadGamePictures(ui::Form& board, const QString& graphicsFolder);

}  // namespace qor::tarko
