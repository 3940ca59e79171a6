/*
 * Answers the system's name and major version, and reads or sets this process's priority class, by
 * passing each call straight to the OsInfo and ProcessPriority the object was given at
 * construction.
 */
#include "devices/SystemHelpers.h"

namespace qor::devices {

std::string SystemHelpers::GetOSName(int& majorVersion) {
    majorVersion = os_.majorVersion();
    return os_.name();
}

std::string SystemHelpers::PriorityClassName(int priorityClass) {
    switch (priorityClass) {
    case platform::priority::Normal: return "Normal";
    case platform::priority::Idle: return "Idle";
    case platform::priority::High: return "High";
    case platform::priority::Realtime: return "Realtime";
    case platform::priority::BelowNormal: return "Below Normal";
    case platform::priority::AboveNormal: return "Above Normal";
    // A class not named above still yields text, e.g. 7 gives "Unknown:7".
    default: return "Unknown:" + std::to_string(priorityClass);
    }
}

int SystemHelpers::GetProcessPriority() { return priority_.get(); }

int SystemHelpers::SetProcessPriority(int priorityClass) { return priority_.set(priorityClass); }

int SystemHelpers::CountProcesses(const std::string&) { return priority_.countProcesses(); }

}  // namespace qor::devices
