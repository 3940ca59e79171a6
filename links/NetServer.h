// The scoreboard's network server for networked displays and the network remote.
//
// Every 5 s a UDP announcement gives the scoreboard's address and the tag "##QOR20". A fixed array
// of 51 TCP connection slots serves the displays on the strip's port; one free slot at a time
// listens, a client that connects takes it over, and the next packet or announcement makes the
// next free slot listen. Every connected client receives the same packets. A client asks for the
// whole state with the byte 0xFF or sends remote commands after the byte 0x01.
//
// For strip n (1 to 64) the announcement goes from local port 65537 - 2n to port 65536 - 2n and
// the slots listen on 65537 - 2n.
//
// When every slot is taken the server still listens: a newcomer gets the slot of the connection
// that has been silent longest, other than the one holding network-remote control.
//
// Network-remote control belongs to the connection that took it: it ends when that connection
// closes for any reason, and a later client in the same slot holds nothing until it asks.
#pragma once

#include "links/LinkState.h"
#include "links/NetAddresses.h"
#include "links/SocketSlots.h"
#include "platform/Platform.h"

#include <QByteArray>

#include <functional>
#include <memory>
#include <vector>

class QUdpSocket;

namespace qor {

class NetServer {
public:
    static constexpr int MaxConnections = 50;  // slots 0 to 50
    static constexpr int kAnnounceMs = 5000, kKeepAliveMs = 10000, kIdleMs = 10000;
    // A client's status requests are answered at most this often.
    static constexpr int kStatusRequestGapMs = 100;

    NetServer(platform::Timers& timers, LinkHost& host, NetAddresses addresses);
    ~NetServer();
    NetServer(const NetServer&) = delete;
    NetServer& operator=(const NetServer&) = delete;

    // The scoreboard window's load: the announcement socket on strip 1's ports, the announcement
    // timer and the keep-alive running.
    void Load();
    // Closes the announcement socket and every slot, releases control and stops the timers (quit).
    void CloseNetwork();
    // Moves the announcement and every slot, listening or connected, to the ports of strip n
    // (1 to 64; any other number changes nothing) and releases control.
    void ApplyStripPorts(int strip);

    // Packet type 1 (none: only the keep-alive and the re-arm), 2, 3, 4 (argument: the sound cue),
    // 5 (argument: the slot asking for control) or 7 (argument: the seconds of rest left).
    void SendClientPacket(int type, int argument);
    // False when the slot was to listen and the port could not be bound (no slot listens).
    bool ListenOnClientSocket(int slot);
    // The lowest closed slot, or -1 when none is closed (then the server listens for a newcomer,
    // who takes the place of the connection silent longest that does not hold control).
    int FindFreeClientSocket() const;

    // Window timers' handlers.
    void AnnouncementTick();  // tmrBroadcastIP, 5 s
    void KeepAliveTick();     // tmrLastRepeater, 10 s after the last packet
    void IdleTick();          // tmrNetRemote, 10 s after the holder's last command

    // The network-remote permission was changed (chkNetRemote's click): the holder's answer is
    // repeated to every client.
    void PermissionChanged();
    // The operator allows the network remote.
    bool NetRemoteAllowed() { return host_.netRemoteAllowed(); }
    // The slot whose connection holds control, or -1.
    int RemoteSocket() const { return remoteSocket_; }
    // The holder's command arrived: its idle time starts again.
    void RestartIdleTimer();
    bool IdleTimerRunning() const;

    bool NetworkStarted() const { return networkStarted_; }
    int strip() const { return strip_; }
    quint16 tcpPort() const { return quint16(65537 - 2 * strip_); }
    quint16 announcePort() const { return quint16(65536 - 2 * strip_); }
    SocketSlots& slots() { return slots_; }

    // Remote commands: the text after the byte 0x01, and the slot it came from.
    std::function<void(const QByteArray& text, int slot)> onRemoteCommand;

private:
    void onMessage(int slot, const QByteArray& message);
    void onClosed(int slot);
    void releaseControl();
    void listenForNewcomer();
    void bindAnnouncement();
    QByteArray packet(int type, int argument, const LinkState& state);

    LinkHost& host_;
    NetAddresses addresses_;
    SocketSlots slots_;
    std::unique_ptr<QUdpSocket> wskBroadcast_;
    std::unique_ptr<platform::Timer> tmrBroadcastIP_;
    std::unique_ptr<platform::Timer> tmrLastRepeater_;
    std::unique_ptr<platform::Timer> tmrNetRemote_;
    std::vector<int32_t> lastStatusRequest_;
    bool networkStarted_ = false;
    int remoteSocket_ = -1;
    int strip_ = 1;
};

}  // namespace qor
