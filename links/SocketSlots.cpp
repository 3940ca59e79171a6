/*
 * Keeps a fixed set of TCP sockets behind one QTcpServer that listens only while a slot is marked
 * as listening or a newcomer is awaited. An accepted descriptor goes straight into the listening
 * slot's pre-made socket, and the server then closes until listen or listenForNewcomer is called
 * again. A slot's state is derived from its socket and listenSlot_, so there is no separate state
 * to keep in step. Reads stamp lastHeard_ from a rising counter, which longestSilent uses to
 * choose a slot to evict. Sends try the system socket first and fall back to Qt's bounded buffer.
 */
#include "links/SocketSlots.h"

#include <QSignalBlocker>
#include <QTcpServer>
#include <QTcpSocket>

#include <cerrno>
#include <sys/socket.h>
#include <unistd.h>

namespace qor {

// The listening socket: hands every connection it accepts to the slot array.
class SlotListener : public QTcpServer {
public:
    explicit SlotListener(SocketSlots& owner) : owner_(owner) {}

protected:
    // The raw descriptor goes to the array, so the server never queues a pending connection of its
    // own.
    void incomingConnection(qintptr descriptor) override { owner_.accept(descriptor); }

private:
    SocketSlots& owner_;
};

SocketSlots::SocketSlots(int count, QHostAddress address)
    : address_(std::move(address)), listener_(std::make_unique<SlotListener>(*this)) {
    slots_.reserve(size_t(count));
    bytesRead_.assign(size_t(count), 0);
    lastHeard_.assign(size_t(count), 0);
    for (int i = 0; i < count; ++i) {
        // The sockets are parented to the array, which deletes them, and each lambda captures its
        // own slot number.
        auto* socket = new QTcpSocket(this);
        socket->setReadBufferSize(kReadBuffer);
        connect(socket, &QTcpSocket::readyRead, this, [this, i] { readSlot(i); });
        connect(socket, &QTcpSocket::disconnected, this, [this, i] { close(i); });
        connect(socket, &QTcpSocket::errorOccurred, this, [this, i] { close(i); });
        slots_.push_back(socket);
    }
}

SocketSlots::~SocketSlots() {
    listener_->close();
    for (QTcpSocket* s : slots_) {
        // Signals are blocked so that aborting here does not run close or onClosed while the array
        // is being destroyed.
        const QSignalBlocker quiet(s);
        s->abort();
    }
}

SocketSlots::State SocketSlots::state(int i) const {
    if (i < 0 || i >= count()) return State::Closed;
    if (slots_[size_t(i)]->state() == QAbstractSocket::ConnectedState) return State::Connected;
    // A connected socket takes precedence; otherwise only the index recorded as listening counts
    // as listening.
    return i == listenSlot_ ? State::Listening : State::Closed;
}

int SocketSlots::firstClosed() const {
    for (int i = 0; i < count(); ++i)
        if (state(i) == State::Closed) return i;
    return -1;
}

int SocketSlots::connectedCount() const {
    int n = 0;
    for (int i = 0; i < count(); ++i) n += connected(i) ? 1 : 0;
    return n;
}

void SocketSlots::setPort(quint16 port) {
    if (port == port_) return;
    port_ = port;
    listener_->close();
    listenSlot_ = -1;
    // The listener stops and the listening slot drops back to closed. Because of the early return,
    // an unchanged port keeps a running listener.
    newcomerListen_ = false;
}

void SocketSlots::listen(int i) {
    if (i < 0 || i >= count() || i == listenSlot_) return;
    // Whatever the slot held is ended first, even when another slot turns out to be listening.
    close(i);
    if (listenSlot_ >= 0) return;
    // In newcomer mode the server is already listening, so it is taken over rather than bound
    // again.
    if (!listener_->isListening() && !listener_->listen(address_, port_)) {
        ++listenRefusals_;
        return;
    }
    listenSlot_ = i;
    newcomerListen_ = false;
}

void SocketSlots::listenForNewcomer() {
    // This acts only when no slot listens, no newcomer wait is under way and no slot is closed.
    if (listenSlot_ >= 0 || newcomerListen_ || firstClosed() >= 0) return;
    if (!listener_->isListening() && !listener_->listen(address_, port_)) return;
    newcomerListen_ = true;
}

int SocketSlots::longestSilent() const {
    int quietest = -1;
    for (int i = 0; i < count(); ++i) {
        if (!connected(i) || (mayDrop && !mayDrop(i))) continue;
        // The smallest stamp means the longest silence, and an unset mayDrop lets any connected
        // slot go.
        if (quietest < 0 || lastHeard_[size_t(i)] < lastHeard_[size_t(quietest)]) quietest = i;
    }
    return quietest;
}

void SocketSlots::close(int i) {
    if (i < 0 || i >= count()) return;
    if (i == listenSlot_) {
        listener_->close();
        listenSlot_ = -1;
    }
    endConnection(i);
}

void SocketSlots::closeAll() {
    listener_->close();
    listenSlot_ = -1;
    newcomerListen_ = false;
    for (int i = 0; i < count(); ++i) endConnection(i);
}

void SocketSlots::endConnection(int i) {
    QTcpSocket* s = slots_[size_t(i)];
    // A socket that is already unconnected has nothing to end, and onClosed does not run.
    if (s->state() == QAbstractSocket::UnconnectedState) return;
    const bool wasConnected = s->state() == QAbstractSocket::ConnectedState;
    {
        // What is already written goes to the system, which still delivers it after the close.
        const QSignalBlocker quiet(s);
        if (wasConnected) s->flush();
        s->abort();
    }
    // onClosed runs only for an established connection, not for one that was still connecting.
    if (wasConnected && onClosed) onClosed(i);
}

void SocketSlots::accept(qintptr descriptor) {
    int i = listenSlot_;
    const bool newcomer = newcomerListen_;
    // The listening slot takes the connection; until a slot is made to listen again, none does.
    listener_->close();
    listenSlot_ = -1;
    newcomerListen_ = false;
    if (i < 0 && newcomer) {
        // A slot freed meanwhile takes it; else the connection silent longest makes room.
        i = firstClosed();
        if (i < 0) {
            i = longestSilent();
            if (i >= 0) endConnection(i);
        }
    }
    // With no slot to take it, the descriptor is closed directly, because no Qt object owns it
    // yet.
    if (i < 0 || connected(i)) {
        ::close(int(descriptor));
        return;
    }
    QTcpSocket* s = slots_[size_t(i)];
    if (!s->setSocketDescriptor(descriptor)) {
        ::close(int(descriptor));
        return;
    }
    // Low delay turns off Nagle's algorithm so that small frames go out at once.
    s->setSocketOption(QAbstractSocket::LowDelayOption, 1);
    // The new client counts as just heard, so it is not the first candidate for eviction.
    lastHeard_[size_t(i)] = ++heard_;
    // This runs last, after the slot is fully set up, so the handler may make another slot listen.
    if (onAccepted) onAccepted(i);
}

void SocketSlots::readSlot(int i) {
    QTcpSocket* s = slots_[size_t(i)];
    if (s->state() != QAbstractSocket::ConnectedState) return;
    const QByteArray message = s->readAll();
    // Every byte is counted, including those of messages dropped below.
    bytesRead_[size_t(i)] += message.size();
    if (!message.isEmpty()) lastHeard_[size_t(i)] = ++heard_;
    // A read of more than kMaxMessage bytes, 1500 for example, is dropped whole rather than cut.
    if (message.isEmpty() || message.size() > kMaxMessage || !onMessage) return;
    onMessage(i, message);
}

void SocketSlots::send(int i, const QByteArray& bytes) {
    if (!connected(i) || bytes.isEmpty()) return;
    QTcpSocket* s = slots_[size_t(i)];
    QByteArray rest = bytes;
    if (s->bytesToWrite() == 0) {
        // Straight to the system while nothing waits before it: a packet to fifty displays costs
        // fifty system calls and nothing more.
        const ssize_t n = ::send(int(s->socketDescriptor()), bytes.constData(), size_t(bytes.size()),
                                 MSG_DONTWAIT | MSG_NOSIGNAL);
        // MSG_DONTWAIT keeps the call from blocking, and MSG_NOSIGNAL turns a closed peer into an
        // error instead of SIGPIPE. A full write ends the send here.
        if (n == bytes.size()) return;
        // EAGAIN and its equivalents only mean the system buffer is full; the bytes then wait in
        // Qt's buffer.
        if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR) {
            close(i);
            return;
        }
        // After a partial write only the unsent tail is queued: if 20 of 29 bytes are sent, 9
        // remain.
        if (n > 0) rest = bytes.mid(n);
    }
    // What the system does not take now waits in the socket's buffer, up to the bound.
    if (s->bytesToWrite() + rest.size() > kMaxUnsent) {
        // Example: 65530 bytes waiting plus a 29-byte frame exceed 65536, so the stalled peer is
        // dropped.
        close(i);
        return;
    }
    // A write failure reports an error, whose handler closes the slot.
    if (s->write(rest) == rest.size()) s->flush();
}

}  // namespace qor
