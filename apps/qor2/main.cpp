// qor2: the fencing scoring apparatus for foil, epee and sabre.
#include "apps/qor2/Qor2Program.h"
#include "platform/linux/LinuxPlatform.h"
#include "platform/linux/Signals.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setStyle(QStringLiteral("Fusion"));
    QApplication::setQuitOnLastWindowClosed(false);
    qor::platform::LinuxPlatform machine;
    qor::Qor2Program program(machine.platform());
    // The recording of the links' calls serves the tests and the bout driver only.
    program.links().trace = nullptr;
    // A terminate signal (logout, shutdown, Ctrl+C) is a close request of the scoreboard: the bout
    // is saved and the program quits, unless the clock is running.
    qor::platform::onTerminateSignal([&program] { program.main().requestClose(); });
    return program.run();
}
