// Files named by settings: looked up without regard to case, only inside their own folder; read
// whole only when they are regular files of a sane size; replaced durably and atomically.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace qor::files {

// The largest settings or table file that is read: far above any real one (the biggest, a chord
// table, holds a few kilobytes). A larger file is not read at all.
constexpr qint64 kMaxReadSize = qint64(1) << 20;

// True when `path` is a regular file, or a link to one. Folders, devices, pipes, sockets and
// dangling links are not.
bool isRegularFile(const QString& path);

// The path of the regular file in `folder` whose name equals `name` ignoring case (the exact name
// first); empty when there is none or when the name would leave the folder (separators, "..").
QString findInFolder(const QString& folder, const QString& name);

// The names of the regular files in `folder` whose names end in `suffix` (ignoring case), sorted
// without regard to case; at most `limit` of them.
QStringList listWithSuffix(const QString& folder, const QString& suffix, int limit);

// A folder path that ends in one separator.
QString withSeparator(const QString& folder);

// Reads the whole file into `out`. False, and `out` untouched, when the file is missing, is not a
// regular file (a device or a pipe is never opened for reading, so nothing blocks), is larger than
// `limit` bytes, or cannot be read.
bool readWhole(const QString& path, QByteArray& out, qint64 limit = kMaxReadSize);

// Replaces the file at `path` with `data`: written to a new file in the same folder, flushed to
// the disk, renamed over the old one, and the folder flushed too, so a crash or a power loss at
// any moment leaves either the whole old file or the whole new one. A link at `path` is replaced
// by the file, never written through. The new file keeps the old one's permissions. False, with
// the old file untouched and nothing left behind, on any failure.
bool writeWhole(const QString& path, const QByteArray& data);

// Removes from `folder` the temporary files that a writeWhole of one of `names` (letter case aside)
// left behind when it was cut short (a kill, a power loss): hidden regular files named "." and
// the file's name, a dot and the writer's random tag. Nothing else is touched: not the files
// themselves, not links, folders or anything of another name. Returns how many were removed.
int removeStaleTemporaries(const QString& folder, const QStringList& names);

}  // namespace qor::files
