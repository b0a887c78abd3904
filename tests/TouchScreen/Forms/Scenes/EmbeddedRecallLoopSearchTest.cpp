// The loop search of the embedded-recall page, run from the page's back end
// on the test thread (the GUI thread) against a unit whose identification and
// scene manager are test doubles on a real syscall thread: every status, the
// chains it follows and ends, and the bad replies it must survive.
#include "Common/Discovery.h"
#include "JVNet/Core/EventLoggerInterface.h"
#include "QtGUIComponents/ControlData.h"
#include "TouchScreen/Forms/Scenes/EmbeddedPatchLoopSearcher.h"
#include "TouchScreen/Forms/Scenes/EmbeddedRecallFormBackend.h"
#include "tests/Support/RecordingEventLogger.h"
#include "tests/Support/SyscallThreadFixture.h"
#include "tests/TouchScreen/Forms/Scenes/FakeSceneUnit.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>

#include <memory>
#include <vector>

using namespace nEmbeddedRecall;

namespace
{
// The length counts the name, its NUL and the status but not its own two bytes, high byte first.
// Record("AB", "\x01") has a body of 4 bytes and gives 00 04 'A' 'B' 00 01.
QByteArray Record(const QByteArray& name, const QByteArray& status)
{
    const QByteArray body = name + '\0' + status;
    return QByteArray(1, char(body.size() >> 8)) + char(body.size() & 0xFF) + body;
}

// The status is the version, the scene high byte first, a two-byte delay of zero, then the unit
// name and its NUL. Recall(8, "Local Unit") has 5 + 11 = 16 status bytes; with the 21-character
// record name and its NUL the body is 38 bytes, so the record starts 00 26.
QByteArray Recall(UWORD scene, const QByteArray& unit, UBYTE version = 1)
{
    QByteArray status;
    status += char(version);
    status += char(scene >> 8);
    status += char(scene & 0xFF);
    status += QByteArray(2, '\0');
    status += unit + '\0';
    return Record("Embedded Scene Recall", status);
}

// Tests fill mFoundUnits and the doubles' tables, then search through Check. The back end runs on
// the test thread while the doubles answer on the syscall thread, so what both threads touch is
// changed under the poll lock.
class cLoopSearchTest : public nSyscallTest::cSyscallThreadFixture
{
protected:
    void SetUp() override
    {
        // The log and the source of found units are in place before the base fixture and the back
        // end start. The source reads mFoundUnits at each call, so a test may fill the list after
        // SetUp.
        cEventLoggerInterface::SetInstance(&mLog);
        SetFoundUnitsSource([this] { return mFoundUnits; });
        cSyscallThreadFixture::SetUp();
        mControlData = cControlData(
            new cControlData::cControlDataInternal(nullptr, {}, nTouchScreen::Left, nullptr, nullptr));
        mBackend = std::make_unique<cEmbeddedRecallFormBackend>(mControlData, nullptr);
    }
    void TearDown() override
    {
        // The back end goes first, while the base fixture it was built on is still up. The
        // found-units source captures this fixture and the logger points at its member, so both
        // are taken out before the fixture is destroyed.
        mBackend.reset();
        cSyscallThreadFixture::TearDown();
        mControlData.DestroyControlData();
        cDiscovery::DeleteInstance();
        SetFoundUnitsSource({});
        cEventLoggerInterface::SetInstance(nullptr);
    }
    void CreateNetObjects() override
    {
        mIdentification = std::make_unique<cFakeIdentification>();
        mSceneManager = std::make_unique<cFakeSceneManager>();
    }
    void DestroyNetObjects() override
    {
        mSceneManager.reset();
        mIdentification.reset();
    }

    void SetScene(UWORD scene, const QByteArray& data)
    {
        // The scene manager double reads mScenes on the syscall thread under this same lock.
        cSyscallMessagesPollLocker pollLock;
        mSceneManager->mScenes[scene] = data;
    }
    // Each search in these tests goes through here, so a searcher left alive after its result is
    // in fails the test that left it, whatever the status was.
    eLoopSearcherStatus Check(int host, const QString& unit, int target)
    {
        const eLoopSearcherStatus status = mBackend->checkForLoops(host, unit, target);
        EXPECT_EQ(cLoopSearcher::GetNumberOfPatchLoopSearchers(), 0);
        return status;
    }

    cRecordingEventLogger mLog;
    // Empty unless a test fills it; a unit name that is not in it counts as not on the network.
    QList<sUnit> mFoundUnits;
    cControlData mControlData;
    std::unique_ptr<cEmbeddedRecallFormBackend> mBackend;
    std::unique_ptr<cFakeIdentification> mIdentification;
    std::unique_ptr<cFakeSceneManager> mSceneManager;
};

// The units share one address, so only the name and the find string, which tells the family, set
// them apart.
sUnit Unit(const char* name, const char* findString)
{
    sUnit unit;
    unit.mAddress = QHostAddress(QStringLiteral("127.0.0.9"));
    unit.mUnitName = QLatin1String(name);
    unit.mFindString = QLatin1String(findString);
    return unit;
}

// Host and target are the same scene of this unit, so the answer is known before a searcher has to
// ask; the zero request counts prove that neither double was reached.
TEST_F(cLoopSearchTest, ARecallToTheHostSceneItselfIsALoopWithoutAnyMessage)
{
    EXPECT_EQ(Check(5, LOCAL_UNIT_ALIAS(), 5), eLoopSearcherStatus::LS_LOOP_DETECTED);
    EXPECT_EQ(mIdentification->mRequests.load(), 0);
    EXPECT_EQ(mSceneManager->mRequests.load(), 0);
}

// An unknown unit named by the page itself is an error. The same name met inside a stored record
// only gives a warning, as the chain table below shows.
TEST_F(cLoopSearchTest, AnUnrecognisedUnitIsAnErrorWithItsTrace)
{
    EXPECT_EQ(Check(5, QStringLiteral("Nowhere"), 7), eLoopSearcherStatus::LS_ERROR);
    EXPECT_EQ(mLog.Count("Unknown Box Type in AddButtonPressed Nowhere"), 1u);
    EXPECT_EQ(mIdentification->mRequests.load(), 0);
}

TEST_F(cLoopSearchTest, ChainsOfThisUnitEndWithTheirStatus)
{
    // Q/Desk has the same find string as Q, so the different results for the two come from the
    // name alone.
    mFoundUnits = {Unit("Q", "QRM Find"), Unit("P", "Pellix Find"), Unit("G", "GPIO-8 Find"),
                   Unit("Q/Desk", "QRM Find")};
    // mScenes is the whole table of the scene manager for that case; a scene that is not listed
    // gets a failure reply.
    struct sCase
    {
        const char* mName;
        std::vector<std::pair<UWORD, QByteArray>> mScenes;
        eLoopSearcherStatus mStatus;
    };
    // Each case searches from host scene 5 to target scene 7 of this unit. "A loop two scenes
    // down" goes 7, 8, 5 and so meets the host. The cycle 7, 8, 7 never meets 5 and must still
    // come to an end, as no loop. In the last two cases scene 7 holds two records: a clean first
    // one lets the second be examined, while a warning from the first hides the loop in the
    // second.
    const std::vector<sCase> cases = {
        {"a scene without records", {{7, QByteArray()}}, eLoopSearcherStatus::LS_NO_LOOP},
        {"a record back to the host scene", {{7, Recall(5, "Local Unit")}}, eLoopSearcherStatus::LS_LOOP_DETECTED},
        {"the same under the alias", {{7, Recall(5, "My Tarquel")}}, eLoopSearcherStatus::LS_LOOP_DETECTED},
        {"a loop two scenes down", {{7, Recall(8, "Local Unit")}, {8, Recall(5, "Local Unit")}},
            eLoopSearcherStatus::LS_LOOP_DETECTED},
        {"a cycle that misses the host scene ends", {{7, Recall(8, "Local Unit")}, {8, Recall(7, "Local Unit")}},
            eLoopSearcherStatus::LS_NO_LOOP},
        {"a QRM console ends its chain", {{7, Recall(1, "Q")}}, eLoopSearcherStatus::LS_NO_LOOP},
        {"a Pellix device ends its chain", {{7, Recall(1, "P")}}, eLoopSearcherStatus::LS_NO_LOOP},
        {"a unit of another family cannot be searched", {{7, Recall(1, "G")}}, eLoopSearcherStatus::LS_WARNING},
        {"a unit not on the network cannot be searched", {{7, Recall(1, "Nowhere")}},
            eLoopSearcherStatus::LS_WARNING},
        {"a unit name that would reach another unit's objects", {{7, Recall(1, "Q/Desk")}},
            eLoopSearcherStatus::LS_WARNING},
        {"a record without a unit name", {{7, Recall(1, "")}}, eLoopSearcherStatus::LS_WARNING},
        {"a record of version 2", {{7, Recall(1, "Local Unit", 2)}}, eLoopSearcherStatus::LS_ERROR},
        {"a refused scene", {}, eLoopSearcherStatus::LS_WARNING},
        {"a refused scene further down", {{7, Recall(9, "Local Unit")}}, eLoopSearcherStatus::LS_WARNING},
        {"the second record is examined after a clean first", {{7, Recall(9, "Local Unit") + Recall(5, "Local Unit")},
            {9, QByteArray()}}, eLoopSearcherStatus::LS_LOOP_DETECTED},
        {"the first status ends the search", {{7, Recall(1, "Nowhere") + Recall(5, "Local Unit")}},
            eLoopSearcherStatus::LS_WARNING},
    };
    for (const sCase& test : cases)
    {
        SCOPED_TRACE(test.mName);
        {
            // The lock is held only while the table is changed. It has to be released before
            // Check, because the syscall thread needs it to answer the search.
            cSyscallMessagesPollLocker pollLock;
            mSceneManager->mScenes.clear();
            for (const auto& scene : test.mScenes)
            {
                mSceneManager->mScenes[scene.first] = scene.second;
            }
        }
        EXPECT_EQ(Check(5, LOCAL_UNIT_ALIAS(), 7), test.mStatus);
    }
    // Counted over the whole table: only the version 2 case may leave this trace, and only once.
    EXPECT_EQ(mLog.Count("Unknown Embedded Patch Recall Get/Set Version 2"), 1u);
}

TEST_F(cLoopSearchTest, ATargetOnAQRMConsoleOrAPellixDeviceIsNoLoopAtOnce)
{
    mFoundUnits = {Unit("Q", "QRM Find"), Unit("P", "Pellix Find")};
    // Target scene 5 has the host's number but lies on another console, so equal numbers alone do
    // not make a loop.
    EXPECT_EQ(Check(5, QStringLiteral("Q"), 5), eLoopSearcherStatus::LS_NO_LOOP);
    EXPECT_EQ(Check(5, QStringLiteral("P"), 1), eLoopSearcherStatus::LS_NO_LOOP);
    EXPECT_EQ(mIdentification->mRequests.load(), 0);
}

TEST_F(cLoopSearchTest, ALongChainEndsAtTheDepthBoundAsAWarning)
{
    // Scenes 20 to 59 each recall the next one, far more than the bound allows.
    for (UWORD scene = 20; scene < 60; ++scene)
    {
        SetScene(scene, Recall(UWORD(scene + 1), "Local Unit"));
    }
    EXPECT_EQ(Check(5, LOCAL_UNIT_ALIAS(), 20), eLoopSearcherStatus::LS_WARNING);
    // Without the bound the chain would run to scene 60, which is not stored, and would end as a
    // warning too. The request count and the trace tell the two apart: with a depth of 16 only
    // scenes 20 to 35 are asked for.
    EXPECT_EQ(mSceneManager->mRequests.load(), cLoopSearcher::kMaximumDepth);
    EXPECT_EQ(mLog.Count("Embedded recall chain deeper than 16 scenes"), 1u);
}

TEST_F(cLoopSearchTest, AUnitBelowVersionOneOrWithoutAReadableVersionIsAWarning)
{
    // Scene 7 has no records, so the version alone decides the result.
    SetScene(7, QByteArray());
    struct sCase
    {
        QByteArray mVersion;
        eLoopSearcherStatus mStatus;
    };
    // To be searched, a unit needs a text with the leading V, a major number of at least 1 and a
    // readable minor number after the dot. For the empty text the double sends a good reply
    // without data.
    const std::vector<sCase> cases = {
        {"V1.10 - Rev. 12345", eLoopSearcherStatus::LS_NO_LOOP},
        {"V2.00", eLoopSearcherStatus::LS_NO_LOOP},
        {"V0.90 - Rev. 12345", eLoopSearcherStatus::LS_WARNING},
        {"", eLoopSearcherStatus::LS_WARNING},
        {"V", eLoopSearcherStatus::LS_WARNING},
        {"V1", eLoopSearcherStatus::LS_WARNING},
        {"V1.", eLoopSearcherStatus::LS_WARNING},
        {"1.10 - Rev. 12345", eLoopSearcherStatus::LS_WARNING},
        {"Vx.y0", eLoopSearcherStatus::LS_WARNING},
    };
    for (const sCase& test : cases)
    {
        SCOPED_TRACE(test.mVersion.constData());
        {
            cSyscallMessagesPollLocker pollLock;
            mIdentification->mVersion = test.mVersion;
        }
        // The counter runs on through all the cases, so each one looks at the difference.
        const int scenesBefore = mSceneManager->mRequests.load();
        EXPECT_EQ(Check(5, LOCAL_UNIT_ALIAS(), 7), test.mStatus);
        // A unit that cannot be searched is not asked for its scene.
        EXPECT_EQ(mSceneManager->mRequests.load() - scenesBefore, test.mStatus == eLoopSearcherStatus::LS_NO_LOOP ? 1 : 0);
    }
}

TEST_F(cLoopSearchTest, RefusalsAndRepliesThatDoNotAddUpEndAsWarningsWithoutTheWait)
{
    // Scene 7 recalls the host scene, so a search that used this data in spite of the bad reply
    // would report a loop and not a warning.
    SetScene(7, Recall(5, "Local Unit"));
    {
        cSyscallMessagesPollLocker pollLock;
        mIdentification->mAnswer = cFakeIdentification::REFUSE;
    }
    QElapsedTimer timer;
    timer.start();
    EXPECT_EQ(Check(5, LOCAL_UNIT_ALIAS(), 7), eLoopSearcherStatus::LS_WARNING);
    {
        cSyscallMessagesPollLocker pollLock;
        mIdentification->mAnswer = cFakeIdentification::ANSWER;
        // More data comes than announced: no scene to examine.
        mSceneManager->mLengthChange = -5;
    }
    EXPECT_EQ(Check(5, LOCAL_UNIT_ALIAS(), 7), eLoopSearcherStatus::LS_WARNING);
    // The timer spans both searches, so the two together must end sooner than a single wait for an
    // answer.
    EXPECT_LT(timer.elapsed(), cLoopSearcher::kWaitMilliseconds);
    {
        cSyscallMessagesPollLocker pollLock;
        mSceneManager->mLengthChange = 0;
    }
    // With good replies again the same back end finds the loop, so the failed searches left
    // nothing behind.
    EXPECT_EQ(Check(5, LOCAL_UNIT_ALIAS(), 7), eLoopSearcherStatus::LS_LOOP_DETECTED);
}

TEST_F(cLoopSearchTest, AUnitThatDoesNotAnswerIsAWarningAfterTheWait)
{
    SetScene(7, Recall(5, "Local Unit"));
    {
        cSyscallMessagesPollLocker pollLock;
        mIdentification->mAnswer = cFakeIdentification::SILENT;
    }
    QElapsedTimer timer;
    timer.start();
    EXPECT_EQ(Check(5, LOCAL_UNIT_ALIAS(), 7), eLoopSearcherStatus::LS_WARNING);
    // The wait may end up to 50 ms early and still pass.
    EXPECT_GE(timer.elapsed(), cLoopSearcher::kWaitMilliseconds - 50);
    // The answer that comes late finds the searcher gone.
    {
        cSyscallMessagesPollLocker pollLock;
        mIdentification->mAnswer = cFakeIdentification::ANSWER;
    }
    EXPECT_EQ(Check(5, LOCAL_UNIT_ALIAS(), 7), eLoopSearcherStatus::LS_LOOP_DETECTED);
}
} // namespace
