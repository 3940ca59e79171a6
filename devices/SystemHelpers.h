// The system's name and version, and the priority of the program's own process.
#pragma once

#include "platform/Platform.h"

#include <string>

namespace qor::devices {

class SystemHelpers {
public:
    SystemHelpers(platform::OsInfo& os, platform::ProcessPriority& priority) : os_(os), priority_(priority) {}

    // The system's name; its major version goes into the argument.
    std::string GetOSName(int& majorVersion);
    // "Normal", "Idle", "High", "Realtime", "Below Normal", "Above Normal", else "Unknown:" and
    // the number.
    static std::string PriorityClassName(int priorityClass);
    // The priority class of this process; 0 when it cannot be read.
    int GetProcessPriority();
    // Sets this process's class where the system allows it (a refusal for lack of rights is not
    // an error) and returns the class in force afterwards. No other process is ever touched.
    int SetProcessPriority(int priorityClass);
    int CountProcesses(const std::string& name);

private:
    platform::OsInfo& os_;
    platform::ProcessPriority& priority_;
};

}  // namespace qor::devices
