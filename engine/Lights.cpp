// The light display: big or small lights, the information display, and the light pictures.
#include "engine/ProgramCore.h"

#include "engine/Controls.h"
#include "platform/Files.h"

namespace qor {

namespace {

// Shown only while Lights.BigLights is set; ArrangeLights shows either these two or the four small
// lights, never both sets.
constexpr const char* kBigLights[] = {ctl::imgTouchLeft, ctl::imgTouchRight};
constexpr const char* kSmallLights[] = {ctl::imgTchLtSm, ctl::imgTchRtSm, ctl::imgOffTgtLtSm, ctl::imgOffTgtRtSm};
// The flick pictures and their value labels that ShowFlickIndicator fills; all eight follow
// Lights.InfoDisplay together.
constexpr const char* kInfoControls[] = {ctl::imgFlickLeftValid,  ctl::imgFlickLeftOT, ctl::imgFlickRightOT,
                                         ctl::imgFlickRightValid, ctl::lblFlickLtOn,   ctl::lblFlickLtOff,
                                         ctl::lblFlickRtOff,      ctl::lblFlickRtOn};

}  // namespace

// Each call flips the setting and lays the board out again, so two calls restore the first layout.
void ProgramCore::ToggleBigLights() {
    Lights.BigLights = !Lights.BigLights;
    ArrangeLights();
}

void ProgramCore::ToggleInfoDisplay() {
    Lights.InfoDisplay = !Lights.InfoDisplay;
    ArrangeLights();
}

// Visibility is applied on every call; sizes and positions change only when steps_.lightGeometry
// is set.
void ProgramCore::ArrangeLights() {
    for (const char* n : kBigLights) board(n).setVisible(Lights.BigLights);
    for (const char* n : kSmallLights) board(n).setVisible(!Lights.BigLights);
    for (const char* n : kInfoControls) board(n).setVisible(Lights.InfoDisplay);
    if (!steps_.lightGeometry) return;
    // With the information display on, the lights take LightHeightOn and the blocking lamps move
    // to BlockingTopOn; both light sets get the same height, hidden or not.
    const int height = Lights.InfoDisplay ? Lights.LightHeightOn : Lights.LightHeightOff;
    const int blockingTop = Lights.InfoDisplay ? Lights.BlockingTopOn : Lights.BlockingTopOff;
    for (const char* n : kBigLights) board(n).setHeight(height);
    for (const char* n : kSmallLights) board(n).setHeight(height);
    board(ctl::shpLeft_Blocking).setTop(blockingTop);
    board(ctl::shpRight_Blocking).setTop(blockingTop);
}

// Looks up each of the nine files in Paths.GraphicsPath by name and loads it into its picture
// holder.
void ProgramCore::LoadLightImages() {
    const std::pair<const char*, QPixmap*> files[] = {
        {"tch_lt.bmp", &Pictures.PicTchLt},
        {"tch_rt.bmp", &Pictures.PicTchRt},
        {"no_tch_lt.bmp", &Pictures.PicNoTchLt},
        {"no_tch_rt.bmp", &Pictures.PicNoTchRt},
        {"off_tgt.bmp", &Pictures.PicOffTgt},
        {"no_off_tgt.bmp", &Pictures.PicNoOffTgt},
        {"flick_on_tgt.bmp", &Pictures.PicFlickOnTgt},
        {"flick_off_tgt.bmp", &Pictures.PicFlickOffTgt},
        {"no_flick.bmp", &Pictures.PicNoFlick},
    };
    for (const auto& [name, holder] : files) {
        const QString path = files::findInFolder(Paths.GraphicsPath, QString::fromLatin1(name));
        // A file not found in the folder leaves that holder's picture unchanged.
        if (path.isEmpty()) continue;
        QPixmap picture;
        // A file that is not a picture leaves the holder's picture as it was.
        if (picture.load(path) && !picture.isNull()) *holder = picture;
    }
}

}  // namespace qor
