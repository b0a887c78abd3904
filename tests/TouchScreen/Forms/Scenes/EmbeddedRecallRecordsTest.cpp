// The walk over a scene's records that both the page's list and the loop
// search make: stored order, the index a delete names, and data from another
// unit that is short, overruns or carries names without their NUL.
#include "TouchScreen/Forms/Scenes/EmbeddedRecallRecords.h"

#include <gtest/gtest.h>

#include <QByteArray>

#include <string>
#include <vector>

using namespace nEmbeddedRecall;

namespace
{
// A record as the scene manager stores it: length, name and NUL, status.
QByteArray Record(const QByteArray& name, const QByteArray& status, int lengthChange = 0)
{
    const QByteArray body = name + '\0' + status;
    const int length = body.size() + lengthChange;
    return QByteArray(1, char(length >> 8)) + char(length & 0xFF) + body;
}

QByteArray RecallStatus(UBYTE version, UWORD scene, UWORD delay, const QByteArray& unit, bool nul = true)
{
    QByteArray status;
    status += char(version);
    status += char(scene >> 8);
    status += char(scene & 0xFF);
    status += char(delay >> 8);
    status += char(delay & 0xFF);
    status += unit;
    if (nul)
    {
        status += '\0';
    }
    return status;
}

QByteArray Recall(UWORD scene, UWORD delay, const QByteArray& unit)
{
    return Record("Embedded Scene Recall", RecallStatus(1, scene, delay, unit));
}

struct sWalk
{
    bool mWhole = false;
    std::vector<sEmbeddedRecallRecord> mRecords;
};

sWalk Walk(const QByteArray& data)
{
    sWalk walk;
    // A copy on the heap of exactly the data's size, so that the address sanitiser sees any read past it.
    std::vector<UBYTE> bytes(data.begin(), data.end());
    walk.mWhole = WalkEmbeddedRecalls(bytes.empty() ? nullptr : bytes.data(), ULONG(bytes.size()),
                                      [&walk](const sEmbeddedRecallRecord& record) {
                                          walk.mRecords.push_back(record);
                                          return true;
                                      });
    return walk;
}

TEST(EmbeddedRecallRecords, RecordsComeInStoredOrderWithTheirIndexAmongTheirName)
{
    const QByteArray data = Record("Input Mixer", QByteArray(40, '\x01')) + Recall(11, 256, "Local Unit") +
                            Record("Embedded Scene Recall", RecallStatus(2, 3, 0, "B")) +
                            Record("Embedded Scene Recall X", RecallStatus(1, 1, 1, "C")) + Recall(4, 61440, "Stage");
    const sWalk walk = Walk(data);
    EXPECT_TRUE(walk.mWhole);
    ASSERT_EQ(walk.mRecords.size(), 3u);
    EXPECT_EQ(walk.mRecords[0].mIndex, 0);
    EXPECT_EQ(walk.mRecords[0].mScene, 11);
    EXPECT_EQ(walk.mRecords[0].mDelay, 256);
    EXPECT_EQ(walk.mRecords[0].mUnitName, QStringLiteral("Local Unit"));
    // The version-2 record is told as such and still counted, as the scene manager counts it for a delete.
    EXPECT_EQ(walk.mRecords[1].mVersion, 2);
    EXPECT_FALSE(walk.mRecords[1].mComplete);
    EXPECT_EQ(walk.mRecords[2].mIndex, 2);
    EXPECT_EQ(walk.mRecords[2].mScene, 4);
    EXPECT_EQ(walk.mRecords[2].mDelay, 61440);
    EXPECT_EQ(walk.mRecords[2].mUnitName, QStringLiteral("Stage"));
}

TEST(EmbeddedRecallRecords, TheWalkAlwaysStepsByTheStoredLength)
{
    // The unit name's NUL comes before the record's end: the next record starts at start + 2 + L all the same.
    const QByteArray padded = Record("Embedded Scene Recall", RecallStatus(1, 1, 0, "B") + QByteArray(7, '\x55'));
    const sWalk walk = Walk(padded + Recall(2, 0, "C"));
    EXPECT_TRUE(walk.mWhole);
    ASSERT_EQ(walk.mRecords.size(), 2u);
    EXPECT_EQ(walk.mRecords[1].mScene, 2);
    EXPECT_EQ(walk.mRecords[1].mUnitName, QStringLiteral("C"));
}

TEST(EmbeddedRecallRecords, BadDataIsReadNoFurtherThanItReaches)
{
    struct sCase
    {
        const char* mName;
        QByteArray mData;
        bool mWhole;
        size_t mRecords;
        bool mFirstComplete;
        QString mFirstUnit;
    };
    const QByteArray good = Recall(9, 0, "B");
    const std::vector<sCase> cases = {
        {"empty", QByteArray(), true, 0, false, {}},
        {"one byte of a length", QByteArray(1, '\0'), false, 0, false, {}},
        {"a length past the end", Record("Embedded Scene Recall", RecallStatus(1, 1, 0, "B"), 1), false, 0, false, {}},
        {"a good record, then a length past the end", good + QByteArray("\x7F\xFF", 2), false, 1, true, "B"},
        {"L = 0 records are stepped over", QByteArray(4, '\0') + good, true, 1, true, "B"},
        {"a name without its NUL", QByteArray("\x00\x05", 2) + "Embed" + good, true, 1, true, "B"},
        {"a name cut short of its NUL by the record", QByteArray("\x00\x15", 2) + "Embedded Scene Recall" + good, true,
            1, true, "B"},
        {"a status with the version only", Record("Embedded Scene Recall", QByteArray(1, '\x01')), true, 1, false, {}},
        {"a status without a unit name", Record("Embedded Scene Recall", RecallStatus(1, 1, 0, "", false)), true, 1,
            false, {}},
        {"a unit name without its NUL", Record("Embedded Scene Recall", RecallStatus(1, 1, 0, "Stage", false)), true,
            1, true, "Stage"},
        {"a unit name past 16 characters", Recall(1, 0, "ABCDEFGHIJKLMNOPQRSTU"), true, 1, true,
            "ABCDEFGHIJKLMNOP"},
    };
    for (const sCase& test : cases)
    {
        SCOPED_TRACE(test.mName);
        const sWalk walk = Walk(test.mData);
        EXPECT_EQ(walk.mWhole, test.mWhole);
        ASSERT_EQ(walk.mRecords.size(), test.mRecords);
        if (!walk.mRecords.empty())
        {
            EXPECT_EQ(walk.mRecords[0].mComplete, test.mFirstComplete);
            EXPECT_EQ(walk.mRecords[0].mUnitName, test.mFirstUnit);
        }
    }
}

TEST(EmbeddedRecallRecords, AVisitorEndsTheWalk)
{
    const QByteArray data = Recall(1, 0, "A") + Recall(2, 0, "B") + Recall(3, 0, "C");
    int visited = 0;
    EXPECT_TRUE(WalkEmbeddedRecalls(reinterpret_cast<const UBYTE*>(data.constData()), ULONG(data.size()),
                                    [&visited](const sEmbeddedRecallRecord&) { return ++visited < 2; }));
    EXPECT_EQ(visited, 2);
}
} // namespace
