// qor2_script: runs a whole qor2 program object on the fake platform and plays a bout script.
//
//   qor2_script [--data DIR] [--os NAME] [--audio] [script-file]      (standard input without a file)
//
// It takes the command language of the shared driver (tests/driver/ScriptDriver.h: samples,
// report, key, wait, hold, await, click, type, pad, sound-..., replay ..., lpt, ftdi, remote, com,
// showfile, the set-up lines, ...) and prints as it says, with qor2's own part:
//
//   weapon foil|epee|sabre     sets the weapon as the weapon button does
//   param NAME VALUE           sets one timing parameter (FoilHitDur, FoilBlockTime, EpeeHitDur,
//                              EpeeBlockTime, SaberDur, SaberBlockTime, SaberWhipOverFrom,
//                              SaberWhipOverTill, TimeExpDelay, ResetDelay, AutoWeaponDelay,
//                              PeriodLength) and applies the parameters as "Done" of their dialog
//                              does
//
// The sound slots are 0 to 12 and the sound dialog saves "sounds.qor". Besides the shared prints
// it prints the sabre's fault lights LeftFaultLit and RightFaultLit, and the network: NetPort (the
// TCP port of the displays' server; the announcement goes to NetPort - 1), NetClients (connected
// display clients), RemoteSocket (the slot holding network remote control, -1 for none),
// ReplayTCPPort and ReplayUDPPort, and ReplayClients. The network listens on QOR_LOCAL_ADDRESS and
// broadcasts to QOR_BROADCAST_ADDRESS, both 127.0.0.1 unless set ("text frmSoundGamePad
// cboReplayUDPport 50110" sends the video-replay datagrams to that port).
#include "apps/qor2/Qor2Program.h"
#include "devices/SoundsFile.h"
#include "devices/SoundSlots.h"
#include "engine/Controls.h"
#include "tests/driver/ScriptDriver.h"

namespace {

using namespace qor;

class Qor2Script : public script::ScriptProgramOf<Qor2Program> {
public:
    using ScriptProgramOf::ScriptProgramOf;

    std::string choiceCommand() const override { return "weapon"; }
    const std::map<std::string, int>& choices() const override {
        static const std::map<std::string, int> kWeapons = {
            {"foil", weapon::Foil}, {"epee", weapon::Epee}, {"sabre", weapon::Sabre}, {"saber", weapon::Sabre}};
        return kWeapons;
    }
    const std::map<std::string, const char*>& parameterCombos() const override {
        static const std::map<std::string, const char*> kCombos = {
            {"FoilHitDur", ctl::cboFoilHitDur},
            {"FoilBlockTime", ctl::cboFoilBlockTime},
            {"EpeeHitDur", ctl::cboEpeeHitDur},
            {"EpeeBlockTime", ctl::cboEpeeBlockTime},
            {"SaberDur", ctl::cboSaberDur},
            {"SaberBlockTime", ctl::cboSaberBlockTime},
            {"SaberWhipOverFrom", ctl::cboSaberWhipOverFrom},
            {"SaberWhipOverTill", ctl::cboSaberwhipOverTill},
            {"TimeExpDelay", ctl::cboTimeExpDelay},
            {"ResetDelay", ctl::cboResetDelay},
            {"AutoWeaponDelay", ctl::cboAutoWeaponDelay},
            {"PeriodLength", ctl::cboPeriodLength},
        };
        return kCombos;
    }
    int soundSlots() const override { return devices::kSoundSlots; }
    std::string soundsFile() const override { return devices::kSoundsFileName; }
    script::OwnPrints ownPrints() const override { return {.faultLights = true}; }

    void ownValues(script::Printed& out) override {
        NetLinks& net = program_.network();
        out.emplace_back("NetPort", std::to_string(net.server().tcpPort()));
        out.emplace_back("NetClients", std::to_string(net.server().slots().connectedCount()));
        out.emplace_back("RemoteSocket", std::to_string(net.server().RemoteSocket()));
        out.emplace_back("ReplayTCPPort", net.replayLink().ReplayTCPPort().toStdString());
        out.emplace_back("ReplayUDPPort", net.replayLink().ReplayUDPPort().toStdString());
        out.emplace_back("ReplayClients", std::to_string(net.replayLink().slots().connectedCount()));
    }
};

}  // namespace

int main(int argc, char** argv) {
    return script::runScript(argc, argv, [](platform::Platform& platform) {
        return std::make_unique<Qor2Script>(platform);
    });
}
