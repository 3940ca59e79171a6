// The light display: big or small lights, the information display, and the light pictures.
#include "engine/Controls.h"
#include "screens/Pictures.h"
#include "tests/support/ProgramFixture.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>

#include <vector>

namespace qor::test {
namespace {

// The order in these arrays fixes the order of entries in Arrangement.
const char* const kSmall[] = {ctl::imgTchLtSm, ctl::imgTchRtSm, ctl::imgOffTgtLtSm, ctl::imgOffTgtRtSm};
const char* const kBig[] = {ctl::imgTouchLeft, ctl::imgTouchRight};
const char* const kInfo[] = {ctl::imgFlickLeftValid, ctl::imgFlickLeftOT, ctl::imgFlickRightOT, ctl::imgFlickRightValid,
                             ctl::lblFlickLtOn,      ctl::lblFlickLtOff,  ctl::lblFlickRtOff,   ctl::lblFlickRtOn};

// visible holds the big, small and information controls in array order. heights holds the big and
// small lights. blockingTop holds left then right. The defaulted == compares every field, so a
// single pixel or flag off fails.
struct Arrangement {
    std::vector<bool> visible;
    std::vector<int> heights;
    int blockingTop[2];
    bool operator==(const Arrangement&) const = default;
};

Arrangement arrangement(ProgramRig& rig) {
    Arrangement a;
    for (const char* n : kBig) a.visible.push_back(rig.board().ctl(n).visible());
    for (const char* n : kSmall) a.visible.push_back(rig.board().ctl(n).visible());
    for (const char* n : kInfo) a.visible.push_back(rig.board().ctl(n).visible());
    for (const char* n : kBig) a.heights.push_back(rig.board().ctl(n).height());
    for (const char* n : kSmall) a.heights.push_back(rig.board().ctl(n).height());
    a.blockingTop[0] = rig.board().ctl(ctl::shpLeft_Blocking).top();
    a.blockingTop[1] = rig.board().ctl(ctl::shpRight_Blocking).top();
    return a;
}

TEST(LightDisplay, BigOrSmallLightsAndTheInformationDisplayAreArrangedAndRestoredExactly) {
    ProgramRig rig;
    rig.start();
    QorMain& m = rig.m();
    // The test needs both displays on at the start, and distinct on/off heights and tops, so that
    // each toggle can be seen.
    ASSERT_TRUE(m.Lights.BigLights && m.Lights.InfoDisplay);
    ASSERT_NE(m.Lights.LightHeightOn, m.Lights.LightHeightOff);
    ASSERT_NE(m.Lights.BlockingTopOn, m.Lights.BlockingTopOff);
    const Arrangement designed = arrangement(rig);

    // One toggle turns the big lights off: their pictures hide and the small ones show.
    m.ToggleBigLights();
    for (const char* n : kBig) EXPECT_FALSE(rig.board().ctl(n).visible()) << n;
    for (const char* n : kSmall) EXPECT_TRUE(rig.board().ctl(n).visible()) << n;

    // Small lights without the information display reach down over the indicator row.
    m.ToggleInfoDisplay();
    for (const char* n : kInfo) EXPECT_FALSE(rig.board().ctl(n).visible()) << n;
    for (const char* n : kSmall) EXPECT_EQ(rig.board().ctl(n).height(), m.Lights.LightHeightOff) << n;
    // Hidden pictures take the height too, so switching back to big lights keeps it.
    for (const char* n : kBig) EXPECT_EQ(rig.board().ctl(n).height(), m.Lights.LightHeightOff) << n;
    EXPECT_EQ(rig.board().ctl(ctl::shpLeft_Blocking).top(), m.Lights.BlockingTopOff);
    EXPECT_EQ(rig.board().ctl(ctl::shpRight_Blocking).top(), m.Lights.BlockingTopOff);
    m.ToggleBigLights();
    for (const char* n : kBig) EXPECT_EQ(rig.board().ctl(n).height(), m.Lights.LightHeightOff) << n;

    // Turning the information display back on must restore every height and top exactly as
    // designed, not only approximately.
    m.ToggleInfoDisplay();
    EXPECT_EQ(arrangement(rig), designed);
}

TEST(LightDisplay, ArrangingLeavesThePicturesCaptionsAndLampColoursAlone) {
    ProgramRig rig;
    rig.start();
    QorMain& m = rig.m();
    // A picture, a caption and a colour are set that differ from the start-up values, so any reset
    // by the toggles would show.
    rig.board().ctl(ctl::imgTouchLeft).setPicture(m.Pictures.PicTchLt);
    rig.board().ctl(ctl::lblFlickLtOff).setCaption(QStringLiteral("12"));
    rig.board().ctl(ctl::shpLeft_Blocking).setFillColor(0xC0C8);
    m.ToggleInfoDisplay();
    m.ToggleBigLights();
    // cacheKey identifies the pixmap data, so equal keys mean the same picture was kept, not
    // merely one of the same size.
    EXPECT_EQ(rig.board().ctl(ctl::imgTouchLeft).picture().cacheKey(), m.Pictures.PicTchLt.cacheKey());
    EXPECT_EQ(rig.board().ctl(ctl::lblFlickLtOff).caption(), QStringLiteral("12"));
    EXPECT_EQ(rig.board().ctl(ctl::shpLeft_Blocking).fillColor(), 0xC0C8);
}

// ---- the light pictures ----------------------------------------------------------------------

bool writeBmp(const QString& path, int width, int height) {
    // A solid blue RGB32 bitmap of the given size. Its only purpose is to make the loaded size
    // recognisable.
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::blue);
    return image.save(path, "BMP");
}

TEST(LightPictures, EachFileThatLoadsReplacesItsPictureAndAMissingOrBrokenOneKeepsTheBuiltIn) {
    ProgramRig rig;
    rig.start();
    QorMain& m = rig.m();
    const QString graphics = rig.folder() + QStringLiteral("data/graphics/");
    // Copies are taken before loading, so that their cache keys can show later whether the
    // built-in pictures survived.
    const QPixmap builtInOffTarget = m.Pictures.PicOffTgt;
    const QPixmap builtInNoFlick = m.Pictures.PicNoFlick;

    // Every file a size of its own; "off_tgt.bmp" missing, "no_flick.bmp" not a picture, and one
    // name in other letter case.
    const std::pair<const char*, QPixmap*> files[] = {
        {"tch_lt.bmp", &m.Pictures.PicTchLt},
        {"tch_rt.bmp", &m.Pictures.PicTchRt},
        {"no_tch_lt.bmp", &m.Pictures.PicNoTchLt},
        {"NO_TCH_RT.BMP", &m.Pictures.PicNoTchRt},
        {"no_off_tgt.bmp", &m.Pictures.PicNoOffTgt},
        {"flick_on_tgt.bmp", &m.Pictures.PicFlickOnTgt},
        {"flick_off_tgt.bmp", &m.Pictures.PicFlickOffTgt},
    };
    int width = 11;
    // Post-increment gives 11, 12, … 17 px widths in list order. A picture loaded from the wrong
    // file would then have the wrong width.
    for (const auto& [name, holder] : files) ASSERT_TRUE(writeBmp(graphics + QString::fromLatin1(name), width++, 7));
    QFile broken(graphics + QStringLiteral("no_flick.bmp"));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    // The file starts with the "BM" bitmap signature but has no valid contents, so it must fail to
    // load rather than be skipped for its name.
    broken.write("BM this is not a bitmap");
    broken.close();

    m.LoadLightImages();
    width = 11;
    for (const auto& [name, holder] : files) {
        EXPECT_EQ(holder->width(), width++) << name;
        EXPECT_EQ(holder->height(), 7) << name;
    }
    // The missing file and the broken file both leave the built-in pictures untouched.
    EXPECT_EQ(m.Pictures.PicOffTgt.cacheKey(), builtInOffTarget.cacheKey());
    EXPECT_EQ(m.Pictures.PicNoFlick.cacheKey(), builtInNoFlick.cacheKey());
}

TEST(LightPictures, TheProgramFolderHoldsAllNineDrawnPictures) {
    using pictures::Light;
    const QString folder = QStringLiteral(QOR_PROGRAM_DIR "/data/graphics/");
    for (Light which : {Light::LeftOn, Light::RightOn, Light::LeftOff, Light::RightOff, Light::OffTargetOn,
                        Light::OffTargetOff, Light::FlickOnTarget, Light::FlickOffTarget, Light::NoFlick}) {
        const QString path = folder + QString::fromLatin1(pictures::lightFileName(which));
        SCOPED_TRACE(path.toStdString());
        // Each shipped file must load as BMP and match the size of the built-in picture it stands
        // for.
        QImage shipped(path, "BMP");
        ASSERT_FALSE(shipped.isNull());
        EXPECT_EQ(shipped.size(), pictures::light(which).size());
    }
}

// Right after the start-up, before any touch or light reset, every light of either program shows
// its unlit picture from the graphics folder (each file a size of its own).
template <class Rig>
void expectLightsOffFromTheStart() {
    // The rig is created but not yet started, so that the files below are on disk before start-up
    // reads them.
    Rig rig;
    const QString graphics = rig.folder() + QStringLiteral("data/graphics/");
    const struct {
        const char* file;
        QSize size;
        std::vector<const char*> lights;
    } unlit[] = {
        {"no_tch_lt.bmp", {30, 20}, {ctl::imgTouchLeft, ctl::imgTchLtSm}},
        {"no_tch_rt.bmp", {31, 21}, {ctl::imgTouchRight, ctl::imgTchRtSm}},
        {"no_off_tgt.bmp", {32, 22}, {ctl::imgOffTgtLtSm, ctl::imgOffTgtRtSm}},
    };
    // Three distinct sizes, so that each light shows which file it took its picture from.
    for (const auto& u : unlit)
        ASSERT_TRUE(writeBmp(graphics + QString::fromLatin1(u.file), u.size.width(), u.size.height()));
    // Nothing touches the lights between start-up and the check, so these are the pictures
    // start-up itself chose.
    rig.start();
    for (const auto& u : unlit)
        for (const char* light : u.lights) EXPECT_EQ(rig.board().ctl(light).picture().size(), u.size) << light;
}

// The same check runs for both programs through their own rigs.
TEST(LightPictures, AStartedProgramShowsTheLightsOffInItsOwnPictures) {
    {
        SCOPED_TRACE("qor2");
        expectLightsOffFromTheStart<ProgramRig>();
    }
    {
        SCOPED_TRACE("Tarko2");
        expectLightsOffFromTheStart<TarkoProgramRig>();
    }
}

}  // namespace
}  // namespace qor::test
