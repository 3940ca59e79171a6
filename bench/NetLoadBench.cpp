// The network server under load: 50 displays connected and one more client sending garbage as
// fast as it can for 10 s, all on loopback. The scoreboard's thread runs a polling loop (the window
// events, then the packets a bout sends: a touch's lights packet every 20 ms, a state packet every
// 20 ms, a clock packet every 10 ms) and measures each turn. The displays read on a thread of
// their own and stamp the arrival of every packet.
//
// Figures: the time from a touch (the lights packet sent) to its arrival at the last of the 50
// displays; the worst turn of the polling loop during the flood (the scoring tick waits that long
// at most); and whether every display received every state packet.
#include "links/ClientPackets.h"
#include "links/NetServer.h"
#include "platform/fake/FakePlatform.h"
#include "tests/net/NetRig.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/epoll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <random>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
using qor::NetServer;
namespace packet_type = qor::packet_type;

constexpr int kDisplays = 50;
constexpr auto kFlood = std::chrono::seconds(10);

QCoreApplication& app() {
    static int argc = 1;
    static char name[] = "qor-bench-net";
    static char* argv[] = {name, nullptr};
    static auto* instance = new QCoreApplication(argc, argv);
    return *instance;
}

double micros(Clock::duration d) {
    return std::chrono::duration<double, std::micro>(d).count();
}

int connectTo(quint16 port) {
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = htons(port);
    to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    if (::connect(fd, reinterpret_cast<sockaddr*>(&to), sizeof to) == 0) return fd;
    ::close(fd);
    return -1;
}

// What one display has received.
struct Display {
    int fd = -1;
    QByteArray pending;
    std::vector<Clock::time_point> lightsArrivals;
    int states = 0;
    bool bad = false;
};

// Reads every display until told to stop; stamps each lights packet as it arrives.
void readDisplays(std::vector<Display>& displays, std::atomic<bool>& stop) {
    const int ep = epoll_create1(0);
    for (size_t i = 0; i < displays.size(); ++i) {
        fcntl(displays[i].fd, F_SETFL, fcntl(displays[i].fd, F_GETFL) | O_NONBLOCK);
        epoll_event ev{};
        ev.events = EPOLLIN;
        ev.data.u64 = i;
        epoll_ctl(ep, EPOLL_CTL_ADD, displays[i].fd, &ev);
    }
    epoll_event events[64];
    char buffer[4096];
    while (!stop.load(std::memory_order_relaxed)) {
        const int n = epoll_wait(ep, events, 64, 10);
        for (int k = 0; k < n; ++k) {
            Display& d = displays[events[k].data.u64];
            ssize_t got = 0;
            while ((got = ::recv(d.fd, buffer, sizeof buffer, 0)) > 0) d.pending.append(buffer, got);
            // Stamped once read: a packet sent after the wait returned is read here too, and a
            // stamp taken before the read would put its arrival before its sending.
            const auto now = Clock::now();
            qsizetype used = 0;
            bool bad = false;
            for (const QByteArray& p : qor::test::splitPackets(d.pending, &bad, &used)) {
                if (p[0] == packet_type::Lights) d.lightsArrivals.push_back(now);
                if (p[0] == packet_type::State) ++d.states;
            }
            d.bad = d.bad || bad;
            d.pending.remove(0, used);
        }
    }
    ::close(ep);
}

class Host : public qor::LinkHost {
public:
    qor::LinkState linkState() override { return state; }
    int32_t milliseconds() override { return 0; }
    bool netRemoteAllowed() override { return true; }
    qor::LinkState state;
};

void BM_FiftyDisplaysAndAFlood(benchmark::State& st) {
    app();
    qor::platform::FakePlatform fake;
    Host host;
    NetServer server(fake.timers, host, qor::NetAddresses::loopback());
    const int strip = qor::test::freeStrip();
    if (strip == 0) {
        st.SkipWithError("no free strip ports on loopback");
        return;
    }
    server.Load();
    server.ApplyStripPorts(strip);
    server.AnnouncementTick();
    server.AnnouncementTick();
    const quint16 port = server.tcpPort();

    // The displays and the flooding client connect one by one; the server's loop re-arms a
    // listener after each.
    std::vector<Display> displays(kDisplays);
    int flooder = -1;
    std::atomic<int> connectedClients{0}, seenByServer{0};
    std::thread connector([&] {
        for (int i = 0; i <= kDisplays; ++i) {
            int fd = -1;
            while ((fd = connectTo(port)) < 0) std::this_thread::yield();
            if (i < kDisplays)
                displays[size_t(i)].fd = fd;
            else
                flooder = fd;
            connectedClients.store(i + 1);
            while (seenByServer.load() < i + 1) std::this_thread::yield();
        }
    });
    while (seenByServer.load() <= kDisplays) {
        QCoreApplication::processEvents();
        server.SendClientPacket(packet_type::KeepAlive, 0);
        seenByServer.store(server.slots().connectedCount());
    }
    connector.join();

    std::atomic<bool> stopReading{false}, stopFlood{false};
    std::atomic<long long> floodBytes{0};
    std::thread reader(readDisplays, std::ref(displays), std::ref(stopReading));
    const bool flooding = st.range(0) != 0;
    std::thread flood([&] {
        if (!flooding) return;
        std::mt19937 random(7);
        std::vector<char> junk(64 * 1024);
        // Anything but the request for the whole state: its answer (rationed, once per gap) would
        // put one more lights packet before every display, taken there for a touch's.
        for (char& c : junk) {
            c = char(random());
            if (c == char(0xFF)) c = 0;
        }
        while (!stopFlood.load(std::memory_order_relaxed)) {
            const ssize_t n = ::send(flooder, junk.data(), junk.size(), MSG_NOSIGNAL);
            if (n <= 0) break;
            floodBytes += n;
        }
    });

    std::vector<Clock::time_point> touches;
    std::vector<double> sendTimes;  // the scoreboard's own time for one lights packet to all
    int statesSent = 0;
    Clock::duration worstTurn{};
    // Turns of the loop by their length in whole microseconds (the last bucket takes the rest).
    std::vector<long long> turnHistogram(20001, 0);
    long long turnCount = 0;
    for (auto _ : st) {
        const auto start = Clock::now();
        auto nextLights = start, nextState = start + std::chrono::milliseconds(10), nextClock = start;
        while (Clock::now() - start < kFlood) {
            const auto t0 = Clock::now();
            QCoreApplication::processEvents();
            const auto now = Clock::now();
            if (now >= nextLights) {
                host.state.PacketSeq = (host.state.PacketSeq + 1) & 0xFF;
                host.state.LeftValidLit = !host.state.LeftValidLit;
                const auto touch = Clock::now();
                touches.push_back(touch);
                server.SendClientPacket(packet_type::Lights, 1);
                sendTimes.push_back(micros(Clock::now() - touch));
                nextLights += std::chrono::milliseconds(20);
            }
            if (now >= nextState) {
                server.SendClientPacket(packet_type::State, 255);
                ++statesSent;
                nextState += std::chrono::milliseconds(20);
            }
            if (now >= nextClock) {
                host.state.RemainingMs -= 10;
                server.SendClientPacket(packet_type::Clock, 255);
                nextClock += std::chrono::milliseconds(10);
            }
            const auto turn = Clock::now() - t0;
            worstTurn = std::max(worstTurn, turn);
            ++turnHistogram[std::min<size_t>(size_t(micros(turn)), turnHistogram.size() - 1)];
            ++turnCount;
        }
    }
    stopFlood = true;
    // Let the last packets arrive.
    const auto drainUntil = Clock::now() + std::chrono::seconds(2);
    auto allIn = [&] {
        return std::all_of(displays.begin(), displays.end(), [&](const Display& d) {
            return d.lightsArrivals.size() >= touches.size() && d.states >= statesSent;
        });
    };
    while (Clock::now() < drainUntil && !allIn()) QCoreApplication::processEvents();
    stopReading = true;
    reader.join();
    ::shutdown(flooder, SHUT_RDWR);
    flood.join();

    // Touch to the last display, per touch.
    std::vector<double> lastArrival;
    bool complete = true, bad = false;
    int fewestStates = statesSent;
    for (size_t t = 0; t < touches.size(); ++t) {
        Clock::time_point last = touches[t];
        for (const Display& d : displays) {
            if (t >= d.lightsArrivals.size()) {
                complete = false;
                continue;
            }
            last = std::max(last, d.lightsArrivals[t]);
        }
        lastArrival.push_back(micros(last - touches[t]));
    }
    for (const Display& d : displays) {
        fewestStates = std::min(fewestStates, d.states);
        bad = bad || d.bad;
    }
    std::sort(lastArrival.begin(), lastArrival.end());
    std::sort(sendTimes.begin(), sendTimes.end());
    const auto at = [](const std::vector<double>& v, double q) { return v.empty() ? 0.0 : v[size_t(q * double(v.size() - 1))]; };
    const auto turnQuantile = [&](double q) {
        long long seen = 0;
        for (size_t us = 0; us < turnHistogram.size(); ++us)
            if ((seen += turnHistogram[us]) >= q * double(turnCount)) return double(us);
        return double(turnHistogram.size());
    };

    st.counters["touch_to_last_display_p50_us"] = at(lastArrival, 0.5);
    st.counters["touch_to_last_display_p99_us"] = at(lastArrival, 0.99);
    st.counters["touch_to_last_display_max_us"] = lastArrival.empty() ? 0 : lastArrival.back();
    st.counters["lights_send_to_all_p50_us"] = at(sendTimes, 0.5);
    st.counters["lights_send_to_all_max_us"] = sendTimes.empty() ? 0 : sendTimes.back();
    st.counters["loop_turns"] = double(turnCount);
    st.counters["loop_turn_p99_us"] = turnQuantile(0.99);
    st.counters["loop_turn_p99.99_us"] = turnQuantile(0.9999);
    st.counters["loop_turn_worst_us"] = micros(worstTurn);
    st.counters["state_packets_sent"] = statesSent;
    st.counters["fewest_state_packets_received"] = fewestStates;
    st.counters["garbage_MB"] = double(floodBytes.load()) / 1e6;
    if (!complete || bad || fewestStates < statesSent) st.SkipWithError("a display missed packets");

    for (Display& d : displays) ::close(d.fd);
    ::close(flooder);
}

// Argument 0: the 50 displays alone, for comparison; 1: with the flood.
BENCHMARK(BM_FiftyDisplaysAndAFlood)->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

}  // namespace
