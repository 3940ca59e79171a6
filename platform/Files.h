// Files named by settings: looked up without regard to case, only inside their own folder.
#pragma once

#include <QString>
#include <QStringList>

namespace qor::files {

// The path of the file in `folder` whose name equals `name` ignoring case; empty when there is
// none or when the name would leave the folder (separators, "..").
QString findInFolder(const QString& folder, const QString& name);

// The names of the files in `folder` whose names end in `suffix` (ignoring case), sorted without
// regard to case; at most `limit` of them.
QStringList listWithSuffix(const QString& folder, const QString& suffix, int limit);

// A folder path that ends in one separator.
QString withSeparator(const QString& folder);

}  // namespace qor::files
