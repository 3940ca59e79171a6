#include "platform/Files.h"

#include <QDir>

#include <algorithm>

namespace qor::files {

QString withSeparator(const QString& folder) {
    if (folder.isEmpty() || folder.endsWith(QLatin1Char('/'))) return folder;
    return folder + QLatin1Char('/');
}

QString findInFolder(const QString& folder, const QString& name) {
    if (name.isEmpty() || name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\')) ||
        name == QLatin1String(".") || name == QLatin1String(".."))
        return {};
    const QDir dir(folder);
    if (dir.exists(name) && QFileInfo(dir.filePath(name)).isFile()) return dir.filePath(name);
    const QStringList entries = dir.entryList(QDir::Files);
    for (const QString& e : entries)
        if (e.compare(name, Qt::CaseInsensitive) == 0) return dir.filePath(e);
    return {};
}

QStringList listWithSuffix(const QString& folder, const QString& suffix, int limit) {
    QStringList out;
    const QStringList entries = QDir(folder).entryList(QDir::Files, QDir::Name);
    for (const QString& e : entries)
        if (e.endsWith(suffix, Qt::CaseInsensitive)) out << e;
    std::sort(out.begin(), out.end(), [](const QString& a, const QString& b) {
        return a.compare(b, Qt::CaseInsensitive) < 0;
    });
    if (out.size() > limit) out = out.mid(0, limit);
    return out;
}

}  // namespace qor::files
