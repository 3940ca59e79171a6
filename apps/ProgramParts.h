// The parts of a program object's state that each subsystem is built from. Both programs keep
// their bout state in the same named parts (ProgramCore), so one set of builders serves both.
#pragma once

#include "bout/BoutControl.h"
#include "devices/Peripherals.h"
#include "engine/ProgramCore.h"
#include "links/Links.h"
#include "screens/Screens.h"

namespace qor {

BoutParts boutParts(ProgramCore& m, const Roles& roles);
ScreenParts screenParts(ProgramCore& m, const Roles& roles);
DeviceParts deviceParts(ProgramCore& m, const Roles& roles);
LinkParts linkParts(ProgramCore& m, const Roles& roles);

// Puts the subsystems into the role slots they play, and the program's engine into its own three
// (the lights, the program, and the weapon parameters its defaults file holds).
void fillRoles(Roles& r, ProgramCore& engine, ParameterOps& parameters, BoutControl& bout, Screens& screens,
               Peripherals& devices, Links& links);

// Forgets the windows, as a program object ends: they go before the program state they point into.
void forgetWindows(ProgramCore& m);

}  // namespace qor
