// "sounds.qor" and Tarko2's "sounds.tkz" of any content: every item the reading keeps lies in its
// range, and the settings it gives are written and read back unchanged.
#include "Check.h"

#include "devices/SoundsFile.h"
#include "tarko/devices/DeviceProfile.h"

using namespace qor::devices;

namespace {

// Tarko2's file: twelve names, the volume and Auto Mute, nothing else; what it gives is written
// and read back byte for byte.
void tarkoSoundsFile(const QByteArray& bytes) {
    const SoundsFileLayout& layout = qor::tarko::deviceProfile().sound.file;
    const SoundsFileContents c = ParseSoundsFile(bytes, layout);
    FUZZ_CHECK(c.names.size() <= 12);
    if (c.volume) FUZZ_CHECK(*c.volume >= 0 && *c.volume <= 10);
    if (c.autoMute) FUZZ_CHECK(*c.autoMute == 0 || *c.autoMute == 1);
    FUZZ_CHECK(!c.port && !c.replay && !c.replayCommPort && !c.replayUdpPort);

    // The slots the file did not reach keep their built-in files.
    SoundsSettings s;
    for (size_t i = 0; i < 12; ++i)
        s.names[i] = qsizetype(i) < c.names.size() ? c.names[qsizetype(i)] : QString::fromLatin1(layout.builtIn[i]);
    if (c.volume) s.volume = QString::number(*c.volume);
    if (c.autoMute) s.autoMute = *c.autoMute;
    const QByteArray written = FormatSoundsFile(s, layout);
    FUZZ_CHECK(written.count("\r\n") == 14);
    const SoundsFileContents back = ParseSoundsFile(written, layout);
    FUZZ_CHECK(back.names.size() == 12);
    for (size_t i = 0; i < 12; ++i) FUZZ_CHECK(back.names[qsizetype(i)] == s.names[i]);
    FUZZ_CHECK(back.volume && QString::number(*back.volume) == s.volume);
    FUZZ_CHECK(back.autoMute == s.autoMute);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    tarkoSoundsFile(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
    const SoundsFileContents c = ParseSoundsFile(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
    FUZZ_CHECK(c.names.size() <= kSoundSlots);
    if (c.volume) FUZZ_CHECK(*c.volume >= 0 && *c.volume <= 10);
    if (c.autoMute) FUZZ_CHECK(*c.autoMute == 0 || *c.autoMute == 1);
    if (c.replay) FUZZ_CHECK(*c.replay == 0 || *c.replay == 1);
    if (c.port) {
        // An address of one to four hexadecimal digits, not 0, as the list writes it.
        bool hex = false;
        const uint address = c.port->toUInt(&hex, 16);
        FUZZ_CHECK(hex && address > 0 && address <= 0xFFFF && *c.port == c.port->toUpper() && c.port->size() <= 4);
    }
    if (c.replayCommPort) {
        const int port = c.replayCommPort->toInt();
        FUZZ_CHECK(port >= 1 && port <= 64);
    }
    if (c.replayUdpPort) FUZZ_CHECK(IsAcceptedReplayPort(*c.replayUdpPort));

    // What was read, written as the dialog writes it, reads back the same.
    SoundsSettings s;
    if (c.volume) s.volume = QString::number(*c.volume);
    if (c.autoMute) s.autoMute = *c.autoMute;
    if (c.port) s.port = *c.port;
    if (c.replayCommPort) s.replayCommPort = *c.replayCommPort;
    if (c.replay) s.replay = *c.replay;
    if (c.useCommPort) s.useCommPort = *c.useCommPort;
    if (c.useUdp) s.useUdp = *c.useUdp;
    if (c.replayUdpPort) s.replayUdpPort = *c.replayUdpPort;
    const SoundsFileContents back = ParseSoundsFile(FormatSoundsFile(s));
    FUZZ_CHECK(back.names.size() == kSoundSlots);
    FUZZ_CHECK(back.volume && QString::number(*back.volume) == s.volume);
    FUZZ_CHECK(back.autoMute == s.autoMute);
    FUZZ_CHECK(back.port == s.port);
    FUZZ_CHECK(back.replayCommPort == s.replayCommPort);
    FUZZ_CHECK(back.replay == s.replay);
    FUZZ_CHECK(back.useCommPort == s.useCommPort);
    FUZZ_CHECK(back.useUdp == s.useUdp);
    FUZZ_CHECK(back.replayUdpPort == s.replayUdpPort);
    return 0;
}
