#include "devices/SoundDialog.h"

#include "engine/dialogs/DialogWindow.h"
#include "devices/RepeaterCodes.h"
#include "platform/Files.h"
#include "platform/ParallelPort.h"
#include "platform/Settings.h"

#include <QEvent>
#include <QFont>
#include <QFontMetrics>

#include <algorithm>
#include <cmath>

namespace qor::devices {

std::string SoundComboName(int slot) { return "SoundCombo(" + std::to_string(slot) + ")"; }
std::string PlayButtonName(int slot) { return "play(" + std::to_string(slot) + ")"; }
std::string SoundLabelName(int slot) { return "lblSound(" + std::to_string(slot) + ")"; }

namespace {

// A whole number from a text, as the default volume list holds it; none when it is not one.
std::optional<int> wholeNumber(const QString& text) {
    double v = 0;
    if (!settings::parseNumber(text, v) || !(v >= -2147483648.0 && v <= 2147483647.0)) return std::nullopt;
    return int(std::nearbyint(v));
}

constexpr int kDefaultVolume = 7;

// The built-in sound of that name (letter case aside), of any slot; none when no slot has it.
const char* builtInNamed(const SoundsFileLayout& layout, const QString& name) {
    for (const char* builtIn : layout.builtIn)
        if (name.compare(QLatin1String(builtIn), Qt::CaseInsensitive) == 0) return builtIn;
    return nullptr;
}

// The chooser's entry of that name: the same spelling first, else letter case aside; -1 when none.
int entryOf(ui::Control& chooser, const QString& name) {
    int match = -1;
    for (int i = 0; i < chooser.listCount(); ++i) {
        const QString entry = chooser.listItem(i);
        if (entry == name) return i;
        if (match < 0 && entry.compare(name, Qt::CaseInsensitive) == 0) match = i;
    }
    return match;
}

// A control with its caption (labels in black) at its place.
ui::Control& put(ui::Control& c, const QString& caption, int x, int y, int w, int h) {
    if (!caption.isEmpty()) c.setCaption(caption);
    if (c.kind() == ui::Kind::Label) c.setForeColor(0);
    c.move(x, y, w, h);
    return c;
}

}  // namespace

SoundGamePadDialog::SoundGamePadDialog(platform::Platform& plat, SoundDialogHost& host, SoundSlots& slots,
                                       ElementStates& GamePadElements, const DeviceProfile& profile)
    : plat_(plat), host_(host), slots_(slots), profile_(profile), elements_(GamePadElements) {
    slots_.SoundCount = std::min(int(profile_.sound.file.builtIn.size()), kSoundSlots);
    bank_ = std::make_unique<SoundBank>(*plat_.audio, events_, slots_);
    mLst_ = std::make_unique<cControllerList>(*plat_.gamePads, events_);
    mLst_->ElementChange = [this](int index, int32_t element, bool pressed) { mLst_ElementChange(index, element, pressed); };
    build();
}

SoundGamePadDialog::~SoundGamePadDialog() {
    // The controllers' events and the form go before the bank and the event table they use.
    mLst_.reset();
    form_.reset();
}

void SoundGamePadDialog::build() {
    form_ = std::make_unique<ui::Form>("frmSoundGamePad");
    ui::Form& f = *form_;
    f.setCaption(QStringLiteral("Sound Configuration"));

    put(f.addLabel("lblTitle"), QStringLiteral("Sound and Repeater Configuration Editor"), 10, 6, 720, 26)
        .setFont({nullptr, 11, true});

    // One row per slot: its label, its chooser, its "Play".
    for (int slot = 0; slot < slots_.SoundCount; ++slot) {
        const int y = 40 + slot * 30;
        put(f.addLabel(SoundLabelName(slot)), QString::fromLatin1(profile_.sound.captions[size_t(slot)]), 10, y, 130, 24)
            .setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        put(f.addCombo(SoundComboName(slot), false), {}, 148, y, 230, 24).onClick = [this, slot] { chooseSound(slot); };
        put(f.addButton(PlayButtonName(slot)), QStringLiteral("Play"), 384, y, 60, 24).onClick = [this, slot] {
            bank_->PlaySound(slots_.SoundIds[size_t(slot)]);
            ctl("cmdSoundDone").setFocus();
        };
    }

    // The default volume and Auto Mute.
    ui::Control& volume = put(f.addFrame("fraVolume"), QStringLiteral("Volume"), 460, 40, 270, 92);
    put(f.addLabel("lblDefaultVolume", &volume), QStringLiteral("Default Volume"), 10, 24, 120, 24);
    put(f.addCombo("cboDefaultVolume", true, &volume), {}, 136, 24, 70, 24);
    put(f.addCheckBox("chkAutoMute", &volume), QStringLiteral("Auto Mute"), 10, 56, 200, 24).setValue(1);

    // The light repeaters: the parallel port and the USB boards.
    ui::Control& repeater = put(f.addFrame("fraRepeater"), QStringLiteral("Light Repeaters"), 460, 140, 270, 92);
    ui::Control& lpt = put(f.addCheckBox("chkLPT", &repeater), QStringLiteral("Use LPT Repeater Port (Hex)"), 10, 24, 250, 24);
    ui::Control& port = put(f.addCombo("cboPort", true, &repeater), {}, 10, 56, 80, 24);
    for (const QString& p : OfferedLptPorts()) port.addItem(p);
    port.setText(QStringLiteral("378"));
    port.setEnabled(false);
    put(f.addButton("cmdScan", &repeater), QStringLiteral("Re-scan"), 100, 56, 80, 24);
    put(f.addLabel("lblNumUSBRepeaters", &repeater), QStringLiteral("--"), 190, 56, 70, 24);
    // The list is usable exactly while the repeaters are on; its text is the port's address.
    lpt.onClick = [this, &lpt, &port] {
        port.setEnabled(lpt.value() == 1);
        showLptNote();
    };
    port.onChange = [this] { lptPortChanged(); };
    port.onClick = [this] { lptPortChanged(); };

    put(f.addCheckBox("chkDataDump"), QStringLiteral("Write Out Replay Data"), 470, 240, 250, 24);

    if (profile_.sound.videoReplay) buildReplayControls();

    put(f.addButton("cmdSoundSave"), QString::fromLatin1(profile_.sound.saveCaption), 460, 430, 170, 30).onClick = [this] {
        SaveSoundSettings();
        ctl("cmdSoundDone").setFocus();
    };
    put(f.addButton("cmdSoundDone"), QStringLiteral("Done"), 640, 430, 90, 30).onClick = [this] { closeDialog(); };
    // What became of the repeater's address, when it is no parallel port here (two lines: the
    // address and what is used instead); a failed save.
    put(f.addLabel("lblLptNote"), {}, 10, 428, 440, 40).setForeColor(0x0000C0);
    ctl("lblLptNote").setAlignment(Qt::AlignLeft | Qt::AlignTop);
    ctl("lblLptNote").setPlainCaption();  // it quotes a typed or stored address as it stands
    put(f.addLabel("lblSaveStatus"), {}, 10, 470, 440, 20).setForeColor(0x0000C0);
    // A chosen file that could not be read, on one line across the dialog, named as the folder
    // names it whatever characters the name holds.
    put(f.addLabel("lblSoundNote"), {}, 10, 494, 720, 20).setForeColor(0x0000C0);
    ctl("lblSoundNote").setPlainCaption();
    for (const char* name : {"cmdScan", "cmdSoundDone", "cmdSoundSave"}) dialogs::boldWhileFocused(ctl(name));
    if (profile_.pointerOnDefaultButton) dialogs::enterClicksFocusedButton(f);

    // An activation that reaches the dialog once it is hidden again (the window system's focus
    // change can come late) opens nothing: only a dialog on the screen holds the scoreboard.
    f.onActivate = [this] {
        if (!form_->isVisible()) return;
        host_.PlaceDialog(*form_, "cmdSoundDone");
        host_.SetSoundGamePadOpen(true);
        if (profile_.pointerOnDefaultButton) dialogs::pointerOnCentre(*plat_.keyboard, ctl("cmdSoundDone"));
        // The dialog may be shown at another size than when the note was written.
        showSoundNote();
    };
    f.setFixedSize(740, 518);
}

// The video-replay link's controls.
void SoundGamePadDialog::buildReplayControls() {
    ui::Form& f = *form_;
    ui::Control& replay = put(f.addFrame("fraReplay"), QStringLiteral("Video Replay"), 460, 270, 270, 150);
    put(f.addCheckBox("chkReplay", &replay), QStringLiteral("Video Replay"), 10, 24, 250, 24).setValue(1);
    put(f.addOption("optUseCommPort", &replay), QStringLiteral("Comm"), 10, 52, 100, 24);
    put(f.addOption("optUseUDP", &replay), QStringLiteral("Network"), 120, 52, 120, 24).setValue(1);
    put(f.addLabel("lblReplayCommPort", &replay), QStringLiteral("COM"), 10, 82, 40, 24);
    put(f.addCombo("cboReplayCommPort", true, &replay), {}, 50, 82, 80, 24);
    put(f.addLabel("lblReplayUDPport", &replay), QStringLiteral("UDP"), 10, 112, 40, 24);
    put(f.addCombo("cboReplayUDPport", true, &replay), {}, 50, 112, 80, 24);
    put(f.addLabel("lblReplayTCPport", &replay), QStringLiteral("TCP"), 140, 112, 40, 24);
    put(f.addCombo("cboReplayTCPport", true, &replay), {}, 180, 112, 80, 24);
    f.addSocket("wskReplayTCP(0)");
    f.addSocket("wskVideoReplay");
    f.add(std::make_unique<ui::Control>("ReplaySComm", ui::Kind::None));
    f.addTimer("tmrReplayCom123", 1200, false);
    f.addTimer("tmrReplayCom567", 12000, false);
}

void SoundGamePadDialog::Load() {
    plat_.pump->processEvents();
    mLst_->Initialize(this, false);
    if (!bank_->InitDirectSound()) {
        if (onSoundDeviceFailure) onSoundDeviceFailure();
        return;
    }
    elements_ = ElementStates{};
    ui::Control& volume = ctl("cboDefaultVolume");
    volume.clearItems();
    for (int v = 0; v <= 10; ++v) volume.addItem(QString::number(v));
    if (!profile_.sound.videoReplay) return;
    ui::Control& comm = ctl("cboReplayCommPort");
    comm.clearItems();
    for (int p = 1; p <= 64; ++p) comm.addItem(QString::number(p));
    comm.setText(QStringLiteral("1"));
    ui::Control& udp = ctl("cboReplayUDPport");
    ui::Control& tcp = ctl("cboReplayTCPport");
    udp.clearItems();
    tcp.clearItems();
    for (int p = 50101; p <= 50228; ++p) {
        udp.addItem(QString::number(p));
        tcp.addItem(QString::number(p));
    }
    udp.setText(QStringLiteral("50101"));
    tcp.setText(QStringLiteral("50102"));
    if (onLoaded) onLoaded();
}

void SoundGamePadDialog::LoadSoundSettings(const QString& SoundsPath) {
    soundsPath_ = files::withSeparator(SoundsPath);
    lptDropped_.clear();
    unreadSound_ = {};
    showSoundNote();

    // 1. Every chooser lists the WAV files of the sounds folder.
    const SoundsFileLayout& layout = profile_.sound.file;
    const QStringList wavs = files::listWithSuffix(soundsPath_, QStringLiteral(".wav"), profile_.sound.listedWavs);
    for (int slot = 0; slot < slots_.SoundCount; ++slot) {
        ui::Control& chooser = ctl(SoundComboName(slot));
        chooser.clearItems();
        for (const QString& w : wavs) chooser.addItem(w);
    }

    // 2. The built-in names and volume.
    slots_.SoundsFileFound = false;
    for (int slot = 0; slot < slots_.SoundCount; ++slot) slots_.SoundFiles[size_t(slot)] = QString::fromLatin1(layout.builtIn[size_t(slot)]);
    int volume = kDefaultVolume;

    // 3. The sounds file, item by item.
    const QString path = files::findInFolder(soundsPath_, QString::fromLatin1(layout.name));
    if (!path.isEmpty()) {
        slots_.SoundsFileFound = true;
        QByteArray bytes;
        const SoundsFileContents c = files::readWhole(path, bytes) ? ParseSoundsFile(bytes, layout) : SoundsFileContents{};
        for (int slot = 0; slot < c.names.size() && slot < slots_.SoundCount; ++slot) slots_.SoundFiles[size_t(slot)] = c.names[slot];
        if (c.volume) volume = *c.volume;
        if (c.autoMute) ctl("chkAutoMute").setValue(*c.autoMute);
        if (layout.repeaterAndReplay) applyRepeaterAndReplay(c);
    }
    // A file without the repeater's address leaves the list as it is; the address is taken from
    // it, as an operator's change does.
    if (!layout.repeaterAndReplay) {
        ui::Control& port = ctl("cboPort");
        if (port.onChange) port.onChange();
    }

    // 4-5. The volume, then each slot's file, loaded as picking its entry loads it. A built-in
    // sound that the folder lacks comes from the copy built into the program. A listed file that
    // cannot be read counts as one the folder lacks. A name that is neither listed nor built in
    // (garbled, a path, a file since removed) gives the slot its own built-in sound under that
    // sound's name, which the chooser shows and a save writes.
    ui::Control& volumeList = ctl("cboDefaultVolume");
    volumeList.setText(QString::number(volume));
    for (int slot = 0; slot < slots_.SoundCount; ++slot) {
        QString& name = slots_.SoundFiles[size_t(slot)];
        bool loaded = loadListed(slot, name);
        if (!loaded && !builtInNamed(layout, name)) {
            name = QString::fromLatin1(layout.builtIn[size_t(slot)]);
            loaded = loadListed(slot, name);
        }
        if (!loaded) loadBuiltIn(slot, volume);
        ui::Control& chooser = ctl(SoundComboName(slot));
        showEntry(chooser, entryOf(chooser, name));
    }

    // 6-7.
    slots_.SameTouchSound = slots_.SoundFiles[1] == slots_.SoundFiles[2];
    host_.SoundSlotsChanged();
    volumeList.setText(QString::number(volume));
    host_.SetScoreboardVolume(volume);
}

// The parallel repeater port and the video-replay link from qor2's sounds file.
void SoundGamePadDialog::applyRepeaterAndReplay(const SoundsFileContents& c) {
    ui::Control& port = ctl("cboPort");
    // A stored address is taken when the list offers it or this machine has a parallel port
    // there; any other stays out, and the dialog says so.
    std::optional<QString> stored = c.port;
    QString dropped;
    if (stored && !usableLptAddress(*stored)) {
        dropped = *stored;
        stored.reset();
    }
    // The list's change handler takes the port from its text, as an operator's change does.
    if (stored && port.text() != *stored) port.setText(*stored);
    else if (port.onChange) port.onChange();
    lptDropped_ = dropped.isEmpty()
                      ? QString()
                      : QStringLiteral("The saved repeater address %1 is no parallel port of this machine: %2 is used.")
                            .arg(dropped, port.text());
    showLptNote();
    if (c.replayCommPort) ctl("cboReplayCommPort").setText(*c.replayCommPort);
    if (c.replay) ctl("chkReplay").setValue(*c.replay);
    if (c.useCommPort) ctl("optUseCommPort").setValue(*c.useCommPort ? 1 : 0);
    if (c.useUdp) ctl("optUseUDP").setValue(*c.useUdp ? 1 : 0);
    if (c.replayUdpPort) ctl("cboReplayUDPport").setText(*c.replayUdpPort);
}

bool SoundGamePadDialog::SelectSound(int slot, const QString& name) {
    if (slot < 0 || slot >= slots_.SoundCount) return false;
    ui::Control& chooser = ctl(SoundComboName(slot));
    const int i = entryOf(chooser, name);
    if (i < 0) return false;
    showEntry(chooser, i);
    return chooseSound(slot);
}

bool SoundGamePadDialog::loadListed(int slot, const QString& name) {
    ui::Control& chooser = ctl(SoundComboName(slot));
    const int i = entryOf(chooser, name);
    return i >= 0 && loadFile(slot, chooser.listItem(i));
}

bool SoundGamePadDialog::loadFile(int slot, const QString& name) {
    // The name is one the sounds folder listed; it is only ever looked up there.
    const int record = bank_->LoadSound((soundsPath_ + name).toStdString(), true, false, false, false, false, true, false, this);
    if (record < 0) return false;
    slots_.SoundFiles[size_t(slot)] = name;
    slots_.SoundIds[size_t(slot)] = record;
    bank_->SetVolumeLevel(slot, wholeNumber(ctl("cboDefaultVolume").text()).value_or(kDefaultVolume));
    slots_.SameTouchSound = slots_.SoundFiles[1] == slots_.SoundFiles[2];
    host_.SoundSlotsChanged();
    return true;
}

void SoundGamePadDialog::showEntry(ui::Control& chooser, int index) {
    if (chooser.listIndex() == index) return;
    showingEntry_ = true;
    chooser.setListIndex(index);
    showingEntry_ = false;
}

void SoundGamePadDialog::loadBuiltIn(int slot, int volume) {
    const char* builtIn = builtInNamed(profile_.sound.file, slots_.SoundFiles[size_t(slot)]);
    if (!builtIn) return;
    const int record = bank_->LoadSound(builtIn, false, true, false, false, false, true, false, this);
    if (record < 0) return;
    slots_.SoundIds[size_t(slot)] = record;
    bank_->SetVolumeLevel(slot, volume);
    host_.SoundSlotsChanged();
}

bool SoundGamePadDialog::chooseSound(int slot) {
    if (showingEntry_) return false;
    ui::Control& chooser = ctl(SoundComboName(slot));
    const QString name = chooser.text();
    if (loadFile(slot, name)) {
        unreadSound_ = {};
    } else {
        // A file the sound platform cannot read: the slot keeps the sound it has, and the chooser
        // shows that sound's name again, so that a save writes what plays.
        showEntry(chooser, entryOf(chooser, slots_.SoundFiles[size_t(slot)]));
        unreadSound_ = {name, slot};
    }
    showSoundNote();
    return unreadSound_.file.isEmpty();
}

void SoundGamePadDialog::showSoundNote() {
    ui::Control& label = ctl("lblSoundNote");
    QString note;
    if (!unreadSound_.file.isEmpty()) {
        const QString caption = QString::fromLatin1(profile_.sound.captions[size_t(unreadSound_.slot)]);
        auto text = [&](const QString& file) {
            return QStringLiteral("\"%1\" could not be read as a sound: %2 is unchanged.").arg(file, caption);
        };
        // One line at the size the dialog is shown: a long name gives up its middle.
        const QFontMetrics metrics(label.widget()->font());
        const int room = label.widget()->width() - metrics.horizontalAdvance(text({})) - metrics.averageCharWidth();
        note = text(metrics.elidedText(unreadSound_.file, Qt::ElideMiddle, std::max(room, 0)));
    }
    if (label.caption() != note) label.setCaption(note);
}

void SoundGamePadDialog::lptPortChanged() {
    int address = 0;
    if (parsePortAddress(ctl("cboPort").text().toStdString(), address)) host_.SetLptPort(address);
    lptDropped_.clear();
    showLptNote();
}

bool SoundGamePadDialog::usableLptAddress(const QString& text) {
    int address = 0;
    if (!parsePortAddress(text.toStdString(), address)) return false;
    for (const QString& p : OfferedLptPorts())
        if (p.toInt(nullptr, 16) == address) return true;
    return plat_.parallelPort && plat_.parallelPort->exists(address);
}

void SoundGamePadDialog::showLptNote() {
    QString note = lptDropped_;
    // While the repeater is on, an address without a port here is named as such.
    if (note.isEmpty() && ctl("chkLPT").value() == 1) {
        const QString text = ctl("cboPort").text().trimmed();
        int address = 0;
        if (!parsePortAddress(text.toStdString(), address))
            note = QStringLiteral("\"%1\" is no parallel-port address.").arg(text);
        else if (!(plat_.parallelPort && plat_.parallelPort->exists(address)))
            note = QStringLiteral("This machine has no parallel port at %1: the repeater writes nothing.").arg(text.toUpper());
    }
    ui::Control& label = ctl("lblLptNote");
    if (label.caption() != note) label.setCaption(note);
}

void SoundGamePadDialog::closeDialog() {
    host_.FlushKeyStates();
    form_->hide();
    host_.SetSoundGamePadOpen(false);
    host_.StartFocusReturn();
}

SoundsSettings SoundGamePadDialog::CurrentSettings() {
    SoundsSettings s;
    s.names = slots_.SoundFiles;
    s.volume = ctl("cboDefaultVolume").text();
    s.autoMute = ctl("chkAutoMute").value();
    if (!profile_.sound.file.repeaterAndReplay) return s;
    s.port = ctl("cboPort").text();
    s.replayCommPort = ctl("cboReplayCommPort").text();
    s.replay = ctl("chkReplay").value();
    s.useCommPort = ctl("optUseCommPort").value() != 0;
    s.useUdp = ctl("optUseUDP").value() != 0;
    s.replayUdpPort = ctl("cboReplayUDPport").text();
    return s;
}

bool SoundGamePadDialog::SaveSoundSettings() {
    const SoundsFileLayout& layout = profile_.sound.file;
    const QString existing = files::findInFolder(soundsPath_, QString::fromLatin1(layout.name));
    const QString path = existing.isEmpty() ? soundsPath_ + QString::fromLatin1(layout.name) : existing;
    const bool ok = !soundsPath_.isEmpty() && WriteSoundsFile(path, CurrentSettings(), layout);
    ctl("lblSaveStatus").setCaption(ok ? QString() : QStringLiteral("The sound settings could not be saved."));
    return ok;
}

void SoundGamePadDialog::PlaySlot(int slot) {
    if (slot >= 0 && slot < slots_.SoundCount) bank_->PlaySound(slots_.SoundIds[size_t(slot)]);
}

void SoundGamePadDialog::StopSlot(int slot) {
    if (slot >= 0 && slot < slots_.SoundCount) bank_->StopSound(slots_.SoundIds[size_t(slot)]);
}

bool SoundGamePadDialog::AutoMute() { return ctl("chkAutoMute").value() == 1; }

void SoundGamePadDialog::CleanUp() {
    mLst_->Terminate();
    bank_->UnloadAllSounds();
}

void SoundGamePadDialog::PollDevices() {
    plat_.gamePads->update();
    for (int i = 1; i <= mLst_->Count(); ++i) events_.SetEvent(mLst_->Item(i).EventID());
    bank_->ServiceEndEvents();
    events_.Deliver();
}

void SoundGamePadDialog::DirectXEvent8_DXCallback(int32_t EventID) {
    // Every step runs whatever the one before it did.
    try {
        const int k = bank_->FindSoundByEvent(EventID);
        for (int slot = 0; slot < slots_.SoundCount && slot < kSoundSlots; ++slot) {
            if (slots_.SoundIds[size_t(slot)] != k) continue;
            bank_->StopSound(k);
            bank_->UnloadSound(k);
        }
    } catch (...) {
    }
    try {
        mLst_->CheckForEvents(EventID);
    } catch (...) {
    }
}

bool SoundGamePadDialog::IsForeground() const { return form_ && form_->isActiveWindow(); }

void SoundGamePadDialog::mLst_ElementChange(int /*Index*/, int32_t Element, bool Pressed) {
    if (Element < 1 || Element > kGamePadElements) return;
    elements_[size_t(Element)] = Pressed;
    if (!Pressed) return;
    // A failing command must not keep the pads' later changes from being seen.
    try {
        if (host_.ReplayActive()) host_.ReplayPadButton(Element);
        else host_.HandleGamePadButton(Element);
    } catch (...) {
    }
}

}  // namespace qor::devices
