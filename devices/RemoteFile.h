// The remote file ("remote.qor" in qor2), one item a line:
//   1     only this remote's code is obeyed: 0 or 1
//   2     the paired remote's id, a quoted text ("6E")
//   3-11  the function of Key #1 to Key #9: its index in the program's list of functions
//   12    (qor2) the network remote is allowed: #TRUE# or #FALSE#
// The program's RemoteFileLayout names the file, the number of functions and whether line 12 is
// there; qor2's is the default.
#pragma once

#include "devices/DeviceProfile.h"

#include <QByteArray>
#include <QString>

#include <array>

namespace qor::devices {

// qor2's remote file.
inline constexpr char kRemoteFileName[] = "remote.qor";
inline constexpr int kAssignableKeys = 9;

struct RemoteSettings {
    int OnlyThisRemote = 1;
    QString RemoteCode = QStringLiteral("6E");
    std::array<int, kAssignableKeys> Keys{};  // all "- None -"
    bool NetRemoteAllowed = true;
};

// Reads the items one by one. An item that is missing (the file is short or absent) or cannot be
// read (not a number, a function the list does not have, a box value other than 0 or 1, a truth
// value that is none) keeps its default; the items after it are still read.
RemoteSettings ParseRemoteFile(const QByteArray& bytes, const RemoteFileLayout& layout = qorRemoteFile());
// The file's bytes for these settings.
QByteArray RemoteFileBytes(const RemoteSettings& s, const RemoteFileLayout& layout = qorRemoteFile());

// Reads the file in `folder`: its defaults when there is none or it cannot be read.
RemoteSettings ReadRemoteFile(const QString& folder, const RemoteFileLayout& layout = qorRemoteFile());
// Writes the file in `folder` whole (a temporary file, then renamed); false when it could not be
// written, with the old file untouched.
bool WriteRemoteFile(const QString& folder, const RemoteSettings& s, const RemoteFileLayout& layout = qorRemoteFile());

}  // namespace qor::devices
