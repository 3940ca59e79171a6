#include "platform/Files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace qor::files {

namespace {

// A file descriptor closed when it goes out of scope.
class Fd {
public:
    explicit Fd(int fd) : fd_(fd) {}
    ~Fd() {
        if (fd_ >= 0) ::close(fd_);
    }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int get() const { return fd_; }
    // Closes it now and tells whether the close succeeded (a late write error shows here).
    bool close() {
        const int fd = fd_;
        fd_ = -1;
        return ::close(fd) == 0;
    }

private:
    int fd_;
};

bool writeAll(int fd, const char* data, qint64 size) {
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size_t(size));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        data += n;
        size -= n;
    }
    return true;
}

// The random tag of a temporary file's name: a 32-bit number in base 36, at most 7 characters.
QString temporaryTag() { return QString::number(QRandomGenerator::global()->generate(), 36); }
constexpr int kLongestTag = 7;

// A name that no file in the folder has yet, created empty and open for writing; hidden, so no
// listing of the folder takes it for a settings file if a crash leaves it behind.
int createTemporary(const QString& folder, const QString& name, QByteArray& tempPath) {
    for (int attempt = 0; attempt < 100; ++attempt) {
        const QString candidate = folder + QLatin1String("/.") + name + QLatin1Char('.') + temporaryTag();
        tempPath = QFile::encodeName(candidate);
        const int fd = ::open(tempPath.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;
}

// Flushes a folder's entries to the disk, so a rename inside it survives a power loss.
void syncFolder(const QString& folder) {
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    // Some file systems cannot flush a folder; the file is in place all the same.
    ::fsync(fd);
    ::close(fd);
}

bool nameStaysInFolder(const QString& name) {
    return !name.isEmpty() && !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\')) &&
           !name.contains(QChar(0)) && name != QLatin1String(".") && name != QLatin1String("..");
}

}  // namespace

bool isRegularFile(const QString& path) {
    if (path.isEmpty()) return false;
    struct stat st {};
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 && S_ISREG(st.st_mode);
}

QString withSeparator(const QString& folder) {
    if (folder.isEmpty() || folder.endsWith(QLatin1Char('/'))) return folder;
    return folder + QLatin1Char('/');
}

QString findInFolder(const QString& folder, const QString& name) {
    if (!nameStaysInFolder(name)) return {};
    const QDir dir(folder);
    if (isRegularFile(dir.filePath(name))) return dir.filePath(name);
    const QStringList entries = dir.entryList(QDir::Files);
    for (const QString& e : entries)
        if (e.compare(name, Qt::CaseInsensitive) == 0 && isRegularFile(dir.filePath(e))) return dir.filePath(e);
    return {};
}

QStringList listWithSuffix(const QString& folder, const QString& suffix, int limit) {
    QStringList out;
    const QDir dir(folder);
    const QStringList entries = dir.entryList(QDir::Files, QDir::Name);
    for (const QString& e : entries)
        if (e.endsWith(suffix, Qt::CaseInsensitive) && isRegularFile(dir.filePath(e))) out << e;
    std::sort(out.begin(), out.end(), [](const QString& a, const QString& b) {
        return a.compare(b, Qt::CaseInsensitive) < 0;
    });
    if (out.size() > limit) out = out.mid(0, limit);
    return out;
}

bool readWhole(const QString& path, QByteArray& out, qint64 limit) {
    // Looked at before it is opened: opening a device can have effects of its own, and a pipe
    // could keep the read waiting for ever.
    if (!isRegularFile(path)) return false;
    Fd fd(::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
    if (fd.get() < 0) return false;
    // The file opened may not be the one looked at a moment ago.
    struct stat st {};
    if (::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_size > limit) return false;

    // Read up to one byte past the limit, in case the file grew since.
    QByteArray data;
    data.resize(qsizetype(std::min<qint64>(st.st_size, limit) + 1));
    qint64 got = 0;
    for (;;) {
        if (got == data.size()) {
            if (got > limit) return false;
            data.resize(qsizetype(std::min<qint64>(limit + 1, 2 * got + 1)));
        }
        const ssize_t n = ::read(fd.get(), data.data() + got, size_t(data.size() - got));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        if (n == 0) break;
        got += n;
    }
    if (got > limit) return false;
    data.truncate(qsizetype(got));
    out = std::move(data);
    return true;
}

bool writeWhole(const QString& path, const QByteArray& data) {
    const QFileInfo info(path);
    const QString folder = info.path();
    const QString name = info.fileName();
    if (!nameStaysInFolder(name)) return false;
    const QByteArray target = QFile::encodeName(path);

    QByteArray tempPath;
    Fd fd(createTemporary(folder, name, tempPath));
    if (fd.get() < 0) return false;
    auto fail = [&tempPath] {
        ::unlink(tempPath.constData());
        return false;
    };
    // The permissions of the file it replaces (a link at the path lends its target's).
    struct stat old {};
    if (::stat(target.constData(), &old) == 0 && S_ISREG(old.st_mode) && ::fchmod(fd.get(), old.st_mode & 07777) != 0)
        return fail();
    if (!writeAll(fd.get(), data.constData(), data.size())) return fail();
    if (::fsync(fd.get()) != 0) return fail();
    if (!fd.close()) return fail();
    if (::rename(tempPath.constData(), target.constData()) != 0) return fail();
    syncFolder(folder);
    return true;
}

int removeStaleTemporaries(const QString& folder, const QStringList& names) {
    const QDir dir(folder);
    int removed = 0;
    for (const QString& entry : dir.entryList(QDir::Files | QDir::Hidden | QDir::System)) {
        if (!entry.startsWith(QLatin1Char('.'))) continue;
        const qsizetype dot = entry.lastIndexOf(QLatin1Char('.'));
        const QString tag = entry.mid(dot + 1);
        const QString name = entry.mid(1, dot - 1);
        if (dot <= 1 || tag.isEmpty() || tag.size() > kLongestTag) continue;
        const bool tagged = std::all_of(tag.begin(), tag.end(), [](QChar c) {
            return (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || (c >= QLatin1Char('a') && c <= QLatin1Char('z'));
        });
        const bool ours = std::any_of(names.begin(), names.end(),
                                      [&name](const QString& n) { return n.compare(name, Qt::CaseInsensitive) == 0; });
        if (!tagged || !ours) continue;
        // Only a regular file of its own, never what a link points at.
        const QByteArray path = QFile::encodeName(dir.filePath(entry));
        struct stat st {};
        if (::lstat(path.constData(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
        if (::unlink(path.constData()) == 0) ++removed;
    }
    return removed;
}

}  // namespace qor::files
