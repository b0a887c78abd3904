// The holder's dynamics rack beside the in-process engine: its clients mirror the engine's
// "Dynamics Unit %02d" objects (program type, side chain, bypass, reset), stand as inserts on the
// real patching model (a patch that is no proper insert is undone), find free units and link to
// the insert switch of their channel; a client for another host links its forms through
// intermediates of its own, and bad messages are traced and change nothing.
#include "Common/TouchScreen/DynamicsRack.h"
#include "Common/TouchScreen/DynamicsUnitClient.h"
#include "Common/TouchScreen/UIManagers/AudioSendReceivePoint.h"
#include "Common/TouchScreen/UIManagers/AudioSendReceivePointManager.h"
#include "JVNet/Core/ContinuousController.h"
#include "QtGUIComponents/Drivers/QtSignalSlotContinuousControllerDriver.h"
#include "StageBox/Core/DynamicsUnit.h"
#include "tests/Common/TouchScreen/UIManagers/HolderChannelsFixture.h"
#include "tests/Support/EventLoopWait.h"
#include "tests/Support/PollLockWait.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QThread>

#include <array>
#include <atomic>
#include <cstdio>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace
{
// Tests a holder's dynamics rack against engine units living in the same process. Messages go to a
// unit or its client by registered name, and the results are awaited by polling, since delivery
// happens apart from the test's own calls. Word packs a 16-bit value high byte first for those
// messages. Patching tests build task lists with Insert or Patch, run them through Perform and
// read the settled result with PatchOf. Units count from 0 in calls and from 1 in names, so unit 5
// is "Dynamics Unit 06".
QByteArray Word(UWORD value)
{
    return QByteArray(1, char(value >> 8)) + QByteArray(1, char(value & 0xFF));
}

// The rack and patching model belong to mHolder and are only borrowed here. Once the holder has
// released its rack, neither mRack nor Unit may be used to reach a client.
class cDynamicsRackTest : public cHolderChannelsFixture
{
protected:
    // The base fixture has to make the holder first. Waiting for the system builder lets the links
    // between clients and engine units be finished before a test sends anything; a failed
    // assertion here keeps the test body from running.
    void SetUp() override
    {
        cHolderChannelsFixture::SetUp();
        mRack = mHolder->GetDynamicsRack();
        ASSERT_NE(mRack, nullptr);
        mPatching = mHolder->GetAudioSendReceivePointManager();
        ASSERT_NE(mPatching, nullptr);
        ASSERT_TRUE(BuilderSettled());
    }

    // Valid for units 0 to 31; the rack answers null for 32.
    cDynamicsUnitClient* Unit(UBYTE unit) const { return mRack->GetDynamicsUnitClient(unit); }

    // The engine's unit of that number (from 0), read under the poll lock.
    template <class tRead>
    static auto Engine(UBYTE unit, tRead read)
    {
        // The lock is held until read has returned, so the unit cannot change halfway through. The
        // result comes back by value, which lets it outlive the lock. EXPECT_NE does not stop the
        // call, so read must itself cope with a null engine.
        cSyscallMessagesPollLocker pollLock;
        char name[32];
        std::snprintf(name, sizeof(name), "Dynamics Unit %02d", int(unit) + 1);
        auto* const engine = dynamic_cast<cDynamicsUnit*>(nVXBoxTest::FindLocal(name));
        EXPECT_NE(engine, nullptr) << name;
        return read(engine);
    }
    static bool EngineUntil(UBYTE unit, const std::function<bool(const cDynamicsUnit&)>& condition)
    {
        // The poll lock is taken afresh for each try and released in between, so that deliveries
        // can go on while the test waits. A missing unit counts as a condition not met.
        return WaitUntil([&] { return Engine(unit, [&](const cDynamicsUnit* e) { return e != nullptr && condition(*e); }); });
    }

    // Only describes a patch; nothing changes until the task is given to Perform.
    sAudioPatchTask Patch(UBYTE targetType, UWORD targetNumber, UBYTE sourceType, UWORD sourceNumber) const
    {
        return mPatching->CreateTaskSetTargetToHaveSource(targetType, targetNumber, sourceType, sourceNumber);
    }
    // The unit's input fed by the insert send and its output feeding the insert return.
    QList<sAudioPatchTask> Insert(UBYTE unit, UBYTE sendType, UWORD sendNumber, UBYTE returnType,
                                  UWORD returnNumber) const
    {
        // For unit 6 on the first insert of input 4 (from 0) this makes two tasks: the send of
        // input 4 feeds unit 6, and unit 6 feeds the return of input 4.
        return {Patch(cDynamicsUnitClient::kInputTargetType, unit, sendType, sendNumber),
                Patch(returnType, returnNumber, cDynamicsUnitClient::kOutputSourceType, unit)};
    }
    // Both halves of an insert, and both legs of a stereo one, must come in one list, because an
    // incomplete insert is undone. Settling afterwards lets that validation finish before the
    // patch is read.
    void Perform(const QList<sAudioPatchTask>& tasks)
    {
        mPatching->PerformTasks(tasks);
        Settle();
    }
    // Source type and number feeding the unit, target type and number it feeds first.
    std::vector<int> PatchOf(UBYTE unit) const
    {
        const sAudioSource* const source = Unit(unit)->GetAudioSourceForFirstAudioReceivePoint();
        const sAudioTarget* const target = Unit(unit)->GetAudioTargetForAudioSendPoint();
        // An empty result means the client gave no source or no target at all, which is not the
        // same as a free unit.
        if (source == nullptr || target == nullptr)
        {
            return {};
        }
        return {source->mSourceType, source->mSourceNumber, target->mTargetType, target->mTargetNumber};
    }
    // What PatchOf reads from a free unit: the input sits on the muted source rather than on
    // nothing, while the output has no target.
    static std::vector<int> Free() { return {SOURCE_MUTED_CHANNEL, 0, TARGET_NONE, 0}; }

    // A client of its own, outside the rack, with no patch points; deleted under the poll lock.
    struct sLoneClientDeleter
    {
        void operator()(cDynamicsUnitClient* client) const
        {
            cSyscallMessagesPollLocker pollLock;
            delete client;
        }
    };
    using tLoneClient = std::unique_ptr<cDynamicsUnitClient, sLoneClientDeleter>;
    static tLoneClient LoneClient(UBYTE unit, const char* name)
    {
        // The lock covers the making alone and is released on return. The client is still unlinked
        // then; the caller links it with SetTargetHostNameAndLink.
        cSyscallMessagesPollLocker pollLock;
        return tLoneClient(new cDynamicsUnitClient(unit, name, nullptr));
    }

    cDynamicsRack* mRack = nullptr;
    cAudioSendReceivePointManager* mPatching = nullptr;
};

// ---------------------------------------------------------------- mirroring the engine

TEST_F(cDynamicsRackTest, LocalClientsLinkStraightToTheEngineUnitsAndMakeNoIntermediate)
{
    char name[sParameterLinkingCommand::kPathLength];
    for (const UBYTE unit : {UBYTE(0), UBYTE(17), UBYTE(31)})
    {
        cDynamicsUnitClient* const client = Unit(unit);
        EXPECT_FALSE(client->IsRemote());
        // Adding 100 and dropping the first digit pads to two digits: unit 0 gives 101 and then
        // "01", unit 31 gives 132 and then "32".
        EXPECT_EQ(std::string(client->GetName()), "Dynamics Unit Client " + std::to_string(100 + unit + 1).substr(1));
        client->GetCCNameToLinkTo(name, 3);
        EXPECT_EQ(std::string(name), "Dynamics Unit " + std::to_string(100 + unit + 1).substr(1));
        // Value methods count up from 4103 and range methods from 4163, one for each point: point
        // 3 has 4106 and 4166, and the bypass point 59 has 4162 and 4222, the numbers used further
        // down.
        EXPECT_EQ(client->GetCCValueParamToLinkTo(3), 4106);
        EXPECT_EQ(client->GetCCRangeParamToLinkTo(3), 4166);
        for (UWORD point = 0; point < cDynamicsUnitClient::kNumberOfPoints; ++point)
        {
            EXPECT_EQ(client->GetCCIntermediate(point), nullptr) << int(point);
        }
        ASSERT_NE(client->GetBypassDriver(), nullptr);
    }
    // Pairs are an even unit and the odd one after it, and each names the other.
    EXPECT_EQ(Unit(31)->GetPairedUnit(), Unit(30));
    EXPECT_EQ(Unit(30)->GetPairedUnit(), Unit(31));
    EXPECT_EQ(mRack->GetDynamicsUnitClient(32), nullptr);
}

TEST_F(cDynamicsRackTest, TypeSideChainAndBypassFollowTheEngineBothWays)
{
    cDynamicsUnitClient* const client = Unit(0);
    std::atomic<int> typeChanges{0};
    std::atomic<int> sources{0};
    // With no receiver object given, Qt runs the lambda on whichever thread emits the signal,
    // hence the atomic counters.
    QObject::connect(client, &cDynamicsUnitClient::DynamicsTypeChanged, [&] { ++typeChanges; });
    QObject::connect(client, &cDynamicsUnitClient::NetworkSelectedSource, [&] { ++sources; });

    client->UISetDynamicsType(DYNAMICS_MBC_THREE_BAND);
    EXPECT_TRUE(EngineUntil(0, [](const cDynamicsUnit& e) { return e.GetType() == DYNAMICS_MBC_THREE_BAND; }));
    EXPECT_EQ(client->GetDynamicsType(), DYNAMICS_MBC_THREE_BAND);
    EXPECT_TRUE(WaitUntil([&] { return typeChanges.load() >= 1; }));
    // The engine's own change reaches the client of unit 6.
    std::atomic<int> otherChanges{0};
    ASSERT_EQ(Unit(5)->GetDynamicsType(), DYNAMICS_MBC_FOUR_BAND);
    QObject::connect(Unit(5), &cDynamicsUnitClient::DynamicsTypeChanged, [&] { ++otherChanges; });
    // QByteArray takes the count first and the fill byte second, so this is a single byte of value
    // 1, the three band type. The message goes to the engine's unit, and the client has to learn
    // of it through its link.
    ASSERT_TRUE(SendFromNowhere("Dynamics Unit 06", cDynamicsUnitClient::kTypeMethod, QByteArray(1, 1)));
    // The type is stored before the signal goes out.
    EXPECT_TRUE(WaitUntil([&] { return otherChanges.load() == 1; }));
    EXPECT_EQ(Unit(5)->GetDynamicsType(), DYNAMICS_MBC_THREE_BAND);

    // The four patterns all differ, so two groups swapped on the way to the engine would show. The
    // engine holds them as compressor key, equaliser key, compressor wide and equaliser wide, in
    // the order a, b, c, d.
    const bool a[4] = {true, false, true, false};
    const bool b[4] = {false, false, false, false};
    const bool c[4] = {true, true, false, false};
    const bool d[4] = {false, true, false, true};
    sChannelStripKey key;
    key.mChannelStripType = INPUT_CHANNEL;
    key.mChannelStripTypeNumber = 7;
    client->SetSideChainChannel(a, b, c, d, key);
    EXPECT_TRUE(EngineUntil(0, [](const cDynamicsUnit& e) {
        const cDynamicsUnit::sSideChain side = e.GetSideChain();
        return side.mStripType == INPUT_CHANNEL && side.mNumber == 7 &&
               side.mCompKey == std::array<bool, 4>{{true, false, true, false}} &&
               side.mEqKey == std::array<bool, 4>{{false, false, false, false}} &&
               side.mCompWide == std::array<bool, 4>{{true, true, false, false}} &&
               side.mEqWide == std::array<bool, 4>{{false, true, false, true}};
    }));
    // The client keeps the same groups end to end in one array: a in 0 to 3, b in 4 to 7, c in 8
    // to 11 and d in 12 to 15.
    const std::array<bool, 16> bands = client->GetSideChainBands();
    EXPECT_EQ(bands, (std::array<bool, 16>{{true, false, true, false, false, false, false, false, true, true, false,
                                             false, false, true, false, true}}));
    EXPECT_EQ(client->GetSideChainSource().mChannelStripTypeNumber, 7);
    EXPECT_TRUE(WaitUntil([&] { return sources.load() >= 1; }));

    // Bypass: the engine's point 59 moves the driver, and the driver moves the engine.
    cQtSignalSlotContinuousControllerDriver* const bypass = client->GetBypassDriver();
    const sZezovuParameterType range =
        cDynamicsProgramDefines::GetParameterTypeForParamPoint(eZezovuParamPoint(cDynamicsUnitClient::kBypassPoint));
    // The driver gets its maximum from the range link, so this shows that the range has arrived
    // before values at its ends are used.
    EXPECT_EQ(bypass->GetMaximum(), range.mMaximum);
    std::vector<bool> heard;
    QObject::connect(client, &cDynamicsUnitClient::BypassedChanged, [&](bool on) { heard.push_back(on); });
    ASSERT_TRUE(SendFromNowhere("Dynamics Unit 01", 4162, Word(range.mMaximum)));
    EXPECT_TRUE(WaitUntil([&] { return client->Bypassed(); }));
    EXPECT_TRUE(WaitUntil([&] { return !heard.empty() && heard.back(); }));
    // The opposite direction starts from the bypassed state reached just above, so the engine's
    // minimum can only come from the driver.
    bypass->setNetworkValue(range.mMinimum);
    EXPECT_TRUE(EngineUntil(0, [&](const cDynamicsUnit& e) { return e.GetPoint(59) == range.mMinimum; }));
    EXPECT_FALSE(client->Bypassed());
}

// A form on the GUI thread that lets go of a client must never race an emission inside a delivery
// (Qt then keeps the connection's slot object for ever): what the messages change is told on the
// client's thread outside the poll lock, in the order it came.
TEST_F(cDynamicsRackTest, TheClientsSignalsGoOutOnItsThreadOutsideTheDelivery)
{
    cDynamicsUnitClient* const client = Unit(1);
    // Both starting values must differ from what is sent below, so that the type and insert
    // messages are real changes.
    ASSERT_EQ(client->GetDynamicsType(), DYNAMICS_MBC_FOUR_BAND);
    ASSERT_FALSE(client->IsInsertIn());
    std::mutex heardLock;
    std::vector<std::string> heard;
    const auto record = [&](const char* what) {
        // A signal counts as inside when the emitting thread holds the poll lock or is not the
        // client's own thread; either one breaks the rule under test.
        const bool inside = SyscallMessagesPollLockHeldByThisThread() || QThread::currentThread() != client->thread();
        // If a signal did go out on the wrong thread, the list would be written from there while
        // this thread reads its size, so both take the mutex.
        std::lock_guard<std::mutex> guard(heardLock);
        heard.push_back(std::string(what) + (inside ? " inside" : " outside"));
    };
    const auto count = [&] {
        std::lock_guard<std::mutex> guard(heardLock);
        return heard.size();
    };
    // The direct connection is essential. A queued one would move the lambda to the client's
    // thread and out of the lock, and so hide an emission made in the wrong place.
    QObject::connect(client, &cDynamicsUnitClient::DynamicsTypeChanged, client, [&] { record("type"); },
                     Qt::DirectConnection);
    QObject::connect(client, &cDynamicsUnitClient::NetworkSelectedSource, client, [&] { record("source"); },
                     Qt::DirectConnection);
    QObject::connect(client, &cDynamicsUnitClient::InsertIn, client, [&] { record("insert"); }, Qt::DirectConnection);
    QObject::connect(client, &cDynamicsUnitClient::SetStatusWarning, client, [&] { record("warning"); },
                     Qt::DirectConnection);
    const char* const name = "Dynamics Unit Client 02";
    ASSERT_TRUE(SendFromNowhere(name, cDynamicsUnitClient::kTypeMethod, QByteArray(1, 1)));
    // Eighteen bytes: sixteen band flags all set, then strip type 0 and strip number 3, which is
    // the number read back at the end.
    ASSERT_TRUE(SendFromNowhere(name, cDynamicsUnitClient::kSideChainMethod, QByteArray(16, 1) + QByteArray(1, 0) +
                                                                                 QByteArray(1, 3)));
    // The byte is inverted against the state it sets: 0 means the insert is in, 1 that it is out.
    ASSERT_TRUE(SendFromNowhere(name, cDynamicsUnitClient::kInsertInMethod, QByteArray(1, 0)));
    ASSERT_TRUE(SendFromNowhere(name, cDynamicsUnitClient::kStatusWarningMethod, QByteArray()));
    EXPECT_TRUE(WaitUntil([&] { return count() >= 4; }));
    // Four signals are enough to end the wait, but settling gives a repeated one time to arrive,
    // which the exact comparison would then reject.
    Settle();
    std::lock_guard<std::mutex> guard(heardLock);
    EXPECT_EQ(heard, (std::vector<std::string>{"type outside", "source outside", "insert outside", "warning outside"}));
    EXPECT_EQ(client->GetDynamicsType(), DYNAMICS_MBC_THREE_BAND);
    EXPECT_EQ(client->GetSideChainSource().mChannelStripTypeNumber, 3);
    EXPECT_TRUE(client->IsInsertIn());
}

TEST_F(cDynamicsRackTest, ResetUnitReachesTheEngineUnitWhichWarnsAndReloadsItsDefaults)
{
    cDynamicsUnitClient* const client = Unit(4);
    std::atomic<int> warnings{0};
    QObject::connect(client, &cDynamicsUnitClient::SetStatusWarning, [&] { ++warnings; });
    const UWORD initial = cDynamicsProgramDefines::GetDefaultValueForParamPoint(DYNAMICS_MBC_FOUR_BAND,
                                                                               eZezovuParamPoint(12));
    // The value has to leave its default and be seen in the engine first; otherwise the check
    // after the reset would hold even if the reset did nothing.
    const UWORD moved = UWORD(initial + 20);
    ASSERT_TRUE(SendFromNowhere("Dynamics Unit 05", UWORD(cDynamicsUnitClient::kFirstPointMethod + 12), Word(moved)));
    ASSERT_TRUE(EngineUntil(4, [&](const cDynamicsUnit& e) { return e.GetPoint(12) == moved; }));
    client->ResetUnit();
    EXPECT_TRUE(EngineUntil(4, [&](const cDynamicsUnit& e) { return e.GetPoint(12) == initial; }));
    EXPECT_TRUE(WaitUntil([&] { return warnings.load() >= 1; }));
}

TEST_F(cDynamicsRackTest, AClientLinkedLaterStartsFromTheEngineUnitsCurrentTypeAndBypass)
{
    const sZezovuParameterType range =
        cDynamicsProgramDefines::GetParameterTypeForParamPoint(eZezovuParamPoint(cDynamicsUnitClient::kBypassPoint));
    // The engine is changed and seen to have changed before the client exists, so the client
    // cannot pick these values up as ordinary updates and must be given them on linking.
    ASSERT_TRUE(SendFromNowhere("Dynamics Unit 11", cDynamicsUnitClient::kTypeMethod, QByteArray(1, 1)));
    ASSERT_TRUE(SendFromNowhere("Dynamics Unit 11", 4162, Word(range.mMaximum)));
    ASSERT_TRUE(EngineUntil(10, [&](const cDynamicsUnit& e) {
        return e.GetType() == DYNAMICS_MBC_THREE_BAND && e.GetPoint(59) == range.mMaximum;
    }));
    mLog.Clear();
    tLoneClient client = LoneClient(10, "Dynamics Unit Client Linked Later");
    client->SetTargetHostNameAndLink("");
    // The engine sends each new subscriber its current value by the method the subscriber asked for.
    EXPECT_TRUE(WaitUntil([&] { return client->GetDynamicsType() == DYNAMICS_MBC_THREE_BAND; }));
    EXPECT_TRUE(WaitUntil([&] { return client->Bypassed(); }));
    // The two log checks look for something absent, so they mean little until the builder has
    // finished its links and any wrong method number has had its chance to be traced.
    ASSERT_TRUE(BuilderSettled());
    EXPECT_FALSE(mLog.HasErrorContaining("Unknown Method: 4222")) << "the range reached the driver as its range";
    EXPECT_FALSE(mLog.HasErrorContaining("Unknown Method: 4162")) << "the value reached the driver as its value";
}

// ---------------------------------------------------------------- another host

TEST_F(cDynamicsRackTest, ARemoteClientLinksItsFormsThroughOneIntermediatePerPoint)
{
    tLoneClient client = LoneClient(7, "Dynamics Unit Client Remote Test");
    client->SetTargetHostNameAndLink("Remote Desk/");
    EXPECT_TRUE(client->IsRemote());
    // The bypass point's intermediate is there at once, linked to by the bypass driver.
    cDynamicsUnitClient::cDyncCCIntermediate* const bypass = client->GetCCIntermediate(59);
    ASSERT_NE(bypass, nullptr);
    ASSERT_NE(bypass->GetController(), nullptr);
    // Intermediates are numbered from 1 like the units: unit 7 and point 59 become "Dyn 08" and
    // "Intermediate 60".
    EXPECT_EQ(std::string(bypass->GetController()->GetName()), "Dyn 08 Continuous Control Intermediate 60");

    char name[sParameterLinkingCommand::kPathLength];
    // Asking for the link name is what makes the intermediate of a point. The second call below
    // has to find the same object again, because forms may already be linked to it.
    client->GetCCNameToLinkTo(name, 3);
    cDynamicsUnitClient::cDyncCCIntermediate* const first = client->GetCCIntermediate(3);
    client->GetCCNameToLinkTo(name, 3);
    EXPECT_EQ(client->GetCCIntermediate(3), first);
    EXPECT_EQ(std::string(name), "Dyn 08 Continuous Control Intermediate 04");
    // A form links to the intermediate's own value and range methods here, not to 4106 and 4166,
    // the engine unit's methods for point 3 that a local client gives.
    EXPECT_EQ(client->GetCCValueParamToLinkTo(3), 4096);
    EXPECT_EQ(client->GetCCRangeParamToLinkTo(3), 4098);
    ASSERT_NE(first, nullptr);
    // Until the other host answers, the intermediate shows the default of the four band program
    // for its point.
    EXPECT_EQ(first->ReadControllerValue(),
              cDynamicsProgramDefines::GetDefaultValueForParamPoint(DYNAMICS_MBC_FOUR_BAND, eZezovuParamPoint(3)));
    int made = 0;
    for (UWORD point = 0; point < cDynamicsUnitClient::kNumberOfPoints; ++point)
    {
        made += client->GetCCIntermediate(point) != nullptr ? 1 : 0;
    }
    // Only the bypass point, linked at once, and point 3, asked for above, have an intermediate;
    // the rest are not made ahead of need.
    EXPECT_EQ(made, 2);
    // SetCCName gives the path of the remote unit itself, whereas GetCCNameToLinkTo gave the local
    // intermediate standing in front of it.
    client->SetCCName(name);
    EXPECT_EQ(std::string(name), "Remote Desk/Dynamics Unit 08");
    EXPECT_EQ(nVXBoxTest::FindLocal("Dyn 08 Continuous Control Intermediate 04") != nullptr, true);
    // Destroying the drivers must also take the intermediates out of the registry, or their names
    // would still be found after the client had let go of them.
    client->DestroyDrivers();
    EXPECT_EQ(client->GetCCIntermediate(3), nullptr);
    EXPECT_EQ(nVXBoxTest::FindLocal("Dyn 08 Continuous Control Intermediate 04"), nullptr);
}

TEST_F(cDynamicsRackTest, AHostPrefixTooLongForItsFieldIsRefusedAndNeverWrittenPast)
{
    // 17 characters fit the 18 of the field with its terminator.
    tLoneClient fits = LoneClient(5, "Dynamics Unit Client Prefix Fits");
    fits->SetTargetHostNameAndLink("192.168.100.200/x");
    EXPECT_TRUE(fits->IsRemote());
    // The prefix is put before the unit name as it stands, with no separator added, so a usable
    // prefix has to end in its own slash.
    EXPECT_EQ(fits->EngineUnitName(), "192.168.100.200/xDynamics Unit 06");

    mLog.Clear();
    tLoneClient refused = LoneClient(6, "Dynamics Unit Client Prefix Refused");
    // 201 characters with the slash, far beyond the field, so an unchecked copy would run well
    // past its end.
    const std::string tooLong(200, 'h');
    refused->SetTargetHostNameAndLink((tooLong + "/").c_str());
    EXPECT_TRUE(mLog.HasErrorContaining("longer than 17 characters refused")) << "traced";
    // A refusal leaves the client as it was made: not remote, without drivers or intermediates,
    // and naming the unit without any prefix.
    EXPECT_FALSE(refused->IsRemote());
    EXPECT_EQ(refused->GetBypassDriver(), nullptr) << "nothing linked";
    EXPECT_EQ(refused->GetCCIntermediate(59), nullptr);
    EXPECT_EQ(refused->EngineUnitName(), "Dynamics Unit 07");
    // Just one character too many is refused too.
    tLoneClient edge = LoneClient(9, "Dynamics Unit Client Prefix Edge");
    // Eighteen characters would fill the field and leave no room for the terminator, so the limit
    // is tested on both sides.
    edge->SetTargetHostNameAndLink("192.168.100.200/xy");
    EXPECT_FALSE(edge->IsRemote());
}

TEST_F(cDynamicsRackTest, TheHoldersShutDownTearsDownTheClientsTheRackStayingUntilTheHolderGoes)
{
    // Finding both names first gives the null results below their meaning: the objects were
    // registered and have been removed.
    ASSERT_NE(nVXBoxTest::FindLocal("Dynamics Unit Client 01"), nullptr);
    ASSERT_NE(nVXBoxTest::FindLocal("Dynamics Unit Client 32 Bypass Driver"), nullptr);
    // The holder's start-up enquiry has to be over, so that the shutdown is tested on a holder at
    // rest.
    ASSERT_TRUE(WaitUntil([&] { return mHolder->IsInitialEnquiryComplete(); }));
    mHolder->DestroyDrivers();
    EXPECT_EQ(nVXBoxTest::FindLocal("Dynamics Unit Client 01"), nullptr);
    EXPECT_EQ(nVXBoxTest::FindLocal("Dynamics Unit Client 32 Bypass Driver"), nullptr);
    EXPECT_EQ(mHolder->GetDynamicsRack(), mRack);
}

TEST_F(cDynamicsRackTest, ARecallsUnloadKeepsTheRackAndADisconnectionReleasesIt)
{
    ASSERT_TRUE(WaitUntil([&] { return mHolder->IsInitialEnquiryComplete(); }));
    // Unload must leave the very same rack in place, still linked locally, while UnloadAll gives
    // it up together with its clients and their drivers.
    mHolder->Unload();
    Settle();
    EXPECT_EQ(mHolder->GetDynamicsRack(), mRack);
    EXPECT_FALSE(Unit(0)->IsRemote());
    mHolder->UnloadAll();
    Settle();
    EXPECT_EQ(mHolder->GetDynamicsRack(), nullptr);
    EXPECT_EQ(nVXBoxTest::FindLocal("Dynamics Unit Client 01"), nullptr);
    EXPECT_EQ(nVXBoxTest::FindLocal("Dynamics Unit Client 32 Bypass Driver"), nullptr);
}

// ---------------------------------------------------------------- patching

TEST_F(cDynamicsRackTest, FindFirstFreeUnitTakesTheLowestUnitOrPairAndSaysNoneDistinctly)
{
    // True asks for a single unit, false for the first unit of a free pair.
    EXPECT_EQ(mRack->FindFirstFreeUnit(true), 0);
    EXPECT_EQ(mRack->FindFirstFreeUnit(false), 0);
    Perform(Insert(0, SOURCE_INPUT_INSERT_SEND_1, 0, TARGET_INPUT_INSERT_A_RETURN, 0));
    ASSERT_EQ(PatchOf(0), (std::vector<int>{SOURCE_INPUT_INSERT_SEND_1, 0, TARGET_INPUT_INSERT_A_RETURN, 0}));
    EXPECT_EQ(mRack->FindFirstFreeUnit(true), 1);
    // Unit 1 is free, but a pair has to start on an even unit, so the search for one goes on to
    // units 2 and 3.
    EXPECT_EQ(mRack->FindFirstFreeUnit(false), 2) << "unit 0 taken, units 2 and 3 free";
    Perform(Insert(3, SOURCE_INPUT_INSERT_SEND_1, 3, TARGET_INPUT_INSERT_A_RETURN, 3));
    EXPECT_EQ(mRack->FindFirstFreeUnit(false), 4) << "the pair of units 2 and 3 is half taken";

    QList<sAudioPatchTask> all;
    for (UBYTE unit = 0; unit < cDynamicsRack::kNumberOfUnits; ++unit)
    {
        // Units 0 and 3 are given the patches they already have, so one list fills the whole rack
        // and leaves neither a single unit nor a pair.
        all += Insert(unit, SOURCE_INPUT_INSERT_SEND_1, unit, TARGET_INPUT_INSERT_A_RETURN, unit);
    }
    Perform(all);
    EXPECT_EQ(PatchOf(31), (std::vector<int>{SOURCE_INPUT_INSERT_SEND_1, 31, TARGET_INPUT_INSERT_A_RETURN, 31}));
    EXPECT_EQ(mRack->FindFirstFreeUnit(true), cDynamicsRack::kNoFreeUnit);
    EXPECT_EQ(mRack->FindFirstFreeUnit(false), cDynamicsRack::kNoFreeUnit);
    // Unit 0 is a valid answer, so the value for a full rack must be something else, or callers
    // would patch over the first unit.
    EXPECT_NE(cDynamicsRack::kNoFreeUnit, 0) << "none is no unit number";
}

TEST_F(cDynamicsRackTest, APatchThatIsNoProperInsertIsUndone)
{
    ChannelsFollow(Configuration(0, 2, 0, 0, 0, 0, 0, 0, nMixerConfig::LR));
    struct sCase
    {
        const char* mWhat;
        QList<sAudioPatchTask> mTasks;
        std::vector<UBYTE> mUnits;
        // Whether the insert is still there once validation has settled.
        bool mStands;
    };
    // Stereo group sends are numbered by leg and returns by group: group 1 has sends 2 and 3 but
    // return 1 on both left and right. The left leg must sit on an even unit with the right leg on
    // the next one, so units 2 and 3 stand while 3 and 4 are undone.
    const sCase cases[] = {
        {"input 5's insert A on a mono input", Insert(6, SOURCE_INPUT_INSERT_SEND_1, 4, TARGET_INPUT_INSERT_A_RETURN, 4),
         {6}, true},
        {"returned to input 6", Insert(6, SOURCE_INPUT_INSERT_SEND_1, 4, TARGET_INPUT_INSERT_A_RETURN, 5), {6}, false},
        {"insert B send to insert A return", Insert(6, SOURCE_INPUT_INSERT_SEND_2, 4, TARGET_INPUT_INSERT_A_RETURN, 4),
         {6}, false},
        {"a mono group", Insert(10, SOURCE_MONO_GROUP_INSERT_SEND, 1, TARGET_MONO_GROUP_INSERT_RETURN, 1), {10}, true},
        {"a channel output is no insert send", Insert(12, SOURCE_MAIN, 0, TARGET_MAIN_INSERT_RETURN, 0), {12}, false},
        {"a stereo group on units 3 and 4 (odd left leg)",
         Insert(3, SOURCE_STEREO_GROUP_INSERT_SEND, 0, TARGET_STEREO_GROUP_INSERT_RETURN_LEFT, 0) +
             Insert(4, SOURCE_STEREO_GROUP_INSERT_SEND, 1, TARGET_STEREO_GROUP_INSERT_RETURN_RIGHT, 0),
         {3, 4}, false},
        {"a stereo group on units 2 and 3",
         Insert(2, SOURCE_STEREO_GROUP_INSERT_SEND, 2, TARGET_STEREO_GROUP_INSERT_RETURN_LEFT, 1) +
             Insert(3, SOURCE_STEREO_GROUP_INSERT_SEND, 3, TARGET_STEREO_GROUP_INSERT_RETURN_RIGHT, 1),
         {2, 3}, true},
        {"one leg of a stereo group alone", Insert(8, SOURCE_STEREO_GROUP_INSERT_SEND, 0, TARGET_STEREO_GROUP_INSERT_RETURN_LEFT, 0),
         {8}, false},
    };
    for (const sCase& c : cases)
    {
        SCOPED_TRACE(c.mWhat);
        for (const UBYTE unit : c.mUnits)
        {
            // Cases share units, unit 6 being used by the first three, so each starts from freed
            // units. Otherwise an insert left by an earlier case could be taken for the result of
            // this one.
            Perform(Unit(unit)->CreateFullyUnassignTasks());
        }
        Perform(c.mTasks);
        for (const UBYTE unit : c.mUnits)
        {
            if (c.mStands)
            {
                EXPECT_NE(PatchOf(unit), Free()) << int(unit);
            }
            else
            {
                // Each unit named by the case must end up free, so a stereo insert that loses only
                // one of its legs fails here.
                EXPECT_EQ(PatchOf(unit), Free()) << int(unit);
            }
        }
    }
    // Units 2 and 3 still hold the stereo group; freeing the even one frees the odd one too.
    ASSERT_EQ(PatchOf(3), (std::vector<int>{SOURCE_STEREO_GROUP_INSERT_SEND, 3, TARGET_STEREO_GROUP_INSERT_RETURN_RIGHT, 1}));
    Perform(Unit(2)->CreateFullyUnassignTasks());
    EXPECT_EQ(PatchOf(2), Free());
    EXPECT_EQ(PatchOf(3), Free());
    // The unassign tasks cover both points; the insert-return tasks only the fed returns.
    Perform(Insert(6, SOURCE_INPUT_INSERT_SEND_1, 4, TARGET_INPUT_INSERT_A_RETURN, 4));
    ASSERT_NE(PatchOf(6), Free());
    // Two tasks, one for the unit's input and one for the return it feeds. The insert-return list
    // holds just the second, and is empty for unit 7, which feeds nothing.
    EXPECT_EQ(Unit(6)->CreateFullyUnassignTasks().size(), 2);
    EXPECT_EQ(Unit(6)->CreateUnassignInsertReturnTasks().size(), 1);
    EXPECT_EQ(Unit(7)->CreateUnassignInsertReturnTasks().size(), 0);
    // Unlike the functions that return tasks, this one does the unassigning itself, so it needs
    // its own Settle before the patch is read.
    Unit(6)->FullyUnassign();
    Settle();
    EXPECT_EQ(PatchOf(6), Free());
}

// Unassigning one unit's input, or feeding it another send, breaks the insert it stood in: the patch settles with the insert
// gone from both legs of a stereo input (the right leg's return once mirrored the left leg's unit
// back onto the freed unit, and the two validations undid each other without end).
TEST_F(cDynamicsRackTest, BreakingOneUnitsInputTakesItsWholeInsertAway)
{
    ChannelsFollow(Configuration(0, 2, 0, 0, 0, 0, 0, 0, nMixerConfig::LR));
    sInputConfigurationSettings inputs;
    // The flags are indexed by pair: index 2 covers inputs 4 and 5 counted from 0, the two legs
    // used in the stereo insert below.
    inputs.mIsStereo[2] = true; // inputs 5 and 6 (from 1) a pair, input 7 mono
    mChannels->NewInputConfiguration(mChannels->GetMixerConfiguration(), inputs);
    Settle();
    const QList<sAudioPatchTask> stereo = Insert(2, SOURCE_INPUT_INSERT_SEND_2, 4, TARGET_INPUT_INSERT_B_RETURN, 4) +
                                          Insert(3, SOURCE_INPUT_INSERT_SEND_2, 5, TARGET_INPUT_INSERT_B_RETURN, 5);
    struct sCase
    {
        const char* mWhat;
        QList<sAudioPatchTask> mInsert;
        std::vector<UBYTE> mUnits;
        std::vector<UWORD> mReturns;
        // A single task that touches one unit's input and nothing else; whatever else disappears
        // must be taken away by the validation.
        sAudioPatchTask mBreak;
    };
    const auto unassign = [this](UBYTE unit) {
        // Only the input is unassigned. The unit's output still feeds its return at that moment,
        // which is the half-broken insert the test needs.
        return mPatching->CreateTaskUnassignReceivePoint(cDynamicsUnitClient::kInputTargetType, unit);
    };
    const sCase cases[] = {
        {"the right leg's unit of a stereo input", stereo, {2, 3}, {4, 5}, unassign(3)},
        {"the left leg's unit of a stereo input", stereo, {2, 3}, {4, 5}, unassign(2)},
        {"the right leg's unit fed by the insert A send",
         stereo, {2, 3}, {4, 5}, Patch(cDynamicsUnitClient::kInputTargetType, 3, SOURCE_INPUT_INSERT_SEND_1, 5)},
        {"the unit of a mono input", Insert(4, SOURCE_INPUT_INSERT_SEND_2, 6, TARGET_INPUT_INSERT_B_RETURN, 6), {4}, {6}, unassign(4)},
    };
    for (const sCase& c : cases)
    {
        SCOPED_TRACE(c.mWhat);
        // The case before has broken the insert, so it is made again, and checked, before each new
        // break.
        Perform(c.mInsert);
        for (const UBYTE unit : c.mUnits)
        {
            ASSERT_NE(PatchOf(unit), Free()) << int(unit);
        }
        Perform({c.mBreak});
        for (const UBYTE unit : c.mUnits)
        {
            EXPECT_EQ(PatchOf(unit), Free()) << int(unit);
        }
        for (const UWORD input : c.mReturns)
        {
            const cAudioReceivePoint* const insertReturn = mPatching->GetReceivePoint(TARGET_INPUT_INSERT_B_RETURN, input);
            ASSERT_NE(insertReturn, nullptr);
            // PatchOf looks from the unit's side and would miss a return fed by some other source.
            // Asking the return itself shows that it is back on the muted send point.
            EXPECT_EQ(insertReturn->GetSendPoint(), mPatching->GetMutedSendPoint()) << int(input);
        }
    }
}

TEST_F(cDynamicsRackTest, TheInsertSwitchLinksFollowTheChannelTheUnitIsInsertedOn)
{
    ChannelsFollow(Configuration(0, 2, 0, 0, 0, 0, 0, 0, nMixerConfig::LR));
    sInputConfigurationSettings inputs;
    inputs.mIsStereo[2] = true;
    mChannels->NewInputConfiguration(mChannels->GetMixerConfiguration(), inputs);
    Settle();

    // A mono input: one link from its insert intermediate; the switch reaches the client.
    Perform(Insert(6, SOURCE_INPUT_INSERT_SEND_1, 0, TARGET_INPUT_INSERT_A_RETURN, 0));
    QList<sParameterLinkingCommand> links = Unit(6)->GetInsertInLinks();
    ASSERT_EQ(links.size(), 1);
    EXPECT_EQ(std::string(links[0].mSourcePath), "Insert 1, Input Channel 01 - Intermediate");
    // The link runs from method 4097 of the channel's insert intermediate to 4099 (0x1003), the
    // client's insert-in method. It goes one way, so the client follows the switch and never
    // drives it through this link.
    EXPECT_EQ(links[0].mSourceParameter, 4097);
    EXPECT_EQ(std::string(links[0].mDestinationPath), "Dynamics Unit Client 07");
    EXPECT_EQ(links[0].mDestinationParameter, 4099);
    EXPECT_TRUE(links[0].mSync);
    EXPECT_FALSE(links[0].mBidirectional);
    // The link is made by the builder after the patch has settled; a switch sent before that would
    // not pass through it.
    ASSERT_TRUE(BuilderSettled());
    ASSERT_TRUE(SendFromNowhere("Insert 1, Input Channel 01 - Intermediate", 4097, QByteArray(1, 0)));
    EXPECT_TRUE(WaitUntil([&] { return Unit(6)->IsInsertIn(); }));
    ASSERT_TRUE(SendFromNowhere("Insert 1, Input Channel 01 - Intermediate", 4097, QByteArray(1, 1)));
    EXPECT_TRUE(WaitUntil([&] { return !Unit(6)->IsInsertIn(); }));

    // A stereo input's right leg makes no link of its own.
    Perform(Insert(8, SOURCE_INPUT_INSERT_SEND_2, 4, TARGET_INPUT_INSERT_B_RETURN, 4) +
            Insert(9, SOURCE_INPUT_INSERT_SEND_2, 5, TARGET_INPUT_INSERT_B_RETURN, 5));
    ASSERT_NE(PatchOf(9), Free());
    // The left leg on unit 8 carries the link for the stereo input, named after channel 05, which
    // is input 4 counted from 0.
    ASSERT_EQ(Unit(8)->GetInsertInLinks().size(), 1);
    EXPECT_EQ(std::string(Unit(8)->GetInsertInLinks()[0].mSourcePath), "Insert 2, Input Channel 05 - Intermediate");
    EXPECT_TRUE(Unit(9)->GetInsertInLinks().isEmpty());

    // Both legs of a stereo mix insert link to the one intermediate of the mix.
    Perform(Insert(2, SOURCE_STEREO_GROUP_INSERT_SEND, 0, TARGET_STEREO_GROUP_INSERT_RETURN_LEFT, 0) +
            Insert(3, SOURCE_STEREO_GROUP_INSERT_SEND, 1, TARGET_STEREO_GROUP_INSERT_RETURN_RIGHT, 0));
    // Stereo groups differ from stereo inputs here: both units get a link, and both links name the
    // same source.
    ASSERT_EQ(Unit(2)->GetInsertInLinks().size(), 1);
    ASSERT_EQ(Unit(3)->GetInsertInLinks().size(), 1);
    const std::string mix = Unit(2)->GetInsertInLinks()[0].mSourcePath;
    // Calling rfind with position 0 tests for a leading match, so the channel number behind the
    // prefix is left open.
    EXPECT_EQ(mix.rfind("Insert, Mix Channel ", 0), 0u) << mix;
    EXPECT_EQ(std::string(Unit(3)->GetInsertInLinks()[0].mSourcePath), mix);

    // A freed unit drops its link; a new configuration makes the links afresh, once each.
    Perform(Unit(6)->CreateFullyUnassignTasks());
    EXPECT_TRUE(Unit(6)->GetInsertInLinks().isEmpty());
    mLog.Clear();
    // The rack is told directly of a configuration change although the patches are the same. Each
    // list has to be emptied before it is filled again, or its single link would appear twice.
    mRack->InputConfigurationChanged();
    EXPECT_EQ(Unit(8)->GetInsertInLinks().size(), 1);
    mRack->MixerConfigurationChanged(true);
    EXPECT_EQ(Unit(2)->GetInsertInLinks().size(), 1);
    EXPECT_FALSE(mLog.HasErrorContaining("but the QList was not empty"));
}

// ---------------------------------------------------------------- bad input

TEST_F(cDynamicsRackTest, ShortAndUnknownMessagesAreTracedAndStoreNothing)
{
    cDynamicsUnitClient* const client = Unit(0);
    // Kept from before the bad messages, so the check holds whatever bands the client started
    // with.
    const std::array<bool, 16> bands = client->GetSideChainBands();
    mLog.Clear();
    ASSERT_TRUE(SendFromNowhere("Dynamics Unit Client 01", cDynamicsUnitClient::kTypeMethod, QByteArray()));
    // One byte short of the eighteen needed, so the length check is tested right at its edge and
    // not only with empty messages.
    ASSERT_TRUE(SendFromNowhere("Dynamics Unit Client 01", cDynamicsUnitClient::kSideChainMethod, QByteArray(17, 0)));
    ASSERT_TRUE(SendFromNowhere("Dynamics Unit Client 01", cDynamicsUnitClient::kInsertInMethod, QByteArray()));
    ASSERT_TRUE(SendFromNowhere("Dynamics Unit Client 01", 0x2345, QByteArray(4, 1)));
    // 0x2345 is 9029. This message goes last, so its trace is the one waited for, and the three
    // short messages are then looked up without a further wait.
    EXPECT_TRUE(WaitUntil([&] { return mLog.HasErrorContaining("Unknown Method: 9029"); }));
    EXPECT_TRUE(mLog.HasErrorContaining("Short message 0x1001 for \"Dynamics Unit Client 01\""));
    EXPECT_TRUE(mLog.HasErrorContaining("Short message 0x1002 for \"Dynamics Unit Client 01\": 17 bytes, 18 needed"));
    EXPECT_TRUE(mLog.HasErrorContaining("Short message 0x1003 for \"Dynamics Unit Client 01\""));
    EXPECT_EQ(client->GetDynamicsType(), DYNAMICS_MBC_FOUR_BAND);
    EXPECT_EQ(client->GetSideChainBands(), bands);
    EXPECT_FALSE(client->IsInsertIn());
    // Nothing reached the engine's unit, which still answers the client.
    EXPECT_EQ(Engine(0, [](const cDynamicsUnit* e) { return e != nullptr ? e->GetType() : UBYTE(0xFF); }), DYNAMICS_MBC_FOUR_BAND);
    ASSERT_TRUE(SendFromNowhere("Dynamics Unit Client 01", cDynamicsUnitClient::kTypeMethod, QByteArray(1, 1)));
    EXPECT_TRUE(EngineUntil(0, [](const cDynamicsUnit& e) { return e.GetType() == DYNAMICS_MBC_THREE_BAND; }));
}
} // namespace
