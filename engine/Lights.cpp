// The light display: big or small lights, the information display, and the light pictures.
#include "engine/QorMain.h"

#include "platform/Files.h"

namespace qor {

namespace {

constexpr const char* kBigLights[] = {"imgTouchLeft", "imgTouchRight"};
constexpr const char* kSmallLights[] = {"imgTchLtSm", "imgTchRtSm", "imgOffTgtLtSm", "imgOffTgtRtSm"};
constexpr const char* kInfoControls[] = {"imgFlickLeftValid", "imgFlickLeftOT", "imgFlickRightOT", "imgFlickRightValid",
                                         "lblFlickLtOn",      "lblFlickLtOff",  "lblFlickRtOff",   "lblFlickRtOn"};

}  // namespace

void QorMain::ToggleBigLights() {
    BigLights = !BigLights;
    ArrangeLights();
}

void QorMain::ToggleInfoDisplay() {
    InfoDisplay = !InfoDisplay;
    ArrangeLights();
}

void QorMain::ArrangeLights() {
    for (const char* n : kBigLights) board(n).setVisible(BigLights);
    for (const char* n : kSmallLights) board(n).setVisible(!BigLights);
    for (const char* n : kInfoControls) board(n).setVisible(InfoDisplay);
    const int height = InfoDisplay ? LightHeightOn : LightHeightOff;
    const int blockingTop = InfoDisplay ? BlockingTopOn : BlockingTopOff;
    for (const char* n : kBigLights) board(n).setHeight(height);
    for (const char* n : kSmallLights) board(n).setHeight(height);
    board("shpLeft_Blocking").setTop(blockingTop);
    board("shpRight_Blocking").setTop(blockingTop);
}

void QorMain::LoadLightImages() {
    const std::pair<const char*, QPixmap*> files[] = {
        {"tch_lt.bmp", &PicTchLt},         {"tch_rt.bmp", &PicTchRt},
        {"no_tch_lt.bmp", &PicNoTchLt},    {"no_tch_rt.bmp", &PicNoTchRt},
        {"off_tgt.bmp", &PicOffTgt},       {"no_off_tgt.bmp", &PicNoOffTgt},
        {"flick_on_tgt.bmp", &PicFlickOnTgt}, {"flick_off_tgt.bmp", &PicFlickOffTgt},
        {"no_flick.bmp", &PicNoFlick},
    };
    for (const auto& [name, holder] : files) {
        const QString path = files::findInFolder(GraphicsPath, QString::fromLatin1(name));
        if (path.isEmpty()) continue;
        QPixmap picture;
        // A file that is not a picture leaves the holder's picture as it was.
        if (picture.load(path) && !picture.isNull()) *holder = picture;
    }
}

}  // namespace qor
