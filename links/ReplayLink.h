// The link to an external video-replay system: short framed ASCII messages that describe the
// scoreboard, sent over a serial line, or over the network to every client of a small TCP server
// and as one UDP datagram to the broadcast destination.
//
// A frame goes out whenever what it carries changes (the callers send it); the resend timer
// repeats the lights, clock and score frames after 1.2 s without one, and the periodic timer sends
// the info, name and "MC" frames every 12 s. What a replay client sends is read and dropped.
#pragma once

#include "links/LinkState.h"
#include "links/NetAddresses.h"
#include "links/SocketSlots.h"
#include "platform/Platform.h"
#include "platform/SerialPorts.h"

#include <QString>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>

class QUdpSocket;

namespace qor {

class ReplayLink {
public:
    static constexpr int MaxConnections = 50;  // replay slots 0 to 50
    static constexpr int kResendMs = 1200, kPeriodicMs = 12000;
    // The ports a field takes, typed or stored: 49152 to 65023, except 50100.
    static constexpr int kLowestPort = 49152, kHighestPort = 65023, kRefusedPort = 50100;

    static constexpr int kBaud = 38400;

    // `sendTimes`: when a frame of kind 1, 2 and 3 was last built (the program's millisecond clock
    // moves them when it is set back).
    ReplayLink(platform::Timers& timers, platform::SerialPorts& serialPorts, LinkHost& host, NetAddresses addresses,
               std::array<int32_t, 3>& sendTimes);
    ~ReplayLink();
    ReplayLink(const ReplayLink&) = delete;
    ReplayLink& operator=(const ReplayLink&) = delete;

    // The dialog's load: the UDP socket aimed at port 50101, one TCP slot listening on 50102.
    void Load();
    // The initialisation's part: both port variables back to 50101 and 50102.
    void ResetPortVariables();

    // The dialog's settings: "Video Replay" (chkReplay), "Comm" chosen rather than "Network"
    // (optUseCommPort, optUseUDP) and the COM port (cboReplayCommPort, 1 to 64; anything else
    // keeps the port in use). The serial line is opened on the COM port while "Comm" is chosen and
    // the link is on, and again after the port changes.
    void SetReplayOn(bool on);
    void SetUseComm(bool comm);
    void SetCommPort(int comPort);
    bool replayOn() const { return replayOn_; }
    bool useComm() const { return useComm_; }
    int commPort() const { return commPort_; }
    bool serialOpen() const { return ReplaySComm_->isOpen(); }
    // Empty while the serial line is fine or not wanted; else what the dialog shows about it.
    const QString& serialProblem() const { return serialProblem_; }
    std::function<void(const QString& problem)> onSerialProblem;

    // A port text is accepted when it is a number that rounds to a port from 49152 to 65023 other
    // than 50100.
    static bool PortAccepted(const QString& text, int& port);
    // The validation of the UDP and TCP port fields: a text that is not accepted gives way to the
    // last accepted port. Returns what the field then shows. The UDP socket is aimed at the port;
    // the TCP slots are all closed and slot 0 listens on the port.
    QString ValidateUdpPort(const QString& text);
    QString ValidateTcpPort(const QString& text);
    const QString& ReplayUDPPort() const { return ReplayUDPPort_; }
    const QString& ReplayTCPPort() const { return ReplayTCPPort_; }

    // Builds the frame of a kind (1 to 7) and sends it on the chosen transport.
    void SendReplayMessage(int kind);
    // The lowest closed replay slot, or -1 when none is (then no slot is made to listen).
    int FindFreeReplaySocket() const;
    void ListenOnReplaySocket(int slot);

    // Switches the resend and periodic timers on (the start-up's last step).
    void EnableResend();
    void ResendTick();    // tmrReplayCom123
    void PeriodicTick();  // tmrReplayCom567

    SocketSlots& slots() { return slots_; }
    // The local port the UDP frames go out from (0 before the dialog's load).
    quint16 udpSenderPort() const;

private:
    static int validatePort(const QString& text, QString& lastAccepted, QString& shown);
    void aimUdp();
    void updateSerial();
    void setSerialProblem(const QString& problem);

    LinkHost& host_;
    std::unique_ptr<platform::SerialPort> ReplaySComm_;
    NetAddresses addresses_;
    std::array<int32_t, 3>& sendTimes_;
    SocketSlots slots_;
    std::unique_ptr<QUdpSocket> wskVideoReplay_;
    std::unique_ptr<platform::Timer> tmrReplayCom123_;
    std::unique_ptr<platform::Timer> tmrReplayCom567_;
    QString ReplayUDPPort_ = QStringLiteral("50101");
    QString ReplayTCPPort_ = QStringLiteral("50102");
    bool replayOn_ = true;
    bool useComm_ = false;
    int commPort_ = 1;
    QString serialProblem_;
};

}  // namespace qor
