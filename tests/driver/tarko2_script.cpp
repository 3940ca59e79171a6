// tarko2_script: runs a whole Tarko2 program object on the fake platform and plays a bout script.
//
//   tarko2_script [--data DIR] [--os NAME] [--audio] [script-file]    (standard input without a file)
//
// It takes the command language of the shared driver (tests/driver/ScriptDriver.h: samples,
// report, key, wait, hold, await, click, type, pad, sound-..., replay ..., lpt, ftdi, remote, com,
// showfile, the set-up lines, ...) and prints as it says, with Tarko2's own part:
//
//   game tarko|zelvan|morvex   sets the game as the game button does
//   param NAME VALUE           sets one parameter of the settings dialog (FoilValidHitDur,
//                              FoilOTDur, FoilBlockTime, TarkoBlockTime, ValHitDelay, MorvexHitDur,
//                              MorvexBlockTime, OTHitDelay, OTAutoHalt, TarkoPts2Win,
//                              TarkoPts2Lose, TimeExpDelay, ResetDelay, PeriodLength) and applies
//                              the parameters as "Done" of the dialog does
//
// The sound slots are 0 to 11 and the sound dialog saves "sounds.tkz". Weapon prints the game
// (4 Tarko!, 5 Zelvan, 6 Morvex); LeftOffTargetLit and RightOffTargetLit are set while that
// fencer's weapon is switched off after an off-target hit (they light nothing). Besides the shared
// prints it prints ScoringDisarmed and TeamMode. Tarko2 has no network: nothing of it prints.
//
// The samples are the box's bytes as for qor2. In Tarko! and Zelvan 04 10 is both weapons at rest,
// 08 10 a left valid touch, 00 10 a left off-target hit, 04 02 a right valid touch, 04 00 a right
// off-target hit, 06 10 and 04 18 a left and a right blocking contact, 10 10 and 04 04 the left
// and the right tip on the opponent's guard; in Morvex 04 10 is at rest and 00 10 and 04 00 are
// the left and the right tip.
#include "apps/Tarko2/TarkoProgram.h"
#include "engine/Controls.h"
#include "tests/driver/ScriptDriver.h"

namespace {

using namespace qor;

class Tarko2Script : public script::ScriptProgramOf<tarko::TarkoProgram> {
public:
    using ScriptProgramOf::ScriptProgramOf;

    std::string choiceCommand() const override { return "game"; }
    const std::map<std::string, int>& choices() const override {
        static const std::map<std::string, int> kGames = {
            {"tarko", tarko::game::GameTarko}, {"zelvan", tarko::game::GameZelvan}, {"morvex", tarko::game::GameMorvex}};
        return kGames;
    }
    const std::map<std::string, const char*>& parameterCombos() const override {
        static const std::map<std::string, const char*> kCombos = {
            {"FoilValidHitDur", ctl::cboFoilValidHitDur},
            {"FoilOTDur", ctl::cboFoilOTDur},
            {"FoilBlockTime", ctl::cboFoilBlockTime},
            {"TarkoBlockTime", ctl::cboTarkoBlockTime},
            {"ValHitDelay", ctl::cboValHitDelay},
            {"MorvexHitDur", ctl::cboMorvexHitDur},
            {"MorvexBlockTime", ctl::cboMorvexBlockTime},
            {"OTHitDelay", ctl::cboOTHitDelay},
            {"OTAutoHalt", ctl::cboOTAutoHalt},
            {"TarkoPts2Win", ctl::cboTarkoPts2win},
            {"TarkoPts2Lose", ctl::cboTarkoPts2Lose},
            {"TimeExpDelay", ctl::cboTimeExpDelay},
            {"ResetDelay", ctl::cboResetDelay},
            {"PeriodLength", ctl::cboPeriodLength},
        };
        return kCombos;
    }
    int soundSlots() const override { return tarko::slot::Count; }
    std::string soundsFile() const override { return "sounds.tkz"; }
    script::OwnPrints ownPrints() const override {
        return {.scoringDisarmed = true, .teamMode = true, .networkCalls = false};
    }
    // Until Tarko2's own bout rules take the place of qor2's, the shared bout code still writes to
    // controls only qor2's scoreboard has (the non-combativity bar): the program reports each such
    // name once on standard error and goes on, as the real Tarko2 does.
    bool strictControls() const override { return true; }
};

}  // namespace

int main(int argc, char** argv) {
    return script::runScript(argc, argv, [](platform::Platform& platform) {
        return std::make_unique<Tarko2Script>(platform);
    });
}
