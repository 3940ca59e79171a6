// "sounds.qor" of any content: every item the reading keeps lies in its range, and the settings
// it gives are written and read back unchanged.
#include "Check.h"

#include "devices/SoundsFile.h"

using namespace qor::devices;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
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
