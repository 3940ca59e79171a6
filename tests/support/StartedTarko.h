// A started Tarko2 on the fake platform: the whole program object, its real start-up in a program
// folder of its own (or a given one, for a second start after a first), its scoreboard of the
// layout the screen size chooses, driven through its keyboard and its scoring box.
#pragma once

#include "apps/Tarko2/TarkoProgram.h"
#include "engine/Controls.h"
#include "platform/fake/FakePlatform.h"
#include "screens/Display.h"
#include "tarko/links/EventRecords.h"
#include "tests/support/TestApp.h"

#include <QDir>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace qor::test {

// The light pictures, one plain colour each, written where the start-up loads them, so that a
// light shows which picture it has at any size.
struct LightFile {
    const char* name;
    LightPicture picture;
    QRgb colour;
};
inline constexpr LightFile kLightFiles[] = {
    {"tch_lt.bmp", LightPicture::TchLt, 0xFF0000},        {"tch_rt.bmp", LightPicture::TchRt, 0x00FF00},
    {"no_tch_lt.bmp", LightPicture::NoTchLt, 0x400000},   {"no_tch_rt.bmp", LightPicture::NoTchRt, 0x004000},
    {"off_tgt.bmp", LightPicture::OffTgt, 0xFFFFFF},      {"no_off_tgt.bmp", LightPicture::NoOffTgt, 0x404040},
    {"flick_on_tgt.bmp", LightPicture::FlickOnTgt, 0xFFFF00}, {"flick_off_tgt.bmp", LightPicture::FlickOffTgt, 0x00FFFF},
    {"no_flick.bmp", LightPicture::NoFlick, 0x000040},
};

inline QColor colourOf(LightPicture picture) {
    for (const LightFile& f : kLightFiles)
        if (f.picture == picture) return QColor::fromRgb(f.colour);
    return {};
}

// A started Tarko2 on a 1920 x 1080 screen, driven through its keyboard as qor2's BoutRig drives
// qor2. Without a folder it starts in a program folder of its own.
class StartedTarko {
public:
    explicit StartedTarko(QSize screen = {1920, 1080}, const QString& programFolder = QString())
        : display(screen), folder_(programFolder.isEmpty() ? dir_.path() : programFolder) {
        app();
        QDir(folder_).mkpath(QStringLiteral("data/sounds"));
        QDir(folder_).mkpath(QStringLiteral("data/graphics"));
        for (const LightFile& f : kLightFiles) {
            QImage image(16, 16, QImage::Format_RGB32);
            image.fill(f.colour);
            image.save(folder() + QStringLiteral("data/graphics/") + QString::fromLatin1(f.name), "BMP");
        }
        fake.osInfo.folder = folder_.toStdString();
        program = std::make_unique<tarko::TarkoProgram>(fake.platform());
        program->screens().setDisplay(display);
        program->screens().setStoredChoicePath(QDir(folder_).filePath(QStringLiteral("RezDefault.qor")));
        // The shared bout control's time reset still paints qor2's non-combat bar, which Tarko2's
        // scoreboard lacks; the start-up runs it. What this test drives afterwards fails loudly.
        ui::setMissingControlPolicy(ui::MissingControl::LogOnce);
        program->main().startup();
        ui::setMissingControlPolicy(ui::MissingControl::Throw);
    }
    ~StartedTarko() { program.reset(); }

    QString folder() const { return folder_ + QLatin1Char('/'); }
    tarko::TarkoMain& m() { return program->main(); }
    ui::Control& board(const char* name) { return m().Windows.ScoreboardForm->ctl(name); }
    InstantReplay& replay() { return program->links().replay(); }
    tarko::EventLog& log() { return replay().log<tarko::EventLog>(); }
    std::string score() {
        return (board(ctl::lblScore_Left).caption() + QLatin1Char('-') + board(ctl::lblScore_Right).caption())
            .toStdString();
    }
    // The light picture a light shows, by its colour.
    QColor shown(const char* light) {
        const QImage image = board(light).picture().toImage();
        return image.isNull() ? QColor() : image.pixelColor(image.width() / 2, image.height() / 2);
    }

    // One polling turn, `ms` after the previous one.
    void turn(int ms = 1) {
        fake.clock.advance(uint32_t(ms));
        program->bout().PollInputs();
    }
    void press(int key) {
        fake.keyboard.press(key);
        fake.keyboard.release(key);
    }
    // A key pressed on its own and acted on: the turn that reads it, then the chord's time.
    void key(int key) {
        press(key);
        for (int t = 0; t < 122; ++t) turn();
    }
    // Opens replay with R, runs `whileOpen` on its first turn and leaves it with R again.
    void replayOnce(const std::function<void()>& whileOpen) {
        bool opened = false;
        int turns = 0;
        fake.pump.onProcess = [&, this] {
            if (!m().Dialogs.ReplayActive) return;
            // About a millisecond a turn, as a loop without a box is paced.
            fake.clock.advance(1);
            if (++turns > 100000) replay().engine().ReplayExit = true;
            if (opened) return;
            opened = true;
            if (whileOpen) whileOpen();
            press(platform::vk::KeyA + ('R' - 'A'));
        };
        key(platform::vk::KeyA + ('R' - 'A'));
        fake.pump.onProcess = nullptr;
        EXPECT_TRUE(opened) << "replay did not open";
        EXPECT_LE(turns, 100000) << "R did not end replay";
    }

    // Box samples, each pair repeated `count` times, analysed as one report.
    void samples(uint8_t left, uint8_t right, int count) {
        const std::vector<uint8_t> l(size_t(count), left), r(size_t(count), right);
        m().box().putSamples(l.data(), r.data(), count);
        m().AnalyseSamples();
    }

    platform::FakePlatform fake;
    FixedDisplay display;
    std::unique_ptr<tarko::TarkoProgram> program;

private:
    QTemporaryDir dir_;
    QString folder_;
};

}  // namespace qor::test
