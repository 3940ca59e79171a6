// The network links of qor2 as the program uses them: the scoreboard's server for networked
// displays and the network remote, the remote's commands acting on the bout, and the video-replay
// link with its settings on the sound dialog.
//
// The links read the bout from the program's state each time they build a packet or a frame. The
// video-replay settings are the sound dialog's controls (chkReplay, optUseCommPort, optUseUDP,
// cboReplayCommPort, cboReplayUDPport, cboReplayTCPport); they are followed as they change and
// checked again before every frame. The network-remote permission is the remote dialog's
// chkNetRemote (allowed while that dialog is not loaded, as with no remote file).
#pragma once

#include "engine/Board.h"
#include "engine/Parts.h"
#include "engine/Roles.h"
#include "engine/box/BoxReader.h"
#include "links/NetServer.h"
#include "links/RemoteCommands.h"
#include "links/ReplayLink.h"
#include "platform/Platform.h"

#include <array>
#include <functional>
#include <memory>

namespace qor {

// What the network links read and write of the program.
struct NetParts {
    platform::Platform& plat;
    const Roles& roles;
    const BoxState& box;
    std::function<int32_t()> milliseconds;
    Board& board;
    WindowsState& Windows;
    BoutState& Bout;
    ClockState& Clock;
    ModesState& Modes;
    LightsState& Lights;
    DevicesState& Devices;
    LinksState& Links;
    PathsState& Paths;
    ScreenState& Screen;
};

class NetLinks : public PacketOps, public VideoReplayOps, public LinkHost, public RemoteActions {
public:
    explicit NetLinks(const NetParts& parts, NetAddresses addresses = NetAddresses::fromEnvironment());
    ~NetLinks() override;
    NetLinks(const NetLinks&) = delete;
    NetLinks& operator=(const NetLinks&) = delete;

    // PacketOps
    void SendClientPacket(int type, int value) override;
    void ProcessRemoteCommands() override {}
    // The first call starts the network (the announcement, the keep-alive, the replay server and
    // the broadcast socket) and follows the dialogs' controls; every call puts both replay port
    // variables back to 50101 and 50102 and releases network-remote control.
    void loadSocketArrays() override;
    void closeNetwork() override;
    void applyStripPorts(int strip) override;

    // VideoReplayOps
    void SendReplayMessage(int kind) override;
    void enableReplayResend() override;

    NetServer& server() { return *server_; }
    ReplayLink& replayLink() { return *replay_; }
    bool started() const { return started_; }

private:
    // LinkHost
    LinkState linkState() override;
    int32_t milliseconds() override { return m_.milliseconds(); }
    bool netRemoteAllowed() override;

    // RemoteActions
    void pressKey(int vk) override;
    void selectWeapon(int weapon) override;
    void toggleAutoEpee() override;
    void toggleAutoWeapon() override;
    void toggleAutoMute() override;
    void setTeam() override;
    bool teamMode() override { return m_.Bout.TeamMode; }
    bool clockHalted() override { return m_.Clock.ClockHalted; }
    void startStopClock() override;
    void setClock(int32_t ms) override;
    void setVolume(int level) override;
    bool tallScoreboard() override;
    void movePointer(int dx, int dy) override;
    void tapClick() override;
    void saveStatusFile() override;
    void quitProgram() override;
    std::string displayProgramPath() override;

    // The sound dialog's replay controls into the link; the port fields are validated.
    void followReplayControls();
    void hookControls();
    // The UDP or the TCP port field: a port that is not accepted gives way to the last one.
    void validatePortField(bool tcp);
    void mirrorRemoteSocket() { m_.Links.RemoteSocket = server_->RemoteSocket(); }

    NetParts m_;
    std::unique_ptr<NetServer> server_;
    std::unique_ptr<RemoteCommands> commands_;
    std::unique_ptr<ReplayLink> replay_;
    ui::Form* hookedSound_ = nullptr;
    ui::Form* hookedRemote_ = nullptr;
    bool started_ = false;
    bool validating_ = false;
};

}  // namespace qor
