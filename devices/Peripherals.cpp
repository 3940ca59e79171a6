#include "devices/Peripherals.h"

#include "devices/ProgramPorts.h"

#include "engine/Controls.h"
#include "engine/Parameters.h"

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

Peripherals::Peripherals(const DeviceParts& parts) : m_(parts), ports_(std::make_unique<ProgramPorts>(parts)) {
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

void Peripherals::CleanUp() { record("CleanUp"); }

// ---- the FTDI and COM peripherals -----------------------------------------------------------
// The calls stay recorded: the engine's tests follow the order of their effects by them.

void Peripherals::UpdateRepeater() {
    record("repeater");
    ports_->devices().UpdateRepeater();
}
void Peripherals::ScanUSBDevices() {
    record("ScanUSBDevices");
    ports_->devices().ScanUSBDevices();
}
void Peripherals::ScanCommPorts() {
    record("ScanCommPorts");
    ports_->devices().ScanCommPorts();
}
void Peripherals::CloseUSBDevices() {
    record("CloseUSBDevices");
    ports_->devices().CloseUSBDevices();
}
void Peripherals::PollUSBRemotes() { ports_->devices().PollUSBRemotes(); }
void Peripherals::PollCommRemote() { ports_->devices().PollCommRemote(); }
void Peripherals::MapAssignableKey(int key) { ports_->devices().MapAssignableKey(key); }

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

void Peripherals::loadSettingsDialogs() {
    if (!soundGamePad_) buildSoundDialog();
    if (!timeDefaults_) buildTimingDialog();
    m_.Windows.frmSoundGamePad = soundGamePad_.get();
    m_.Windows.frmTimeDefaults = timeDefaults_.get();
    soundGamePad_->hide();
    timeDefaults_->hide();
    // The repeater controls of the sound dialog get their handlers now.
    ports_->soundDialog();
}

void Peripherals::loadRemoteDialog() { ports_->loadRemoteDialog(); }

void Peripherals::startFocusReturn() {
    if (m_.Windows.frmQORRemote) m_.Windows.frmQORRemote->ctl(ctl::tmrMainApp).setEnabled(true);
}

void Peripherals::showSoundDialog() {
    if (soundGamePad_) soundGamePad_->show();
}

void Peripherals::showTimingDialog() {
    if (timeDefaults_) timeDefaults_->show();
}

void Peripherals::showRemoteDialog() {
    record("ShowRemoteDialog");
    ports_->showRemoteDialog();
}

void Peripherals::unloadDialogs() {
    if (soundGamePad_) soundGamePad_->hide();
    if (timeDefaults_) timeDefaults_->hide();
}

void Peripherals::buildSoundDialog() {
    soundGamePad_ = std::make_unique<ui::Form>(ctl::frmSoundGamePad);
    ui::Form& f = *soundGamePad_;
    f.setCaption(QStringLiteral("Sound and Repeater Settings"));
    Rows rows(f, 330);
    static const char* const kSlotCaptions[sound::Count] = {
        "Intro Sound", "Left Hit",        "Right Hit",   "Clock On",      "Clock Off",   "Score Left",     "Score Right",
        "Score Decrement", "Auto Weapon", "Time Expired", "Saber BC Disc.", "Exit Sound", "\"Ready\" Sound"};
    for (int slot = 0; slot < sound::Count; ++slot) {
        ui::Control& list = rows.labelled(kSlotCaptions[slot], f.addCombo(ctl::indexed(ctl::SoundCombo, slot), false));
        list.onClick = [this, slot, &list, &f] {
            const QString name = list.caption();
            m_.Devices.SoundFiles[size_t(slot)] = name;
            LoadSound(slot, name.toStdString());
            SetVolumeLevel(slot, f.ctl(ctl::cboDefaultVolume).text().toInt());
            m_.Devices.SameTouchSound = m_.Devices.SoundFiles[1] == m_.Devices.SoundFiles[2];
        };
    }
    rows.nextColumn();
    ui::Control& volume = rows.labelled("Default Volume", f.addCombo(ctl::cboDefaultVolume, true));
    for (int v = 0; v <= 10; ++v) volume.addItem(QString::number(v));
    rows.full(f.addCheckBox(ctl::chkAutoMute), "Auto Mute").setValue(1);
    ui::Control& lpt = rows.full(f.addCheckBox(ctl::chkLPT), "Use LPT Repeater Port (Hex)");
    ui::Control& port = rows.labelled("Port", f.addCombo(ctl::cboPort, true));
    for (const char* p : {"378", "278", "3BC", "FEE8", "FEE0", "FED8"}) port.addItem(QString::fromLatin1(p));
    port.setText(QStringLiteral("378"));
    port.setEnabled(false);
    lpt.onClick = [&lpt, &port] { port.setEnabled(lpt.value() == 1); };
    rows.full(f.addButton("cmdScan"), "Re-scan");
    rows.full(f.addLabel("lblNumUSBRepeaters"), "--").setForeColor(0);
    auto portChanged = [this, &port] {
        bool ok = false;
        const int value = port.text().trimmed().toInt(&ok, 16);
        if (ok) m_.Devices.LptPort = value;
    };
    port.onChange = portChanged;
    port.onClick = portChanged;
    rows.full(f.addCheckBox(ctl::chkDataDump), "Write Out Replay Data");
    rows.full(f.addCheckBox(ctl::chkReplay), "Video Replay").setValue(1);
    rows.full(f.addOption(ctl::optUseCommPort), "Comm");
    rows.full(f.addOption(ctl::optUseUDP), "Network").setValue(1);
    ui::Control& comm = rows.labelled("Replay COM port", f.addCombo(ctl::cboReplayCommPort, true));
    for (int p = 1; p <= 64; ++p) comm.addItem(QString::number(p));
    ui::Control& udp = rows.labelled("Replay UDP port", f.addCombo(ctl::cboReplayUDPport, true));
    ui::Control& tcp = rows.labelled("Replay TCP port", f.addCombo(ctl::cboReplayTCPport, true));
    for (int p = 50101; p <= 50228; ++p) {
        udp.addItem(QString::number(p));
        tcp.addItem(QString::number(p));
    }
    udp.setText(QStringLiteral("50101"));
    tcp.setText(QStringLiteral("50102"));
    ui::Control& done = rows.full(f.addButton("cmdSoundDone"), "Done");
    done.onClick = [this] {
        m_.Dialogs.SoundGamePadOpen = false;
        m_.roles.input->FlushKeyStates();
        startFocusReturn();
        soundGamePad_->hide();
        m_.roles.screen->ParkFocus();
    };
    f.addTimer(ctl::tmrReplayCom123, 1200, false);
    f.addTimer(ctl::tmrReplayCom567, 12000, false);
    f.onActivate = [this] {
        m_.Dialogs.SoundGamePadOpen = true;
        m_.Dialogs.ScoreboardActive = false;
    };
    f.setFixedSize(rows.right(), rows.bottom() + 10);
}

void Peripherals::buildTimingDialog() {
    timeDefaults_ = std::make_unique<ui::Form>(ctl::frmTimeDefaults);
    ui::Form& f = *timeDefaults_;
    f.setCaption(QStringLiteral("Weapon Parameters and Startup Defaults"));
    Rows rows(f, 360);
    static const std::pair<const char*, const char*> kParams[] = {
        {ctl::cboFoilHitDur, "Foil Hit Duration Required"},
        {ctl::cboFoilBlockTime, "Foil Blocking Interval"},
        {ctl::cboEpeeHitDur, "Epee Hit Duration Required"},
        {ctl::cboEpeeBlockTime, "Epee Blocking Interval"},
        {ctl::cboSaberDur, "Saber Hit Duration Required"},
        {ctl::cboSaberBlockTime, "Saber Blocking Interval"},
        {ctl::cboSaberWhipOverFrom, "Saber Whip Over Block From"},
        {ctl::cboSaberwhipOverTill, "Saber Whip Over Block Till"},
        {ctl::cboTimeExpDelay, "Time Expiration Rearm Delay"},
        {ctl::cboResetDelay, "Automatic Reset Delay"},
        {ctl::cboAutoWeaponDelay, "Auto Weapon Switching Delay"},
        {ctl::cboPeriodLength, "Standard Period Length"},
    };
    for (const auto& [name, caption] : kParams) rows.labelled(caption, f.addCombo(name, true));
    ui::Control& fie = rows.full(f.addButton(ctl::cmdFIEReset), "Reset to FIE");
    rows.full(f.addButton(ctl::cmdWeaponTimingDefault), "Save as Defaults");
    rows.full(f.addButton(ctl::cmdParameterDefaults), "Save as Defaults");
    rows.full(f.addCheckBox(ctl::chkNoBox), "Interface Disabled");
    rows.nextColumn();
    rows.full(f.addCheckBox(ctl::chkSelfStartDefault), "Self-Start On");
    rows.full(f.addCheckBox(ctl::chkAutoWeaponDefault), "Auto Weapon Switching On");
    rows.full(f.addCheckBox(ctl::chkAutoEpeeDefault), "Auto Epee Scoring On");
    rows.full(f.addCheckBox(ctl::chkEASclock), "With Clock");
    rows.full(f.addCheckBox(ctl::chkAutoBreakAt), "\"Break at\" in Foil and Epee");
    rows.full(f.addCheckBox(ctl::chkUseReady), "Use \"Ready\" Sound").setValue(1);
    rows.full(f.addCheckBox(ctl::chkEIDautoreset), "EIDs Auto Reset").setValue(1);
    rows.labelled("Default Weapon", f.addCombo(ctl::cboDefaultWeapon, false));
    rows.labelled("Number of Periods", f.addCombo(ctl::cboNumberOfPeriods, false));
    rows.labelled("Big/Small Lights", f.addCombo(ctl::cboBigLights, false));
    rows.labelled("Enhanced Info Display", f.addCombo(ctl::cboInfoDisplay, false));
    ui::Control& strip = rows.labelled("Strip Number", f.addCombo(ctl::cboStripNum, true));
    for (int s = 1; s <= 64; ++s) strip.addItem(QString::number(s));
    strip.setText(QStringLiteral("1"));
    rows.full(f.addOption(ctl::optStartDefaults), "Use Start Up Defaults").setValue(1);
    rows.full(f.addOption(ctl::optLastSettings), "Use Last Settings");
    ui::Control& startUp = rows.full(f.addButton(ctl::cmdStartUpDefaults), "Save as Defaults");
    ui::Control& saveAll = rows.full(f.addButton(ctl::cmdSaveAllDefaults), "Save -All- as Defaults");
    rows.full(f.addButton(ctl::cmd1min), "1 Min Timer");
    rows.full(f.addButton(ctl::cmd3min), "3 Min Timer");
    rows.full(f.addButton(ctl::cmd10min), "10 Min Timer");
    rows.full(f.addButton(ctl::cmdDiag), "Display Diagnostics");
    ui::Control& done = rows.full(f.addButton(ctl::cmdDefaultsDone), "Done");

    done.onClick = [this] {
        m_.roles.parameters->ApplyTimingParameters();
        m_.roles.input->FlushKeyStates();
        m_.Dialogs.TimeDefaultsOpen = false;
        m_.Caption.StripText = QStringLiteral("# ") + QString::number(m_.Caption.StripNumber);
        startFocusReturn();
        timeDefaults_->hide();
    };
    fie.onClick = [this, &f] {
        m_.roles.parameters->ResetToFIETiming();
        f.ctl(ctl::cmdDefaultsDone).setFocus();
    };
    f.ctl(ctl::cmdWeaponTimingDefault).onClick = [this, &f] {
        m_.roles.parameters->SaveWeaponTimingDefaults();
        m_.roles.parameters->WriteDefaultsFile();
        f.ctl(ctl::cmdDefaultsDone).setFocus();
    };
    f.ctl(ctl::cmdParameterDefaults).onClick = [this, &f] {
        m_.roles.parameters->SaveProgramParameterDefaults();
        m_.roles.parameters->WriteDefaultsFile();
        f.ctl(ctl::cmdDefaultsDone).setFocus();
    };
    startUp.onClick = [this, &f] {
        m_.roles.parameters->SaveStartUpDefaults();
        m_.roles.parameters->WriteDefaultsFile();
        f.ctl(ctl::cmdDefaultsDone).setFocus();
    };
    saveAll.onClick = [this, &f] {
        m_.roles.parameters->SaveWeaponTimingDefaults();
        m_.roles.parameters->SaveProgramParameterDefaults();
        m_.roles.parameters->SaveStartUpDefaults();
        m_.roles.parameters->WriteDefaultsFile();
        f.ctl(ctl::cmdDefaultsDone).setFocus();
    };
    f.ctl(ctl::chkNoBox).onClick = [this, &f] { m_.box.setDisabled(f.ctl(ctl::chkNoBox).value() != 0); };
    // Only a strip from 1 to 64 is taken; any other text keeps the strip in force and its ports.
    auto stripChanged = [this, &strip] {
        int n = 0;
        if (!parseStripNumber(strip.text(), n)) return;
        m_.Caption.StripNumber = n;
        m_.Caption.StripText = QStringLiteral("# ") + QString::number(n);
        m_.roles.parameters->CheckTimingStandard();
        m_.roles.packets->applyStripPorts(n);
        m_.Links.RemoteSocket = -1;
    };
    strip.onChange = stripChanged;
    strip.onClick = stripChanged;
    f.ctl(ctl::cmdDiag).onClick = [this, &done] {
        m_.roles.about->toggleDiagnostics();
        done.onClick();
    };
    f.onActivate = [this, &f] {
        m_.Dialogs.TimeDefaultsOpen = true;
        m_.Dialogs.ScoreboardActive = false;
        m_.roles.program->placeDialog(f, ctl::cmdDefaultsDone);
    };
    f.setFixedSize(rows.right(), rows.bottom() + 10);
}

}  // namespace qor
