#include "links/NetServer.h"

#include "links/ClientPackets.h"

#include <QNetworkDatagram>
#include <QUdpSocket>

namespace qor {

NetServer::NetServer(platform::Timers& timers, LinkHost& host, NetAddresses addresses)
    : host_(host),
      addresses_(std::move(addresses)),
      slots_(MaxConnections + 1, addresses_.local),
      wskBroadcast_(std::make_unique<QUdpSocket>()),
      lastStatusRequest_(size_t(MaxConnections + 1), 0) {
    tmrBroadcastIP_ = timers.make([this] { AnnouncementTick(); });
    tmrLastRepeater_ = timers.make([this] { KeepAliveTick(); });
    tmrNetRemote_ = timers.make([this] { IdleTick(); });
    slots_.onMessage = [this](int slot, const QByteArray& message) { onMessage(slot, message); };
    slots_.onClosed = [this](int slot) { onClosed(slot); };
    // A full server lets a newcomer in, never at the cost of the connection holding control.
    slots_.mayDrop = [this](int slot) { return slot != remoteSocket_; };
    slots_.onAccepted = [this](int slot) { lastStatusRequest_[size_t(slot)] = host_.milliseconds() - kStatusRequestGapMs; };
    // Whatever arrives on the announcement port is read and dropped.
    QObject::connect(wskBroadcast_.get(), &QUdpSocket::readyRead, wskBroadcast_.get(), [this] {
        while (wskBroadcast_->hasPendingDatagrams()) wskBroadcast_->receiveDatagram(0);
    });
    slots_.setPort(tcpPort());
}

NetServer::~NetServer() = default;

void NetServer::Load() {
    bindAnnouncement();
    tmrBroadcastIP_->start(kAnnounceMs);
    tmrLastRepeater_->start(kKeepAliveMs);
}

void NetServer::bindAnnouncement() {
    wskBroadcast_->abort();
    wskBroadcast_->bind(addresses_.udpBind(), tcpPort(), QUdpSocket::ShareAddress | QUdpSocket::ReuseAddressHint);
}

void NetServer::CloseNetwork() {
    wskBroadcast_->abort();
    slots_.closeAll();
    releaseControl();
    tmrBroadcastIP_->stop();
    tmrLastRepeater_->stop();
    networkStarted_ = false;
}

void NetServer::ApplyStripPorts(int strip) {
    if (strip < 1 || strip > 64) return;
    strip_ = strip;
    bindAnnouncement();
    slots_.closeAll();
    slots_.setPort(tcpPort());
    releaseControl();
    ListenOnClientSocket(0);
}

QByteArray NetServer::packet(int type, int argument, const LinkState& state) {
    switch (type) {
    case packet_type::State: return StatePacket(state, argument);
    case packet_type::Lights: return LightsPacket(state, argument);
    case packet_type::Clock: return ClockPacket(state, argument);
    case packet_type::Rest: return RestPacket(argument);
    case packet_type::AuthReply:
        if (!host_.netRemoteAllowed()) return AuthReplyPacket("Cant");
        // Control goes only to a connection that is there to hold it.
        if ((remoteSocket_ == -1 || remoteSocket_ == argument) && slots_.connected(argument)) {
            remoteSocket_ = argument;
            if (!tmrNetRemote_->isActive()) tmrNetRemote_->start(kIdleMs);
            return AuthReplyPacket("Okay");
        }
        return AuthReplyPacket("Nope");
    default: return {};
    }
}

void NetServer::SendClientPacket(int type, int argument) {
    tmrLastRepeater_->start(kKeepAliveMs);
    const bool content = type == packet_type::State || type == packet_type::Lights ||
                         type == packet_type::Clock || type == packet_type::AuthReply || type == packet_type::Rest;
    LinkState state;
    if (type >= packet_type::State && type <= packet_type::Clock) state = host_.linkState();
    QByteArray shared;
    // A port that cannot be bound (another program holds it) refuses every slot of this packet
    // alike: after the first refusal the closed slots are closed without trying the port again
    // (the next packet tries anew), rather than one failed bind for each of the fifty slots.
    bool refused = false;
    for (int i = 0; i <= MaxConnections; ++i) {
        if (slots_.connected(i) && content) {
            // The authorisation answer is decided for each client; the first one fixes it.
            if (type == packet_type::AuthReply || shared.isEmpty()) shared = packet(type, argument, state);
            slots_.send(i, shared);
        }
        if (slots_.connected(i)) continue;
        if (refused) slots_.close(i);
        else refused = !ListenOnClientSocket(i);
    }
    listenForNewcomer();
}

void NetServer::listenForNewcomer() {
    if (networkStarted_ && FindFreeClientSocket() < 0) slots_.listenForNewcomer();
}

bool NetServer::ListenOnClientSocket(int slot) {
    if (!networkStarted_) return true;
    if (slots_.state(slot) == SocketSlots::State::Listening) return true;
    slots_.listen(slot);
    return slots_.listening() >= 0;
}

int NetServer::FindFreeClientSocket() const {
    return slots_.firstClosed();
}

void NetServer::AnnouncementTick() {
    if (networkStarted_) {
        const int free = FindFreeClientSocket();
        if (free >= 0) ListenOnClientSocket(free);
        else listenForNewcomer();
    }
    networkStarted_ = true;
    if (addresses_.broadcast.isNull()) return;
    wskBroadcast_->writeDatagram(addresses_.announcedAddress().toLatin1(), addresses_.broadcast, announcePort());
    wskBroadcast_->writeDatagram(QByteArrayLiteral("##QOR20"), addresses_.broadcast, announcePort());
}

void NetServer::KeepAliveTick() {
    SendClientPacket(packet_type::State, 255);
    SendClientPacket(packet_type::Lights, 255);
    SendClientPacket(packet_type::Clock, 255);
}

void NetServer::IdleTick() {
    if (remoteSocket_ == -1) return;
    const int holder = remoteSocket_;
    releaseControl();
    slots_.close(holder);
}

void NetServer::PermissionChanged() {
    if (remoteSocket_ != -1) SendClientPacket(packet_type::AuthReply, remoteSocket_);
}

void NetServer::RestartIdleTimer() {
    tmrNetRemote_->start(kIdleMs);
}

bool NetServer::IdleTimerRunning() const {
    return tmrNetRemote_->isActive();
}

void NetServer::releaseControl() {
    remoteSocket_ = -1;
    tmrNetRemote_->stop();
}

void NetServer::onClosed(int slot) {
    if (slot == remoteSocket_) releaseControl();
}

void NetServer::onMessage(int slot, const QByteArray& message) {
    if (message.at(0) == kStatusRequest) {
        // The answer goes to every client; a client asking again and again is answered at most
        // once per gap, so that it cannot keep the others and the scoring waiting.
        const int32_t now = host_.milliseconds();
        if (now - lastStatusRequest_[size_t(slot)] < kStatusRequestGapMs) return;
        lastStatusRequest_[size_t(slot)] = now;
        SendClientPacket(packet_type::State, 255);
        SendClientPacket(packet_type::Lights, 255);
        SendClientPacket(packet_type::Clock, 255);
        SendClientPacket(packet_type::KeepAlive, 0);
    } else if (message.at(0) == kRemoteCommand) {
        if (onRemoteCommand) onRemoteCommand(message.mid(1), slot);
    }
}

}  // namespace qor
