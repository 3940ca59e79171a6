// Replay, event log and network links. Replay, the packets and the video-replay link are not
// built yet: their calls are recorded, in order, for the tests and the bout driver. The event
// log's numbering of entries is in place, since the engine relies on it.
#pragma once

#include "engine/QorMain.h"

#include <functional>
#include <string>
#include <vector>

namespace qor {

class Links : public LinkOps {
public:
    explicit Links(QorMain& m);
    ~Links() override;

    void RecordEvent(int32_t timeMs, int32_t& index) override;
    void SendClientPacket(int type, int value) override;
    void SendReplayMessage(int kind) override;
    void WriteEventLogCsv() override;
    void PurgeOldEventLogs() override;
    void RunReplay() override;
    void ReplayKey(int vk, bool backspace) override;
    void ReplayPadButton(int element) override;
    void ProcessRemoteCommands() override;
    void LoadSocketArrays() override;
    void CloseNetwork() override;
    void ApplyStripPorts(int strip) override;
    void EnableReplayResend() override;

    // Every recorded call ("event 3", "packet 3 255", "replay 1", ...); by default into `calls`.
    std::function<void(const std::string&)> trace;
    std::vector<std::string> calls;

private:
    QorMain& m_;
};

}  // namespace qor
