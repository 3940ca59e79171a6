/*
 * Reads and writes the remote file, one item per line, through the settings Reader and Writer.
 * writer and parse walk the items in the same order: the box, the id, the nine key indices, and
 * the net flag only when the layout has it. A file written here therefore reads back the same.
 */
#include "devices/RemoteFile.h"

#include "bout/StatusFile.h"
#include "platform/Files.h"
#include "platform/Settings.h"

namespace qor::devices {

namespace {

settings::Writer writer(const RemoteSettings& s, const RemoteFileLayout& layout) {
    settings::Writer out;
    out.line({s.OnlyThisRemote});
    out.line({s.RemoteCode});
    for (int key : s.Keys) out.line({key});
    if (layout.networkRemote) out.line({s.NetRemoteAllowed});
    return out;
}

RemoteSettings parse(settings::Reader& in, const RemoteFileLayout& layout) {
    RemoteSettings s;
    int only = s.OnlyThisRemote;
    if (in.readInt(only, 0, 1)) s.OnlyThisRemote = only;
    readRemoteCode(in, s.RemoteCode);
    for (int& key : s.Keys) {
        // Each key starts from its default and is replaced only when read in range. For example, a
        // line of 40 with 29 functions fails the 0 to 28 check, and the key stays 0.
        int index = key;
        if (in.readInt(index, 0, layout.functions - 1)) key = index;
    }
    if (layout.networkRemote) in.readBool(s.NetRemoteAllowed);
    return s;
}

}  // namespace

RemoteSettings ParseRemoteFile(const QByteArray& bytes, const RemoteFileLayout& layout) {
    settings::Reader in(bytes);
    return parse(in, layout);
}

QByteArray RemoteFileBytes(const RemoteSettings& s, const RemoteFileLayout& layout) { return writer(s, layout).bytes(); }

RemoteSettings ReadRemoteFile(const QString& folder, const RemoteFileLayout& layout) {
    const QString path = files::findInFolder(folder, QString::fromLatin1(layout.name));
    // When no file is found, all defaults are returned without reading anything.
    if (path.isEmpty()) return {};
    settings::Reader in = settings::Reader::fromFile(path);
    return parse(in, layout);
}

bool WriteRemoteFile(const QString& folder, const RemoteSettings& s, const RemoteFileLayout& layout) {
    QString path = files::findInFolder(folder, QString::fromLatin1(layout.name));
    // When there is no file yet, the new path is the folder, a separator and the layout's name.
    if (path.isEmpty()) path = files::withSeparator(folder) + QString::fromLatin1(layout.name);
    return writer(s, layout).save(path);
}

}  // namespace qor::devices
