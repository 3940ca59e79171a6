#include "devices/Peripherals.h"

#include <cmath>

namespace qor {

namespace {

// Places labelled controls in rows, two columns of rows per dialog.
class Rows {
public:
    Rows(ui::Form& form, int columnWidth) : form_(form), columnWidth_(columnWidth) {}

    ui::Control& labelled(const char* caption, ui::Control& c, int height = 26) {
        auto& label = form_.addLabel(std::string("lbl_") + c.name());
        label.setCaption(QString::fromLatin1(caption));
        label.setForeColor(0);
        label.setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        label.move(x_, y_, columnWidth_ - 110, height);
        c.move(x_ + columnWidth_ - 105, y_, 95, height);
        y_ += height + 6;
        return c;
    }
    ui::Control& full(ui::Control& c, const char* caption, int height = 26) {
        if (caption) c.setCaption(QString::fromLatin1(caption));
        c.move(x_, y_, columnWidth_ - 10, height);
        y_ += height + 6;
        return c;
    }
    void nextColumn() {
        x_ += columnWidth_ + 10;
        bottom_ = std::max(bottom_, y_);
        y_ = 10;
    }
    int bottom() const { return std::max(bottom_, y_); }
    int right() const { return x_ + columnWidth_ + 10; }

private:
    ui::Form& form_;
    int columnWidth_;
    int x_ = 10, y_ = 10, bottom_ = 0;
};

}  // namespace

Peripherals::Peripherals(QorMain& m) : m_(m) {
    trace = [this](const std::string& call) { calls.push_back(call); };
}

Peripherals::~Peripherals() = default;

// ---- sound, mixer, repeaters: recorded until the real ones are built -------------------------

std::string Peripherals::GetOSName(int& majorVersion) {
    majorVersion = m_.plat.osInfo->majorVersion();
    return m_.plat.osInfo->name();
}

bool Peripherals::OpenMixer(int mixer) {
    record("OpenMixer " + std::to_string(mixer));
    return false;
}
void Peripherals::SetSpeakerMute(int value) { record("SetSpeakerMute " + std::to_string(value)); }
void Peripherals::CloseMixer() { record("CloseMixer"); }
void Peripherals::PlaySound(int slot) { record("sound " + std::to_string(slot)); }
void Peripherals::StopSound(int slot) { record("stop " + std::to_string(slot)); }

void Peripherals::SetVolumeLevel(int slot, int level) {
    if (slot >= 0 && slot < sound::Count) volumes[size_t(slot)] = level;
}

bool Peripherals::LoadSound(int slot, const std::string& file) {
    record("LoadSound " + std::to_string(slot) + " " + file);
    return true;
}

void Peripherals::UpdateRepeater() { record("repeater"); }
void Peripherals::CleanUp() { record("CleanUp"); }
void Peripherals::ScanUSBDevices() { record("ScanUSBDevices"); }
void Peripherals::ScanCommPorts() { record("ScanCommPorts"); }
void Peripherals::CloseUSBDevices() { record("CloseUSBDevices"); }
void Peripherals::PollUSBRemotes() {}
void Peripherals::PollCommRemote() {}
void Peripherals::MapAssignableKey(int key) { record("MapAssignableKey " + std::to_string(key)); }

int Peripherals::CountProcesses(const std::string&) { return m_.plat.priority->countProcesses(); }
int Peripherals::GetProcessPriority() { return m_.plat.priority->get(); }
int Peripherals::SetProcessPriority(int priorityClass) { return m_.plat.priority->set(priorityClass); }

std::string Peripherals::PriorityClassName(int priorityClass) {
    switch (priorityClass) {
    case platform::priority::Normal: return "Normal";
    case platform::priority::Idle: return "Idle";
    case platform::priority::High: return "High";
    case platform::priority::Realtime: return "Realtime";
    case platform::priority::BelowNormal: return "Below Normal";
    case platform::priority::AboveNormal: return "Above Normal";
    default: return "Unknown:" + std::to_string(priorityClass);
    }
}

// ---- dialogs --------------------------------------------------------------------------------

void Peripherals::LoadSettingsDialogs() {
    if (!soundGamePad_) buildSoundDialog();
    if (!timeDefaults_) buildTimingDialog();
    m_.Windows.frmSoundGamePad = soundGamePad_.get();
    m_.Windows.frmTimeDefaults = timeDefaults_.get();
    soundGamePad_->hide();
    timeDefaults_->hide();
}

void Peripherals::LoadRemoteDialog() {
    if (remote_) return;
    buildRemoteDialog();
    m_.Windows.frmQORRemote = remote_.get();
}

void Peripherals::StartFocusReturn() {
    if (m_.Windows.frmQORRemote) m_.Windows.frmQORRemote->ctl("tmrMainApp").setEnabled(true);
}

void Peripherals::ShowSoundDialog() {
    if (soundGamePad_) soundGamePad_->show();
}

void Peripherals::ShowTimingDialog() {
    if (timeDefaults_) timeDefaults_->show();
}

void Peripherals::ShowRemoteDialog() { record("ShowRemoteDialog"); }

void Peripherals::UnloadDialogs() {
    if (soundGamePad_) soundGamePad_->hide();
    if (timeDefaults_) timeDefaults_->hide();
}

void Peripherals::buildSoundDialog() {
    soundGamePad_ = std::make_unique<ui::Form>("frmSoundGamePad");
    ui::Form& f = *soundGamePad_;
    f.setCaption(QStringLiteral("Sound and Repeater Settings"));
    Rows rows(f, 330);
    static const char* const kSlotCaptions[sound::Count] = {
        "Intro Sound", "Left Hit",        "Right Hit",   "Clock On",      "Clock Off",   "Score Left",     "Score Right",
        "Score Decrement", "Auto Weapon", "Time Expired", "Saber BC Disc.", "Exit Sound", "\"Ready\" Sound"};
    for (int slot = 0; slot < sound::Count; ++slot) {
        ui::Control& list = rows.labelled(kSlotCaptions[slot], f.addCombo("SoundCombo(" + std::to_string(slot) + ")", false));
        list.onClick = [this, slot, &list, &f] {
            const QString name = list.caption();
            m_.Devices.SoundFiles[size_t(slot)] = name;
            LoadSound(slot, name.toStdString());
            SetVolumeLevel(slot, f.ctl("cboDefaultVolume").text().toInt());
            m_.Devices.SameTouchSound = m_.Devices.SoundFiles[1] == m_.Devices.SoundFiles[2];
        };
    }
    rows.nextColumn();
    ui::Control& volume = rows.labelled("Default Volume", f.addCombo("cboDefaultVolume", true));
    for (int v = 0; v <= 10; ++v) volume.addItem(QString::number(v));
    rows.full(f.addCheckBox("chkAutoMute"), "Auto Mute").setValue(1);
    ui::Control& lpt = rows.full(f.addCheckBox("chkLPT"), "Use LPT Repeater Port (Hex)");
    ui::Control& port = rows.labelled("Port", f.addCombo("cboPort", true));
    for (const char* p : {"378", "278", "3BC", "FEE8", "FEE0", "FED8"}) port.addItem(QString::fromLatin1(p));
    port.setText(QStringLiteral("378"));
    port.setEnabled(false);
    lpt.onClick = [&lpt, &port] { port.setEnabled(lpt.value() == 1); };
    auto portChanged = [this, &port] {
        bool ok = false;
        const int value = port.text().trimmed().toInt(&ok, 16);
        if (ok) m_.Devices.LptPort = value;
    };
    port.onChange = portChanged;
    port.onClick = portChanged;
    rows.full(f.addCheckBox("chkDataDump"), "Write Out Replay Data");
    rows.full(f.addCheckBox("chkReplay"), "Video Replay");
    rows.full(f.addOption("optUseCommPort"), "Comm").setValue(1);
    rows.full(f.addOption("optUseUDP"), "Network");
    ui::Control& comm = rows.labelled("Replay COM port", f.addCombo("cboReplayCommPort", true));
    for (int p = 1; p <= 64; ++p) comm.addItem(QString::number(p));
    ui::Control& udp = rows.labelled("Replay UDP port", f.addCombo("cboReplayUDPport", true));
    ui::Control& tcp = rows.labelled("Replay TCP port", f.addCombo("cboReplayTCPport", true));
    for (int p = 50101; p <= 50228; ++p) {
        udp.addItem(QString::number(p));
        tcp.addItem(QString::number(p));
    }
    udp.setText(QStringLiteral("50101"));
    tcp.setText(QStringLiteral("50102"));
    ui::Control& done = rows.full(f.addButton("cmdDone"), "Done");
    done.onClick = [this] {
        m_.Dialogs.SoundGamePadOpen = false;
        m_.bout->FlushKeyStates();
        StartFocusReturn();
        soundGamePad_->hide();
        m_.screens->ParkFocus();
    };
    f.addTimer("tmrReplayCom123", 1200, false);
    f.addTimer("tmrReplayCom567", 12000, false);
    f.onActivate = [this] {
        m_.Dialogs.SoundGamePadOpen = true;
        m_.Dialogs.ScoreboardActive = false;
    };
    f.setFixedSize(rows.right(), rows.bottom() + 10);
}

void Peripherals::buildTimingDialog() {
    timeDefaults_ = std::make_unique<ui::Form>("frmTimeDefaults");
    ui::Form& f = *timeDefaults_;
    f.setCaption(QStringLiteral("Weapon Parameters and Startup Defaults"));
    Rows rows(f, 360);
    static const std::pair<const char*, const char*> kParams[] = {
        {"cboFoilHitDur", "Foil Hit Duration Required"},
        {"cboFoilBlockTime", "Foil Blocking Interval"},
        {"cboEpeeHitDur", "Epee Hit Duration Required"},
        {"cboEpeeBlockTime", "Epee Blocking Interval"},
        {"cboSaberDur", "Saber Hit Duration Required"},
        {"cboSaberBlockTime", "Saber Blocking Interval"},
        {"cboSaberWhipOverFrom", "Saber Whip Over Block From"},
        {"cboSaberwhipOverTill", "Saber Whip Over Block Till"},
        {"cboTimeExpDelay", "Time Expiration Rearm Delay"},
        {"cboResetDelay", "Automatic Reset Delay"},
        {"cboAutoWeaponDelay", "Auto Weapon Switching Delay"},
        {"cboPeriodLength", "Standard Period Length"},
    };
    for (const auto& [name, caption] : kParams) rows.labelled(caption, f.addCombo(name, true));
    ui::Control& fie = rows.full(f.addButton("cmdFIEReset"), "Reset to FIE");
    rows.full(f.addButton("cmdWeaponTimingDefault"), "Save as Defaults");
    rows.full(f.addButton("cmdParameterDefaults"), "Save as Defaults");
    rows.full(f.addCheckBox("chkNoBox"), "Interface Disabled");
    rows.nextColumn();
    rows.full(f.addCheckBox("chkSelfStartDefault"), "Self-Start On");
    rows.full(f.addCheckBox("chkAutoWeaponDefault"), "Auto Weapon Switching On");
    rows.full(f.addCheckBox("chkAutoEpeeDefault"), "Auto Epee Scoring On");
    rows.full(f.addCheckBox("chkEASclock"), "With Clock");
    rows.full(f.addCheckBox("chkAutoBreakAt"), "\"Break at\" in Foil and Epee");
    rows.full(f.addCheckBox("chkUseReady"), "Use \"Ready\" Sound").setValue(1);
    rows.full(f.addCheckBox("chkEIDautoreset"), "EIDs Auto Reset").setValue(1);
    rows.labelled("Default Weapon", f.addCombo("cboDefaultWeapon", false));
    rows.labelled("Number of Periods", f.addCombo("cboNumberOfPeriods", false));
    rows.labelled("Big/Small Lights", f.addCombo("cboBigLights", false));
    rows.labelled("Enhanced Info Display", f.addCombo("cboInfoDisplay", false));
    ui::Control& strip = rows.labelled("Strip Number", f.addCombo("cboStripNum", true));
    for (int s = 1; s <= 64; ++s) strip.addItem(QString::number(s));
    strip.setText(QStringLiteral("1"));
    rows.full(f.addOption("optStartDefaults"), "Use Start Up Defaults").setValue(1);
    rows.full(f.addOption("optLastSettings"), "Use Last Settings");
    ui::Control& startUp = rows.full(f.addButton("cmdStartUpDefaults"), "Save as Defaults");
    ui::Control& saveAll = rows.full(f.addButton("cmdSaveAllDefaults"), "Save -All- as Defaults");
    rows.full(f.addButton("cmd1min"), "1 Min Timer");
    rows.full(f.addButton("cmd3min"), "3 Min Timer");
    rows.full(f.addButton("cmd10min"), "10 Min Timer");
    rows.full(f.addButton("cmdDiag"), "Display Diagnostics");
    ui::Control& done = rows.full(f.addButton("cmdDefaultsDone"), "Done");

    done.onClick = [this] {
        m_.ApplyTimingParameters();
        m_.bout->FlushKeyStates();
        m_.Dialogs.TimeDefaultsOpen = false;
        m_.Caption.StripText = QStringLiteral("# ") + QString::number(m_.Caption.StripNumber);
        StartFocusReturn();
        timeDefaults_->hide();
    };
    fie.onClick = [this, &f] {
        m_.ResetToFIETiming();
        f.ctl("cmdDefaultsDone").setFocus();
    };
    f.ctl("cmdWeaponTimingDefault").onClick = [this, &f] {
        m_.SaveWeaponTimingDefaults();
        m_.WriteDefaultsFile();
        f.ctl("cmdDefaultsDone").setFocus();
    };
    f.ctl("cmdParameterDefaults").onClick = [this, &f] {
        m_.SaveProgramParameterDefaults();
        m_.WriteDefaultsFile();
        f.ctl("cmdDefaultsDone").setFocus();
    };
    startUp.onClick = [this, &f] {
        m_.SaveStartUpDefaults();
        m_.WriteDefaultsFile();
        f.ctl("cmdDefaultsDone").setFocus();
    };
    saveAll.onClick = [this, &f] {
        m_.SaveWeaponTimingDefaults();
        m_.SaveProgramParameterDefaults();
        m_.SaveStartUpDefaults();
        m_.WriteDefaultsFile();
        f.ctl("cmdDefaultsDone").setFocus();
    };
    f.ctl("chkNoBox").onClick = [this, &f] { m_.box().setDisabled(f.ctl("chkNoBox").value() != 0); };
    // Only a strip from 1 to 64 is taken; any other text keeps the strip in force and its ports.
    auto stripChanged = [this, &strip] {
        int n = 0;
        if (!QorMain::ParseStripNumber(strip.text(), n)) return;
        m_.Caption.StripNumber = n;
        m_.Caption.StripText = QStringLiteral("# ") + QString::number(n);
        m_.CheckTimingStandard();
        m_.links->ApplyStripPorts(n);
        m_.Links.RemoteSocket = -1;
    };
    strip.onChange = stripChanged;
    strip.onClick = stripChanged;
    f.ctl("cmdDiag").onClick = [this, &done] {
        m_.screens->ToggleDiagnostics();
        done.onClick();
    };
    // The rest timers: the dialog closes as "Done" does, then the timer opens.
    auto restTimer = [this, &done](void (BoutOps::*show)()) {
        return [this, &done, show] {
            done.onClick();
            m_.Dialogs.ScoreboardActive = false;
            (m_.bout->*show)();
        };
    };
    f.ctl("cmd1min").onClick = restTimer(&BoutOps::ShowRestPeriod);
    f.ctl("cmd3min").onClick = restTimer(&BoutOps::ShowThreeMinsTimer);
    f.ctl("cmd10min").onClick = restTimer(&BoutOps::ShowTenMinsTimer);
    f.onActivate = [this, &f] {
        m_.Dialogs.TimeDefaultsOpen = true;
        m_.Dialogs.ScoreboardActive = false;
        m_.placeDialog(f, "cmdDefaultsDone");
    };
    f.setFixedSize(rows.right(), rows.bottom() + 10);
}

void Peripherals::buildRemoteDialog() {
    remote_ = std::make_unique<ui::Form>("frmQORRemote");
    ui::Form& f = *remote_;
    f.setCaption(QStringLiteral("Remote Control"));
    Rows rows(f, 360);
    ui::Control& only = rows.full(f.addCheckBox("chkOnlyThisRemote"), "Only respond to this remote's code.");
    ui::Control& getCode = rows.full(f.addButton("cmdGetCode"), "Get Code:");
    getCode.setEnabled(false);
    only.onClick = [&only, &getCode] { getCode.setEnabled(only.value() == 1); };
    rows.full(f.addLabel("lblRemoteCode"), "6E").setForeColor(0);
    rows.full(f.addCheckBox("chkNetRemote"), "Allow Network (WiFi) Remote Connection");
    for (int k = 0; k < 9; ++k) rows.labelled("Key", f.addCombo("cboRemotekey(" + std::to_string(k) + ")", false));
    ui::Control& timer = f.addTimer("tmrMainApp", 500, false);
    timer.onTick = [this, &timer] {
        timer.setEnabled(false);
        m_.bout->UpdateInputEnabled();
    };
    f.setFixedSize(rows.right(), rows.bottom() + 10);
}

}  // namespace qor
