/*
 * Fronts the program's peripherals: the mixer, the process and OS helpers, the sound and game-pad
 * dialog, the timing dialog, and the FTDI and COM devices reached through ProgramPorts. Most calls
 * record their name before forwarding; the constructor's trace appends such names to calls. The
 * sound dialog is built lazily with SoundHost as its link back into the program's state. Its
 * game-pad list then drives a polling timer that runs only while pads are attached.
 */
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
    // Each row is height plus 6 pixels tall, and every column starts 10 pixels from the top.
    Rows(ui::Form& form, int columnWidth) : form_(form), columnWidth_(columnWidth) {}

    ui::Control& labelled(const char* caption, ui::Control& c, int height = 26) {
        auto& label = form_.addLabel(std::string("lbl_") + c.name());
        label.setCaption(QString::fromLatin1(caption));
        label.setForeColor(0);
        label.setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        // With columnWidth 300 and x 10, the label spans 10 to 200 and the control spans 215 to
        // 310.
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
        // bottom_ keeps the tallest column finished so far; bottom() also counts the column still
        // being filled.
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

// What the sound dialog asks of the rest of the program.
class Peripherals::SoundHost : public devices::SoundDialogHost {
public:
    explicit SoundHost(Peripherals& p) : p_(p) {}

    // Every override forwards into the shared parts in m_ or into one of the program's roles.
    void PlaceDialog(ui::Form& dialog, std::string_view focusControl) override {
        p_.m_.roles.program->placeDialog(dialog, focusControl);
    }
    void SetSoundGamePadOpen(bool open) override {
        p_.m_.Dialogs.SoundGamePadOpen = open;
        // Opening the dialog clears ScoreboardActive; closing it hands the keyboard back.
        if (open) {
            p_.m_.Dialogs.ScoreboardActive = false;
            return;
        }
        // The dialog took the keyboard when it opened; the window system gives it to no window of
        // ours once the dialog is hidden, so the scoreboard takes it back.
        if (ui::Form* board = p_.m_.Windows.ScoreboardForm) board->activateWindow();
        p_.m_.roles.screen->ParkFocus();
    }
    void FlushKeyStates() override { p_.m_.roles.input->FlushKeyStates(); }
    void StartFocusReturn() override { p_.startFocusReturn(); }
    bool ReplayActive() override { return p_.m_.Dialogs.ReplayActive; }
    void ReplayPadButton(int element) override { p_.m_.roles.replay->ReplayPadButton(element); }
    void HandleGamePadButton(int element) override { p_.m_.roles.input->HandleGamePadButton(element); }
    void SetLptPort(int address) override { p_.m_.Devices.LptPort = address; }
    void SetScoreboardVolume(int level) override {
        // The slider is set only while the scoreboard form exists.
        if (p_.m_.Windows.ScoreboardForm) p_.m_.board(ctl::sldSound_Volume).setValue(level);
    }
    void SoundSlotsChanged() override { p_.copySoundSlots(); }
    bool terminateRequested() override { return p_.m_.Program.TerminateSignals > 0; }

private:
    Peripherals& p_;
};

Peripherals::Peripherals(const DeviceParts& parts, const devices::SettingsDialogTable& settingsDialog)
    : m_(parts),
      settingsDialog_(settingsDialog),
      system_(*parts.plat.osInfo, *parts.plat.priority),
      mixer_(*parts.plat.mixer),
      ports_(std::make_unique<ProgramPorts>(parts)) {
    trace = [this](const std::string& call) { calls.push_back(call); };
}

void Peripherals::useProfile(const devices::DeviceProfile& profile) {
    profile_ = &profile;
    ports_->useProfile(profile);
}

// The timer goes first because its callback calls sound_->PollDevices; it must not fire once
// sound_ is gone.
Peripherals::~Peripherals() {
    padTimer_.reset();
    ports_.reset();
    sound_.reset();
}

// ---- the machine, the mixer and the sounds -----------------------------------------------------

std::string Peripherals::GetOSName(int& majorVersion) { return system_.GetOSName(majorVersion); }

bool Peripherals::OpenMixer(int mixer) {
    record("OpenMixer " + std::to_string(mixer));
    return mixer_.OpenMixer(mixer);
}

void Peripherals::SetSpeakerMute(int value) {
    record("SetSpeakerMute " + std::to_string(value));
    mixer_.SetSpeakerMute(value);
}

void Peripherals::CloseMixer() {
    record("CloseMixer");
    mixer_.CloseMixer();
}

void Peripherals::PlaySound(int slot) {
    record("sound " + std::to_string(slot));
    if (sound_) sound_->PlaySlot(slot);
}

void Peripherals::StopSound(int slot) {
    record("stop " + std::to_string(slot));
    if (sound_) sound_->StopSlot(slot);
}

void Peripherals::SetVolumeLevel(int slot, int level) {
    // An out-of-range slot is ignored entirely, so volumes is not written.
    if (slot < 0 || slot >= sound::Count) return;
    volumes[size_t(slot)] = level;
    if (sound_) sound_->SetVolumeLevel(slot, level);
}

bool Peripherals::LoadSound(int slot, const std::string& file) {
    record("LoadSound " + std::to_string(slot) + " " + file);
    // Without the sound dialog this returns false and nothing is loaded.
    return sound_ && sound_->SelectSound(slot, QString::fromStdString(file));
}

int Peripherals::LoadSoundSettings(const std::string& soundsPath) {
    // Returns 7 when there is no dialog or cboDefaultVolume does not hold an integer.
    if (!sound_) return 7;
    sound_->LoadSoundSettings(QString::fromStdString(soundsPath));
    copySoundSlots();
    bool ok = false;
    const int volume = sound_->form().ctl(ctl::cboDefaultVolume).text().toInt(&ok);
    // The default volume is pushed to the first SoundCount slots only when the profile asks for
    // it; it is returned whenever it parses.
    if (ok && profile_->sound.volumeOnEverySlot) {
        for (int slot = 0; slot < m_.Devices.SoundCount; ++slot) SetVolumeLevel(slot, volume);
    }
    return ok ? volume : 7;
}

void Peripherals::copySoundSlots() {
    for (int slot = 0; slot < sound::Count; ++slot) m_.Devices.SoundFiles[size_t(slot)] = slots_.SoundFiles[size_t(slot)];
    m_.Devices.SameTouchSound = slots_.SameTouchSound;
    m_.Devices.SoundsFileFound = slots_.SoundsFileFound;
}

void Peripherals::rescanGamePads() {
    record("RescanForDevices");
    // Without the sound dialog the call is recorded and nothing else happens.
    if (!sound_) return;
    sound_->mLst().RescanForDevices();
    watchGamePads();
}

// The pads are read a few times every 10 ms while any is attached; with none, nothing wakes the
// program for them.
void Peripherals::watchGamePads() {
    constexpr int kPadReadMs = 4;
    // With no pads the timer stops but is kept, and a later rescan restarts it.
    if (sound_->mLst().Count() == 0) {
        if (padTimer_) padTimer_->stop();
        return;
    }
    // The timer is created once and started only if idle, so repeated rescans never restart a
    // running 4 ms period.
    if (!padTimer_) padTimer_ = m_.plat.timers->make([this] { sound_->PollDevices(); });
    if (!padTimer_->isActive()) padTimer_->start(kPadReadMs);
}

void Peripherals::CleanUp() {
    record("CleanUp");
    if (padTimer_) padTimer_->stop();
    if (sound_) sound_->CleanUp();
}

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
// The two polls and MapAssignableKey are not recorded, and the key text that MapAssignableKey
// returns is dropped here.
void Peripherals::PollUSBRemotes() { ports_->devices().PollUSBRemotes(); }
void Peripherals::PollCommRemote() { ports_->devices().PollCommRemote(); }
void Peripherals::MapAssignableKey(int key) { ports_->devices().MapAssignableKey(key); }

int Peripherals::CountProcesses(const std::string& name) { return system_.CountProcesses(name); }
int Peripherals::GetProcessPriority() { return system_.GetProcessPriority(); }
int Peripherals::SetProcessPriority(int priorityClass) { return system_.SetProcessPriority(priorityClass); }
std::string Peripherals::PriorityClassName(int priorityClass) { return devices::SystemHelpers::PriorityClassName(priorityClass); }

// ---- dialogs --------------------------------------------------------------------------------

void Peripherals::loadSettingsDialogs() {
    // Each dialog is built on the first call only; later calls reuse it, publish the form pointers
    // and hide both.
    if (!sound_) buildSoundDialog();
    if (!timeDefaults_) buildTimingDialog();
    m_.Windows.frmSoundGamePad = &sound_->form();
    m_.Windows.frmTimeDefaults = timeDefaults_.get();
    sound_->form().hide();
    timeDefaults_->hide();
    // The repeater controls of the sound dialog get their handlers now.
    ports_->soundDialog();
}

void Peripherals::loadRemoteDialog() { ports_->loadRemoteDialog(); }

void Peripherals::startFocusReturn() {
    // The remote dialog's tmrMainApp is enabled only if that dialog is loaded.
    if (m_.Windows.frmQORRemote) m_.Windows.frmQORRemote->ctl(ctl::tmrMainApp).setEnabled(true);
}

void Peripherals::showSoundDialog() {
    if (sound_) sound_->form().show();
}

void Peripherals::showTimingDialog() {
    if (timeDefaults_) timeDefaults_->show();
}

void Peripherals::showRemoteDialog() {
    record("ShowRemoteDialog");
    ports_->showRemoteDialog();
}

void Peripherals::unloadDialogs() {
    if (sound_) sound_->form().hide();
    if (timeDefaults_) timeDefaults_->hide();
}

// The sound dialog loads once, hidden: the game pads are scanned and the sound device opened
// (without one the program says so and ends).
void Peripherals::buildSoundDialog() {
    // soundHost_ is created before sound_, which is given a reference to it. watchGamePads runs
    // after Load so it sees the pad count from the first scan.
    soundHost_ = std::make_unique<SoundHost>(*this);
    sound_ = std::make_unique<devices::SoundGamePadDialog>(m_.plat, *soundHost_, slots_, m_.Input.GamePadElements, *profile_);
    sound_->Load();
    watchGamePads();
}

void Peripherals::buildTimingDialog() { timeDefaults_ = makeTimingDialog(m_, settingsDialog_); }

}  // namespace qor
