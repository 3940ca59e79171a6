// Settings and table files: only regular files of a sane size are read, whatever their name's
// case; a save replaces the file whole, keeps its permissions and never writes through a link.
#include "platform/Files.h"
#include "platform/Settings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <csignal>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <sys/stat.h>
#include <unistd.h>

namespace qor::files {
namespace {

// POSIX calls take the local 8-bit form of the name, which QFile::encodeName produces.
QByteArray path8(const QString& p) { return QFile::encodeName(p); }

// A fatal assertion inside this void helper returns only from the helper; the test goes on but is
// still marked failed.
void writeFile(const QString& path, const QByteArray& content) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    ASSERT_EQ(f.write(content), content.size());
}

// Each test gets its own temporary folder, removed with everything in it when the fixture is
// destroyed.
class FilesFolder : public ::testing::Test {
protected:
    QTemporaryDir dir_;
    QString at(const char* name) const { return dir_.filePath(QString::fromLatin1(name)); }
    // A relative target resolves against the link's own folder, so "real.txt" points inside the
    // temporary folder. The target need not exist, which allows a dangling link.
    void link(const char* target, const char* name) const {
        ASSERT_EQ(::symlink(target, path8(at(name)).constData()), 0);
    }
};

TEST_F(FilesFolder, DevicesPipesAndFoldersAreNeverFoundNorReadWhateverTheCaseOfTheirName) {
    // Five entries that are not regular files: two links to a device, a FIFO, a folder and a
    // dangling link.
    link("/dev/zero", "defaults.qor");   // the exact name
    link("/dev/zero", "srcodes.qor");    // found only by the case-insensitive fallback
    ASSERT_EQ(::mkfifo(path8(at("sounds.qor")).constData(), 0600), 0);
    ASSERT_TRUE(QDir(dir_.path()).mkdir(QStringLiteral("Remote.qor")));
    link("no-such-target", "status.qor");

    // Looked up with a case different from the disk for srcodes and remote, so the
    // case-insensitive fallback must reject them too.
    for (const char* name : {"defaults.qor", "SRCodes.qor", "sounds.qor", "remote.qor", "status.qor"}) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(findInFolder(dir_.path(), QString::fromLatin1(name)).isEmpty());
    }
    // Read directly by path, nothing blocks and nothing is read either.
    for (const char* name : {"defaults.qor", "srcodes.qor", "sounds.qor", "Remote.qor", "status.qor"}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(settings::Reader::fromFile(at(name)).ok());
        // Preset so that a failed read can be shown to leave the caller's buffer untouched.
        QByteArray data("kept");
        EXPECT_FALSE(readWhole(at(name), data));
        EXPECT_EQ(data, QByteArray("kept"));
    }
    EXPECT_TRUE(listWithSuffix(dir_.path(), QStringLiteral(".qor"), 10).isEmpty());
}

TEST_F(FilesFolder, ALinkToARegularFileIsReadAndARegularFileWinsOverAnUnreadableNamesake) {
    writeFile(at("real.txt"), "\"14\"\r\n");
    // A link to a regular file counts as readable, and a regular SOUNDS.QOR sits beside a
    // lowercase link to a device.
    link("real.txt", "DEFAULTS.QOR");
    link("/dev/zero", "sounds.qor");
    writeFile(at("SOUNDS.QOR"), "\"beep.wav\"\r\n");

    EXPECT_EQ(findInFolder(dir_.path(), QStringLiteral("defaults.qor")), at("DEFAULTS.QOR"));
    // The regular file is chosen even though the device link matches the name's case exactly.
    EXPECT_EQ(findInFolder(dir_.path(), QStringLiteral("sounds.qor")), at("SOUNDS.QOR"));
    QString text;
    // The quotes and CR LF around the value are not part of the text read.
    EXPECT_TRUE(settings::Reader::fromFile(at("DEFAULTS.QOR")).readText(text));
    EXPECT_EQ(text, QStringLiteral("14"));
}

TEST_F(FilesFolder, AFileLargerThanTheLimitIsNotReadAtAll) {
    // A file of exactly the limit is read; one byte more and it is refused, as is a huge sparse file.
    QByteArray atLimit(int(kMaxReadSize), 'x');
    atLimit[0] = '"';
    writeFile(at("limit.qor"), atLimit);
    writeFile(at("over.qor"), atLimit + 'x');
    {
        QFile huge(at("huge.qor"));
        ASSERT_TRUE(huge.open(QIODevice::WriteOnly));
        // Sets a size of 100 times the limit without writing the data, so it must be refused by
        // its size alone.
        ASSERT_TRUE(huge.resize(100 * kMaxReadSize));
    }

    QByteArray data;
    EXPECT_TRUE(readWhole(at("limit.qor"), data));
    EXPECT_EQ(data.size(), kMaxReadSize);
    EXPECT_TRUE(settings::Reader::fromFile(at("limit.qor")).ok());
    for (const char* name : {"over.qor", "huge.qor"}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(readWhole(at(name), data));
        settings::Reader r = settings::Reader::fromFile(at(name));
        EXPECT_FALSE(r.ok());
        QString text = QStringLiteral("kept");
        EXPECT_FALSE(r.readText(text));
        EXPECT_EQ(text, QStringLiteral("kept"));
    }
    // A smaller limit of the caller's own.
    EXPECT_TRUE(readWhole(at("limit.qor"), data, kMaxReadSize));
    // A caller's limit of 100 bytes refuses the same file that the default limit accepts.
    EXPECT_FALSE(readWhole(at("limit.qor"), data, 100));
}

TEST_F(FilesFolder, ASaveKeepsThePermissionsReplacesALinkInsteadOfWritingThroughItAndLeavesNoTemporaryFile) {
    writeFile(at("defaults.qor"), "old");
    // A mode other than the default, to show that the replacing file keeps 0640.
    ASSERT_EQ(::chmod(path8(at("defaults.qor")).constData(), 0640), 0);
    writeFile(at("elsewhere.txt"), "untouched");
    link("elsewhere.txt", "status.qor");

    ASSERT_TRUE(writeWhole(at("defaults.qor"), "new"));
    ASSERT_TRUE(writeWhole(at("status.qor"), "saved"));
    // Empty content still creates the file.
    ASSERT_TRUE(writeWhole(at("fresh.qor"), ""));

    QByteArray data;
    ASSERT_TRUE(readWhole(at("defaults.qor"), data));
    EXPECT_EQ(data, QByteArray("new"));
    struct stat st {};
    ASSERT_EQ(::stat(path8(at("defaults.qor")).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    EXPECT_FALSE(QFileInfo(at("status.qor")).isSymLink());
    ASSERT_TRUE(readWhole(at("status.qor"), data));
    EXPECT_EQ(data, QByteArray("saved"));
    ASSERT_TRUE(readWhole(at("elsewhere.txt"), data));
    EXPECT_EQ(data, QByteArray("untouched"));
    ASSERT_TRUE(readWhole(at("fresh.qor"), data));
    EXPECT_TRUE(data.isEmpty());
    // Four entries: defaults.qor, status.qor, fresh.qor and elsewhere.txt. Hidden and System also
    // count dot-files and links, so no temporary is left and the link is gone.
    EXPECT_EQ(QDir(dir_.path()).entryList(QDir::Files | QDir::Hidden | QDir::System).size(), 4);
}

TEST_F(FilesFolder, AFailedSaveLeavesTheOldStateAndNoTemporaryFile) {
    ASSERT_TRUE(QDir(dir_.path()).mkdir(QStringLiteral("status.qor")));
    EXPECT_FALSE(writeWhole(at("status.qor"), "x"));   // a folder is not replaced
    EXPECT_FALSE(writeWhole(at("missing/x.qor"), "x"));
    // A path ending in "/" and ".." name no file in a folder and must fail before anything is
    // written.
    EXPECT_FALSE(writeWhole(dir_.path() + QStringLiteral("/"), "x"));
    EXPECT_FALSE(writeWhole(at(".."), "x"));
    EXPECT_TRUE(QFileInfo(at("status.qor")).isDir());
    // Hidden is included, so this also shows that no temporary file was left behind.
    EXPECT_TRUE(QDir(dir_.path()).entryList(QDir::Files | QDir::Hidden | QDir::System).isEmpty());
}

// A save cut short: a child process saves over `path` and is killed by the system in the middle of
// writing (its file size limit is passed), as a kill or a power loss would cut it.
void saveKilledMidway(const QString& path) {
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // With no core file, the kill leaves only the temporary file. The 4096-byte size limit is
        // crossed by the 1 MiB write.
        const rlimit noCore{0, 0}, small{4096, 4096};
        ::setrlimit(RLIMIT_CORE, &noCore);
        ::setrlimit(RLIMIT_FSIZE, &small);
        ::signal(SIGXFSZ, SIG_DFL);
        // 1 << 20 is 1,048,576 bytes, 256 times the limit.
        writeWhole(path, QByteArray(1 << 20, 'x'));
        ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // The exit status must show death by a signal; a normal exit would mean the save finished.
    ASSERT_TRUE(WIFSIGNALED(status)) << "the save was not cut short";
}

TEST_F(FilesFolder, TheTemporaryFilesOfSavesCutShortAreRemovedAndNothingElse) {
    writeFile(at("status.qor"), "old");
    // Three cut saves of status.qor and one of Defaults.QOR leave four dot-files.
    for (int i = 0; i < 3; ++i) saveKilledMidway(at("status.qor"));
    saveKilledMidway(at("Defaults.QOR"));
    const QDir folder(dir_.path());
    const QStringList left = folder.entryList({QStringLiteral(".*")}, QDir::Files | QDir::Hidden);
    ASSERT_EQ(left.size(), 4) << left.join(QLatin1Char(' ')).toStdString();

    // Look-alikes that are not a cut-short save of ours stay.
    const char* kept[] = {".status.qor", ".status.qor.", ".status.qor.ABC12", ".status.qor.12345678", ".status.qor.a-b",
                          ".other.qor.abc123", "status.qor.abc123", ".status.qor.abc.d1", ".statusxqor.abc1"};
    for (const char* name : kept) writeFile(at(name), "keep");
    writeFile(at("elsewhere.txt"), "keep");
    link("elsewhere.txt", ".remote.qor.abc1");  // a link is not ours to remove
    ASSERT_TRUE(folder.mkdir(QStringLiteral(".remote.qor.abc2")));

    // The count of 4 includes the temporary of the save to Defaults.QOR, although the list names
    // it as defaults.qor.
    EXPECT_EQ(removeStaleTemporaries(dir_.path(), {QStringLiteral("status.qor"), QStringLiteral("defaults.qor"),
                                                   QStringLiteral("remote.qor")}),
              4);
    QByteArray data;
    ASSERT_TRUE(readWhole(at("status.qor"), data));
    // Three saves cut short left the original content in place.
    EXPECT_EQ(data, QByteArray("old"));
    for (const char* name : kept) EXPECT_TRUE(QFile::exists(at(name))) << name;
    EXPECT_TRUE(QFileInfo(at(".remote.qor.abc1")).isSymLink());
    EXPECT_TRUE(QFileInfo(at(".remote.qor.abc2")).isDir());
    EXPECT_TRUE(QFile::exists(at("elsewhere.txt")));
    for (const QString& name : left) EXPECT_FALSE(QFile::exists(folder.filePath(name))) << name.toStdString();
}

}  // namespace
}  // namespace qor::files
