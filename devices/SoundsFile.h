// The sounds file: the sound of each slot, the default volume, Auto Mute and, in qor2's
// "sounds.qor", the parallel repeater port and the video-replay link settings (21 lines); each
// line one quoted item. The program's SoundsFileLayout gives the name, the slots and how the names
// are read; qor2's is the default.
#pragma once

#include "devices/DeviceProfile.h"
#include "devices/SoundSlots.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>

namespace qor::devices {

// qor2's sounds file.
inline constexpr char kSoundsFileName[] = "sounds.qor";

// The parallel repeater ports the dialog offers, as its list shows them.
inline const QStringList& OfferedLptPorts() {
    static const QStringList ports{QStringLiteral("378"), QStringLiteral("278"), QStringLiteral("3BC"),
                                   QStringLiteral("FEE8"), QStringLiteral("FEE0"), QStringLiteral("FED8")};
    return ports;
}

// The items as the file holds them (qor2's 21; a program with fewer slots uses the first names).
struct SoundsSettings {
    std::array<QString, kSoundSlots> names;
    QString volume = QStringLiteral("7");  // text of the default volume list
    int autoMute = 1;                      // 0 or 1
    QString port = QStringLiteral("378");  // hexadecimal digits
    QString replayCommPort = QStringLiteral("1");
    int replay = 0;                        // 0 or 1
    bool useCommPort = false;
    bool useUdp = true;
    QString replayUdpPort = QStringLiteral("50101");
};

// What a reading found. An item missing, unreadable or out of range is empty, and whoever
// applies the reading keeps the current value for it.
struct SoundsFileContents {
    // Names of slots 0 onwards, as many as the file gives before its volume.
    QStringList names;
    std::optional<int> volume;
    std::optional<int> autoMute;
    std::optional<QString> port;  // a parallel-port address in hexadecimal digits
    std::optional<QString> replayCommPort;
    std::optional<int> replay;
    std::optional<bool> useCommPort;
    std::optional<bool> useUdp;
    std::optional<QString> replayUdpPort;
};

// Reads the bytes of a sounds file item by item:
//   - qor2: names until an item is a number (that is the volume) or 13 names are taken (then the
//     next item is the volume); a file that ends first leaves the remaining slots alone;
//     otherwise: one name per slot, an empty one standing for the slot's built-in file; a file
//     that ends first leaves the remaining slots alone;
//   - the volume as a whole number from 0 to 10;
//   - Auto Mute 0 or 1;
//   and where the layout has them:
//   - the port as a hexadecimal address of one to four digits (whether this machine has a
//     parallel port there is for whoever applies it to decide);
//   - the replay COM port, a number from 1 to 64;
//   - the replay switch 0 or 1, then "Comm" and "Network" as True/False;
//   - the replay UDP port, a number the link accepts (49152 to 65023, not 50100).
SoundsFileContents ParseSoundsFile(const QByteArray& bytes, const SoundsFileLayout& layout = qorSoundsFile());

// The file's bytes for these settings: one line per slot, the volume, Auto Mute and (qor2) the
// seven further items, each item in double quotes, ended by CR LF.
QByteArray FormatSoundsFile(const SoundsSettings& settings, const SoundsFileLayout& layout = qorSoundsFile());
// Writes the file atomically; false (and the old file untouched) when it cannot be written.
bool WriteSoundsFile(const QString& path, const SoundsSettings& settings, const SoundsFileLayout& layout = qorSoundsFile());

// A replay port text the link accepts: a number from 49152 to 65023 but 50100.
bool IsAcceptedReplayPort(const QString& text);

}  // namespace qor::devices
