// Draws every scoreboard layout and replay bar into PNG files, to look at them without a screen:
//   render_layouts FOLDER
// Each layout is drawn in its design state with the built-in pictures; Tarko2's layouts go into
// FOLDER/Tarko2.
#include "screens/Pictures.h"
#include "screens/Scoreboard.h"
#include "tarko/screens/GamePictures.h"
#include "tarko/screens/Layouts.h"

#include <QApplication>
#include <QDir>

#include <cstdio>
#include <cstdlib>

// Draws every layout form into a PNG named after its layout, without a screen. The platform is
// forced offscreen unless the caller chose one, and the output folders are created first. The draw
// lambda builds each form. For scoreboards it first fills the lights, speaker, weapon button,
// panel pictures and minutes caption. It then sets the background and saves a grab. Failed saves
// are counted rather than stopping the run, so one bad file still leaves the rest drawn.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
        return 2;
    }
    // Only set when unset, so a caller's platform choice wins; it must come before QApplication,
    // which picks the platform when constructed.
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    QDir().mkpath(folder.path());
    using namespace qor;
    int failures = 0;
    auto draw = [&](const QDir& into, const layouts::LayoutDef& def, bool board, const QPixmap& weapon) {
        auto form = buildLayoutForm(def);
        if (board) {
            using pictures::Light;
            for (const char* n : {"imgTouchLeft", "imgTouchRight"})
                form->ctl(n).setPicture(pictures::light(n[8] == 'L' ? Light::LeftOn : Light::RightOn));
            for (const char* n : {"imgFlickLeftValid", "imgFlickLeftOT", "imgFlickRightOT", "imgFlickRightValid"})
                form->ctl(n).setPicture(pictures::light(Light::NoFlick));
            form->ctl("imgSpeaker").setPicture(pictures::speaker(false));
            form->ctl("cmdWeapon_Select").setPicture(weapon);
            setPanelPictures(*form);
            form->ctl("lblMins").setCaption(QStringLiteral("3"));
        }
        form->setBackColor(def.back);
        form->ensurePolished();
        const QString path = into.filePath(QString::fromLatin1(def.name) + QStringLiteral(".png"));
        if (!form->grab().save(path)) ++failures;
    };
    for (const layouts::LayoutDef* l : layouts::allLayouts()) draw(folder, *l, true, pictures::weapon(0));
    // Replay bars skip the picture filling, so their weapon argument is never used.
    for (const layouts::LayoutDef* l : layouts::allReplayBars()) draw(folder, *l, false, {});
    const QDir tarkoFolder(folder.filePath(QStringLiteral("Tarko2")));
    QDir().mkpath(tarkoFolder.path());
    // Every Tarko2 board shows the first game picture on its weapon button.
    const QPixmap game = tarko::drawGamePicture(tarko::gamePictures().front());
    for (const layouts::LayoutDef* l : tarko::scoreboardLayouts()) draw(tarkoFolder, *l, true, game);
    return failures ? 1 : 0;
}
