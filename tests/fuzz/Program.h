// A whole qor2 on the fake platform, made afresh for one fuzz input, in a program folder of its
// own (which is also the working folder, where the stored layout choice lives).
#pragma once

#include "Scratch.h"

#include "apps/qor2/Qor2Program.h"
#include "platform/fake/FakeHidBox.h"
#include "platform/fake/FakePlatform.h"

#include <QApplication>
#include <QDir>
#include <QFile>

#include <memory>

namespace qor::fuzz {

// The one application object, offscreen; made by the harness's LLVMFuzzerInitialize. It lives
// as long as the process: Qt's own objects are torn down at exit before a static one would be.
inline void makeApplication() {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QOR_BROADCAST_ADDRESS", "127.0.0.1");
    qputenv("QOR_LOCAL_ADDRESS", "127.0.0.1");
    static int argc = 1;
    static char name[] = "qor-fuzz";
    static char* argv[] = {name, nullptr};
    static QApplication* app = new QApplication(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    (void)app;
}

class Program {
public:
    Program() : folder_(scratchFolder() + QStringLiteral("/program")) {
        QDir(folder_).removeRecursively();
        QDir().mkpath(folder_ + QStringLiteral("/data/sounds"));
        QDir().mkpath(folder_ + QStringLiteral("/data/graphics"));
        QDir::setCurrent(folder_);
        fake.osInfo.folder = folder_.toStdString();
        fake.setHidBox(&box);
    }
    ~Program() {
        program.reset();
        QDir::setCurrent(scratchFolder());
    }
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    // Writes a file relative to the program folder ("data/defaults.qor").
    void put(const QString& name, const QByteArray& bytes) {
        QFile f(folder_ + QLatin1Char('/') + name);
        if (f.open(QIODevice::WriteOnly | QIODevice::Truncate)) f.write(bytes);
    }
    // Builds the program object (after the files are in place).
    Qor2Program& make() {
        program = std::make_unique<Qor2Program>(fake.platform());
        return *program;
    }

    platform::FakePlatform fake;
    platform::FakeHidBox box{fake.clock};
    std::unique_ptr<Qor2Program> program;

private:
    QString folder_;
};

}  // namespace qor::fuzz
