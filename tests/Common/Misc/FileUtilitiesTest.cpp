/*
 * Checks the file helpers against real files in temporary folders: refused shell commands, free
 * space, removal of folder trees and copying to a new path. The removal tests share a fixture
 * whose Remove captures standard output during the call, so each test can compare both what is
 * left on disk and what was traced. A derived, parameterised fixture adds a file that cannot be
 * deleted, made in two ways, and must undo that in TearDown before the temporary folder is
 * cleared.
 */
#include "Common/Misc/FileUtilities.h"

#include <gtest/gtest.h>

#include "JVNet/Core/Trace.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStorageInfo>
#include <QTemporaryDir>

#include <algorithm>
#include <climits>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
// The text expected in the error output of both shell functions, since these tests require each
// command to be refused.
const QString kShellNotSupported = "RunShellCommand only supported on Linux";

bool WriteFile(const QString& path, const QByteArray& content)
{
    QFile file(path);
    // The size check catches a short or failed write, and holds for empty content too, as 0 equals
    // 0. The file is closed when the object goes out of scope, so callers can read it at once.
    return file.open(QIODevice::WriteOnly) && file.write(content) == content.size();
}

QByteArray ReadFile(const QString& path)
{
    QFile file(path);
    // A file that cannot be opened reads as empty, so tests that must see a file survive compare
    // it with text such as "kept".
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Neither a file, a folder nor a link (dangling or not) is left at the path.
bool NothingAt(const QString& path)
{
    // exists follows a link and is false for one whose target is missing, so a dangling link needs
    // the second question.
    return !QFileInfo::exists(path) && !QFileInfo(path).isSymLink();
}

// The start of the line an error trace of this file writes; messages longer
// than the trace maximum are cut off before the location.
std::string ErrorLineStart(const QString& message)
{
    // Stops at the colon before the line number, so code can move within the source file without
    // breaking the tests. The tab straight after the message also keeps a folder's path from
    // matching the trace of a folder deeper in it.
    return "ERROR: " + message.toStdString().substr(0, kTraceMessageMaximum) +
           "\t(file:///Common/Misc/FileUtilities.cpp:";
}

bool Contains(const std::string& text, const std::string& part)
{
    return text.find(part) != std::string::npos;
}

// A folder in a temporary directory, with the traces of the call under test.
class RemoveDirectory : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(mTemp.isValid()); }

    QString Path(const QString& relative) const { return mTemp.filePath(relative); }

    // A failed ASSERT in these helpers leaves the helper only. The test is marked as failed but
    // goes on with its next line.
    void MakeFolder(const QString& relative) { ASSERT_TRUE(QDir().mkpath(Path(relative))) << relative.toStdString(); }

    void MakeFile(const QString& relative, const QByteArray& content = "x")
    {
        ASSERT_TRUE(WriteFile(Path(relative), content)) << relative.toStdString();
    }

    void MakeLink(const QString& target, const QString& relativeLink)
    {
        ASSERT_TRUE(QFile::link(target, Path(relativeLink))) << relativeLink.toStdString();
    }

    // Removes the folder and returns what the traces printed.
    std::string Remove(const QString& path)
    {
        // Capturing must start before the call and be collected once after it, as Google Test
        // allows a single capture of standard output at a time.
        testing::internal::CaptureStdout();
        RecursivelyRemoveDirectory(path);
        return testing::internal::GetCapturedStdout();
    }

    QTemporaryDir mTemp;
};
} // namespace

// ---------------------------------------------------------------- shell commands

TEST(ShellCommands, ReportFailureThroughEveryPointerGivenAndOnlyThose)
{
    // Brings two functions with different parameters to one signature, so that the same eight
    // pointer combinations can be run on both.
    struct sFunction
    {
        const char* name;
        bool (*call)(int*, QString*, QString*);
    };
    const sFunction functions[] = {
        {"RunShellCommand",
         [](int* code, QString* out, QString* err) { return RunShellCommand("ls", code, out, err, true, 0); }},
        {"GetShellCommandOutput",
         [](int* code, QString* out, QString* err) { return GetShellCommandOutput(code, out, err, 4); }},
    };
    for (const sFunction& function : functions)
    {
        // Each bit of the mask says whether one of the three pointers is given.
        for (int mask = 0; mask < 8; ++mask)
        {
            SCOPED_TRACE(std::string(function.name) + " pointer mask " + std::to_string(mask));
            // The start values are ones the functions do not give, so an untouched variable can be
            // told from a written one. For mask 5 the code becomes 1 and the error text is set,
            // while output keeps "unchanged".
            int exitCode = -7;
            QString output = "unchanged";
            QString errorOutput = "unchanged";
            const bool result = function.call((mask & 1) ? &exitCode : nullptr, (mask & 2) ? &output : nullptr,
                                              (mask & 4) ? &errorOutput : nullptr);
            EXPECT_FALSE(result);
            EXPECT_EQ((mask & 1) ? 1 : -7, exitCode);
            EXPECT_EQ((mask & 2) ? QString() : QString("unchanged"), output);
            EXPECT_EQ((mask & 4) ? kShellNotSupported : QString("unchanged"), errorOutput);
        }
    }
}

TEST(ShellCommands, RunShellCommandRunsNothing)
{
    QTemporaryDir temp;
    ASSERT_TRUE(temp.isValid());
    const QString marker = temp.filePath("ran");
    const QString command = "touch '" + marker + "'";
    // Starts at 0 so that the 1 checked below must have come from the call. The marker file would
    // exist if the shell had run the command.
    int exitCode = 0;
    EXPECT_FALSE(RunShellCommand(command, &exitCode, nullptr, nullptr, true, 4));
    EXPECT_EQ(1, exitCode);
    EXPECT_FALSE(QFileInfo::exists(marker));
}

TEST(ShellCommands, BackgroundCommandsStartButNeverFinish)
{
    EXPECT_TRUE(StartRunShellCommandChildProcess());
    // Tries five slots with both values of the flag. No slot reports an end, although the start
    // above reports success.
    for (int slot = 0; slot < 5; ++slot)
    {
        EXPECT_FALSE(CheckShellCommand(slot, true)) << slot;
        EXPECT_FALSE(CheckShellCommand(slot, false)) << slot;
    }
}

// ---------------------------------------------------------------- free disk space

TEST(FreeDiskSpace, IsTheBytesAvailableOnTheVolumeOfThePath)
{
    QTemporaryDir temp;
    ASSERT_TRUE(temp.isValid());
    // Other processes may write to the volume between two readings; the call's
    // reading must lie between the one before it and the one after it, which a
    // reading in kilobytes or blocks never would.
    bool compared = false;
    for (int attempt = 0; attempt < 100 && !compared; ++attempt)
    {
        const qint64 before = QStorageInfo(temp.path()).bytesAvailable();
        const qint64 free = DetermineFreeDiskSpace(temp.path());
        const qint64 after = QStorageInfo(temp.path()).bytesAvailable();
        // With 1000 bytes before, 900 after and 950 from the call, the reading counts as between
        // them. min and max are needed because space may grow as well as shrink, and a reading
        // that misses is tried again up to 100 times.
        compared = std::min(before, after) <= free && free <= std::max(before, after);
    }
    EXPECT_TRUE(compared) << "never lay between the bytes available before and after";
    EXPECT_GT(DetermineFreeDiskSpace(temp.path()), 0);
}

TEST(FreeDiskSpace, IsNegativeForAPathThatDoesNotExist)
{
    QTemporaryDir temp;
    ASSERT_TRUE(temp.isValid());
    // A negative result is the sign of failure, which keeps it apart from a full volume with 0
    // bytes.
    EXPECT_LT(DetermineFreeDiskSpace(temp.filePath("missing/folder")), 0);
}

// ---------------------------------------------------------------- removing folders

TEST_F(RemoveDirectory, RemovesANestedTreeWithHiddenAndEmptyEntries)
{
    MakeFolder("tree/a/b/c");
    MakeFolder("tree/.hiddenFolder/inner");
    MakeFolder("tree/empty");
    MakeFile("tree/top.txt");
    MakeFile("tree/.hidden");
    MakeFile("tree/a/one.txt");
    MakeFile("tree/a/b/c/deep.txt");
    MakeFile("tree/.hiddenFolder/inner/.alsoHidden");

    const std::string traces = Remove(Path("tree"));

    EXPECT_TRUE(NothingAt(Path("tree")));
    // Success must be silent, so an error traced on the way fails the test even when the tree is
    // gone.
    EXPECT_EQ("", traces);
}

TEST_F(RemoveDirectory, KeepsTheParentEvenWhenItIsLeftEmpty)
{
    MakeFolder("parent/only/inner");
    MakeFile("parent/only/inner/file.txt");

    const std::string traces = Remove(Path("parent/only"));

    EXPECT_TRUE(NothingAt(Path("parent/only")));
    EXPECT_TRUE(QFileInfo(Path("parent")).isDir());
    // The filter asks for hidden and system entries as well. Without them a left-over dot file or
    // dangling link would not count, and the folder would pass as empty.
    EXPECT_TRUE(QDir(Path("parent")).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot));
    EXPECT_EQ("", traces);
}

// A link inside the tree must be deleted as an entry and not entered. Following the first would
// empty a folder outside, and following the third would lead back to the folder that holds the
// tree.
TEST_F(RemoveDirectory, LinksInTheTreeGoAsLinksAndTheirTargetsStay)
{
    struct sCase
    {
        const char* name;
        // Where the link in the tree points, relative to the case's folder;
        // null for a link to nothing.
        const char* target;
    };
    const sCase cases[] = {
        {"folder outside", "outside"},
        {"file outside", "outsideFile.txt"},
        {"ancestor of the tree", "."},
        {"dangling", nullptr},
    };
    for (const sCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Each case has a folder of its own, named after it, so no case can be affected by what
        // another left behind.
        const QString base = QString("case %1/").arg(c.name);
        MakeFolder(base + "outside/sub");
        MakeFile(base + "outside/keep.txt", "kept");
        MakeFile(base + "outside/sub/inner.txt", "inner");
        MakeFile(base + "outsideFile.txt", "file kept");
        MakeFolder(base + "tree/sub");
        MakeFile(base + "tree/sub/own.txt");
        // cleanPath turns the "." of the third case into the case's folder itself. For the null
        // target the path "missing" is used, which is never created, so the link dangles.
        const QString target = c.target != nullptr ? QDir::cleanPath(Path(base + c.target)) : Path(base + "missing");
        MakeLink(target, base + "tree/sub/link");

        const std::string traces = Remove(Path(base + "tree"));

        EXPECT_TRUE(NothingAt(Path(base + "tree")));
        EXPECT_EQ("kept", ReadFile(Path(base + "outside/keep.txt")));
        EXPECT_EQ("inner", ReadFile(Path(base + "outside/sub/inner.txt")));
        EXPECT_EQ("file kept", ReadFile(Path(base + "outsideFile.txt")));
        EXPECT_EQ("", traces);
    }
}

TEST_F(RemoveDirectory, APathThatIsALinkLosesOnlyTheLink)
{
    MakeFolder("target/sub");
    MakeFile("target/keep.txt", "kept");
    MakeFile("target/sub/inner.txt", "inner");
    // With a trailing separator the system resolves the link, so both
    // spellings must still name the link alone.
    const char* const spellings[] = {"link", "link/"};
    for (const char* spelling : spellings)
    {
        SCOPED_TRACE(spelling);
        // Made again in each round, because the round before has removed it. If it were still
        // there, making the link would fail and report that.
        MakeLink(Path("target"), "link");

        const std::string traces = Remove(Path(spelling));

        EXPECT_TRUE(NothingAt(Path("link")));
        EXPECT_EQ("kept", ReadFile(Path("target/keep.txt")));
        EXPECT_EQ("inner", ReadFile(Path("target/sub/inner.txt")));
        EXPECT_EQ("", traces);
    }
}

// Nothing to remove is not an error here: a missing folder, a deeper missing one with a trailing
// slash and a plain file all leave the output empty.
TEST_F(RemoveDirectory, LeavesAPathThatNamesNoFolderAloneWithoutReport)
{
    MakeFile("plain.txt", "kept");
    const char* const paths[] = {"missing", "missing/deeper/", "plain.txt"};
    for (const char* path : paths)
    {
        SCOPED_TRACE(path);
        EXPECT_EQ("", Remove(Path(path)));
    }
    EXPECT_EQ("kept", ReadFile(Path("plain.txt")));
}

TEST_F(RemoveDirectory, RefusesAnEmptyPathRatherThanEmptyTheWorkingFolder)
{
    MakeFolder("work/sub");
    MakeFile("work/keep.txt", "kept");
    const QString previous = QDir::currentPath();
    // An empty path given to QDir means the working folder. That is moved to a folder made for
    // this test, so that a removal which took it literally would hit these files and be noticed.
    ASSERT_TRUE(QDir::setCurrent(Path("work")));

    const std::string traces = Remove(QString());

    // Set back before the checks, so later tests do not run in a folder that is deleted with the
    // fixture.
    QDir::setCurrent(previous);
    EXPECT_EQ("kept", ReadFile(Path("work/keep.txt")));
    EXPECT_TRUE(QFileInfo(Path("work/sub")).isDir());
    EXPECT_TRUE(Contains(traces, "ERROR: Unable to remove directory: ")) << traces;
}

// ---------------------------------------------------------------- a file that cannot be removed

namespace
{
enum class eBlocker
{
    // Deleting a file needs write permission on the folder that holds it, so the folder's mode is
    // changed and not the file's.
    ReadOnlyFolder,
    // Root ignores permissions, so the refusal that holds for every user is a
    // path too long for the system: the folder can be listed, but the file's
    // full path is longer than PATH_MAX.
    OverlongPath,
};

// Builds tree/a_blocked holding a file that cannot be removed, and beside it
// entries that come after it and can.
class RemoveDirectoryBlocked : public RemoveDirectory,
                                         public ::testing::WithParamInterface<eBlocker>
{
protected:
    void SetUp() override
    {
        RemoveDirectory::SetUp();
        MakeFolder("tree/b_other/inner");
        MakeFile("tree/b_other/inner/file.txt");
        MakeFile("tree/c.txt");
        if (GetParam() == eBlocker::ReadOnlyFolder)
        {
            if (geteuid() == 0)
            {
                // Skipping in SetUp prevents the test body, but TearDown still runs.
                // mHoldingFolder is empty at this point, so it finds nothing to undo.
                GTEST_SKIP() << "root may remove files from a read-only folder";
            }
            mHoldingFolder = Path("tree/a_blocked");
            mFileName = "held.txt";
            MakeFolder("tree/a_blocked");
            MakeFile("tree/a_blocked/held.txt");
            // 0555 still lets the folder be listed and entered, so the removal finds the file and
            // fails at deleting it. The file has to be made before this.
            ASSERT_EQ(0, chmod(qPrintable(mHoldingFolder), 0555));
            mReadOnly = true;
        }
        else
        {
            mFileName = QString(200, 'f');
            // With a PATH_MAX of 4096 this is 3996: short enough for the folder to be made by its
            // full path, while a slash and the 200 characters of the file name go past the limit,
            // to 4197.
            const int folderLength = PATH_MAX - 100;
            mHoldingFolder = Path("tree/a_blocked");
            while (mHoldingFolder.size() + 1 < folderLength)
            {
                // Each added name has at most 200 characters, and the last takes what remains.
                // From a length of 3900, a slash and 95 characters give 3996. The loop condition
                // leaves room for at least one character after the slash.
                mHoldingFolder += "/" + QString(qMin(200, folderLength - mHoldingFolder.size() - 1), 'd');
            }
            ASSERT_TRUE(QDir().mkpath(mHoldingFolder));
            ASSERT_TRUE(CreateHeldFile());
            ASSERT_GE(mHoldingFolder.size() + 1 + mFileName.size(), PATH_MAX);
        }
    }

    void TearDown() override
    {
        if (mReadOnly)
        {
            // Write permission has to come back first, or the temporary folder could not delete
            // the file in it.
            chmod(qPrintable(mHoldingFolder), 0755);
        }
        else if (!mHoldingFolder.isEmpty())
        {
            // The temporary directory's own clean-up cannot reach the file.
            const int folder = open(qPrintable(mHoldingFolder), O_RDONLY | O_DIRECTORY);
            if (folder >= 0)
            {
                // Names the file relative to the open folder, so the system sees just the short
                // name and the length limit does not apply.
                unlinkat(folder, qPrintable(mFileName), 0);
                close(folder);
            }
        }
    }

    bool CreateHeldFile() const
    {
        const int folder = open(qPrintable(mHoldingFolder), O_RDONLY | O_DIRECTORY);
        if (folder < 0)
        {
            return false;
        }
        // openat also takes the bare file name, as an open with the full path would be refused for
        // its length.
        const int file = openat(folder, qPrintable(mFileName), O_WRONLY | O_CREAT, 0644);
        if (file >= 0)
        {
            close(file);
        }
        close(folder);
        // The descriptor is closed by now, but its number still tells whether the file was made.
        return file >= 0;
    }

    bool HeldFileExists() const
    {
        const int folder = open(qPrintable(mHoldingFolder), O_RDONLY | O_DIRECTORY);
        if (folder < 0)
        {
            return false;
        }
        struct stat status;
        // Goes through the open folder because a check by full path would fail for length and look
        // like a missing file. The flag asks about the entry itself and not about a link's target.
        const bool exists = fstatat(folder, qPrintable(mFileName), &status, AT_SYMLINK_NOFOLLOW) == 0;
        close(folder);
        return exists;
    }

    QString mHoldingFolder;
    QString mFileName;
    // Tells TearDown which of the two blocks to undo, and is set only after chmod has succeeded.
    bool mReadOnly = false;
};
} // namespace

TEST_P(RemoveDirectoryBlocked, KeepsTheFileAndItsFoldersTracesBothAndGoesOn)
{
    const std::string traces = Remove(Path("tree"));

    EXPECT_TRUE(HeldFileExists());
    EXPECT_TRUE(QFileInfo(mHoldingFolder).isDir());
    EXPECT_TRUE(QFileInfo(Path("tree")).isDir());
    // The blocked folder sorts before these two, so their absence shows that the removal carried
    // on after the failure.
    EXPECT_TRUE(NothingAt(Path("tree/b_other")));
    EXPECT_TRUE(NothingAt(Path("tree/c.txt")));
    EXPECT_TRUE(Contains(traces, ErrorLineStart("Unable to remove file: " + mHoldingFolder + "/" + mFileName)))
        << traces;
    EXPECT_TRUE(Contains(traces, ErrorLineStart("Unable to remove directory: " + mHoldingFolder))) << traces;
    EXPECT_TRUE(Contains(traces, ErrorLineStart("Unable to remove directory: " + Path("tree")))) << traces;
}

INSTANTIATE_TEST_SUITE_P(Blocked, RemoveDirectoryBlocked,
                         ::testing::Values(eBlocker::ReadOnlyFolder, eBlocker::OverlongPath),
                         [](const ::testing::TestParamInfo<eBlocker>& info) {
                             // Gives the two runs readable names in place of index numbers. Google
                             // Test accepts letters, digits and underscores here, and the names
                             // must differ.
                             return info.param == eBlocker::ReadOnlyFolder ? "ReadOnlyFolder" : "OverlongPath";
                         });

// ---------------------------------------------------------------- copying a file

TEST(CopyFileToNewPath, CopiesTheBytesAndPermissionsOfFilesLargeAndEmpty)
{
    QTemporaryDir temp;
    ASSERT_TRUE(temp.isValid());
    // Past one chunk of the copy, and nothing at all.
    QByteArray large(700 * 1024 + 3, '\0');
    for (int i = 0; i < large.size(); ++i)
    {
        // Varied bytes, for example 221 at index 1 and 187 at index 2. The product wraps for high
        // indexes, which is defined for unsigned numbers. The odd total of 716803 bytes leaves a
        // partial last piece for any even chunk size.
        large[i] = char((unsigned(i) * 7919u) >> 3);
    }
    for (const QByteArray& content : {large, QByteArray()})
    {
        // The size in the names keeps the two rounds apart, so the second does not meet the files
        // of the first.
        const QString source = temp.filePath(QString("source%1").arg(content.size()));
        const QString target = temp.filePath(QString("target%1").arg(content.size()));
        ASSERT_TRUE(WriteFile(source, content));
        ASSERT_TRUE(QFile::setPermissions(source, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup));
        QString error;
        ASSERT_TRUE(CopyFileToNewPath(source, target, error)) << error.toStdString();
        EXPECT_EQ(ReadFile(target), content);
        // The mask keeps Qt's user, group and other digits and drops the separate owner digit,
        // 0x7000.
        EXPECT_EQ(QFileInfo(target).permissions() & 0x0777, QFileInfo(source).permissions() & 0x0777);
    }
}

TEST(CopyFileToNewPath, NeverWritesOverAFileAndLeavesNothingWhenItFails)
{
    QTemporaryDir temp;
    ASSERT_TRUE(temp.isValid());
    const QString source = temp.filePath("source");
    const QString existing = temp.filePath("existing");
    ASSERT_TRUE(WriteFile(source, "new"));
    ASSERT_TRUE(WriteFile(existing, "kept"));
    QString error;
    EXPECT_FALSE(CopyFileToNewPath(source, existing, error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(ReadFile(existing), QByteArray("kept"));

    // Cleared so that the text checked next must come from the second call and not from the first.
    error.clear();
    EXPECT_FALSE(CopyFileToNewPath(temp.filePath("missing"), temp.filePath("copy"), error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_TRUE(NothingAt(temp.filePath("copy")));

    // A folder is no file to copy: refused, and nothing made.
    error.clear();
    EXPECT_FALSE(CopyFileToNewPath(temp.path(), temp.filePath("folder-copy"), error));
    // Checks the folder's entry as well as the result, so an empty target left behind by a refused
    // copy would fail.
    EXPECT_TRUE(NothingAt(temp.filePath("folder-copy")));
}
