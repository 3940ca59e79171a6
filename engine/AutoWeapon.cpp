// Automatic weapon detection: the machine notices from the fencers' wiring alone that other
// weapons were plugged in. A foil or sabre at rest connects its fencer's B line to the fencer's
// own C line; an epee at rest leaves them apart.
#include "engine/QorMain.h"

namespace qor {

namespace {
constexpr int32_t kSamplesPerSecond = 2000;
}

void QorMain::detectWeapon() {
    SignalState& g = Touch.Signal;
    const SampleLines& s = g.Lines;
    int target = weapon::Epee;
    bool otherWeapon = false;
    switch (Bout.Weapon) {
    case weapon::Foil:
    case weapon::Sabre:
        otherWeapon = !s.LLC && !s.RRC;  // both fencers' wiring is open: epees
        break;
    case weapon::Epee:
        otherWeapon = s.LLC && s.RRC;  // both closed: foils or sabres
        target = g.ReturnWeapon;
        break;
    default:
        return;
    }
    g.AutoWeaponRun = otherWeapon ? g.AutoWeaponRun + 1 : 0;
    if (int64_t(g.AutoWeaponRun) <= int64_t(kSamplesPerSecond) * Params.AutoWeaponDelay) return;

    if (Bout.Weapon == weapon::Epee) {
        // Back from epee: a priority choice in progress is left without a side, which also ends
        // its waiting loop.
        if (Dialogs.PriorityOpen) {
            roles_.boutDialogs->hidePriorityDialog();
            Dialogs.PriorityOpen = false;
            roles_.input->UpdateInputEnabled();
        }
    } else {
        g.ReturnWeapon = Bout.Weapon;
    }
    // The weapon change acts only while the scoreboard is active; otherwise the weapon stays.
    roles_.scores->setWeapon(target);
    // Successful or not, the next attempt needs a full new delay.
    g.AutoWeaponRun = 0;
}

}  // namespace qor
