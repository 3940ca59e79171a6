/*
 * Reads where broadcasts go and which address the servers listen on from two environment
 * variables, falling back to the limited broadcast address and Any. It then derives from that pair
 * the UDP bind address and the address text the announcement gives. fromEnvironment and loopback
 * build the pair, and udpBind and announcedAddress read it.
 */
#include "links/NetAddresses.h"

#include <QNetworkInterface>
#include <QtGlobal>

namespace qor {

namespace {

// An address from the environment: absent leaves `fallback`; a text that is no address gives a
// null address (nothing is sent there), with a message.
QHostAddress fromVariable(const char* name, const QHostAddress& fallback) {
    // An unset variable keeps the fallback, but a set variable whose trimmed text fails to parse
    // yields a null address, so the caller sees the difference.
    if (!qEnvironmentVariableIsSet(name)) return fallback;
    const QString text = qEnvironmentVariable(name).trimmed();
    QHostAddress address;
    if (!address.setAddress(text)) {
        qWarning("%s holds \"%s\", which is no IP address: the network links do not use it", name,
                 qPrintable(text));
        return {};
    }
    return address;
}

}  // namespace

NetAddresses NetAddresses::fromEnvironment() {
    NetAddresses a;
    a.broadcast = fromVariable("QOR_BROADCAST_ADDRESS", QHostAddress(QHostAddress::Broadcast));
    a.local = fromVariable("QOR_LOCAL_ADDRESS", QHostAddress(QHostAddress::Any));
    // An unparsable local address becomes localhost, so the servers still listen, though only on
    // this machine; a null broadcast stays null and nothing is announced.
    if (a.local.isNull()) a.local = QHostAddress(QHostAddress::LocalHost);
    return a;
}

NetAddresses NetAddresses::loopback() {
    NetAddresses a;
    a.broadcast = QHostAddress(QHostAddress::LocalHost);
    a.local = QHostAddress(QHostAddress::LocalHost);
    return a;
}

QHostAddress NetAddresses::udpBind() const {
    // Any, AnyIPv6 or any non-IPv4 local address binds to AnyIPv4 because the broadcasts are IPv4;
    // a local ::1, for instance, binds 0.0.0.0.
    if (local == QHostAddress(QHostAddress::Any) || local == QHostAddress(QHostAddress::AnyIPv6) ||
        local.protocol() != QAbstractSocket::IPv4Protocol)
        return QHostAddress(QHostAddress::AnyIPv4);
    return local;
}

QString NetAddresses::announcedAddress() const {
    // Any and AnyIPv4 fall through to the interface scan, since neither names a reachable address.
    if (local.protocol() == QAbstractSocket::IPv4Protocol && local != QHostAddress(QHostAddress::AnyIPv4))
        return local.toString();
    for (const QNetworkInterface& iface : QNetworkInterface::allInterfaces()) {
        const auto flags = iface.flags();
        if (!(flags & QNetworkInterface::IsUp) || !(flags & QNetworkInterface::IsRunning) ||
            (flags & QNetworkInterface::IsLoopBack))
            continue;
        for (const QNetworkAddressEntry& entry : iface.addressEntries())
            if (entry.ip().protocol() == QAbstractSocket::IPv4Protocol) return entry.ip().toString();
    }
    return QStringLiteral("127.0.0.1");
}

}  // namespace qor
