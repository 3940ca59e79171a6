#include "devices/SoundsFile.h"

#include "platform/Settings.h"

#include <algorithm>
#include <cmath>

namespace qor::devices {

namespace {

bool isNumber(const QString& text, double& value) { return settings::parseNumber(text, value); }

// A whole number from an item, rounded as the files round (halves to even); none when the item
// is not a number or does not fit.
std::optional<int> wholeNumber(const QString& text) {
    double v = 0;
    if (!isNumber(text, v) || !(v >= -2147483648.0 && v <= 2147483647.0)) return std::nullopt;
    return int(std::nearbyint(v));
}

// The volume list offers 0 to 10; anything else is no volume.
std::optional<int> volumeLevel(const QString& text) {
    const std::optional<int> v = wholeNumber(text);
    if (v && *v >= 0 && *v <= 10) return v;
    return std::nullopt;
}

std::optional<int> zeroOrOne(const QString& text) {
    const std::optional<int> v = wholeNumber(text);
    if (v && (*v == 0 || *v == 1)) return v;
    return std::nullopt;
}

std::optional<bool> trueOrFalse(const QString& text) {
    const QString t = text.trimmed();
    if (t.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0 || t.compare(QLatin1String("#TRUE#"), Qt::CaseInsensitive) == 0)
        return true;
    if (t.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0 || t.compare(QLatin1String("#FALSE#"), Qt::CaseInsensitive) == 0)
        return false;
    return std::nullopt;
}

// A parallel-port address in hexadecimal (one to four digits, not 0), as the list writes it.
std::optional<QString> portAddress(const QString& text) {
    const QString t = text.trimmed();
    if (t.isEmpty() || t.size() > 4) return std::nullopt;
    bool ok = false;
    const uint value = t.toUInt(&ok, 16);
    if (!ok || value == 0) return std::nullopt;
    for (const QString& p : OfferedLptPorts())
        if (p.toUInt(nullptr, 16) == value) return p;
    return QString::number(value, 16).toUpper();
}

}  // namespace

bool IsAcceptedReplayPort(const QString& text) {
    const std::optional<int> port = wholeNumber(text);
    return port && *port >= 49152 && *port <= 65023 && *port != 50100;
}

SoundsFileContents ParseSoundsFile(const QByteArray& bytes, const SoundsFileLayout& layout) {
    SoundsFileContents c;
    settings::Reader in(bytes);
    settings::Item item;
    double number = 0;
    const int slots = std::min(int(layout.builtIn.size()), kSoundSlots);
    if (layout.namesEndAtNumber) {
        bool volumeSeen = false;
        while (c.names.size() < slots && in.next(item)) {
            if (isNumber(item.text, number)) {
                c.volume = volumeLevel(item.text);
                volumeSeen = true;
                break;
            }
            c.names << item.text;
        }
        if (!volumeSeen && in.next(item)) c.volume = volumeLevel(item.text);
    } else {
        // One name per slot, taken as it is: only a chooser's entry of that name is ever used.
        while (c.names.size() < slots && in.next(item))
            c.names << (item.text.isEmpty() ? QString::fromLatin1(layout.builtIn[size_t(c.names.size())]) : item.text);
        if (in.next(item)) c.volume = volumeLevel(item.text);
    }

    // Each further item is read on its own: one that cannot be used leaves its setting alone.
    if (in.next(item)) c.autoMute = zeroOrOne(item.text);
    if (!layout.repeaterAndReplay) return c;
    if (in.next(item)) c.port = portAddress(item.text);
    if (in.next(item)) {
        const std::optional<int> port = wholeNumber(item.text);
        if (port && *port >= 1 && *port <= 64) c.replayCommPort = QString::number(*port);
    }
    if (in.next(item)) c.replay = zeroOrOne(item.text);
    if (in.next(item)) c.useCommPort = trueOrFalse(item.text);
    if (in.next(item)) c.useUdp = trueOrFalse(item.text);
    if (in.next(item) && IsAcceptedReplayPort(item.text)) c.replayUdpPort = QString::number(*wholeNumber(item.text));
    return c;
}

namespace {

settings::Writer writerFor(const SoundsSettings& s, const SoundsFileLayout& layout) {
    settings::Writer out;
    const size_t slots = std::min(layout.builtIn.size(), s.names.size());
    for (size_t slot = 0; slot < slots; ++slot) out.line({s.names[slot]});
    out.line({s.volume});
    out.line({QString::number(s.autoMute)});
    if (!layout.repeaterAndReplay) return out;
    out.line({s.port});
    out.line({s.replayCommPort});
    out.line({QString::number(s.replay)});
    out.line({s.useCommPort ? "True" : "False"});
    out.line({s.useUdp ? "True" : "False"});
    out.line({s.replayUdpPort});
    return out;
}

}  // namespace

QByteArray FormatSoundsFile(const SoundsSettings& s, const SoundsFileLayout& layout) { return writerFor(s, layout).bytes(); }

bool WriteSoundsFile(const QString& path, const SoundsSettings& s, const SoundsFileLayout& layout) {
    return writerFor(s, layout).save(path);
}

}  // namespace qor::devices
