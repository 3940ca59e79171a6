// The programs' own pictures, drawn in code: the built-in light and indicator pictures (files in
// the graphics folder replace them), the speaker, the weapons and the panel buttons.
#pragma once

#include <QPixmap>
#include <QString>

namespace qor::pictures {

enum class Light { LeftOn, RightOn, LeftOff, RightOff, OffTargetOn, OffTargetOff, FlickOnTarget, FlickOffTarget, NoFlick };

QPixmap light(Light which);
// The file name under which each light picture is supplied in the graphics folder.
const char* lightFileName(Light which);

QPixmap speaker(bool muted);
// The weapon and panel pictures are drawn at `scale` times their size (for a scoreboard shown
// larger than its layout).
QPixmap weapon(int weapon, double scale = 1.0);  // 0 foil, 1 epee, 2 sabre

// A weapon's plate as the weapon button shows it: the name over a blade with its guard, the name
// in a colour of blue-green-red.
enum class Guard { Foil, Epee, Sabre };
QPixmap weaponPlate(const QString& name, Guard guard, int nameColour = 0xFFFFFF, double scale = 1.0);

enum class Panel { BigLights, InfoDisplay, Replay, Sound, Timing, Help, About, Quit };
QPixmap panel(Panel which, double scale = 1.0);

}  // namespace qor::pictures
