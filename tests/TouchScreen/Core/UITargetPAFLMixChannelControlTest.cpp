// The touch screen's PAFL target control against the offline engine's "Main
// PAFL Gains": the links made at construction, the engine's targets received
// on the syscall thread and handed to the GUI thread through the queued
// signal, a posted target reaching the engine and not coming back as a
// change twice, and the targets and bus numbers it refuses.
#include "StageBox/Core/MainPAFLGains.h"
#include "TouchScreen/Core/UITargetPAFLMixChannelControl.h"
#include "tests/StageBox/Core/VXBoxTestSupport.h"
#include "tests/Support/EventLoopWait.h"
#include "tests/Support/JVNetTestHelpers.h"

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QThread>

#include <atomic>
#include <memory>

namespace
{
bool SameKey(sChannelStripKey a, sChannelStripKey b)
{
    return a.mChannelStripType == b.mChannelStripType && a.mChannelStripTypeNumber == b.mChannelStripTypeNumber;
}

class cUITargetPAFLMixChannelControlTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        nVXBoxTest::EnsureQtApplication();
        ASSERT_TRUE(mFolder.isValid());
        mApplication = std::make_unique<nVXBoxTest::cOfflineEngineApplication>(mFolder.path());
        mApplication->Start();
        ASSERT_TRUE(nVXBoxTest::WaitForLinks());
        {
            cSyscallMessagesPollLocker pollLock;
            mEngine = dynamic_cast<cMainPAFLGains*>(nVXBoxTest::FindLocal(cMainPAFLGains::kName));
            mControl = std::make_unique<cUITargetPAFLMixChannelControl>(nullptr,
                                                                        cUITargetPAFLMixChannelControl::kName);
        }
        ASSERT_NE(mEngine, nullptr);
        ASSERT_TRUE(nVXBoxTest::WaitForLinks());
    }
    void TearDown() override
    {
        if (mControl)
        {
            cSyscallMessagesPollLocker pollLock;
            mControl->DestroyDrivers();
            mControl.reset();
        }
        mApplication.reset();
    }
    // The engine's target of a bus, read under the poll lock as the syscall thread writes it.
    sChannelStripKey EngineTarget(UBYTE bus)
    {
        cSyscallMessagesPollLocker pollLock;
        return mEngine->GetTargetPAFLMix(bus);
    }
    // A target set on the engine by another client, which the engine tells its subscribers.
    void SetOnEngine(UBYTE bus, sChannelStripKey key)
    {
        cSyscallMessagesPollLocker pollLock;
        cJVNetMessage message;
        message.mConnectionId = kLocalConnection;
        message.mDestination = mEngine->GetHandle();
        message.mSource = 0xFFFF;
        message.mMethod = UWORD(0x1000 + bus);
        message.AppendDataBufferUBYTE(UBYTE(key.mChannelStripType));
        message.AppendDataBufferUBYTE(key.mChannelStripTypeNumber);
        SyscallSendMessage(message);
    }

    QTemporaryDir mFolder;
    std::unique_ptr<nVXBoxTest::cOfflineEngineApplication> mApplication;
    cMainPAFLGains* mEngine = nullptr;
    std::unique_ptr<cUITargetPAFLMixChannelControl> mControl;
};

TEST_F(cUITargetPAFLMixChannelControlTest, BothTargetsStartAsMainZeroAndFollowTheEngineOnTheGUIThread)
{
    EXPECT_EQ(mControl->objectName(), QStringLiteral("PAFL Form TargetPAFLMixChannelControl"));
    for (UBYTE bus = 0; bus < 2; ++bus)
    {
        EXPECT_TRUE(SameKey(mControl->GetTargetPAFLMixChannel(bus), {MAIN_CHANNEL, 0})) << int(bus);
        EXPECT_GE(mEngine->GetNumberOfInformListItems(UWORD(0x1000 + bus)), 1) << "linked";
    }

    // The engine's report may be delivered on any thread that polls the registry; the page hears
    // of the change on the GUI thread.
    std::atomic<bool> announcedOnGUIThread{false};
    QThread* const gui = QThread::currentThread();
    QObject::connect(mControl.get(), &cUITargetPAFLMixChannelControl::TargetPAFLMixChannelChanged, mControl.get(),
                     [&](UBYTE) { announcedOnGUIThread = QThread::currentThread() == gui; },
                     Qt::DirectConnection);
    QSignalSpy changes(mControl.get(), &cUITargetPAFLMixChannelControl::TargetPAFLMixChannelChanged);
    SetOnEngine(1, {STEREO_AUX_CHANNEL, 1});
    ASSERT_TRUE(WaitUntil([&] { return changes.count() == 1; }));
    EXPECT_TRUE(announcedOnGUIThread.load()) << "announced on the GUI thread";
    EXPECT_EQ(changes[0][0].value<UBYTE>(), 1);
    EXPECT_TRUE(SameKey(mControl->GetTargetPAFLMixChannel(1), {STEREO_AUX_CHANNEL, 1}));
    EXPECT_TRUE(SameKey(mControl->GetTargetPAFLMixChannel(0), {MAIN_CHANNEL, 0}));

    // The same target again changes nothing.
    SetOnEngine(1, {STEREO_AUX_CHANNEL, 1});
    SetOnEngine(0, {MONO_GROUP_CHANNEL, 0});
    ASSERT_TRUE(WaitUntil([&] { return changes.count() == 2; }));
    EXPECT_EQ(changes[1][0].value<UBYTE>(), 0);
}

TEST_F(cUITargetPAFLMixChannelControlTest, PostedTargetsReachTheEngineAndAMainIsSentAsMainZero)
{
    struct sCase
    {
        UBYTE mBus;
        sChannelStripKey mPosted;
        sChannelStripKey mSent;
    };
    const sCase cases[] = {
        {0, {MONO_MATRIX_CHANNEL, 1}, {MONO_MATRIX_CHANNEL, 1}},
        {1, {STEREO_GROUP_CHANNEL, 0}, {STEREO_GROUP_CHANNEL, 0}},
        {1, {MAIN_CHANNEL, 5}, {MAIN_CHANNEL, 0}},
        {0, {MONO_AUX_CHANNEL, 3}, {MONO_AUX_CHANNEL, 3}},
    };
    for (const sCase& c : cases)
    {
        QSignalSpy changes(mControl.get(), &cUITargetPAFLMixChannelControl::TargetPAFLMixChannelChanged);
        mControl->PostTargetPAFLMixChannel(c.mBus, c.mPosted);
        ASSERT_TRUE(WaitUntil([&] { return SameKey(EngineTarget(c.mBus), c.mSent); })) << int(c.mPosted.mChannelStripType);
        ASSERT_TRUE(WaitUntil([&] { return changes.count() == 1; }));
        EXPECT_TRUE(SameKey(mControl->GetTargetPAFLMixChannel(c.mBus), c.mSent));
    }
}

TEST_F(cUITargetPAFLMixChannelControlTest, OtherStripTypesAndBusNumbersAreRefusedWithTheirTraces)
{
    cErrorRecorder errors;
    cEventLoggerInterface* const previous = cEventLoggerInterface::Instance();
    cEventLoggerInterface::SetInstance(&errors);
    struct sCase
    {
        UBYTE mBus;
        sChannelStripKey mPosted;
        const char* mTrace;
    };
    const sCase cases[] = {
        {0, {INPUT_CHANNEL, 4}, "Unhandled TargetPAFLMixChannel: 0 - 1:4"},
        {1, {MONO_FX_SEND_CHANNEL, 2}, "Unhandled TargetPAFLMixChannel: 1 - 6:2"},
        {0, {FX_RETURN_CHANNEL, 0}, "Unhandled TargetPAFLMixChannel: 0 - 11:0"},
        {2, {MONO_AUX_CHANNEL, 0}, "PAFLNumber out of range!: 2"},
    };
    for (const sCase& c : cases)
    {
        errors.Take();
        mControl->PostTargetPAFLMixChannel(c.mBus, c.mPosted);
        EXPECT_TRUE(Contains(errors.Take(), c.mTrace)) << c.mTrace;
    }
    errors.Take();
    EXPECT_TRUE(SameKey(mControl->GetTargetPAFLMixChannel(2), {NO_CHANNEL, 0}));
    EXPECT_TRUE(Contains(errors.Take(), "PAFLNumber out of range!: 2"));
    cEventLoggerInterface::SetInstance(previous);
    // Nothing was sent: a later valid post is the first change the engine and the control see.
    QSignalSpy changes(mControl.get(), &cUITargetPAFLMixChannelControl::TargetPAFLMixChannelChanged);
    mControl->PostTargetPAFLMixChannel(0, {MONO_AUX_CHANNEL, 0});
    ASSERT_TRUE(WaitUntil([&] { return changes.count() == 1; }));
    // The control tells of its change as it sends it; the engine takes it on the syscall thread.
    EXPECT_TRUE(WaitUntil([&] { return SameKey(EngineTarget(0), {MONO_AUX_CHANNEL, 0}); }));
    EXPECT_TRUE(SameKey(EngineTarget(1), {MAIN_CHANNEL, 0}));
}
} // namespace
