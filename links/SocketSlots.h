// A fixed array of TCP connection slots that share one listening port, in the one thread.
//
// A slot is closed, listening or connected. At most one slot listens at a time; a client that
// connects is accepted into the listening slot, and from then on no slot listens until one is
// made to listen again. Each slot keeps one socket object for the life of the array, so a slot can
// be closed from inside any handler, its own included.
//
// What a peer sends is read as it arrives, at most kReadBuffer bytes at a time, and handed on as
// one message; a message longer than kMaxMessage is dropped whole. A peer that stops reading is
// dropped once kMaxUnsent bytes wait for it, instead of being buffered without bound.
//
// A full array (every slot connected) can still listen for a newcomer: the newcomer then takes the
// slot of the connection that has been silent longest among those the owner lets go.
#pragma once

#include <QByteArray>
#include <QHostAddress>
#include <QObject>

#include <functional>
#include <memory>
#include <vector>

class QTcpSocket;

namespace qor {

class SlotListener;

class SocketSlots : public QObject {
    Q_OBJECT
public:
    enum class State { Closed, Listening, Connected };

    static constexpr int kMaxMessage = 1024;
    static constexpr qint64 kReadBuffer = 4 * 1024;
    static constexpr qint64 kMaxUnsent = 64 * 1024;

    // `count` slots, numbered from 0, listening on `address`.
    SocketSlots(int count, QHostAddress address);
    ~SocketSlots() override;

    int count() const { return int(slots_.size()); }
    State state(int i) const;
    bool connected(int i) const { return state(i) == State::Connected; }
    // The slot that listens, or -1.
    int listening() const { return listenSlot_; }
    // The lowest closed slot, or -1 when none is closed.
    int firstClosed() const;
    // Connected slots.
    int connectedCount() const;
    // Bytes read from the clients of slot i so far, dropped ones included.
    qint64 bytesRead(int i) const { return i >= 0 && i < count() ? bytesRead_[size_t(i)] : 0; }

    quint16 port() const { return port_; }
    // Listening from now on happens on this port; a slot that listens on another port stops.
    void setPort(quint16 port);

    // Makes slot i listen unless it listens already: whatever the slot held is closed, then it
    // listens on the port. While another slot listens, or when the port cannot be bound, slot i
    // stays closed.
    void listen(int i);
    // How many times the port could not be bound to listen, since the array was made.
    int listenRefusals() const { return listenRefusals_; }
    // With every slot connected and none listening: listens for a newcomer, who takes the slot of
    // the connection silent longest (nothing received for the longest time) among those `mayDrop`
    // allows; that connection ends first (onClosed runs). Nothing happens while a slot is free.
    void listenForNewcomer();
    bool listeningForNewcomer() const { return newcomerListen_; }
    // The connected slot that has been silent longest among those `mayDrop` allows, or -1.
    int longestSilent() const;

    // Closes slot i: a connection ends (onClosed runs), a listener stops.
    void close(int i);
    void closeAll();

    // Sends on slot i when it is connected. A failure closes the slot.
    void send(int i, const QByteArray& bytes);

    // Whether a full array may end the connection of a slot to let a newcomer in; every slot may
    // while it is empty.
    std::function<bool(int slot)> mayDrop;
    // A client was accepted into a slot.
    std::function<void(int slot)> onAccepted;
    // A message arrived on a slot; when empty, what peers send is read and discarded.
    std::function<void(int slot, const QByteArray& message)> onMessage;
    // A connection of a slot ended, for any reason (the peer, an error, a stalled peer, close()).
    std::function<void(int slot)> onClosed;

private:
    friend class SlotListener;
    void accept(qintptr descriptor);
    void readSlot(int i);
    void endConnection(int i);

    QHostAddress address_;
    quint16 port_ = 0;
    std::unique_ptr<SlotListener> listener_;
    std::vector<QTcpSocket*> slots_;
    std::vector<qint64> bytesRead_;
    // When each slot last heard from its client (or accepted it), as a rising count.
    std::vector<quint64> lastHeard_;
    int listenRefusals_ = 0;
    quint64 heard_ = 0;
    int listenSlot_ = -1;
    bool newcomerListen_ = false;
};

}  // namespace qor
