// The surface recall filter's file form beside its message form: the version
// byte, the soft rotaries' own order, the closing sentinel, version 1 blocks,
// and the bare flags that files held before the file form, read from a real
// scene file and written back in the file form.
#include "Common/QRMSceneStorageManager.h"
#include "Common/Surface/SceneManagement/SurfaceScene.h"
#include "Common/Surface/SceneManagement/SurfaceSceneSafesOrRecallFilter.h"
#include "JVNet/Core/Message.h"
#include "tests/Support/RecordingEventLogger.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>

#include <string>
#include <vector>

namespace
{
using cFilter = cSurfaceSceneSafesOrRecallFilter;

constexpr int kBlockStart = 1; // after the version byte
// Offset of the soft rotaries within the block of flags, counted without the version byte. The
// message form has no version byte, so there it is also the plain index.
constexpr int kSoftRotaries = 140;

// Gives the file form as bytes: version byte, 274 flag bytes and the sentinel, 276 in all.
QByteArray FileOf(const cFilter& filter)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    filter.Write(buffer);
    return buffer.data();
}

// Gives the message form, the 274 flag bytes alone. The packing is checked with EXPECT because
// ASSERT cannot be used in a function that returns a value.
QByteArray MessageOf(const cFilter& filter)
{
    cJVNetMessage message;
    EXPECT_TRUE(filter.PackIntoMessage(message));
    return QByteArray(reinterpret_cast<const char*>(message.GetDataBuffer()), message.GetLength());
}

// A set with flags in every group, the soft rotaries' first pair told apart.
cFilter Mixed()
{
    cFilter filter;
    filter.mSurfaceSettings.mFlags[sSurfaceSettingsSceneSafeRecallFilter::RTA] = true;
    filter.mSoftKeys.mFlags[0] = true;
    filter.mMIDIStrips[31].mFlags[1] = true;
    filter.mIPControllers.mFlags[20] = true;
    filter.mSoftRotaries.mFlags[1] = true; // A1
    filter.mSoftRotaries.mFlags[4] = true; // B3
    filter.mGPIOUnits[7].mFlags[15] = true;
    return filter;
}

class cSurfaceRecallFilterFileTest : public ::testing::Test
{
protected:
    void SetUp() override { cEventLoggerInterface::SetInstance(&mLog); }
    // mLog dies with the fixture object, so the global logger pointer is taken back before that.
    void TearDown() override { cEventLoggerInterface::SetInstance(nullptr); }

    // Reads bytes into a set that holds soft key 10; the bytes left unread come back.
    bool Read(const QByteArray& bytes, cFilter& filter, QByteArray& rest)
    {
        // The filter starts from a known state that differs from an empty one. A failed read must
        // leave soft key 10 as the single flag set; a good read must overwrite it.
        filter.Reset();
        filter.mSoftKeys.mFlags[9] = true;
        QByteArray copy = bytes;
        QBuffer buffer(&copy);
        buffer.open(QIODevice::ReadOnly);
        const bool read = filter.Read(buffer);
        // What follows the filter is collected to show that Read stops at the end of its own data,
        // since in a scene file the scene data comes right behind it.
        rest = buffer.readAll();
        return read;
    }

    cRecordingEventLogger mLog;
};

TEST_F(cSurfaceRecallFilterFileTest, ANewSetWritesVersionTwoZeroFlagsAndTheSentinel)
{
    cFilter filter;
    // A flag is set before Reset, so the zeros below show that Reset clears and not merely that a
    // new filter is empty.
    filter.mGPIOUnits[2].mFlags[3] = true;
    filter.Reset();
    EXPECT_FALSE(filter.AreAnyFiltersSet());
    EXPECT_EQ(FileOf(filter), QByteArray(1, '\x02') + QByteArray(274, '\0') + QByteArray(1, '\x92'));
}

// The flag for A1 lands at index 141 in both forms, but for different reasons. In the message it
// is 140 + 1, the second soft rotary; in the file it is 1 + 140, the first one behind the version
// byte.
TEST_F(cSurfaceRecallFilterFileTest, SoftRotariesStandBAfterAInFilesAndBeforeAInMessages)
{
    cFilter filter;
    filter.mSoftRotaries.mFlags[1] = true; // A1
    const QByteArray message = MessageOf(filter);
    const QByteArray file = FileOf(filter);
    ASSERT_EQ(274, message.size());
    ASSERT_EQ(276, file.size());
    EXPECT_EQ(1, message.at(141));
    EXPECT_EQ(1, file.at(kBlockStart + 140));
    // A count of one shows that the flag is written once and nowhere else. The version byte of the
    // file is 2, so it does not add to the count.
    EXPECT_EQ(1, message.count('\x01'));
    EXPECT_EQ(1, file.count('\x01'));

    const cFilter mixed = Mixed();
    cFilter back;
    QByteArray rest;
    ASSERT_TRUE(Read(FileOf(mixed) + "after", back, rest));
    EXPECT_TRUE(back == mixed);
    EXPECT_EQ(QByteArray("after"), rest);
    EXPECT_EQ(0u, mLog.ErrorCount());
}

TEST_F(cSurfaceRecallFilterFileTest, EachFormIsReadAsWhatItIs)
{
    // Version 1: surface flags 0 to 2, then every later byte one place early, sentinel last.
    QByteArray version1 = QByteArray(1, '\x01') + QByteArray(273, '\0') + QByteArray(1, '\x92');
    // Version 1 has one flag byte less, 273 instead of 274. Three surface flags fill bytes 1 to 3,
    // so soft key 1 is already at byte 4 and the first soft rotary at 1 + 140 - 1 = 140.
    version1[1] = version1[2] = version1[3] = 1;
    version1[4] = 1;                       // soft key 1
    version1[1 + kSoftRotaries - 1] = 1;   // the first soft-rotary byte: A1
    const QByteArray version2 = FileOf(Mixed());
    QByteArray badSentinel = version2;
    // Index 275 is the last of the 276 bytes, the sentinel. A wrong value there is logged, but the
    // flags are still taken.
    badSentinel[275] = '\x33';
    // Today's files: the message form's bytes, nothing around them.
    const QByteArray bare = MessageOf(Mixed());
    QByteArray bareFromOne = bare;
    // With its first flag set, a bare block begins with the byte 1, just like a version 1 file. It
    // still has to be read as bare flags.
    bareFromOne[0] = 1;

    cFilter fromVersion1;
    fromVersion1.mSurfaceSettings.mFlags[0] = fromVersion1.mSurfaceSettings.mFlags[1] = true;
    fromVersion1.mSurfaceSettings.mFlags[2] = true;
    fromVersion1.mSoftKeys.mFlags[0] = true;
    fromVersion1.mSoftRotaries.mFlags[1] = true;
    cFilter fromBareFromOne = Mixed();
    fromBareFromOne.mSurfaceSettings.mFlags[0] = true;
    cFilter untouched;
    untouched.mSoftKeys.mFlags[9] = true;

    // mLeft of -1 means that the unread bytes are not checked, as after a refused version. An
    // mTrace of nullptr means that nothing may be logged.
    struct sCase
    {
        const char* mWhat;
        QByteArray mBytes;
        bool mRead;
        cFilter mExpected;
        int mLeft; // bytes left unread of the trailer "Data"
        const char* mTrace;
    };
    const std::vector<sCase> cases = {
        {"version 2", version2, true, Mixed(), 4, nullptr},
        {"version 1", version1, true, fromVersion1, 4, nullptr},
        {"bare flags", bare, true, Mixed(), 4, nullptr},
        {"bare flags, the first set", bareFromOne, true, fromBareFromOne, 4, nullptr},
        {"a wrong sentinel", badSentinel, true, Mixed(), 4, "Unexpected Surface Scene Safes Data length"},
        {"version 3", QByteArray(1, '\x03') + version2.mid(1), false, untouched, -1,
         "Invalid Surface Scene Safes Or Recall Filter Version: 3"},
    };
    for (const sCase& c : cases)
    {
        SCOPED_TRACE(c.mWhat);
        mLog.Clear();
        cFilter filter;
        QByteArray rest;
        EXPECT_EQ(c.mRead, Read(c.mBytes + "Data", filter, rest));
        EXPECT_TRUE(filter == c.mExpected);
        if (c.mLeft >= 0)
        {
            EXPECT_EQ(c.mLeft, rest.size());
        }
        if (c.mTrace == nullptr)
        {
            EXPECT_EQ(0u, mLog.ErrorCount());
        }
        else
        {
            EXPECT_EQ(1u, mLog.Count(c.mTrace));
        }
    }
}

// Each input is shorter than its form needs: 275 of 276 bytes, a version byte alone, 273 of 274,
// and nothing at all. Each must fail with one trace and without a partly filled filter.
TEST_F(cSurfaceRecallFilterFileTest, AShortBlockLeavesTheFlagsAsTheyWere)
{
    cFilter untouched;
    untouched.mSoftKeys.mFlags[9] = true;
    for (const QByteArray& bytes :
         {FileOf(Mixed()).left(275), QByteArray(1, '\x02'), MessageOf(Mixed()).left(273), QByteArray()})
    {
        SCOPED_TRACE(bytes.size());
        mLog.Clear();
        cFilter filter;
        QByteArray rest;
        EXPECT_FALSE(Read(bytes, filter, rest));
        EXPECT_TRUE(filter == untouched);
        EXPECT_EQ(1u, mLog.Count("Truncated SceneSafesOrRecallFilter"));
    }
}

// A surface scene file as today's code wrote it: the bare flags between the header and the data.
TEST_F(cSurfaceRecallFilterFileTest, AnEarlierSceneFileIsReadAndStoredAgainInTheFileForm)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    cQRMSceneStorageManager store(cQRMSceneStorageManager::SURFACE_SCENES, folder.path() + "/");
    cSurfaceScene written;
    written.mHeader.mName = "Earlier";
    written.mHeader.mHasData = true;
    written.mHeader.mHasFilters = true;
    const UBYTE status[] = {1, 2, 3};
    written.mSceneData.AppendRecord("Surface Strip, MIDI 01", status, sizeof(status));
    written.mRecallFilter = Mixed();
    written.mRecallFilter.mSurfaceSettings.mFlags[0] = true;

    const QString path = store.GetSceneFilePath(7);
    QByteArray earlier;
    {
        QBuffer buffer(&earlier);
        buffer.open(QIODevice::WriteOnly);
        // Builds the file by hand in its stored order: file version, header, filter, scene data.
        // SaveScene cannot be used for this, because it writes the filter in the file form.
        buffer.putChar(char(cQRMSceneStorageManager::kFileVersion));
        buffer << written.mHeader;
        const QByteArray bare = MessageOf(written.mRecallFilter);
        buffer.write(bare);
        buffer << written.mSceneData;
    }
    {
        // The inner scope closes the file, so its bytes are written out before LoadScene opens the
        // same path.
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(earlier.size(), file.write(earlier));
    }

    cSurfaceScene read;
    ASSERT_TRUE(store.LoadScene(7, read));
    EXPECT_TRUE(read.mRecallFilter == written.mRecallFilter);
    EXPECT_EQ(1, read.mSceneData.CountRecords("Surface Strip, MIDI 01"));
    EXPECT_EQ(0u, mLog.ErrorCount());

    ASSERT_TRUE(store.SaveScene(7, read));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray stored = file.readAll();
    // The file grows by the version byte and the sentinel, which the bare flags did not have; the
    // rest keeps its length.
    ASSERT_EQ(earlier.size() + 2, stored.size());
    // The filter begins behind the file's version byte and the header, which takes one byte more
    // than kHeaderBlockLength.
    const int at = 1 + 1 + cQRMSceneStorageManager::kHeaderBlockLength;
    EXPECT_EQ(FileOf(written.mRecallFilter), stored.mid(at, cFilter::kFileLength));
    cSurfaceScene again;
    ASSERT_TRUE(store.LoadScene(7, again));
    EXPECT_TRUE(again.mRecallFilter == written.mRecallFilter);
    EXPECT_EQ(0u, mLog.ErrorCount());
}
} // namespace
