// The receiver registry's part of a show over a real registry and syscall thread: the status the
// registry gives is written as its file, the file goes into a show archive and comes out of it
// with GNU tar, and a recall sends back, as method 10, only a status that holds the devices it
// counts; the version check, a show without the file and a store before the registry is found.
#include "Surface/Core/ShowManagement/ExternalDeviceManagerArchiverRestorer.h"
#include "tests/Surface/Core/ShowManagement/ArchiverTestSupport.h"

#include <gtest/gtest.h>

#include <QProcess>
#include <QTemporaryDir>

using namespace nArchiverTest;

namespace
{
// The path is relative to the show folder, and the same text prefixed with "Show/" is the member
// name looked for in the tar listing.
constexpr const char* kFile = "ExternalDeviceManager/ExternalDeviceManager.dat";

// A status of count device records, with count as its third byte unless told otherwise.
QByteArray Status(int count, int counted = -1)
{
    QByteArray status;
    // Three header bytes come first: Status(0) is 1,0,0 and Status(2, 1) is 1,1,1 followed by two
    // records, so the count and the content can be made to disagree.
    status.append(char(1)).append(char(count > 0 ? 1 : 0)).append(char(counted < 0 ? count : counted));
    for (int device = 0; device < count; ++device)
    {
        // Every record is 24 bytes long, so a status has 3 + 24 * count bytes, which is 27 for one
        // device and 1203 for fifty.
        QByteArray record(24, '\0');
        record.replace(0, 4, QByteArray("Rx").append(char('0' + device % 10)).append('\0'));
        record[9] = char(1);
        record[10] = char(4);
        // Together with the digit in the name, which repeats after ten devices, this value keeps
        // all fifty records different, so a swapped or repeated record shows in a comparison.
        record[16] = char(device % 7);
        status.append(record);
    }
    return status;
}

// Builds the text form of a status: a version line, then every byte as a decimal number followed
// by a comma. FileOf("1", Status(0)) gives "1\n1,0,0,\n".
QByteArray FileOf(const QByteArray& version, const QByteArray& status, bool finalComma = true)
{
    QByteArray line;
    for (const char byte : status)
    {
        // The cast keeps bytes above 127 from being written as negative numbers where char is
        // signed.
        line += QByteArray::number(int(UBYTE(byte))) + ",";
    }
    if (!finalComma)
    {
        line.chop(1);
    }
    return version + "\n" + line + "\n";
}

// An empty text is found in any trace, so the table rows with an empty mTrace pass this check
// whatever was traced.
bool Has(const std::string& traces, const char* text)
{
    return traces.find(text) != std::string::npos;
}

// Returns false when tar can't be started, runs longer than 30 seconds, crashes or ends with a
// non-zero code. The output is written only on success and holds standard output alone.
bool Tar(const QStringList& arguments, QByteArray* output = nullptr)
{
    QProcess tar;
    tar.start(QStringLiteral("tar"), arguments);
    if (!tar.waitForFinished(30000) || tar.exitStatus() != QProcess::NormalExit || tar.exitCode() != 0)
    {
        return false;
    }
    if (output != nullptr)
    {
        *output = tar.readAllStandardOutput();
    }
    return true;
}

class cExternalDeviceArchiverTest : public cArchiverFixture
{
protected:
    // The answer is scripted before the archiver is made, so no status request can reach the
    // registry without one. The expectation is not an ASSERT because those can only be used in
    // functions that return void.
    cExternalDeviceManagerArchiverRestorer* Found(const QByteArray& status)
    {
        mRegistry = Probe(cExternalDeviceManagerArchiverRestorer::kTargetName);
        mRegistry->Script(M_ALL_GET_CURRENT_STORE, cProbeTarget::ANSWER, status);
        auto* const archiver = Make<cExternalDeviceManagerArchiverRestorer>("");
        EXPECT_TRUE(Until([&] { return archiver->IsTargetFound(); }));
        return archiver;
    }
    // Archive only starts the store when the registry has to answer first, so the helper waits for
    // completion outside the locked call.
    void Store(cArchiverRestorerBase* archiver, const QString& folder)
    {
        Locked([&] { archiver->Archive(QDir(folder)); });
        EXPECT_TRUE(Until([&] { return archiver->GetArchiveComplete(); }));
    }
    void Recall(cArchiverRestorerBase* archiver, const QString& folder)
    {
        Locked([&] { archiver->Restore(QDir(folder), 4); });
        // The flush lets the messages sent by Restore arrive before a test reads what the registry
        // received.
        ASSERT_TRUE(Flush());
    }

    // Null until Found has run, so a test calls Found before it reads what was sent.
    cProbeTarget* mRegistry = nullptr;
};

// A registry switched off answers three bytes; the file, packed into a show archive by GNU tar and
// taken out again, recalls them.
TEST_F(cExternalDeviceArchiverTest, TheStatusGoesThroughAShowArchiveAndBackToTheRegistry)
{
    cExternalDeviceManagerArchiverRestorer* const archiver = Found(Status(0));
    Store(archiver, ShowFolder());
    EXPECT_EQ(QByteArray("1\n1,0,0,\n"), ReadShowFile(kFile));

    const QString archive = mFolder.filePath("Stored.tar.gz");
    // Changing to the parent folder first makes the member names start with "Show/" instead of
    // carrying the whole path of the temporary folder.
    ASSERT_TRUE(Tar({"-czf", archive, "-C", mFolder.path(), "Show"}));
    QByteArray members;
    ASSERT_TRUE(Tar({"-tzf", archive}, &members));
    // Splitting the listing compares whole member names, so a longer path that merely contains
    // this one would not count.
    EXPECT_TRUE(members.split('\n').contains(QByteArray("Show/") + kFile)) << members.toStdString();
    // The recall reads from a fresh folder, so it can't succeed by finding the file that the store
    // wrote.
    QTemporaryDir recalled;
    ASSERT_TRUE(Tar({"-xzf", archive, "-C", recalled.path()}));
    Recall(archiver, recalled.filePath("Show"));
    const std::vector<QByteArray> set = mRegistry->Sent(M_ALL_SET_CURRENT_STORE);
    ASSERT_EQ(1u, set.size());
    EXPECT_EQ(Status(0), set[0]);
    EXPECT_EQ(std::string(), mTraces.Take());
}

// Fifty devices is the largest count the recall accepts; the table below has fifty sent and
// fifty-one refused.
TEST_F(cExternalDeviceArchiverTest, AStatusWithDevicesIsStoredWholeAndRecalledWhole)
{
    const QByteArray status = Status(50);
    cExternalDeviceManagerArchiverRestorer* const archiver = Found(status);
    Store(archiver, ShowFolder());
    EXPECT_EQ(FileOf("1", status), ReadShowFile(kFile));
    Recall(archiver, ShowFolder());
    const std::vector<QByteArray> set = mRegistry->Sent(M_ALL_SET_CURRENT_STORE);
    ASSERT_EQ(1u, set.size());
    EXPECT_EQ(status, set[0]);
}

// One recall: the file to put into the show, whether the registry must receive it, and a text that
// the traces must contain.
struct sRecallCase
{
    const char* mLabel;
    QByteArray mFile;
    bool mSent;
    const char* mTrace;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the label instead of the
// raw bytes of the case.
void PrintTo(const sRecallCase& c, std::ostream* out)
{
    *out << c.mLabel;
}

const char* const kRefused = "does not hold the devices it counts";

// The labels become test names, so they must be unique and use only letters, digits or
// underscores. CountsMoreThanItHolds has 27 bytes where two devices need 51. FiftyOneDevices has a
// length that fits its count, so it is the limit on the number of devices that refuses it.
const sRecallCase kRecalls[] = {
    {"NoDevices", FileOf("1", Status(0)), true, ""},
    {"OneDevice", FileOf("1", Status(1)), true, ""},
    {"FiftyDevices", FileOf("1", Status(50)), true, ""},
    // The last number is lost without its comma: two bytes are no status.
    {"NoFinalCommaIsTooShort", FileOf("1", Status(0), false), false, kRefused},
    {"EmptyLine", "1\n\n", false, kRefused},
    {"CountsMoreThanItHolds", FileOf("1", Status(1, 2)), false, kRefused},
    {"CountsFewerThanItHolds", FileOf("1", Status(2, 1)), false, kRefused},
    {"OneByteTooMany", FileOf("1", Status(1) + QByteArray(1, '\0')), false, kRefused},
    {"FiftyOneDevices", FileOf("1", Status(51)), false, kRefused},
    {"OtherVersion", FileOf("2", Status(0)), false, "Invalid Version"},
};

class cExternalDeviceRecallTest : public cExternalDeviceArchiverTest, public ::testing::WithParamInterface<sRecallCase>
{
};

TEST_P(cExternalDeviceRecallTest, SendsOnlyAStatusThatHoldsTheDevicesItCounts)
{
    const sRecallCase& c = GetParam();
    // The registry is found before the recall, so when nothing is sent the cause is the file and
    // not a missing target.
    cExternalDeviceManagerArchiverRestorer* const archiver = Found(Status(0));
    WriteShowFile(kFile, c.mFile);
    Recall(archiver, ShowFolder());
    const std::vector<QByteArray> set = mRegistry->Sent(M_ALL_SET_CURRENT_STORE);
    ASSERT_EQ(c.mSent ? 1u : 0u, set.size());
    const std::string traces = mTraces.Take();
    EXPECT_TRUE(Has(traces, c.mTrace)) << traces;
    if (!c.mSent && *c.mTrace == '\0')
    {
        EXPECT_EQ(std::string(), traces);
    }
}

INSTANTIATE_TEST_SUITE_P(Files, cExternalDeviceRecallTest, ::testing::ValuesIn(kRecalls),
                         [](const ::testing::TestParamInfo<sRecallCase>& info) { return info.param.mLabel; });

// A missing file is a normal case for the recall: it leaves the registry as it is and is not
// reported as an error.
TEST_F(cExternalDeviceArchiverTest, AShowWithoutTheFileRestoresNothingAndTracesNothing)
{
    cExternalDeviceManagerArchiverRestorer* const archiver = Found(Status(0));
    Recall(archiver, ShowFolder());
    EXPECT_TRUE(mRegistry->Sent(M_ALL_SET_CURRENT_STORE).empty());
    EXPECT_EQ(std::string(), mTraces.Take());
}

TEST_F(cExternalDeviceArchiverTest, AStoreBeforeTheRegistryIsFoundWritesNoFileAndEndsAtOnce)
{
    auto* const archiver = Make<cExternalDeviceManagerArchiverRestorer>("");
    // No registry was made, so the search has to run out first; after that the archiver is neither
    // seeking nor found.
    ASSERT_TRUE(Until([&] { return !archiver->IsSeeking(); }));
    ASSERT_FALSE(archiver->IsTargetFound());
    Locked([&] {
        archiver->Archive(QDir(ShowFolder()));
        // Checked in the same locked block as Archive, which shows that the store ends inside the
        // call and waits for no reply.
        EXPECT_TRUE(archiver->GetArchiveComplete());
    });
    EXPECT_EQ(QByteArray("<none>"), ReadShowFile(kFile));
    EXPECT_TRUE(Has(mTraces.Take(), "cExternalDeviceManagerArchiverRestorer::Seek Failed / Incomplete."));
}
} // namespace
