// What a program's main() does: the application, the machine, the program object, the terminate
// signal, and the run until the program quits.
#pragma once

#include "platform/linux/LinuxPlatform.h"
#include "platform/linux/Signals.h"

#include <QApplication>

namespace qor {

template <class Program>
int runProgram(int argc, char** argv) {
    // Before anything a signal could cut off half-done: from here on a terminate signal waits
    // for the program to act on it.
    platform::catchTerminateSignals();
    QApplication app(argc, argv);
    QApplication::setStyle(QStringLiteral("Fusion"));
    QApplication::setQuitOnLastWindowClosed(false);
    platform::LinuxPlatform machine;
    Program program(machine.platform());
    // The recording of the links' and the devices' calls serves the tests and the bout driver only:
    // a scoreboard running all day would otherwise keep every call.
    program.links().trace = nullptr;
    program.devices().trace = nullptr;
    // A terminate signal (logout, shutdown, Ctrl+C) saves the bout at once and quits as soon as
    // the clock is halted; a second one quits at once.
    platform::onTerminateSignal([&program] { program.main().terminateSignal(); });
    return program.run();
}

}  // namespace qor
