// What a networked display or the network remote sends, any bytes, as one message from a client
// connected over loopback: status requests and remote commands, from the connection that holds
// control or from another one, with the operator's permission given or not. Whatever the remote
// asks of the program lies in the range the program takes.
#include "Bytes.h"
#include "Check.h"

#include "links/ClientPackets.h"
#include "links/NetServer.h"
#include "links/RemoteCommands.h"
#include "tests/net/NetRig.h"

#include <QCoreApplication>

#include <cstdlib>
#include <memory>
#include <vector>

using namespace qor;

namespace {

// Checks what the remote asks of the program instead of doing it.
class CheckingActions : public RemoteActions {
public:
    bool halted = true;
    void pressKey(int vk) override { FUZZ_CHECK(vk > 0 && vk <= 255); }
    void selectWeapon(int weapon) override { FUZZ_CHECK(weapon >= 0 && weapon <= 2); }
    void toggleAutoEpee() override {}
    void toggleAutoWeapon() override {}
    void toggleAutoMute() override {}
    void setTeam() override {}
    bool teamMode() override { return halted; }
    bool clockHalted() override { return halted; }
    void startStopClock() override { halted = !halted; }
    // M:SS.FF at most.
    void setClock(int32_t ms) override { FUZZ_CHECK(ms >= 0 && ms <= 9 * 60000 + 99 * 1000 + 99 * 10); }
    void setVolume(int level) override { FUZZ_CHECK(level >= 0 && level <= 10); }
    bool tallScoreboard() override { return !halted; }
    // Five digits each way, half as much again on a tall scoreboard.
    void movePointer(int dx, int dy) override { FUZZ_CHECK(std::abs(dx) <= 149999 && std::abs(dy) <= 149999); }
    void tapClick() override {}
    void saveStatusFile() override {}
    void quitProgram() override {}
    std::string displayProgramPath() override { return "/nonexistent/qortel2"; }
};

struct Net {
    platform::FakePlatform fake;
    test::FakeLinkHost host{fake.clock};
    NetServer server{fake.timers, host, NetAddresses::loopback()};
    CheckingActions actions;
    RemoteCommands commands{server, actions, fake.launcher};
    std::vector<std::unique_ptr<test::WireClient>> clients;

    Net() {
        server.onRemoteCommand = [this](const QByteArray& text, int slot) { commands.ProcessRemoteCommands(text, slot); };
        server.Load();
        const int strip = test::freeStrip();
        FUZZ_CHECK(strip != 0);
        server.ApplyStripPorts(strip);
        // Two announcements: the network is up and a slot listens.
        for (int i = 0; i < 2; ++i) {
            fake.clock.advance(NetServer::kAnnounceMs);
            test::pump(fake);
        }
    }

    // Two clients connected, in slots 0 and 1 (a connection the server dropped is made again).
    void connect() {
        for (int slot = 0; slot < 2; ++slot) {
            if (server.slots().connected(slot)) continue;
            server.SendClientPacket(packet_type::KeepAlive, 0);
            clients.push_back(std::make_unique<test::WireClient>());
            FUZZ_CHECK(clients.back()->connectTo(server.tcpPort()));
            FUZZ_CHECK(test::waitFor([&] { return server.slots().connected(slot); }));
        }
    }
};

Net* net = nullptr;
int runs = 0;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // Both live as long as the process (Qt's own objects go at exit before a static one would).
    static int argc = 1;
    static char name[] = "qor-fuzz";
    static char* argv[] = {name, nullptr};
    static QCoreApplication* app = new QCoreApplication(argc, argv);
    (void)app;
    net = new Net;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Bytes in(data, size);
    const uint8_t how = in.byte();
    const QByteArray message = in.rest();
    // The connection hands on messages of 1 to 1024 bytes.
    if (message.isEmpty() || message.size() > SocketSlots::kMaxMessage) return 0;

    Net& n = *net;
    n.connect();
    n.host.allowed = how & 1;
    n.actions.halted = how & 2;
    // Slot 0 asks for control first, or not; the message comes from slot 0 or 1.
    if (how & 4) n.server.slots().onMessage(0, QByteArray("\x01RemoteAuth"));
    n.server.slots().onMessage((how & 8) ? 1 : 0, message);
    // Time for the next status request to be answered and for the idle timer.
    n.fake.clock.advance(how >> 4);
    n.fake.log.calls.clear();

    // The clients read what the server sent, now and then.
    if (++runs % 64 == 0) {
        QCoreApplication::processEvents();
        for (auto& c : n.clients) c->received.clear();
        std::erase_if(n.clients, [](const auto& c) { return !c->connected(); });
    }
    return 0;
}
