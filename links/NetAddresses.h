// Where the network links send their broadcasts and where they listen.
//
// QOR_BROADCAST_ADDRESS, when set, is the destination of every broadcast (the announcement and the
// video-replay datagrams) instead of the limited broadcast address; QOR_LOCAL_ADDRESS, when set,
// is the one address the servers listen on (and the address the announcement gives) instead of
// every address of the machine. Tests set both to 127.0.0.1, so nothing leaves the machine.
#pragma once

#include <QHostAddress>
#include <QString>

namespace qor {

struct NetAddresses {
    // The destination of broadcasts; a null address sends none.
    QHostAddress broadcast{QHostAddress::Broadcast};
    // The address the servers listen on; Any for every address of the machine.
    QHostAddress local{QHostAddress::Any};

    static NetAddresses fromEnvironment();
    // Both on 127.0.0.1.
    static NetAddresses loopback();

    // The address to bind a UDP socket to (IPv4: the broadcasts are IPv4).
    QHostAddress udpBind() const;
    // The machine's IPv4 address in dotted-decimal form, as the announcement gives it: the local
    // address when one is set, else the first IPv4 address of a running interface that is not the
    // loopback, else 127.0.0.1.
    QString announcedAddress() const;
};

}  // namespace qor
