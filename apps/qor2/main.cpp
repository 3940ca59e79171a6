// qor2: the fencing scoring apparatus for foil, epee and sabre.
#include "apps/qor2/Qor2Program.h"
#include "platform/linux/LinuxPlatform.h"
#include "platform/linux/Signals.h"

#include <QApplication>

int main(int argc, char** argv) {
    // Before anything a signal could cut off half-done: from here on a terminate signal waits
    // for the program to act on it.
    qor::platform::catchTerminateSignals();
    QApplication app(argc, argv);
    QApplication::setStyle(QStringLiteral("Fusion"));
    QApplication::setQuitOnLastWindowClosed(false);
    qor::platform::LinuxPlatform machine;
    qor::Qor2Program program(machine.platform());
    // The recording of the links' and the devices' calls serves the tests and the bout driver only:
    // a scoreboard running all day would otherwise keep every call.
    program.links().trace = nullptr;
    program.devices().trace = nullptr;
    // A terminate signal (logout, shutdown, Ctrl+C) saves the bout at once and quits as soon as
    // the clock is halted; a second one quits at once.
    qor::platform::onTerminateSignal([&program] { program.main().terminateSignal(); });
    return program.run();
}
