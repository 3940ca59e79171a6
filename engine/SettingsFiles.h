// The settings files a program writes, each through a temporary file beside it: those in its data
// folder and those in its sounds folder. The start-up clears away what a save cut short left of
// them, and the factory reset deletes them.
#pragma once

#include <vector>

namespace qor {

struct SettingsFiles {
    std::vector<const char*> data;
    std::vector<const char*> sounds;
};

// qor2's.
inline SettingsFiles qorSettingsFiles() { return {{"defaults.qor", "status.qor", "remote.qor"}, {"sounds.qor"}}; }

}  // namespace qor
