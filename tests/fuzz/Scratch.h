// A folder for the files a harness hands to the program, in memory where the machine has a tmpfs
// (a disk would make every execution wait on it), removed when the harness ends.
#pragma once

#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>

namespace qor::fuzz {

inline const QString& scratchFolder() {
    static QTemporaryDir dir(QDir(QStringLiteral("/dev/shm")).exists() ? QStringLiteral("/dev/shm/qor_fuzz_XXXXXX")
                                                                       : QDir::tempPath() + QStringLiteral("/qor_fuzz_XXXXXX"));
    static const QString path = dir.path();
    return path;
}

// Writes the bytes as the file `name` of the scratch folder and returns its path.
inline QString putFile(const QString& name, const uint8_t* data, size_t size) {
    const QString path = scratchFolder() + QLatin1Char('/') + name;
    QFile f(path);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate)) f.write(reinterpret_cast<const char*>(data), qint64(size));
    return path;
}

}  // namespace qor::fuzz
