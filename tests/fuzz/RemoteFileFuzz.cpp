// "remote.qor" and Tarko2's "remote.tkz" of any content: the remote's id is two hexadecimal digits (or empty), every key's
// function one of the list's, and the settings read, written and read again are the same.
#include "Check.h"

#include "devices/RemoteFile.h"
#include "devices/RemoteFrames.h"
#include "tarko/devices/DeviceProfile.h"

using namespace qor::devices;

namespace {

bool remoteId(const QString& t) {
    if (t.isEmpty()) return true;
    if (t.size() != 2) return false;
    for (const QChar c : t) {
        const char16_t u = c.unicode();
        if (!((u >= '0' && u <= '9') || (u >= 'A' && u <= 'F') || (u >= 'a' && u <= 'f'))) return false;
    }
    return true;
}

}  // namespace

namespace {

// Tarko2's file: eleven lines, functions from its list of twenty, written and read back byte for
// byte.
void tarkoRemoteFile(const QByteArray& bytes) {
    const RemoteFileLayout& layout = qor::tarko::deviceProfile().remoteFile;
    const RemoteSettings s = ParseRemoteFile(bytes, layout);
    FUZZ_CHECK(s.OnlyThisRemote == 0 || s.OnlyThisRemote == 1);
    FUZZ_CHECK(remoteId(s.RemoteCode));
    for (int key : s.Keys) FUZZ_CHECK(key >= 0 && key < qor::tarko::remotefn::Count);
    const QByteArray written = RemoteFileBytes(s, layout);
    FUZZ_CHECK(written.count("\r\n") == 11);
    FUZZ_CHECK(RemoteFileBytes(ParseRemoteFile(written, layout), layout) == written);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    tarkoRemoteFile(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
    const RemoteSettings s = ParseRemoteFile(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
    FUZZ_CHECK(s.OnlyThisRemote == 0 || s.OnlyThisRemote == 1);
    FUZZ_CHECK(remoteId(s.RemoteCode));
    for (int key : s.Keys) FUZZ_CHECK(key >= 0 && key < remotefn::Count);

    const RemoteSettings back = ParseRemoteFile(RemoteFileBytes(s));
    FUZZ_CHECK(back.OnlyThisRemote == s.OnlyThisRemote);
    FUZZ_CHECK(back.RemoteCode == s.RemoteCode);
    FUZZ_CHECK(back.Keys == s.Keys);
    FUZZ_CHECK(back.NetRemoteAllowed == s.NetRemoteAllowed);
    return 0;
}
