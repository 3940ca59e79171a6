// Replay, event log and network links. The event log and the instant replay are built (see
// InstantReplay). Every call is recorded, in order, through `trace` for the tests and the bout
// driver; the packet and video-replay calls then go on to the network links (links/NetLinks)
// when the program has handed them over.
#pragma once

#include "engine/Parts.h"
#include "engine/Roles.h"
#include "links/InstantReplay.h"
#include "links/LinkParts.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace qor {

// The links play the roles of the event log, the replay, the network and the video-replay link;
// until the network and the video-replay link are built and take their roles over, they record
// the calls.
class Links : public EventLogOps, public ReplayOps, public PacketOps, public VideoReplayOps {
public:
    // qor2's event record.
    explicit Links(const LinkParts& parts);
    // A program's own event record, display, CSV layout and replay rules.
    Links(const LinkParts& parts, std::unique_ptr<RecordKit> records);
    ~Links() override;

    void RecordEvent(int32_t timeMs, int32_t& index) override;
    void SendClientPacket(int type, int value) override;
    void SendReplayMessage(int kind) override;
    void WriteEventLogCsv() override;
    void PurgeOldEventLogs() override;
    int32_t restartEventLog() override;
    void returnEventLog(int32_t index) override;
    void RunReplay() override;
    void ReplayKey(int vk, bool backspace) override;
    void ReplayPadButton(int element) override;
    void ProcessRemoteCommands() override;
    void loadSocketArrays() override;
    void closeNetwork() override;
    void applyStripPorts(int strip) override;
    void enableReplayResend() override;

    // The network links that the packet and video-replay calls go on to, after being recorded.
    void forwardNetwork(PacketOps* packets, VideoReplayOps* videoReplay) {
        network_ = packets;
        videoReplay_ = videoReplay;
    }
    // The event log, the instant replay and the CSV export.
    InstantReplay& replay() { return replay_; }

    // Every recorded call ("event 3", "packet 3 255", "replay 1", ...); by default into `calls`.
    // The program sets it empty: nothing is recorded.
    std::function<void(const std::string&)> trace;
    std::vector<std::string> calls;

private:
    void record(const std::string& call) {
        if (trace) trace(call);
    }

    LinkParts m_;
    PacketOps* network_ = nullptr;
    VideoReplayOps* videoReplay_ = nullptr;
    InstantReplay replay_;
};

}  // namespace qor
