// The TFT soft-rotary manager on a running syscall thread: what its
// subscribers hear of the page and the LEDs, what a new subscriber is told at
// once, and the requests it refuses.
#include "TouchScreen/Core/TFTSoftRotaryManager.h"

#include "JVNet/Core/EventLoggerInterface.h"
#include "tests/Support/EventLoopWait.h"
#include "tests/Support/RecordingEventLogger.h"
#include "tests/Support/SyscallThreadFixture.h"

#include <gtest/gtest.h>


#include <memory>
#include <vector>

namespace
{
using nSyscallTest::cLockedRecordingObject;
using nSyscallTest::cRecordLog;
using nSyscallTest::sRecord;
typedef cTFTSoftRotaryManager tManager;

// Every method the surface links to, each heard under the same method number.
const UWORD kLinkedMethods[] = {tManager::kPageMethod,         tManager::kFirstColourMethod,
                                tManager::kFirstPeakMethod,    tManager::kFirstInSwitchMethod,
                                tManager::kSecondColourMethod, tManager::kSecondPeakMethod,
                                tManager::kSecondInSwitchMethod};

// Puts one manager and one recording surface on the syscall thread. The surface subscribes to the
// seven linked methods and writes what it hears to mLog, so tests call Flush before reading it.
class TFTSoftRotaryManagerTest : public nSyscallTest::cTracedSyscallThreadFixture
{
protected:
    void CreateNetObjects() override
    {
        mManager = std::make_unique<tManager>(nTouchScreen::Left);
        mSurface = std::make_unique<cLockedRecordingObject>("TFT Test Surface", mLog);
        for (UWORD method : kLinkedMethods)
        {
            // The third argument is the method the surface hears under and the fourth the
            // manager's own; using the same number for both lets Heard be compared with the
            // manager's constants. The 0 before false asks for no first value, whereas the late
            // subscriber below passes 1 and is answered at once.
            ASSERT_TRUE(mManager->AddObjectToInformList(kLocalConnection, mSurface->GetHandle(), method, method, 0, 0,
                                                        false));
        }
    }
    void DestroyNetObjects() override
    {
        // The subscriber is destroyed while the manager it is linked to still exists.
        mSurface.reset();
        mManager.reset();
    }

    // What the surface heard, as (method, first byte).
    std::vector<std::pair<UWORD, UBYTE>> Heard() const
    {
        std::vector<std::pair<UWORD, UBYTE>> heard;
        for (const sRecord& record : mLog->Snapshot())
        {
            // An empty message shows as 0xEE so that it cannot pass for a payload of 0, which the
            // LED-off checks expect.
            heard.emplace_back(record.mMethod, record.mData.empty() ? UBYTE(0xEE) : record.mData[0]);
        }
        return heard;
    }
    // Goes through the syscall message queue and not by a direct call, so the effect can be
    // checked only after Flush.
    void SendToManager(UWORD method, const std::vector<UBYTE>& data)
    {
        cJVNetMessage message = nSyscallTest::MakeMessage(mManager->GetHandle(), method, data);
        SyscallSendMessage(message);
    }

    std::shared_ptr<cRecordLog> mLog = std::make_shared<cRecordLog>();
    std::unique_ptr<tManager> mManager;
    std::unique_ptr<cLockedRecordingObject> mSurface;
};

TEST_F(TFTSoftRotaryManagerTest, ThePageGoesToTheSubscribersAndComesBackToThePageOnce)
{
    std::vector<int> pages;
    QObject::connect(mManager.get(), &tManager::SoftRotaryPage, [&pages](UBYTE page) { pages.push_back(page); });
    mManager->SetCurrentPage(3);
    ASSERT_TRUE(Flush());
    EXPECT_EQ(Heard(), (std::vector<std::pair<UWORD, UBYTE>>{{tManager::kPageMethod, 3}}));
    EXPECT_EQ(mManager->GetCurrentPage(), 3);
    // Flush covers the messages to the surface, but the page signal is waited for separately with
    // the event loop running.
    ASSERT_TRUE(WaitUntil([&] { return pages.size() == 1u; }));
    EXPECT_EQ(pages, std::vector<int>{3});

    // The page already current: nothing is sent.
    mManager->SetCurrentPage(3);
    ASSERT_TRUE(Flush());
    // Gives a wrongly repeated signal the chance to arrive before the counts are checked.
    QCoreApplication::processEvents();
    EXPECT_EQ(Heard().size(), 1u);
    EXPECT_EQ(pages.size(), 1u);
    EXPECT_EQ(mTraces.ErrorCount(), 0u);
}

// Eight calls give seven messages. The second red for the first rotary is dropped as unchanged,
// while SendRotaryLEDState sends the stored red again even though nothing changed. The flag true
// selects the first rotary and false the second, and each turn-off call sends a 0.
TEST_F(TFTSoftRotaryManagerTest, EachLEDRequestReachesItsMethodAndAnUnchangedColourSendsNothing)
{
    mManager->SetRotaryLEDColour(true, 0, RGB_LED_RED);
    mManager->SetRotaryLEDColour(true, 0, RGB_LED_RED);
    mManager->SetRotaryLEDColour(false, 0, RGB_LED_CYAN);
    mManager->SendRotaryLEDState(true, 0);
    mManager->TurnOffPeakLED(true);
    mManager->TurnOffPeakLED(false);
    mManager->TurnOffInSwitchLED(true);
    mManager->TurnOffInSwitchLED(false);
    ASSERT_TRUE(Flush());
    EXPECT_EQ(Heard(), (std::vector<std::pair<UWORD, UBYTE>>{{tManager::kFirstColourMethod, RGB_LED_RED},
                                                             {tManager::kSecondColourMethod, RGB_LED_CYAN},
                                                             {tManager::kFirstColourMethod, RGB_LED_RED},
                                                             {tManager::kFirstPeakMethod, 0},
                                                             {tManager::kSecondPeakMethod, 0},
                                                             {tManager::kFirstInSwitchMethod, 0},
                                                             {tManager::kSecondInSwitchMethod, 0}}));
    EXPECT_EQ(mManager->GetLEDColour(true), RGB_LED_RED);
    EXPECT_EQ(mManager->GetLEDColour(false), RGB_LED_CYAN);
    EXPECT_EQ(mTraces.ErrorCount(), 0u);
}

TEST_F(TFTSoftRotaryManagerTest, ANewSubscriberOfAColourIsToldItAtOnceAndOfAnythingElseIsRefused)
{
    mManager->SetRotaryLEDColour(true, 0, RGB_LED_GREEN);
    mManager->SetRotaryLEDColour(false, 0, RGB_LED_WHITE);
    ASSERT_TRUE(Flush());
    // A separate log keeps the late subscriber's answers apart from what the fixture's surface has
    // already heard.
    auto log = std::make_shared<cRecordLog>();
    std::unique_ptr<cLockedRecordingObject> late;
    {
        // The object is made and linked under the poll lock, and the scope releases it before
        // Flush waits for the answers.
        cSyscallMessagesPollLocker pollLock;
        late = std::make_unique<cLockedRecordingObject>("TFT Test Late Surface", log);
        // Heard under methods of its own, so that the answers show which link they came by.
        ASSERT_TRUE(mManager->AddObjectToInformList(kLocalConnection, late->GetHandle(), 0x1100,
                                                    tManager::kFirstColourMethod, 0, 1, false));
        ASSERT_TRUE(mManager->AddObjectToInformList(kLocalConnection, late->GetHandle(), 0x1101,
                                                    tManager::kSecondColourMethod, 0, 1, false));
        // This link is accepted, but the page has no first value to give: the manager traces one
        // error instead, which is why two records are expected from three links.
        ASSERT_TRUE(mManager->AddObjectToInformList(kLocalConnection, late->GetHandle(), 0x1102,
                                                    tManager::kPageMethod, 0, 1, false));
    }
    ASSERT_TRUE(Flush());
    const std::vector<sRecord> records = log->Snapshot();
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].mMethod, 0x1100);
    EXPECT_EQ(records[0].mData, std::vector<UBYTE>{RGB_LED_GREEN});
    EXPECT_EQ(records[1].mMethod, 0x1101);
    EXPECT_EQ(records[1].mData, std::vector<UBYTE>{RGB_LED_WHITE});
    EXPECT_EQ(mTraces.CountErrors("Method undefined at this level"), 1);
    cSyscallMessagesPollLocker pollLock;
    // Reset by hand because locals are destroyed in reverse order: the lock would be released
    // first and the object would then be destroyed without it.
    late.reset();
}

TEST_F(TFTSoftRotaryManagerTest, ScreensOtherThanTheLeftOneAreTheSettingsManager)
{
    // Held for the whole test, since each manager in the loop is both created and destroyed under
    // it.
    cSyscallMessagesPollLocker pollLock;
    EXPECT_STREQ(mManager->GetName(), "TFT Processing Soft Rotary Manager Name");
    EXPECT_EQ(mManager->GetNumberOfParameters(), 18);
    for (nTouchScreen::ePosition position : {nTouchScreen::Right, nTouchScreen::Other})
    {
        tManager other(position);
        EXPECT_STREQ(other.GetName(), "TFT Settings Soft Rotary Manager Name");
        EXPECT_EQ(other.GetPosition(), position);
    }
}

// Requests and messages the manager refuses: each is traced as given and changes nothing it keeps.
struct sRefusedCase
{
    const char* mName;
    // Takes the fixture as well as the manager, because some cases call the manager directly and
    // others send it a message through the fixture.
    std::function<void(TFTSoftRotaryManagerTest&, tManager&)> mAct;
    const char* mTrace;
};

// Makes the protected SendToManager public so that the lambdas in the table can call it. Their
// cast down to this type holds because the cases run only in tests of this class.
class TFTSoftRotaryManagerRefusedTest : public TFTSoftRotaryManagerTest,
                                        public ::testing::WithParamInterface<sRefusedCase>
{
public:
    using TFTSoftRotaryManagerTest::SendToManager;
};

TEST_P(TFTSoftRotaryManagerRefusedTest, TracesAndChangesNothing)
{
    // Sets a colour and a page first, so that a refused request which reset or overwrote them
    // would show. The second rotary is left untouched and must still read off at the end.
    mManager->SetRotaryLEDColour(true, 0, RGB_LED_BLUE);
    mManager->SetCurrentPage(2);
    ASSERT_TRUE(Flush());
    const size_t heard = Heard().size();
    // Drops whatever the set-up traced, so the counts below belong to the refused request alone.
    mTraces.Clear();

    GetParam().mAct(*this, *mManager);
    ASSERT_TRUE(Flush());
    EXPECT_EQ(Heard().size(), heard);
    EXPECT_EQ(mTraces.Count(GetParam().mTrace), 1u) << GetParam().mTrace;
    // The refused link traces two errors, one of them the "Add Parameter" text, and each other
    // case traces one.
    EXPECT_EQ(mTraces.ErrorCount(), mTraces.Count("Add Parameter") != 0 ? 2u : 1u);
    EXPECT_EQ(mManager->GetLEDColour(true), RGB_LED_BLUE);
    EXPECT_EQ(mManager->GetLEDColour(false), RGB_LED_OFF);
    EXPECT_EQ(mManager->GetCurrentPage(), 2);
}

// The numbers sit just past the limits. 0x1016 follows the last forwarded method, 0x1015, and is
// traced in decimal as 4118. 0x1012 would be parameter 18, while the manager's 18 parameters run
// from 0 to 17.
const sRefusedCase kRefusedCases[] = {
    // Index 1 of the first colour would be the peak LED's method.
    {"AColourOfASecondLEDIndex", [](TFTSoftRotaryManagerTest&, tManager& manager)
     { manager.SetRotaryLEDColour(true, 1, RGB_LED_RED); },
     "LED index 1 out of range for TFT Processing Soft Rotary Manager Name"},
    {"AStateOfASecondLEDIndex", [](TFTSoftRotaryManagerTest&, tManager& manager)
     { manager.SendRotaryLEDState(false, 1); },
     "LED index 1 out of range for TFT Processing Soft Rotary Manager Name"},
    {"AnEmptyPage", [](TFTSoftRotaryManagerTest& test, tManager&)
     { static_cast<TFTSoftRotaryManagerRefusedTest&>(test).SendToManager(tManager::kPageMethod, {}); },
     "Empty message 0x1003 for TFT Processing Soft Rotary Manager Name refused"},
    {"AnEmptyLEDState", [](TFTSoftRotaryManagerTest& test, tManager&)
     { static_cast<TFTSoftRotaryManagerRefusedTest&>(test).SendToManager(tManager::kFirstPeakMethod, {}); },
     "Empty message 0x1008 for TFT Processing Soft Rotary Manager Name refused"},
    {"AMethodNoRotaryHas", [](TFTSoftRotaryManagerTest& test, tManager&)
     { static_cast<TFTSoftRotaryManagerRefusedTest&>(test).SendToManager(0x1016, {1}); },
     "Unknown Method: 4118"},
    {"ALinkBeyondTheParameters", [](TFTSoftRotaryManagerTest&, tManager& manager)
     {
         // Linking is done under the poll lock here too; it ends with the lambda, before the test
         // calls Flush.
         cSyscallMessagesPollLocker pollLock;
         EXPECT_FALSE(
             manager.AddObjectToInformList(kLocalConnection, manager.GetHandle(), 0x1012, 0x1012, 0, 0, false));
     },
     "Add Parameter out of range Object Name: \"TFT Processing Soft Rotary Manager Name\" Parameter: 18"},
};

INSTANTIATE_TEST_SUITE_P(Requests, TFTSoftRotaryManagerRefusedTest, ::testing::ValuesIn(kRefusedCases),
                         [](const ::testing::TestParamInfo<sRefusedCase>& info) { return info.param.mName; });

// Separates three outcomes: a method with a subscriber is heard, one past 0x1015 is traced as
// unknown, and those sent here are taken without an error and without reaching the surface.
TEST_F(TFTSoftRotaryManagerTest, MethodsBeyondTheParametersArePassedOnToNobody)
{
    // 0x1012..0x1015 are forwarded, but no inform list exists for them.
    for (UWORD method = 0x1012; method <= tManager::kLastForwardedMethod; ++method)
    {
        SendToManager(method, {1});
    }
    // This number lies within the 18 parameters, unlike those in the loop, yet the surface must
    // hear nothing of it either.
    SendToManager(0x1004, {9});
    ASSERT_TRUE(Flush());
    EXPECT_TRUE(Heard().empty());
    EXPECT_EQ(mTraces.ErrorCount(), 0u);
}
} // namespace
