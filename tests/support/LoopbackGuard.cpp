// Loaded ahead of a program under test (LD_PRELOAD), it lets the program's sockets reach the
// loopback only. A bind to an address that is not a loopback address (the wildcard included: a
// server listening there is reachable from the network), a connection or a datagram to one, ends
// the process at once with exit code 97 and a line on standard error naming the call and the
// address; the call itself never runs, so nothing leaves the machine even then. Unix and netlink
// sockets are left alone.
#include <arpa/inet.h>
#include <dlfcn.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>

namespace {

bool isLoopback(const sockaddr* address) {
    if (address->sa_family == AF_INET) {
        const auto* in = reinterpret_cast<const sockaddr_in*>(address);
        return (ntohl(in->sin_addr.s_addr) >> 24) == 127;
    }
    const auto* in6 = reinterpret_cast<const sockaddr_in6*>(address);
    if (IN6_IS_ADDR_LOOPBACK(&in6->sin6_addr)) return true;
    // An IPv4 address as IPv6 (::ffff:127.x.y.z).
    return IN6_IS_ADDR_V4MAPPED(&in6->sin6_addr) && in6->sin6_addr.s6_addr[12] == 127;
}

// Ends the process when `address` is an internet address outside the loopback.
void check(const char* call, const sockaddr* address, socklen_t length) {
    if (!address) return;
    if (address->sa_family == AF_INET && length < socklen_t(sizeof(sockaddr_in))) return;
    if (address->sa_family == AF_INET6 && length < socklen_t(sizeof(sockaddr_in6))) return;
    if (address->sa_family != AF_INET && address->sa_family != AF_INET6) return;
    if (isLoopback(address)) return;
    char text[INET6_ADDRSTRLEN] = "?";
    int port = 0;
    if (address->sa_family == AF_INET) {
        const auto* in = reinterpret_cast<const sockaddr_in*>(address);
        inet_ntop(AF_INET, &in->sin_addr, text, sizeof text);
        port = ntohs(in->sin_port);
    } else {
        const auto* in6 = reinterpret_cast<const sockaddr_in6*>(address);
        inet_ntop(AF_INET6, &in6->sin6_addr, text, sizeof text);
        port = ntohs(in6->sin6_port);
    }
    char line[160];
    const int n = std::snprintf(line, sizeof line, "loopback guard: %s to %s port %d refused\n", call, text, port);
    if (n > 0 && ::write(2, line, size_t(n)) < 0) ::_exit(97);
    ::_exit(97);
}

template <typename F>
F next(const char* name) {
    return reinterpret_cast<F>(dlsym(RTLD_NEXT, name));
}

}  // namespace

extern "C" {

int bind(int fd, const sockaddr* address, socklen_t length) {
    check("bind", address, length);
    static auto real = next<int (*)(int, const sockaddr*, socklen_t)>("bind");
    return real(fd, address, length);
}

int connect(int fd, const sockaddr* address, socklen_t length) {
    check("connect", address, length);
    static auto real = next<int (*)(int, const sockaddr*, socklen_t)>("connect");
    return real(fd, address, length);
}

ssize_t sendto(int fd, const void* data, size_t size, int flags, const sockaddr* address, socklen_t length) {
    check("sendto", address, length);
    static auto real = next<ssize_t (*)(int, const void*, size_t, int, const sockaddr*, socklen_t)>("sendto");
    return real(fd, data, size, flags, address, length);
}

ssize_t sendmsg(int fd, const msghdr* message, int flags) {
    if (message) check("sendmsg", static_cast<const sockaddr*>(message->msg_name), message->msg_namelen);
    static auto real = next<ssize_t (*)(int, const msghdr*, int)>("sendmsg");
    return real(fd, message, flags);
}

int sendmmsg(int fd, mmsghdr* messages, unsigned int count, int flags) {
    for (unsigned int i = 0; messages && i < count; ++i)
        check("sendmmsg", static_cast<const sockaddr*>(messages[i].msg_hdr.msg_name), messages[i].msg_hdr.msg_namelen);
    static auto real = next<int (*)(int, mmsghdr*, unsigned int, int)>("sendmmsg");
    return real(fd, messages, count, flags);
}

}  // extern "C"
