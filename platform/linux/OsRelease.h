// The system's name and version from its release information (/etc/os-release).
#pragma once

#include <string>

namespace qor::platform {

struct OsRelease {
    std::string name;  // the system's own name for itself, "Linux" when it gives none
    int major = 0;     // the whole number its version starts with, 0 when it gives none
};

// Reads the text of an os-release file. The name is never "Win98" (that name selects the old
// serial-port path of the peripherals, which a Linux system never takes).
OsRelease parseOsRelease(const std::string& text);

// The release information of the running system (/etc/os-release, else /usr/lib/os-release).
OsRelease readOsRelease();

}  // namespace qor::platform
