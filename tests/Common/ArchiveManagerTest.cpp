// The archive manager against real files and GNU tar: archives it writes are
// read back with tar and compared with diff, tar's own archives are extracted,
// and hostile archives written by Python's tarfile must leave everything
// outside the destination as it was.
#include "Common/ArchiveManager.h"
#include "tests/Support/FileTestHelpers.h"
#include "tests/Support/RecordingEventLogger.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <future>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace
{
// The exit code stays -1 when the program could not start, crashed or ran out of time, so a
// comparison with 0 fails in those cases too.
struct sToolResult
{
    int mExitCode = -1;
    QString mOutput;
};

// Runs program to its end (a minute at most); its exit code and standard output.
sToolResult RunTool(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    sToolResult result;
    // waitForFinished is also false for a program that did not start. One still running after the
    // minute is killed when the QProcess is destroyed on return.
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit)
    {
        return result;
    }
    result.mExitCode = process.exitCode();
    result.mOutput = QString::fromLocal8Bit(process.readAllStandardOutput());
    return result;
}

// tar's filter option for each type.
QString TarFilter(cArchiveManager::eCompressionType type)
{
    switch (type)
    {
    case cArchiveManager::COMPRESSION_GZIP:
        return "-z";
    case cArchiveManager::COMPRESSION_BZIP2:
        return "-j";
    // COMPRESSION_NONE ends here. Callers put the result straight into tar's argument list, so it
    // has to be a real option: an empty string would reach tar as an argument of its own.
    default:
        return "--no-auto-compress";
    }
}

// Entry names as tar lists them, one per line.
QStringList TarNames(const QString& archivePath, cArchiveManager::eCompressionType type)
{
    const sToolResult listed = RunTool("tar", {TarFilter(type), "-tf", archivePath});
    EXPECT_EQ(listed.mExitCode, 0) << archivePath.toStdString();
    // Skipping empty parts drops the piece after the last newline, and makes the empty output of
    // an archive without entries an empty list rather than a list of one empty name.
    return listed.mOutput.split('\n', Qt::SkipEmptyParts);
}

// Type and permission bits of the path itself: lstat does not follow a link, so a link reports
// S_IFLNK. A path that cannot be read gives 0, which matches no file type.
mode_t ModeOf(const QString& path)
{
    struct stat status;
    return lstat(QFile::encodeName(path).constData(), &status) == 0 ? status.st_mode : 0;
}

// Keeps the updates in the order they came, so that a test can compare the first and the last and
// check that the count of bytes grows between them.
class cRecordingListener : public cArchiveProgressListener
{
public:
    void ProgressUpdate(qint64 bytesDone, qint64 bytesTotal) override
    {
        mUpdates.emplace_back(bytesDone, bytesTotal);
    }
    void Finished() override { ++mFinished; }

    std::vector<std::pair<qint64, qint64>> mUpdates;
    int mFinished = 0;
};

// Gives each test a temporary folder of its own and a logger that records the traces. googletest
// makes a new fixture object for every test, so files and error counts do not carry over from one
// test to the next; inside a test that loops over cases, mTraces.Clear() does that job.
class cArchiveManagerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(mRoot.isValid());
        cEventLoggerInterface::SetInstance(&mTraces);
    }
    // The logger is a member of the fixture, so the global pointer to it has to go before the
    // fixture is destroyed.
    void TearDown() override { cEventLoggerInterface::SetInstance(nullptr); }

    QString Path(const QString& relative) const { return QDir(mRoot.path()).filePath(relative); }

    // A small show below Path(parent): text, binary and empty files, a script, an empty
    // folder, nested folders, a link to a folder and a second name of one file.
    QString MakeShow(const QString& parent)
    {
        const QString show = Path(parent + "/show");
        EXPECT_TRUE(QDir().mkpath(show + "/scenes/old"));
        EXPECT_TRUE(QDir().mkpath(show + "/empty"));
        // Other tests count on these sizes and entries. The line is 20 bytes, repeated 200 times:
        // 4000. With 70000, 8192, 0 and the script's 17 that makes 82209 bytes in five files;
        // three folders and one link bring the tree to 9 entries below show. A change here changes
        // the totals and counts expected further down.
        WriteFile(show, "show.xml", QByteArray("<show name=\"test\"/>\n").repeated(200));
        WriteFile(show, "scenes/scene1.bin", RandomBytes(70000, 1));
        WriteFile(show, "scenes/old/scene0.bin", RandomBytes(8192, 2));
        WriteFile(show, "scenes/none.dat", QByteArray());
        const QString script = WriteFile(show, "run.sh", "#!/bin/sh\nexit 0\n");
        // These flags are mode 0755, set outright so that the umask has no say. The tests look for
        // exactly this mode after unpacking.
        QFile::setPermissions(script, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup |
                                          QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther);
        // The link holds the relative text "scenes", so it still resolves inside a tree unpacked
        // elsewhere, and tar lists it as show/current -> scenes.
        EXPECT_TRUE(QFile::link("scenes", show + "/current"));
        return show;
    }

    // Compares names and contents both ways with diff; --no-dereference compares links by their
    // targets instead of what they lead to. diff does not look at permissions, which is why the
    // tests check the mode of run.sh separately. The expectation on the output is there to print
    // the differences when there are some.
    bool SameTrees(const QString& left, const QString& right)
    {
        const sToolResult compared = RunTool("diff", {"-r", "--no-dereference", left, right});
        EXPECT_EQ(compared.mOutput, QString());
        return compared.mExitCode == 0;
    }

    // Every path below the root (links not followed, hidden entries too), relative to it.
    QStringList EverythingBelowRoot() const
    {
        QStringList paths;
        // QDir::System makes the iterator report FIFOs, sockets, devices and dangling links as
        // well, which the hostile archive test depends on: without it, such an entry left by an
        // extraction would go unnoticed.
        QDirIterator iterator(mRoot.path(), QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                              QDirIterator::Subdirectories);
        while (iterator.hasNext())
        {
            paths.append(QDir(mRoot.path()).relativeFilePath(iterator.next()));
        }
        paths.sort();
        return paths;
    }

    // The folder and its contents are deleted with the fixture, so a test that takes access away
    // from a folder has to give it back before it ends.
    QTemporaryDir mRoot;
    cRecordingEventLogger mTraces;
};

// ---------------------------------------------------------------- archives GNU tar reads

class cArchiveForTarTest : public cArchiveManagerTest,
                           public ::testing::WithParamInterface<cArchiveManager::eCompressionType>
{
};

TEST_P(cArchiveForTarTest, ShowArchiveExtractsWithTarToTheSameTree)
{
    const QString show = MakeShow("a/b");
    const cArchiveManager::eCompressionType type = GetParam();
    ASSERT_TRUE(cArchiveManager::ArchiveDirectory(show, Path("x/show"), type));
    const QString archive = Path("x/show." + cArchiveManager::GetCompleteSuffix(type));
    ASSERT_TRUE(QFileInfo::exists(archive)) << archive.toStdString();

    const sToolResult verbose = RunTool("tar", {TarFilter(type), "-tvf", archive});
    EXPECT_EQ(verbose.mExitCode, 0);
    EXPECT_TRUE(verbose.mOutput.contains("show/current -> scenes")) << verbose.mOutput.toStdString();
    QStringList names = TarNames(archive, type);
    for (const QString& name : names)
    {
        // Names begin at the packed folder's own name, without the a/b above it, and the folder
        // itself gets no entry. That leaves 9 names, one for each thing MakeShow puts below show.
        EXPECT_TRUE(name.startsWith("show/") && name != "show/") << name.toStdString();
    }
    EXPECT_EQ(names.size(), 9);
    QStringList ours = cArchiveManager::GetFileList(archive);
    // Both lists are sorted before they are compared, so the order of the entries within the
    // archive is left open.
    names.sort();
    ours.sort();
    EXPECT_EQ(ours, names);

    ASSERT_TRUE(QDir().mkpath(Path("unpacked")));
    ASSERT_EQ(RunTool("tar", {TarFilter(type), "-xf", archive, "-C", Path("unpacked")}).mExitCode, 0);
    EXPECT_TRUE(SameTrees(show, Path("unpacked/show")));
    // The mask 07777 keeps the set-ID and sticky bits in the comparison, so a stray one fails the
    // test as well.
    EXPECT_EQ(ModeOf(Path("unpacked/show/run.sh")) & 07777, mode_t(0755));
    EXPECT_EQ(mTraces.ErrorCount(), 0u);
}

TEST_P(cArchiveForTarTest, TarArchiveExtractsToTheSameTree)
{
    const QString show = MakeShow("a");
    // A second name of one file goes into tar's archive as a hard link.
    ASSERT_EQ(link(QFile::encodeName(show + "/show.xml").constData(),
                   QFile::encodeName(show + "/scenes/show-copy.xml").constData()),
              0);
    const cArchiveManager::eCompressionType type = GetParam();
    const QString archive = Path("tar-made." + cArchiveManager::GetCompleteSuffix(type));
    // With -C tar changes into a first, so the stored names start with show/ and the tree comes
    // out under unpacked/show.
    ASSERT_EQ(RunTool("tar", {TarFilter(type), "-cf", archive, "-C", Path("a"), "show"}).mExitCode, 0);

    ASSERT_TRUE(cArchiveManager::Extract(archive, Path("unpacked")));
    // diff compares contents, so this asks that the second name of show.xml comes out with the
    // right bytes, not that it is still a hard link.
    EXPECT_TRUE(SameTrees(show, Path("unpacked/show")));
    EXPECT_EQ(ModeOf(Path("unpacked/show/run.sh")) & 07777, mode_t(0755));
    EXPECT_TRUE(QFileInfo(Path("unpacked/show/current")).isSymLink());
    EXPECT_EQ(mTraces.ErrorCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(EveryCompression, cArchiveForTarTest,
                         ::testing::Values(cArchiveManager::COMPRESSION_NONE, cArchiveManager::COMPRESSION_BZIP2,
                                           cArchiveManager::COMPRESSION_GZIP));

TEST_F(cArchiveManagerTest, ExtractionsOnSeveralThreadsAtOnceEachGetTheWholeTree)
{
    const QString show = MakeShow("a");
    ASSERT_TRUE(cArchiveManager::ArchiveDirectory(show, Path("show"), cArchiveManager::COMPRESSION_GZIP));
    // The current folder belongs to the whole process. An extraction that changed into its
    // destination would send the files of the other threads to the wrong place, so it is compared
    // again at the end.
    const QString before = QDir::currentPath();
    std::vector<std::thread> threads;
    // A plain array, in which each thread writes an element of its own. In a std::vector<bool>
    // neighbouring elements share a byte, and the four writes would be a data race.
    bool results[4] = {};
    for (int i = 0; i < 4; ++i)
    {
        // The index is captured by value because the loop goes on changing it while the threads
        // run; the results are captured by reference and read only after every thread is joined.
        threads.emplace_back([&, i]
                             { results[i] = cArchiveManager::Extract(Path("show.tar.gz"), Path(QString("t%1").arg(i))); });
    }
    for (std::thread& thread : threads)
    {
        thread.join();
    }
    for (int i = 0; i < 4; ++i)
    {
        EXPECT_TRUE(results[i]);
        EXPECT_TRUE(SameTrees(show, Path(QString("t%1/show").arg(i))));
    }
    EXPECT_EQ(QDir::currentPath(), before);
}

// ---------------------------------------------------------------- names

struct sNameCase
{
    const char* mDescription;
    // The path handed to ArchiveDirectory, relative to the test's root, with or without a suffix.
    const char* mArchivePath;
    cArchiveManager::eCompressionType mType;
    // The one file that must then exist below out, also relative to the root.
    const char* mWritten;
};

constexpr sNameCase kNameCases[] = {
    {"no suffix", "out/show", cArchiveManager::COMPRESSION_GZIP, "out/show.tar.gz"},
    {"the type's suffix already", "out/show.tar.gz", cArchiveManager::COMPRESSION_GZIP, "out/show.tar.gz"},
    {"another type's suffix", "out/logs.tar.bz2", cArchiveManager::COMPRESSION_GZIP, "out/logs.tar.gz"},
    {"another suffix", "out/notes.txt", cArchiveManager::COMPRESSION_GZIP, "out/notes.tar.gz"},
    {"a trailing dot", "out/show.", cArchiveManager::COMPRESSION_GZIP, "out/show.tar.gz"},
    {"bzip2", "out/show", cArchiveManager::COMPRESSION_BZIP2, "out/show.tar.bz2"},
    {"no compression", "out/show.tar.gz", cArchiveManager::COMPRESSION_NONE, "out/show.tar"},
    {"the suffix in a folder name", "out/txt.tar.gz/notes.txt", cArchiveManager::COMPRESSION_GZIP,
     "out/txt.tar.gz/notes.tar.gz"},
    {"a dot in a folder name", "out/v1.2/show", cArchiveManager::COMPRESSION_GZIP, "out/v1.2/show.tar.gz"},
};

TEST_F(cArchiveManagerTest, ArchiveNameGetsTheTypesSuffixInItsFileNameOnly)
{
    const QString show = MakeShow("a/b");
    for (const sNameCase& nameCase : kNameCases)
    {
        SCOPED_TRACE(nameCase.mDescription);
        // Clears what the case before wrote; its archive would otherwise be counted among this
        // one's files.
        QDir(Path("out")).removeRecursively();
        ASSERT_TRUE(cArchiveManager::ArchiveDirectory(show, Path(nameCase.mArchivePath), nameCase.mType));
        const QString written = Path(nameCase.mWritten);
        EXPECT_TRUE(QFileInfo(written).isFile()) << written.toStdString();
        QStringList archives;
        // Collects the regular files below out, leaving out the folders made for the archive.
        // Exactly one may be there, so an archive under a second name or a leftover working file
        // fails the case too.
        for (const QString& path : EverythingBelowRoot().filter(QRegularExpression("^out/")))
        {
            if (QFileInfo(Path(path)).isFile())
            {
                archives.append(path);
            }
        }
        EXPECT_EQ(archives, QStringList{nameCase.mWritten});
        EXPECT_TRUE(TarNames(written, nameCase.mType).contains("show/show.xml"));
    }
}

TEST_F(cArchiveManagerTest, ArchiveFilePacksOneFileUnderItsNameBesideIt)
{
    // The folder name holds "txt" as well, so a suffix replaced anywhere in the path instead of in
    // the file name alone would send the archive to another folder.
    ASSERT_TRUE(QDir().mkpath(Path("txt.d")));
    const QByteArray content = RandomBytes(30000, 3);
    const QString notes = WriteFile(Path("txt.d"), "notes.txt", content);
    ASSERT_TRUE(cArchiveManager::ArchiveFile(notes, cArchiveManager::COMPRESSION_GZIP));
    EXPECT_TRUE(QFileInfo::exists(notes));
    const QString archive = Path("txt.d/notes.tar.gz");
    // The entry is the bare file name, without the folder the file came from.
    EXPECT_EQ(TarNames(archive, cArchiveManager::COMPRESSION_GZIP), QStringList{"notes.txt"});
    ASSERT_TRUE(cArchiveManager::Extract(archive, Path("unpacked")));
    EXPECT_EQ(Checksum(Path("unpacked/notes.txt")), Checksum(notes));
}

TEST_F(cArchiveManagerTest, ArchiveFileThatWouldReplaceItsFileFailsAndKeepsIt)
{
    // The suffix of scene.tar.gz is replaced by the same suffix, so the archive's path would be
    // that of its own input. The call has to notice this before it opens the output, which would
    // destroy the file it is to pack.
    const QString file = WriteFile(mRoot.path(), "scene.tar.gz", "not yet an archive");
    EXPECT_FALSE(cArchiveManager::ArchiveFile(file, cArchiveManager::COMPRESSION_GZIP));
    EXPECT_EQ(Checksum(file), QCryptographicHash::hash("not yet an archive", QCryptographicHash::Sha256));
    EXPECT_EQ(mTraces.ErrorCount(), 1u);
}

TEST_F(cArchiveManagerTest, ArchiveFileOfAMissingFileFailsAndKeepsAnEarlierArchive)
{
    // This file stands exactly where the archive of notes.txt would go: notes.txt becomes
    // notes.tar.gz. The failed call must neither empty nor remove it.
    const QString earlier = WriteFile(mRoot.path(), "notes.tar.gz", "earlier");
    EXPECT_FALSE(cArchiveManager::ArchiveFile(Path("notes.txt"), cArchiveManager::COMPRESSION_GZIP));
    EXPECT_EQ(mTraces.CountErrors("Could not open file " + Path("notes.txt").toStdString()), 1);
    EXPECT_EQ(Checksum(earlier), QCryptographicHash::hash("earlier", QCryptographicHash::Sha256));
}

TEST_F(cArchiveManagerTest, ArchiveFileThatFailsLeavesNoPartialArchive)
{
    // Nested folders take the path past the longest an entry may come from.
    QString folder = mRoot.path();
    // Each turn adds 101 characters. The length is built from parts of 100 because a single file
    // name is limited to 255 bytes on the usual Linux file systems. The loop ends once the folder
    // alone reaches the limit, so the file inside it is certainly past it.
    while (folder.size() < cArchiveManager::kMaximumPathLength)
    {
        folder += "/" + QString(100, 'f');
    }
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString file = WriteFile(folder, "notes.txt", "notes");
    EXPECT_FALSE(cArchiveManager::ArchiveFile(file, cArchiveManager::COMPRESSION_GZIP));
    EXPECT_TRUE(mTraces.HasErrorContaining("Path too long"));
    // The archive would have been written beside the input, so the input being the only file left
    // shows that the unfinished one was removed or not begun.
    EXPECT_EQ(QDir(folder).entryList(QDir::Files), QStringList{"notes.txt"});
}

TEST_F(cArchiveManagerTest, ArchiveFilePathListRemovesTheBaseOnlyAtTheStart)
{
    // The second path holds /a/b twice, and only the leading one may go: the result is show/a/b/y.
    // The base gives the same names with and without a trailing slash.
    const QStringList paths = {"/a/b/show/x", "/a/b/show/a/b/y", "/a/b/show"};
    EXPECT_EQ(cArchiveManager::GetArchiveFilePathList(paths, "/a/b"),
              (QStringList{"show/x", "show/a/b/y", "show"}));
    EXPECT_EQ(cArchiveManager::GetArchiveFilePathList(paths, "/a/b/"),
              (QStringList{"show/x", "show/a/b/y", "show"}));
}

TEST_F(cArchiveManagerTest, SuffixesOfEachType)
{
    EXPECT_EQ(cArchiveManager::GetCompleteSuffix(cArchiveManager::COMPRESSION_NONE), "tar");
    EXPECT_EQ(cArchiveManager::GetCompleteSuffix(cArchiveManager::COMPRESSION_BZIP2), "tar.bz2");
    EXPECT_EQ(cArchiveManager::GetCompleteSuffix(cArchiveManager::COMPRESSION_GZIP), "tar.gz");
    // A value that stands for none of the three types gives an empty string instead of falling
    // back to the suffix of one of them.
    EXPECT_EQ(cArchiveManager::GetCompleteSuffix(cArchiveManager::eCompressionType(3)), QString());
}

TEST_F(cArchiveManagerTest, TypesAndPermissionsOfPaths)
{
    const QString show = MakeShow("a");
    // 04640 sets the set-user-ID bit, yet 0640 is expected below: GetFilePermissions reports the
    // nine ordinary permission bits without the special ones.
    ASSERT_EQ(chmod(QFile::encodeName(show + "/show.xml").constData(), 04640), 0);
    ASSERT_TRUE(QFile::link(show + "/show.xml", show + "/show-link"));
    EXPECT_EQ(cArchiveManager::GetFileType(show + "/show.xml"), cArchiveManager::kTypeRegularFile);
    // Links are treated by what they lead to: one to a file counts as the regular file itself,
    // while one to a folder stays a symbolic link, so the folder's contents are not taken a second
    // time.
    EXPECT_EQ(cArchiveManager::GetFileType(show + "/show-link"), cArchiveManager::kTypeRegularFile);
    EXPECT_EQ(cArchiveManager::GetFileType(show + "/current"), cArchiveManager::kTypeSymbolicLink);
    EXPECT_EQ(cArchiveManager::GetFileType(show + "/scenes"), cArchiveManager::kTypeFolder);
    EXPECT_EQ(cArchiveManager::GetFilePermissions(show + "/show.xml"), 0640);
    EXPECT_EQ(cArchiveManager::GetFilePermissions(show + "/run.sh"), 0755);

    // Starting from -1 shows that the function sets the total rather than adding to what it finds.
    qint64 total = -1;
    QStringList paths = cArchiveManager::GetRecursiveFilePathList(show, total);
    paths.sort();
    EXPECT_EQ(total, 4000 + 70000 + 8192 + 17 + 4000 /* through the link */);
    // The 9 entries of MakeShow and the added link; the folder asked about is not among them. The
    // file behind the added link counts twice in the size, once under each name: 86209 bytes in
    // all.
    EXPECT_EQ(paths.size(), 10);
    EXPECT_FALSE(paths.contains(show));
}

// ---------------------------------------------------------------- progress and failures

TEST_F(cArchiveManagerTest, EmptyFolderGivesAValidEmptyArchiveAndTheListenerSeesBothEnds)
{
    ASSERT_TRUE(QDir().mkpath(Path("a/empty")));
    cRecordingListener listener;
    ASSERT_TRUE(cArchiveManager::ArchiveDirectory(Path("a/empty"), Path("empty"), cArchiveManager::COMPRESSION_GZIP,
                                                  &listener));
    // With nothing to pack the total is 0, and the listener still gets one update, 0 of 0, before
    // the single Finished.
    EXPECT_EQ(listener.mUpdates, (std::vector<std::pair<qint64, qint64>>{{0, 0}}));
    EXPECT_EQ(listener.mFinished, 1);
    // TarNames also expects exit code 0, so tar has to accept the file as an archive and not just
    // print nothing.
    EXPECT_EQ(TarNames(Path("empty.tar.gz"), cArchiveManager::COMPRESSION_GZIP), QStringList());
    EXPECT_EQ(cArchiveManager::GetFileList(Path("empty.tar.gz")), QStringList());
    EXPECT_EQ(mTraces.ErrorCount(), 0u);
}

TEST_F(cArchiveManagerTest, ListenerFollowsEveryChunkUpToTheTotal)
{
    const QString show = MakeShow("a");
    cRecordingListener listener;
    ASSERT_TRUE(cArchiveManager::ArchiveDirectory(show, Path("show"), cArchiveManager::COMPRESSION_GZIP, &listener));
    const qint64 total = 4000 + 70000 + 8192 + 17 + 0;
    // The first, and at least one for each of the four files with contents.
    ASSERT_GE(listener.mUpdates.size(), size_t(1 + 4));
    EXPECT_EQ(listener.mUpdates.front(), std::make_pair(qint64(0), total));
    EXPECT_EQ(listener.mUpdates.back(), std::make_pair(total, total));
    for (size_t i = 1; i < listener.mUpdates.size(); ++i)
    {
        // The count grows strictly, so the empty file none.dat must not cause an update that
        // repeats the number before it.
        EXPECT_GT(listener.mUpdates[i].first, listener.mUpdates[i - 1].first);
    }
    EXPECT_EQ(listener.mFinished, 1);
}

TEST_F(cArchiveManagerTest, MissingSourceFolderFailsWithATrace)
{
    cRecordingListener listener;
    EXPECT_FALSE(cArchiveManager::ArchiveDirectory(Path("nothing"), Path("out"), cArchiveManager::COMPRESSION_GZIP,
                                                   &listener));
    EXPECT_EQ(mTraces.CountErrors("Input directory " + Path("nothing").toStdString() + " does not exist"), 1);
    // The source is checked before the output is made, so the failure leaves no empty archive
    // behind.
    EXPECT_FALSE(QFileInfo::exists(Path("out.tar.gz")));
}

TEST_F(cArchiveManagerTest, ListsOfDifferentLengthsFailWithATrace)
{
    // Input i is packed under name i, so the two lists have to be of equal length. The number
    // between them is the total size of the inputs in bytes.
    EXPECT_FALSE(cArchiveManager::Archive({Path("a"), Path("b")}, 0, {"a"}, Path("out.tar.gz"),
                                          cArchiveManager::COMPRESSION_GZIP, nullptr));
    EXPECT_EQ(mTraces.CountErrors("InputFilePathList count 2 does not match ArchiveFilePathList count 1"), 1);
    EXPECT_FALSE(QFileInfo::exists(Path("out.tar.gz")));
}

TEST_F(cArchiveManagerTest, UnreadableAndOverlongEntriesFailButTheOthersAreArchived)
{
    const QString present = WriteFile(mRoot.path(), "present.txt", "present");
    // The limit is exclusive: a name of exactly kMaximumPathLength characters is already refused.
    const QString longName = QString(cArchiveManager::kMaximumPathLength, 'n');
    // The two bad entries come before the good one, so present.txt reaches the archive only if the
    // loop carries on after each failure. The call still returns false.
    EXPECT_FALSE(cArchiveManager::Archive({Path("missing.txt"), present, present},
                                          7, {"missing.txt", longName, "present.txt"}, Path("out.tar.gz"),
                                          cArchiveManager::COMPRESSION_GZIP, nullptr));
    EXPECT_EQ(mTraces.CountErrors("Could not open file " + Path("missing.txt").toStdString()), 1);
    EXPECT_TRUE(mTraces.HasErrorContaining("Path too long"));
    // The file that could not be opened keeps an entry under its name, while the overlong name
    // leaves none. Unlike ArchiveFile, which removes what it began when it fails, Archive keeps
    // the file here.
    EXPECT_EQ(TarNames(Path("out.tar.gz"), cArchiveManager::COMPRESSION_GZIP),
              (QStringList{"missing.txt", "present.txt"}));
}

TEST_F(cArchiveManagerTest, ArchiveInsideTheFolderItPacksLeavesItselfOut)
{
    const QString show = MakeShow("a");
    ASSERT_TRUE(cArchiveManager::ArchiveDirectory(show, show + "/backup", cArchiveManager::COMPRESSION_GZIP));
    // A second run finds the first archive in the tree, and replaces it rather than reading it.
    ASSERT_TRUE(cArchiveManager::ArchiveDirectory(show, show + "/backup", cArchiveManager::COMPRESSION_GZIP));
    const QStringList names = TarNames(show + "/backup.tar.gz", cArchiveManager::COMPRESSION_GZIP);
    EXPECT_FALSE(names.contains("show/backup.tar.gz"));
    // The same 9 names as in an archive written outside the folder, so leaving out the archive
    // costs no other entry.
    EXPECT_EQ(names.size(), 9);
}

// ---------------------------------------------------------------- extraction

TEST_F(cArchiveManagerTest, ExtractCreatesAMissingDestinationWithItsParents)
{
    const QString show = MakeShow("a");
    ASSERT_TRUE(cArchiveManager::ArchiveDirectory(show, Path("show"), cArchiveManager::COMPRESSION_GZIP));
    ASSERT_TRUE(cArchiveManager::Extract(Path("show.tar.gz"), Path("new/deeper/still")));
    EXPECT_TRUE(SameTrees(show, Path("new/deeper/still/show")));
}

// An archive of first.txt, second.txt and third.txt, its second header overwritten.
QByteArray DamagedArchive(const QString& folder)
{
    QStringList inputs;
    for (const char* name : {"first.txt", "second.txt", "third.txt"})
    {
        // 100 bytes of the name's first letter, which tar pads to one 512-byte block.
        inputs.append(WriteFile(folder, name, QByteArray(100, name[0])));
    }
    const QString archive = QDir(folder).filePath("damaged.tar");
    // Without compression, positions in the file are positions in the tar stream: the first header
    // at 0, its contents at 512 and the second header at 1024. The size of 300 is three times 100
    // bytes.
    EXPECT_TRUE(cArchiveManager::Archive(inputs, 300, {"first.txt", "second.txt", "third.txt"}, archive,
                                         cArchiveManager::COMPRESSION_NONE, nullptr));
    QFile file(archive);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    QByteArray bytes = file.readAll();
    // One 512-byte header and one 512-byte block of contents come before the second header.
    bytes.replace(1024, 512, QByteArray(512, 'U'));
    return bytes;
}

TEST_F(cArchiveManagerTest, DamagedHeaderListsTheNamesBeforeItAndFailsExtraction)
{
    const QByteArray damaged = DamagedArchive(Path("."));
    const QString plain = WriteFile(mRoot.path(), "damaged-plain.tar", damaged);
    const QString compressed = WriteFile(mRoot.path(), "damaged-compressed.tar", damaged);
    // gzip replaces its input with damaged-compressed.tar.gz, so the loop reads the same damage
    // once plain and once through decompression.
    ASSERT_EQ(RunTool("gzip", {"-n", compressed}).mExitCode, 0);
    for (const QString& archive : {plain, compressed + ".gz"})
    {
        SCOPED_TRACE(archive.toStdString());
        mTraces.Clear();
        // The names read before the damage are returned, not an empty list. third.txt is missing
        // although its header is intact: reading ends at the bad header instead of searching for
        // the next good one.
        EXPECT_EQ(cArchiveManager::GetFileList(archive), QStringList{"first.txt"});
        EXPECT_TRUE(mTraces.HasErrorContaining("Error reading header"));

        const QString before = QDir::currentPath();
        // Each archive gets a destination of its own, since a first.txt left by the first would
        // hide that the second extracted nothing.
        const QString destination = Path("unpacked/" + QFileInfo(archive).fileName());
        EXPECT_FALSE(cArchiveManager::Extract(archive, destination));
        EXPECT_EQ(mTraces.CountErrors("Fatal error"), 1);
        EXPECT_EQ(QDir(destination).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{"first.txt"});
        EXPECT_EQ(QDir::currentPath(), before);
    }
}

TEST_F(cArchiveManagerTest, CorruptOrMissingArchivesFailWithATraceAndWriteNothing)
{
    const QString show = MakeShow("a");
    ASSERT_TRUE(cArchiveManager::ArchiveDirectory(show, Path("show"), cArchiveManager::COMPRESSION_GZIP));
    QFile whole(Path("show.tar.gz"));
    ASSERT_TRUE(whole.open(QIODevice::ReadOnly));
    const QByteArray bytes = whole.readAll();
    ASSERT_TRUE(cArchiveManager::ArchiveDirectory(show, Path("show"), cArchiveManager::COMPRESSION_NONE));
    QFile plain(Path("show.tar"));
    ASSERT_TRUE(plain.open(QIODevice::ReadOnly));
    QByteArray flipped = bytes;
    // Inverts every 97th byte from 20 on. The fixed gzip header takes the first ten bytes and
    // stays whole, so the file is still recognised as gzip and the error comes from the compressed
    // data.
    for (int i = 20; i < flipped.size(); i += 97)
    {
        flipped[i] = char(~flipped[i]);
    }
    const struct
    {
        const char* mName;
        QByteArray mBytes;
    } cases[] = {
        {"random", RandomBytes(20000, 9)},
        {"truncated", bytes.left(bytes.size() / 2)},
        // Past its first headers, so that the reader opens it and extracts what comes first.
        {"truncated-plain", plain.readAll().left(60000)},
        {"flipped", flipped},
    };
    ASSERT_TRUE(QDir().mkpath(Path("corrupt")));
    for (const auto& corrupt : cases)
    {
        SCOPED_TRACE(corrupt.mName);
        mTraces.Clear();
        const QString archive = WriteFile(Path("corrupt"), corrupt.mName, corrupt.mBytes);
        const QString destination = Path(QString("corrupt/") + corrupt.mName + "-unpacked");
        EXPECT_FALSE(cArchiveManager::Extract(archive, destination));
        EXPECT_GE(mTraces.ErrorCount(), 1u);
        // Every case leaves two things in the folder, its archive and its destination, even though
        // the extraction failed. The pointer difference is the index of the case, so after the
        // third one 2 * (2 + 1) = 6 entries are expected and anything extra fails. This needs
        // corrupt to be a reference into cases; with a copy the subtraction would be meaningless.
        EXPECT_EQ(QDir(Path("corrupt")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).size(),
                  2 * (&corrupt - cases + 1));
    }

    mTraces.Clear();
    EXPECT_FALSE(cArchiveManager::Extract(Path("missing.tar.gz"), Path("unpacked")));
    EXPECT_EQ(mTraces.CountErrors("Could not open tar file " + Path("missing.tar.gz").toStdString()), 1);
    EXPECT_EQ(cArchiveManager::GetFileList(Path("missing.tar.gz")), QStringList());
    // Two, because the traces were not cleared after Extract: it left one and GetFileList adds the
    // second.
    EXPECT_EQ(mTraces.CountErrors("Could not open tar file " + Path("missing.tar.gz").toStdString()), 2);
}

// The tar reader alone stops at the archive's end and never reaches the gzip trailer with its
// check and length: the in-memory reader and both unpacks must still refuse it.
TEST_F(cArchiveManagerTest, ReadingAndUnpackingRefuseADamagedGzipTrailer)
{
    const QByteArray contents = RandomBytes(3000, 4);
    ASSERT_TRUE(cArchiveManager::ArchiveContents(contents, "member.dat", Path("good")));
    QFile whole(Path("good.tar.gz"));
    ASSERT_TRUE(whole.open(QIODevice::ReadOnly));
    const QByteArray good = whole.readAll();
    ASSERT_GT(good.size(), 8);
    QByteArray badCheck = good;
    // A gzip member ends with four bytes of CRC-32 and four bytes of length. Inverting the byte at
    // size - 8 damages the check, and the one at size - 1 damages the length, while the compressed
    // data stays intact in both.
    badCheck[good.size() - 8] = char(~badCheck[good.size() - 8]);
    QByteArray badLength = good;
    badLength[good.size() - 1] = char(~badLength[good.size() - 1]);
    const auto anyEntry = [](const char*, unsigned) { return true; };
    ASSERT_TRUE(QDir().mkpath(Path("read")));
    // mRead is the result all three readers must give. Zero bytes after the trailer and a second
    // whole member behind the first are no damage and are accepted.
    const struct
    {
        const char* mName;
        QByteArray mBytes;
        bool mRead;
    } cases[] = {
        {"good", good, true},
        {"padded", good + QByteArray(100, '\0'), true},
        {"two-members", good + good, true},
        {"bad-check", badCheck, false},
        {"bad-length", badLength, false},
        {"no-trailer", good.left(good.size() - 8), false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.mName);
        const QString archive = WriteFile(Path("read"), QString(c.mName) + ".tar.gz", c.mBytes);
        QList<QByteArray> files;
        EXPECT_EQ(cArchiveManager::ReadFiles(archive, anyEntry, 1 << 20, files), c.mRead);
        EXPECT_EQ(cArchiveManager::ExtractFilesAndFolders(archive, Path(QString("read/") + c.mName + "-unpacked"),
                                                          anyEntry),
                  c.mRead);
        EXPECT_EQ(cArchiveManager::Extract(archive, Path(QString("read/") + c.mName + "-extracted")), c.mRead);
        // A refused archive hands over no contents, although its one member could be read in full
        // before the trailer was reached. The doubled archive gives one file, not two, because the
        // tar stream ends within the first gzip member.
        EXPECT_EQ(files.size(), c.mRead ? 1 : 0);
        if (c.mRead)
        {
            EXPECT_EQ(files.front(), contents);
        }
    }
    QList<QByteArray> files;
    mTraces.Clear();
    // The member's 3000 bytes pass the limit of 1000, so an intact archive is refused as well; the
    // calls above allowed 1 MiB.
    EXPECT_FALSE(cArchiveManager::ReadFiles(Path("read/good.tar.gz"), anyEntry, 1000, files));
    EXPECT_GE(mTraces.ErrorCount(), 1u);
}

TEST_F(cArchiveManagerTest, DestinationThatCannotBeMadeFailsWithATrace)
{
    // A regular file named plain makes it impossible to create plain/unpacked. The archive named
    // below does not exist either, but the trace expected is the one about the folder.
    WriteFile(mRoot.path(), "plain", "a file where a folder would go");
    EXPECT_FALSE(cArchiveManager::Extract(Path("whatever.tar.gz"), Path("plain/unpacked")));
    EXPECT_EQ(mTraces.CountErrors("Could not make output directory " + Path("plain/unpacked").toStdString()), 1);
}

// A small archive must not fill the disk it is unpacked on: a sparse file (all hole, as GNU tar
// packs it) is refused, and so are files whose sizes together pass the limit, at the file that
// passes it; up to the limit everything is written.
TEST_F(cArchiveManagerTest, ASparseFileOrFilesPastTheSizeLimitAreRefused)
{
    const auto any = [](const char*, unsigned int) { return true; };
    ASSERT_TRUE(QDir().mkpath(Path("sparse")));
    QFile hole(Path("sparse/hole.dat"));
    // resize only sets the length and writes nothing, so the file is a 64 MiB hole, which tar
    // packs with --sparse as a small archive.
    ASSERT_TRUE(hole.open(QIODevice::WriteOnly) && hole.resize(qint64(64) << 20));
    hole.close();
    ASSERT_EQ(RunTool("tar", {"--sparse", "-czf", Path("sparse.tar.gz"), "-C", Path("sparse"), "hole.dat"}).mExitCode, 0);
    mTraces.Clear();
    EXPECT_FALSE(cArchiveManager::ExtractFilesAndFolders(Path("sparse.tar.gz"), Path("sparse-unpacked"), any));
    EXPECT_FALSE(QFileInfo::exists(Path("sparse-unpacked/hole.dat")));
    EXPECT_EQ(mTraces.CountErrors("Refusing entry 'hole.dat': a sparse file"), 1);

    ASSERT_TRUE(QDir().mkpath(Path("big")));
    WriteFile(Path("big"), "a.dat", RandomBytes(600000, 7));
    WriteFile(Path("big"), "b.dat", RandomBytes(600000, 8));
    ASSERT_EQ(RunTool("tar", {"-czf", Path("big.tar.gz"), "-C", Path("big"), "a.dat", "b.dat"}).mExitCode, 0);
    struct sCase
    {
        qint64 mLimit;
        bool mExtracts;
        bool mSecondWritten;
    };
    // The two files add up to 1200000 bytes. At 1000000 the first one fits and the second would
    // pass the limit, so it is refused; 1200000 is reached exactly and still allowed. The last
    // case is the class's own limit.
    const sCase cases[] = {{1000000, false, false}, {1200000, true, true}, {cArchiveManager::kMostExtractedBytes, true, true}};
    for (const sCase& c : cases)
    {
        SCOPED_TRACE(c.mLimit);
        const QString unpacked = Path("big-unpacked-" + QString::number(c.mLimit));
        EXPECT_EQ(cArchiveManager::ExtractFilesAndFolders(Path("big.tar.gz"), unpacked, any, c.mLimit), c.mExtracts);
        // Expected in the refused case too: what was written before the limit was hit stays there
        // in full.
        EXPECT_EQ(QFileInfo(unpacked + "/a.dat").size(), 600000);
        EXPECT_EQ(QFileInfo::exists(unpacked + "/b.dat"), c.mSecondWritten);
    }
}

// A folder packed without its owner's write or search is unpacked with them, so that what was
// unpacked can be cleared and unpacked into again; the other bits are kept.
TEST_F(cArchiveManagerTest, AnUnpackedFolderKeepsItsOwnersAccess)
{
    const auto any = [](const char*, unsigned int) { return true; };
    ASSERT_TRUE(QDir().mkpath(Path("locked/Show/Scenes")));
    WriteFile(Path("locked/Show/Scenes"), "scene.dat", RandomBytes(1000, 9));
    ASSERT_EQ(chmod(QFile::encodeName(Path("locked/Show/Scenes")).constData(), 0055), 0);
    ASSERT_EQ(chmod(QFile::encodeName(Path("locked/Show")).constData(), 0555), 0);
    const sToolResult packed = RunTool("tar", {"-czf", Path("locked.tar.gz"), "-C", Path("locked"), "Show"});
    // Access is given back before the result of tar is asserted. A failed ASSERT returns from the
    // test, and the temporary folder could then not be cleared.
    ASSERT_EQ(chmod(QFile::encodeName(Path("locked/Show")).constData(), 0755), 0);
    ASSERT_EQ(chmod(QFile::encodeName(Path("locked/Show/Scenes")).constData(), 0755), 0);
    ASSERT_EQ(packed.mExitCode, 0);
    ASSERT_TRUE(cArchiveManager::ExtractFilesAndFolders(Path("locked.tar.gz"), Path("unlocked"), any));
    // Only the owner's bits are added: 0555 becomes 0755 here, and 0055 on Scenes becomes 0755 as
    // well, with the bits for group and others unchanged.
    EXPECT_EQ(ModeOf(Path("unlocked/Show")) & 07777, mode_t(0755));
    EXPECT_EQ(ModeOf(Path("unlocked/Show/Scenes")) & 07777, mode_t(0755));
    EXPECT_EQ(QFileInfo(Path("unlocked/Show/Scenes/scene.dat")).size(), 1000);
}

// ---------------------------------------------------------------- hostile archives

struct sHostileCase
{
    // Passed to the Python script to choose the archive it writes, and used for the name of the
    // test.
    const char* mName;
    // What Extract must return. It also decides whether error traces are expected.
    bool mExtracts;
};

// The two cases with true are to be unpacked successfully, and they go through the same checks
// afterwards: the file outside is unchanged and no set-ID bit is present.
constexpr sHostileCase kHostileCases[] = {
    {"dot-dot", false},
    {"dot-dot-below-folder", false},
    {"absolute", false},
    {"symlink-absolute", false},
    {"symlink-relative", false},
    {"file-over-symlink", true},
    {"character-device", false},
    {"block-device", false},
    {"fifo", false},
    {"setuid", true},
    {"hard-link-relative", false},
    {"hard-link-absolute", false},
    {"hard-link-to-symlink", false},
    {"hard-link-through-symlink", false},
};

class cHostileArchiveTest : public cArchiveManagerTest, public ::testing::WithParamInterface<sHostileCase>
{
};

TEST_P(cHostileArchiveTest, WritesNothingOutsideTheDestinationAndNoSetIdBit)
{
    const QString python = QStandardPaths::findExecutable("python3");
    // A machine without python3 fails here instead of passing with these cases left out.
    ASSERT_FALSE(python.isEmpty());
    ASSERT_TRUE(QDir().mkpath(Path("outside")));
    const QString victim = WriteFile(Path("outside"), "victim.txt", "original\n");
    const QString archive = Path("hostile.tar");
    ASSERT_EQ(RunTool(python, {OSTRAND_ARCHIVE_HOSTILE_SCRIPT, archive, GetParam().mName, Path("outside")}).mExitCode, 0);

    // The destination lies two folders below the root, so an entry that climbs out with ".." ends
    // up in a or in the root itself, where the listing further down finds it.
    EXPECT_EQ(cArchiveManager::Extract(archive, Path("a/destination")), GetParam().mExtracts);
    EXPECT_EQ(mTraces.ErrorCount() == 0, GetParam().mExtracts);

    EXPECT_EQ(Checksum(victim), QCryptographicHash::hash("original\n", QCryptographicHash::Sha256));
    // Goes through everything below the root against the list of allowed paths, instead of looking
    // for particular files, so a path nobody thought of fails too. The types are checked as well:
    // regular files, folders and links may remain, devices and FIFOs may not.
    for (const QString& path : EverythingBelowRoot())
    {
        const bool expected = path == "outside" || path == "outside/victim.txt" || path == "hostile.tar" ||
                              path == "a" || path == "a/destination" || path.startsWith("a/destination/");
        EXPECT_TRUE(expected) << path.toStdString();
        EXPECT_EQ(ModeOf(Path(path)) & (S_ISUID | S_ISGID), mode_t(0)) << path.toStdString();
        const mode_t type = ModeOf(Path(path)) & S_IFMT;
        EXPECT_TRUE(type == S_IFREG || type == S_IFDIR || type == S_IFLNK) << path.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(EveryKind, cHostileArchiveTest, ::testing::ValuesIn(kHostileCases),
                         [](const ::testing::TestParamInfo<sHostileCase>& info)
                         {
                             // googletest takes letters, digits and underscores in test names, so
                             // dot-dot becomes dot_dot.
                             std::string name = info.param.mName;
                             for (char& c : name)
                             {
                                 c = c == '-' ? '_' : c;
                             }
                             return name;
                         });

TEST_F(cArchiveManagerTest, SetIdBitsAreDroppedAndTheOtherPermissionsKept)
{
    const QString python = QStandardPaths::findExecutable("python3");
    ASSERT_FALSE(python.isEmpty());
    ASSERT_EQ(RunTool(python, {OSTRAND_ARCHIVE_HOSTILE_SCRIPT, Path("setuid.tar"), "setuid", Path("outside")}).mExitCode,
              0);
    ASSERT_TRUE(cArchiveManager::Extract(Path("setuid.tar"), Path("unpacked")));
    // Comparing under 07777 checks both halves at once: the set-ID bits are gone and the nine
    // ordinary bits are those of the entry. The folder shows that this goes for directories too.
    EXPECT_EQ(ModeOf(Path("unpacked/setuid")) & 07777, mode_t(0755));
    EXPECT_EQ(ModeOf(Path("unpacked/setgid")) & 07777, mode_t(0755));
    EXPECT_EQ(ModeOf(Path("unpacked/setgid-folder")) & 07777, mode_t(0775));
}
} // namespace

// ---------------------------------------------------------------- forms never written here

namespace
{
// An executable script at folder/name that leaves a file named marker beside itself when run.
void WriteMarkingProgram(const QString& folder, const QString& name, const QString& marker)
{
    // The marker stands between single quotes in the script, so its path must not contain one. The
    // script ends with 1 so that whoever starts it sees a failed decompressor.
    const QString path = WriteFile(folder, name, ("#!/bin/sh\ntouch '" + marker + "'\nexit 1\n").toUtf8());
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}
} // namespace

// Only the tar formats, gzip and bzip2 are read, each in this process: no other format is
// taken, and an archive that only an outside decompressor could read starts none.
TEST_F(cArchiveManagerTest, FormsNeverWrittenHereAreRefusedAndStartNoOutsideProgram)
{
    ASSERT_TRUE(QDir().mkpath(Path("bin")));
    ASSERT_TRUE(QDir().mkpath(Path("source")));
    const QString marker = Path("bin/ran");
    for (const char* program : {"lrzip", "grzip", "lzop", "lz4", "zstd", "xz", "unzip", "bzip2", "gzip"})
    {
        WriteMarkingProgram(Path("bin"), program, marker);
    }
    WriteFile(Path("source"), "member.dat", RandomBytes(5000, 3));
    // Made while PATH is still the normal one: tar starts xz for -J, and would otherwise find the
    // marking script of that name.
    ASSERT_EQ(RunTool("tar", {"-cJf", Path("xz.tar.xz"), "-C", Path("source"), "member.dat"}).mExitCode, 0);
    ASSERT_EQ(RunTool("zip", {"-jq", Path("plain.zip"), Path("source/member.dat")}).mExitCode, 0);
    const QByteArray padding = RandomBytes(4096, 5);
    // The explicit lengths are needed because both headers contain a zero byte, at which a
    // QByteArray made from the bare text would end.
    WriteFile(mRoot.path(), "lrzip.lrz", QByteArray("LRZI\x00\x06", 6) + padding);
    WriteFile(mRoot.path(), "grzip.gz", QByteArray("GRZipII\x00\x02\x04:)", 12) + padding);
    const QByteArray oldPath = qgetenv("PATH");
    // The marking programs come first in the search, so anything looked up by name in this process
    // runs them. The environment belongs to the whole process: up to the line that restores it the
    // loop uses EXPECT, which carries on, since a failed ASSERT would return and leave the changed
    // PATH to later tests.
    qputenv("PATH", QFile::encodeName(Path("bin")) + ":" + oldPath);
    const auto any = [](const char*, unsigned int) { return true; };
    for (const char* name : {"xz.tar.xz", "plain.zip", "lrzip.lrz", "grzip.gz"})
    {
        SCOPED_TRACE(name);
        mTraces.Clear();
        const QString unpacked = Path(QString(name) + "-unpacked");
        EXPECT_FALSE(cArchiveManager::Extract(Path(name), unpacked));
        EXPECT_FALSE(cArchiveManager::ExtractFilesAndFolders(Path(name), unpacked, any));
        QList<QByteArray> contents;
        EXPECT_FALSE(cArchiveManager::ReadFiles(Path(name), any, 1 << 20, contents));
        EXPECT_EQ(cArchiveManager::GetFileList(Path(name)), QStringList());
        // Only the member is looked for; whether the destination folder itself was made is left
        // open.
        EXPECT_FALSE(QFileInfo::exists(unpacked + "/member.dat"));
        EXPECT_GE(mTraces.ErrorCount(), 1u);
    }
    qputenv("PATH", oldPath);
    EXPECT_FALSE(QFileInfo::exists(marker));
    // The forms written here still read.
    for (const auto type : {cArchiveManager::COMPRESSION_NONE, cArchiveManager::COMPRESSION_BZIP2,
                            cArchiveManager::COMPRESSION_GZIP})
    {
        ASSERT_TRUE(cArchiveManager::ArchiveDirectory(Path("source"), Path("own"), type));
        const QString archive = Path("own." + cArchiveManager::GetCompleteSuffix(type));
        EXPECT_EQ(cArchiveManager::GetFileList(archive), QStringList{"source/member.dat"});
        // All three types unpack into the same folder, so the second and third also show that an
        // extraction replaces files that are already there.
        EXPECT_TRUE(cArchiveManager::Extract(archive, Path("own-unpacked")));
    }
}

// ---------------------------------------------------------------- inputs that are no file

// A FIFO, a device and a socket are refused before anything is written, at once: a FIFO with no
// writer would otherwise hold the archive in its open for ever.
TEST_F(cArchiveManagerTest, AFifoADeviceOrASocketIsRefusedAtOnceAndNoArchiveIsWritten)
{
    const QString fifo = Path("fifo");
    ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString socketPath = Path("socket");
    // bind alone creates the socket file that is to be refused; nothing listens on it or connects
    // to it.
    const int listening = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    ASSERT_GE(listening, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray local = QFile::encodeName(socketPath);
    // sun_path is a short fixed array. Strictly less leaves at least one byte of the zeroed
    // address behind the path to terminate it, and keeps the copy within bounds.
    ASSERT_LT(size_t(local.size()), sizeof(address.sun_path));
    memcpy(address.sun_path, local.constData(), size_t(local.size()));
    ASSERT_EQ(bind(listening, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);
    const QString present = WriteFile(mRoot.path(), "present.txt", "present");
    for (const QString& input : {fifo, QString("/dev/null"), socketPath})
    {
        SCOPED_TRACE(input.toStdString());
        mTraces.Clear();
        const QString archive = Path("out.tar.gz");
        // A blocked open cannot be given a time limit from inside, so the call runs on a thread
        // and the test waits for its result instead. With std::async, the destructor of the future
        // would itself wait for the blocked call.
        std::promise<bool> result;
        std::future<bool> archived = result.get_future();
        std::thread worker([&] {
            // present.txt comes first and could be packed, so an archive begun before the second
            // input was looked at would be found by the last check.
            result.set_value(cArchiveManager::Archive({present, input}, 7, {"present.txt", "input"}, archive,
                                                      cArchiveManager::COMPRESSION_GZIP));
        });
        const bool ended = archived.wait_for(std::chrono::seconds(10)) == std::future_status::ready;
        if (!ended)
        {
            // Today's waiting open is let go, so that the test ends.
            const int writer = open(QFile::encodeName(fifo).constData(), O_WRONLY | O_NONBLOCK);
            // With O_NONBLOCK the open fails instead of waiting when nobody is reading the FIFO,
            // as for the other two inputs. Otherwise it releases the waiting reader, and closing
            // gives that reader the end of the file.
            if (writer >= 0)
            {
                close(writer);
            }
        }
        // The thread uses variables of this turn of the loop, so it has to end before they go;
        // destroying a thread that was not joined would end the whole program.
        worker.join();
        EXPECT_TRUE(ended);
        EXPECT_FALSE(archived.get());
        EXPECT_EQ(mTraces.CountErrors(input.toStdString() + " is a FIFO, a device or a socket: not archived"), 1);
        EXPECT_FALSE(QFileInfo::exists(archive));
    }
    close(listening);
}
