/*
 * Drives the video-replay link. SendReplayMessage takes the host's LinkState and has ReplayFrames
 * build the frame. It stamps the send time of kinds 1 to 3 in the shared sendTimes array, then
 * writes the frame either to the serial line or to every connected TCP slot and the UDP broadcast
 * address. The resend timer checks those stamps, and the periodic timer sends kinds 4 to 7. The
 * TCP slots keep a listener available by making the next closed slot listen whenever a client is
 * accepted.
 */
#include "links/ReplayLink.h"

#include "links/ReplayFrames.h"

#include <QNetworkDatagram>
#include <QUdpSocket>

#include <cmath>

namespace qor {

ReplayLink::ReplayLink(platform::Timers& timers, platform::SerialPorts& serialPorts, LinkHost& host,
                       NetAddresses addresses, std::array<int32_t, 3>& sendTimes)
    : host_(host),
      ReplaySComm_(serialPorts.create()),
      addresses_(std::move(addresses)),
      sendTimes_(sendTimes),
      slots_(MaxConnections + 1, addresses_.local),
      wskVideoReplay_(std::make_unique<QUdpSocket>()) {
    tmrReplayCom123_ = timers.make([this] { ResendTick(); });
    tmrReplayCom567_ = timers.make([this] { PeriodicTick(); });
    // The next replay client finds a listener at once.
    slots_.onAccepted = [this](int) { ListenOnReplaySocket(FindFreeReplaySocket()); };
    // Datagrams arriving on the sending socket are read and discarded so they do not pile up.
    QObject::connect(wskVideoReplay_.get(), &QUdpSocket::readyRead, wskVideoReplay_.get(), [this] {
        while (wskVideoReplay_->hasPendingDatagrams()) wskVideoReplay_->receiveDatagram(0);
    });
}

ReplayLink::~ReplayLink() {
    ReplaySComm_->close();
}

void ReplayLink::Load() {
    ReplayTCPPort_ = QStringLiteral("50102");
    // Only the TCP port text is reset here; UDP frames use the stored ReplayUDPPort_ as their
    // destination.
    aimUdp();
    slots_.setPort(quint16(ReplayTCPPort_.toInt()));
    ListenOnReplaySocket(FindFreeReplaySocket());
    updateSerial();
}

void ReplayLink::ResetPortVariables() {
    ReplayUDPPort_ = QStringLiteral("50101");
    ReplayTCPPort_ = QStringLiteral("50102");
}

void ReplayLink::aimUdp() {
    wskVideoReplay_->abort();
    // Binding to port 0 lets the system choose the source port that udpSenderPort reports; the
    // destination port is read from ReplayUDPPort_ on every send.
    wskVideoReplay_->bind(addresses_.udpBind(), 0);
}

void ReplayLink::SetReplayOn(bool on) {
    replayOn_ = on;
    updateSerial();
}

void ReplayLink::SetUseComm(bool comm) {
    useComm_ = comm;
    updateSerial();
}

void ReplayLink::SetCommPort(int comPort) {
    if (comPort < 1 || comPort > 64) return;
    commPort_ = comPort;
    updateSerial();
}

void ReplayLink::updateSerial() {
    if (!(replayOn_ && useComm_)) {
        ReplaySComm_->close();
        // A line that is not wanted has no problem to show, so closing it clears the text.
        setSerialProblem({});
        return;
    }
    // A line already open on the same port is left as it is, so repeated settings calls do not
    // reopen it.
    if (ReplaySComm_->isOpen() && ReplaySComm_->port() == commPort_) return;
    if (ReplaySComm_->open(commPort_, kBaud))
        setSerialProblem({});
    else
        setSerialProblem(QStringLiteral("COM%1 cannot be opened: no video-replay frames are sent").arg(commPort_));
}

void ReplayLink::setSerialProblem(const QString& problem) {
    // Listeners hear only changes, so repeated failures on the same port produce one notification.
    if (problem == serialProblem_) return;
    serialProblem_ = problem;
    if (onSerialProblem) onSerialProblem(problem);
}

bool ReplayLink::PortAccepted(const QString& text, int& port) {
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    // The range is checked with a margin of one before rounding, so a huge or infinite number
    // never reaches the int conversion. "49151.6" passes, rounds to 49152 and is accepted, while
    // "50100" is refused.
    if (!ok || !std::isfinite(value) || value < kLowestPort - 1 || value > kHighestPort + 1) return false;
    const int rounded = int(std::nearbyint(value));
    if (rounded < kLowestPort || rounded > kHighestPort || rounded == kRefusedPort) return false;
    port = rounded;
    return true;
}

// The port a field's text gives: the text when it is accepted, else the last accepted port, which
// the field then shows.
int ReplayLink::validatePort(const QString& text, QString& lastAccepted, QString& shown) {
    int port = 0;
    shown = text;
    if (!PortAccepted(text, port)) {
        shown = lastAccepted;
        // A rejected text gives way to the previous accepted port, both for use and for display.
        port = lastAccepted.toInt();
    }
    // The port is stored in normalised form: " 50200.4" leaves "50200" as the last accepted text,
    // while the field shows what was typed.
    lastAccepted = QString::number(port);
    return port;
}

QString ReplayLink::ValidateUdpPort(const QString& text) {
    QString shown;
    validatePort(text, ReplayUDPPort_, shown);
    aimUdp();
    return shown;
}

QString ReplayLink::ValidateTcpPort(const QString& text) {
    QString shown;
    const int port = validatePort(text, ReplayTCPPort_, shown);
    // Every slot is closed first. If the port is unchanged, setPort does nothing, and slot 0 then
    // listens on it again.
    slots_.closeAll();
    slots_.setPort(quint16(port));
    ListenOnReplaySocket(0);
    return shown;
}

quint16 ReplayLink::udpSenderPort() const { return wskVideoReplay_->localPort(); }

void ReplayLink::SendReplayMessage(int kind) {
    if (!replayOn_) return;
    // When the serial line is chosen but closed, nothing is sent and no time is stamped, so each
    // resend tick tries again.
    if (useComm_ && !ReplaySComm_->isOpen()) return;
    const QByteArray frame = ReplayFrame(kind, host_.linkState());
    if (frame.isEmpty()) return;
    // Only lights, clock and score are stamped, because the resend tick compares against those
    // stamps alone.
    if (kind >= 1 && kind <= 3) sendTimes_[size_t(kind - 1)] = host_.milliseconds();
    if (useComm_) {
        // The link is one-way: what the line received is dropped.
        if (ReplaySComm_->bytesWaiting() > 0) ReplaySComm_->readAll();
        ReplaySComm_->write(std::string_view(frame.constData(), size_t(frame.size())));
        return;
    }
    // Each of the 51 slots is offered the frame, and send skips those that are not connected.
    for (int i = 0; i <= MaxConnections; ++i) slots_.send(i, frame);
    // No datagram goes out while no broadcast address is known.
    if (!addresses_.broadcast.isNull())
        wskVideoReplay_->writeDatagram(frame, addresses_.broadcast, quint16(ReplayUDPPort_.toInt()));
}

int ReplayLink::FindFreeReplaySocket() const {
    return slots_.firstClosed();
}

void ReplayLink::ListenOnReplaySocket(int slot) {
    // A slot of -1 means every slot is busy, and a slot already listening is left alone.
    if (slot < 0 || slots_.state(slot) == SocketSlots::State::Listening) return;
    slots_.listen(slot);
}

void ReplayLink::EnableResend() {
    tmrReplayCom123_->start(kResendMs);
    tmrReplayCom567_->start(kPeriodicMs);
}

void ReplayLink::ResendTick() {
    for (int kind = 1; kind <= 3; ++kind)
        if (host_.milliseconds() - sendTimes_[size_t(kind - 1)] >= kResendMs) SendReplayMessage(kind);
}

void ReplayLink::PeriodicTick() {
    for (int kind = 4; kind <= 7; ++kind) SendReplayMessage(kind);
}

}  // namespace qor
