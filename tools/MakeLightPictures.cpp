// Writes the nine light and indicator pictures and Tarko2's three game pictures into a graphics
// folder as BMP files, under the names the programs load them by. Run at build time; the pictures
// are the programs' own drawings.
#include "screens/Pictures.h"
#include "tarko/screens/GamePictures.h"

#include <QDir>
#include <QGuiApplication>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s GRAPHICS_FOLDER\n", argv[0]);
        return 2;
    }
    // Drawing needs a GUI application but no display.
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QGuiApplication app(argc, argv);

    const QString folder = QString::fromLocal8Bit(argv[1]);
    if (!QDir().mkpath(folder)) {
        std::fprintf(stderr, "cannot create %s\n", argv[1]);
        return 1;
    }
    int failures = 0;
    auto write = [&](const QPixmap& picture, const char* fileName) {
        const QString path = QDir(folder).filePath(QString::fromLatin1(fileName));
        if (!picture.save(path, "BMP")) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
            ++failures;
        }
    };
    using qor::pictures::Light;
    for (Light which : {Light::LeftOn, Light::RightOn, Light::LeftOff, Light::RightOff, Light::OffTargetOn,
                        Light::OffTargetOff, Light::FlickOnTarget, Light::FlickOffTarget, Light::NoFlick})
        write(qor::pictures::light(which), qor::pictures::lightFileName(which));
    for (const qor::tarko::GamePicture& game : qor::tarko::gamePictures())
        write(qor::tarko::drawGamePicture(game), game.fileName);
    return failures == 0 ? 0 : 1;
}
