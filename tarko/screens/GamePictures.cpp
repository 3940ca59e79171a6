/*
 * Supplies the pictures for Tarko2's three game images. A fixed table gives each game its hidden
 * image, file name, title and colour. drawGamePicture paints a foil plate from a game's title and
 * colour. loadGamePictures tries each game's file in the graphics folder first and falls back to
 * that drawing.
 */
#include "tarko/screens/GamePictures.h"

#include "engine/Controls.h"
#include "platform/Files.h"
#include "screens/Pictures.h"

namespace qor::tarko {

namespace {

// All three are foil games: the plate shows the foil's guard under each game's name.
constexpr GamePicture kGames[] = {
    {.image = ctl::imgTarko, .fileName = "tarko.bmp", .title = "TARKO!", .colour = 0x40C0FF},
    {.image = ctl::imgZelvan, .fileName = "zelvan.bmp", .title = "ZELVAN", .colour = 0x80FF80},
    {.image = ctl::imgMorvex, .fileName = "morvex.bmp", .title = "MORVEX", .colour = 0xFFC080},
};

}  // namespace

std::span<const GamePicture> gamePictures() {
    return kGames;
}

QPixmap drawGamePicture(const GamePicture& game) {
    return pictures::weaponPlate(QString::fromLatin1(game.title), pictures::Guard::Foil, game.colour);
}

void loadGamePictures(ui::Form& board, const QString& graphicsFolder) {
    for (const GamePicture& game : kGames) {
        QPixmap picture;
        const QString path = files::findInFolder(graphicsFolder, QString::fromLatin1(game.fileName));
        // A path that is not found, a failed load and a null picture all lead to the drawing, so
        // each of the three hidden images always receives a picture.
        if (path.isEmpty() || !picture.load(path) || picture.isNull()) picture = drawGamePicture(game);
        board.ctl(game.image).setPicture(picture);
    }
}

}  // namespace qor::tarko
