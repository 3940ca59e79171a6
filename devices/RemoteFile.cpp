#include "devices/RemoteFile.h"

#include "devices/RemoteFrames.h"
#include "platform/Files.h"
#include "platform/Settings.h"

namespace qor::devices {

namespace {

bool isRemoteId(const QString& t) {
    // Plain ASCII digits only: a digit of another script never matches a remote's frame.
    auto hex = [](QChar c) {
        const char16_t u = c.unicode();
        return (u >= '0' && u <= '9') || (u >= 'A' && u <= 'F') || (u >= 'a' && u <= 'f');
    };
    return t.size() == 2 && hex(t[0]) && hex(t[1]);
}

settings::Writer writer(const RemoteSettings& s) {
    settings::Writer out;
    out.line({s.OnlyThisRemote});
    out.line({s.RemoteCode});
    for (int key : s.Keys) out.line({key});
    out.line({s.NetRemoteAllowed});
    return out;
}

RemoteSettings parse(settings::Reader& in) {
    RemoteSettings s;
    int only = s.OnlyThisRemote;
    if (in.readInt(only, 0, 1)) s.OnlyThisRemote = only;
    // An id is two hexadecimal digits, or empty when the file was saved during a pairing window.
    settings::Item code;
    if (in.next(code) && ((code.quoted && code.text.isEmpty()) || isRemoteId(code.text))) s.RemoteCode = code.text;
    for (int& key : s.Keys) {
        int index = key;
        if (in.readInt(index, 0, remotefn::Count - 1)) key = index;
    }
    in.readBool(s.NetRemoteAllowed);
    return s;
}

}  // namespace

RemoteSettings ParseRemoteFile(const QByteArray& bytes) {
    settings::Reader in(bytes);
    return parse(in);
}

QByteArray RemoteFileBytes(const RemoteSettings& s) { return writer(s).bytes(); }

RemoteSettings ReadRemoteFile(const QString& folder) {
    const QString path = files::findInFolder(folder, QString::fromLatin1(kRemoteFileName));
    if (path.isEmpty()) return {};
    settings::Reader in = settings::Reader::fromFile(path);
    return parse(in);
}

bool WriteRemoteFile(const QString& folder, const RemoteSettings& s) {
    QString path = files::findInFolder(folder, QString::fromLatin1(kRemoteFileName));
    if (path.isEmpty()) path = files::withSeparator(folder) + QString::fromLatin1(kRemoteFileName);
    return writer(s).save(path);
}

}  // namespace qor::devices
