// The Utility screen's "MIDI" back end against the console stand-in over TCP 51321: this process
// is a second unit on 127.0.0.1 whose stage-box discovery object finds the stand-in, so that the
// page links to its "MIDI Manager" and "MIDI MMC Mediator" behind "127.0.0.1/". A peer here
// subscribed to the manager sees, byte for byte, what Apply sends; play and pause alternate; the manager's
// channel taken elsewhere reaches the page; Cancel goes back to it; channels above 11 and messages
// shorter than their byte are refused with a trace and change nothing.
#include "Common/Discovery.h"
#include "Common/TouchScreen/UIManagers/DiscoveryPrefixes.h"
#include "JVNet/Core/Message.h"
#include "JVNet/Core/Syscall.h"
#include "JVNet/Core/SystemBuilder.h"
#include "QtGUIComponents/ControlData.h"
#include "TouchScreen/Forms/Setup/Control/MIDI/MIDIFormBackend.h"
#include "tests/Platform/ConsoleStandInHarness.h"
#include "tests/Platform/ConsoleStandInSurfaceClientFixture.h"
#include "tests/Platform/ProbePermission.h"
#include "tests/Platform/QuietStageBoxReports.h"

#include <gtest/gtest.h>

#include <QCoreApplication>

#include <memory>

namespace
{
class cMIDIPageTest : public cConsoleStandInHarness
{
protected:
    void SetUp() override
    {
        cConsoleStandInHarness::SetUp();
        ASSERT_TRUE(StartStandIn());
        StartTicks();
        cDiscovery::Instance()->Connect(DONT_FORCE_LOCAL_CONNECTION, "127.0.0.1", &mReports, false,
                                        DISABLE_LOCAL_OBJECTS);
        ASSERT_TRUE(WaitUntil([&] { return mReports.mComplete.load(); })) << mStandIn.Dump();
        ASSERT_EQ(nDiscoveryPrefixes::StageBox(), "127.0.0.1/");
        mManager = Find("127.0.0.1/MIDI Manager");
        // The engine's channel, which the page then takes.
        mEngineChannel = Subscribe(mManager, cMIDIFormBackend::kManagerChannelParameter);
        ASSERT_EQ(mEngineChannel.size(), 1);
        {
            cSyscallMessagesPollLocker pollLock;
            mPage = std::make_unique<cMIDIFormBackend>(mData, nullptr);
        }
        ASSERT_TRUE(BuilderIdle()) << mStandIn.Dump();
        ASSERT_TRUE(WaitUntil([&] { return mPage->MIDIChannel() == UBYTE(mEngineChannel[0]); }));
    }
    void TearDown() override
    {
        if (mPage)
        {
            mPage->DestroyDrivers();
            mPage.reset();
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        cDiscovery::DeleteInstance();
        mData.DestroyControlData();
        cConsoleStandInHarness::TearDown();
    }
    size_t Heard(const sRemote& object, UWORD parameter) { return mRecorder->From(object.mHandle, parameter).size(); }
    // A message to the page's own net object, as another object of this unit would send it.
    void ToPage(UWORD method, const QByteArray& data)
    {
        cJVNetMessage message;
        message.mConnectionId = kLocalConnection;
        message.mDestination = mPage->GetHandle();
        message.mSource = mRecorder->GetHandle();
        message.mMethod = method;
        message.AppendDataBufferUBYTES(reinterpret_cast<const UBYTE*>(data.constData()), UWORD(data.size()));
        SyscallSendMessage(message);
    }

    cQuietStageBoxReports mReports;
    cControlData mData{new cControlData::cControlDataInternal(nullptr, {}, nTouchScreen::Left, nullptr, nullptr)};
    std::unique_ptr<cMIDIFormBackend> mPage;
    sRemote mManager;
    QByteArray mEngineChannel;
};

TEST_F(cMIDIPageTest, ApplySendsTheChosenChannelAndTheManagersChannelComesBack)
{
    EXPECT_EQ(mPage->objectName(), QStringLiteral("MIDIForm"));
    EXPECT_EQ(mPage->GetManagerName(), "127.0.0.1/MIDI Manager");
    EXPECT_FALSE(mPage->IsDirty());
    EXPECT_EQ(mPage->GetChannelDriver()->GetNetworkValue(), mEngineChannel[0]);

    // A new channel on the selector: dirty until applied, then the manager has it.
    const UBYTE chosen = UBYTE(mEngineChannel[0]) == 6 ? 7 : 6;
    mPage->GetChannelDriver()->setNetworkValue(chosen);
    EXPECT_TRUE(mPage->IsDirty());
    const size_t before = Heard(mManager, cMIDIFormBackend::kManagerChannelParameter);
    mPage->apply();
    EXPECT_FALSE(mPage->IsDirty());
    EXPECT_EQ(Next(mManager, cMIDIFormBackend::kManagerChannelParameter, before), Bytes({chosen}));

    // The manager's channel set elsewhere: both channels and the selector take it.
    Send(mManager, cMIDIFormBackend::kManagerChannelParameter, Bytes({4}));
    ASSERT_TRUE(WaitUntil([&] { return mPage->MIDIChannel() == 4; }));
    EXPECT_EQ(mPage->SelectedChannel(), 4);
    EXPECT_EQ(mPage->GetChannelDriver()->GetNetworkValue(), 4);
    EXPECT_FALSE(mPage->IsDirty());

    // Moved to 6 and cancelled: back to 4, nothing sent to the manager.
    mPage->GetChannelDriver()->setNetworkValue(6);
    EXPECT_TRUE(mPage->IsDirty());
    const size_t beforeCancel = Heard(mManager, cMIDIFormBackend::kManagerChannelParameter);
    mPage->cancel();
    EXPECT_FALSE(mPage->IsDirty());
    EXPECT_EQ(mPage->SelectedChannel(), 4);
    EXPECT_EQ(mPage->GetChannelDriver()->GetNetworkValue(), 4);
    EXPECT_TRUE(BuilderIdle());
    EXPECT_EQ(Heard(mManager, cMIDIFormBackend::kManagerChannelParameter), beforeCancel);

    // A channel chosen elsewhere on the selector's parameter: selected, not applied.
    ToPage(cMIDIFormBackend::SELECTED_CHANNEL, Word(9));
    ASSERT_TRUE(WaitUntil([&] { return mPage->SelectedChannel() == 9; }));
    EXPECT_EQ(mPage->MIDIChannel(), 4);
    EXPECT_TRUE(mPage->IsDirty());
    Send(mManager, cMIDIFormBackend::kManagerChannelParameter, mEngineChannel);
}

TEST_F(cMIDIPageTest, PlayAndPauseAlternate)
{
    struct sPress
    {
        bool mPlay;
        bool mPause;
    };
    for (const sPress& press : {sPress{true, false}, sPress{false, true}, sPress{true, false}})
    {
        mPage->buttonPlayPauseTouched();
        EXPECT_EQ(mPage->GetPlayDriver()->GetValue(), press.mPlay);
        EXPECT_EQ(mPage->GetPauseDriver()->GetValue(), press.mPause);
    }
}

// The first press may come within a tick of the page being made and linked, before its switch's
// first tick: it goes out as a change all the same.
TEST_F(cMIDIPageTest, TransportPressesReachTheMediatorsSubscribers)
{
    const sRemote mediator = Find("127.0.0.1/MIDI MMC Mediator");
    // The peer subscribes to every button and to the machine-control messages. The mediator keeps no
    // value to answer with, so nothing confirms it: the presses come after it on the same connection.
    std::vector<UWORD> parameters;
    for (const cMIDIFormBackend::sTransportRow& row : cMIDIFormBackend::kTransports)
    {
        parameters.push_back(row.mParameter);
    }
    parameters.push_back(0x1006);
    for (const UWORD parameter : parameters)
    {
        Send(mediator, M_OBJECT_ADD_TO_INFORM_LIST,
             SubscribePayload(kLocalConnection, mRecorder->GetHandle(), parameter, parameter, 0, 0));
    }
    for (int transport = 0; transport < cMIDIFormBackend::NUMBER_OF_TRANSPORTS; ++transport)
    {
        const cMIDIFormBackend::sTransportRow& row = cMIDIFormBackend::kTransports[transport];
        SCOPED_TRACE(row.mName);
        const size_t before = Heard(mediator, row.mParameter);
        const size_t commands = Heard(mediator, 0x1006);
        mPage->GetTransportDriver(cMIDIFormBackend::eTransport(transport))->setValue(true);
        EXPECT_EQ(Next(mediator, row.mParameter, before), Bytes({1}));
        EXPECT_EQ(Next(mediator, 0x1006, commands).size(), 6);
        mPage->GetTransportDriver(cMIDIFormBackend::eTransport(transport))->setValue(false);
        EXPECT_EQ(Next(mediator, row.mParameter, before + 1), Bytes({0}));
    }
}

TEST_F(cMIDIPageTest, WithoutTheControlPermissionThePageIsGreyedAndApplyAndPlayAreRefused)
{
    cProbePermission permission(nPermissions::CONTROL);
    int changes = 0;
    QObject::connect(mPage.get(), &cMIDIFormBackend::havePermissionChanged, [&changes] { ++changes; });
    EXPECT_TRUE(mPage->HavePermission());
    permission.Set(false);
    EXPECT_FALSE(mPage->HavePermission());
    EXPECT_GE(changes, 1);

    const UBYTE chosen = mPage->MIDIChannel() == 6 ? 7 : 6;
    mPage->GetChannelDriver()->setNetworkValue(chosen);
    const size_t before = Heard(mManager, cMIDIFormBackend::kManagerChannelParameter);
    const int traced = mErrors.Count("MIDI page: Apply refused");
    mPage->apply();
    EXPECT_EQ(mErrors.Count("MIDI page: Apply refused"), traced + 1);
    EXPECT_TRUE(mPage->IsDirty());
    const bool playing = mPage->GetPlayDriver()->GetValue();
    mPage->buttonPlayPauseTouched();
    EXPECT_EQ(mPage->GetPlayDriver()->GetValue(), playing);
    EXPECT_TRUE(BuilderIdle());
    EXPECT_EQ(Heard(mManager, cMIDIFormBackend::kManagerChannelParameter), before);

    // Given back: the page says so and Apply goes through.
    const int changed = changes;
    permission.Set(true);
    EXPECT_TRUE(mPage->HavePermission());
    EXPECT_GT(changes, changed);
    mPage->apply();
    EXPECT_EQ(Next(mManager, cMIDIFormBackend::kManagerChannelParameter, before), Bytes({chosen}));
    Send(mManager, cMIDIFormBackend::kManagerChannelParameter, mEngineChannel);
}

TEST_F(cMIDIPageTest, ChannelsAboveElevenAndShortMessagesChangeNothing)
{
    const UBYTE channel = mPage->MIDIChannel();
    struct sBadCase
    {
        UWORD mMethod;
        QByteArray mData;
        const char* mTrace;
    };
    const sBadCase cases[] = {
        {cMIDIFormBackend::SELECTED_CHANNEL, Word(12), "MIDI channel 12 out of range"},
        {cMIDIFormBackend::SELECTED_CHANNEL, Bytes({3}), "of 1 bytes; dropped"},
        {cMIDIFormBackend::APPLIED_CHANNEL, Bytes({12}), "MIDI channel 12 out of range"},
        {cMIDIFormBackend::APPLIED_CHANNEL, QByteArray(), "of 0 bytes; dropped"},
        {cMIDIFormBackend::OFF_NODE_MESSAGE, Bytes({1}), "M_MIDI_FORM_OFF_NODE_MESSAGE not implemented"},
    };
    for (const sBadCase& bad : cases)
    {
        SCOPED_TRACE(bad.mTrace);
        const int traced = mErrors.Count(bad.mTrace);
        ToPage(bad.mMethod, bad.mData);
        EXPECT_TRUE(WaitUntil([&] { return mErrors.Count(bad.mTrace) > traced; }));
    }
    // Their copies would have been queued before the traces came: handled by now.
    QCoreApplication::processEvents();
    EXPECT_EQ(mPage->MIDIChannel(), channel);
    EXPECT_EQ(mPage->SelectedChannel(), channel);
    EXPECT_FALSE(mPage->IsDirty());
}

TEST_F(cMIDIPageTest, ANewSubscriberOfTheSelectorIsSentTheSelectedChannel)
{
    mPage->GetChannelDriver()->setNetworkValue(2);
    ASSERT_EQ(mPage->SelectedChannel(), 2);
    const sRemote page{kLocalConnection, mPage->GetHandle()};
    EXPECT_EQ(Subscribe(page, cMIDIFormBackend::SELECTED_CHANNEL), Word(2));
}
} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
