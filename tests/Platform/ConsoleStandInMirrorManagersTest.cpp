// The touch screen's mirror managers against the console stand-in's engine and surface over
// TCP 51321: this process is a second unit on 127.0.0.1 whose discovery objects find the
// stand-in's, so that the source selector, automatic mic mixer, custom rotary, listen and
// mix-spill managers link to the real objects they mirror behind "127.0.0.1/". A request made
// here reaches the stand-in's object byte for byte; a value set there reaches the copy here and
// is passed on to the manager's other subscribers, never back to the object it came from; and the
// same parameter from a stand-in object that no link listed is traced and dropped.
#include "Common/Discovery.h"
#include "Common/SurfaceDiscovery.h"
#include "Common/TouchScreen/UIManagers/ChromaticMeterManagerBackend.h"
#include "Common/TouchScreen/UIManagers/DiscoveryPrefixes.h"
#include "Common/TouchScreen/UIManagers/SourceSelectorClient.h"
#include "Common/TouchScreen/UIManagers/SourceSelectorManager.h"
#include "Common/TouchScreen/UIManagers/UIAutoMicMixerManager.h"
#include "Common/TouchScreen/UIManagers/UICustomRotaryManager.h"
#include "Common/TouchScreen/UIManagers/UIListenManager.h"
#include "Common/TouchScreen/UIManagers/UIManagerHolder.h"
#include "Common/TouchScreen/UIManagers/UIFollowPanSettings.h"
#include "Common/TouchScreen/UIManagers/UIMixSpillListener.h"
#include "Surface/Core/Strips/StripMIDIController.h"
#include "TouchScreen/Forms/Processing/MIDI/MIDIStripNetObject.h"
#include "tests/Common/TouchScreen/UIManagers/HolderStageBoxReports.h"
#include "tests/Platform/ConsoleStandInSurfaceClientFixture.h"

#include <gtest/gtest.h>

#include <QCoreApplication>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace
{
constexpr const char* kEchoPath = "127.0.0.1/Stand-in Echo";
constexpr const char* kStrangerTrace = "which no link put here";
// A destination method no manager or stand-in object uses: a value asked for under it comes after
// anything the stand-in sent before, so it fences an echo that would have come back.
constexpr UWORD kFenceMethod = 0xE000;

// One mirrored value: the stand-in's object and parameter, the manager's parameter, a value the
// stand-in's object takes, another that a stranger sends, and how the copy here shows the first.
struct sMirrorCase
{
    const char* mWhat;
    const char* mPeerPath;
    UWORD mPeerParameter;
    UWORD mManagerParameter;
    QByteArray mValue;
    QByteArray mStrangersValue;
    bool mRelays;
    std::function<cNetObject*()> mManager;
    // Whether the copy holds the first value; called on the GUI thread, under no lock.
    std::function<bool()> mStored;
    // What the peer itself tells the sender of the value (the monitor manager tells it the source it took).
    size_t mPeersOwnAnswers = 0;
};

// A request made here and what the stand-in's object then has.
struct sRequestCase
{
    const char* mWhat;
    const char* mPeerPath;
    UWORD mPeerParameter;
    std::function<void()> mRequest;
    QByteArray mExpected;
};

class cConsoleStandInMirrorManagersTest : public cConsoleStandInHarness
{
protected:
    cConsoleStandInMirrorManagersTest()
        : cConsoleStandInHarness("Stand-in Mirror Recorder", "Stand-in Mirror Finder")
    {
    }

    void SetUp() override
    {
        cConsoleStandInHarness::SetUp();
        ASSERT_TRUE(StartStandIn());
        StartTicks();
        ConnectBothDiscoveriesToTheStandIn(mSurfaceReports, mStageBoxReports, mStandIn);
        if (HasFatalFailure())
        {
            return;
        }
        ASSERT_EQ(nDiscoveryPrefixes::Surface(), "127.0.0.1/");
        ASSERT_EQ(nDiscoveryPrefixes::StageBox(), "127.0.0.1/");
        // The mix-spill listener tells the holder; nothing of the holder's own is made before a login.
        cUIManagerHolder::CreateInstance();
        {
            cSyscallMessagesPollLocker pollLock;
            mRelays = std::make_unique<cRemoteRecorder>("Stand-in Mirror Relay Recorder");
            mSourceSelectors = std::make_unique<cSourceSelectorManager>(nullptr);
            mAMM = std::make_unique<cUIAutoMicMixerManager>(nullptr);
            mRotaries = std::make_unique<cUICustomRotaryManager>(cUICustomRotaryManager::kName, nullptr);
            mListen = std::make_unique<cUIListenManager>(cUIListenManager::kName, nullptr);
            mSpill = std::make_unique<cUIMixSpillListener>(cUIManagerHolder::Instance(), nDiscoveryPrefixes::Surface());
        }
        ASSERT_TRUE(BuilderIdle()) << mStandIn.Dump();
    }

    void TearDown() override
    {
        {
            cSyscallMessagesPollLocker pollLock;
            // Each may be missing when its set-up failed early.
            if (mSpill)
            {
                mSpill->DestroyDrivers();
                mListen->DestroyDrivers();
                mRotaries->DestroyDrivers();
                mAMM->DestroyDrivers();
                mSourceSelectors->DestroyDrivers();
            }
            mSpill.reset();
            mListen.reset();
            mRotaries.reset();
            mAMM.reset();
            mSourceSelectors.reset();
            mRelays.reset();
        }
        cDiscovery::DeleteInstance();
        {
            cSyscallMessagesPollLocker pollLock;
            cSurfaceDiscovery::DeleteInstance();
        }
        cUIManagerHolder::DeleteInstance();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        cConsoleStandInHarness::TearDown();
    }

    cSourceSelectorClient* FirstSelector() const { return mSourceSelectors->GetSourceSelectorClient(0); }

    // What the manager passes on to its subscribers other than the link's peer: the relay recorder's.
    void ListenToManager(cNetObject& manager, UWORD parameter)
    {
        cSyscallMessagesPollLocker pollLock;
        manager.AddObjectToInformList(kLocalConnection, mRelays->GetHandle(), parameter, parameter, 0, 0, false);
    }

    // The stand-in's echo sends the message back to the manager, as a peer no link listed.
    void SendAsStranger(const sRemote& echo, const cNetObject& manager, UWORD method, const QByteArray& data)
    {
        cJVNetMessage message;
        message.mConnectionId = echo.mConnectionId;
        message.mDestination = echo.mHandle;
        message.mSource = manager.GetHandle();
        message.mMethod = method;
        message.AppendDataBufferUBYTES(reinterpret_cast<const UBYTE*>(data.constData()), UWORD(data.size()));
        SyscallSendMessage(message);
    }

    // Waits for the next relayed value of the manager's parameter, after those counted so far.
    QByteArray NextRelayed(const cNetObject& manager, UWORD method, size_t before)
    {
        std::vector<QByteArray> received;
        if (!WaitUntil([&] {
                received = mRelays->From(manager.GetHandle(), method);
                return received.size() > before;
            }))
        {
            return QByteArray("<none>");
        }
        return received[before];
    }

    std::vector<sMirrorCase> MirrorCases()
    {
        const auto onLocked = [](std::function<bool()> read) {
            return [read] {
                cSyscallMessagesPollLocker pollLock;
                return read();
            };
        };
        return {
            {"source selector fade-in time", "127.0.0.1/Source Select Controller 01",
             cSourceSelectorClient::FADE_IN_PARAMETER, cSourceSelectorClient::FADE_IN_PARAMETER,
             QByteArray::fromHex("012c"), QByteArray::fromHex("0010"), true, [this] { return FirstSelector(); },
             onLocked([this] { return FirstSelector()->GetFadeInTime() == 300; })},
            {"automatic mic mixer 1 bypass", "127.0.0.1/AutoMicMixer", cUIAutoMicMixerManager::BYPASS,
             cUIAutoMicMixerManager::BYPASS, QByteArray::fromHex("01"), QByteArray::fromHex("00"), true,
             [this] { return mAMM.get(); }, onLocked([this] { return mAMM->GetBypass(0); })},
            {"custom rotary 5", "127.0.0.1/Bank Switcher Manager",
             UWORD(cUICustomRotaryManager::kSurfaceFirstCustomParameter + 2),
             UWORD(cUICustomRotaryManager::kFirstMethod + 5), QByteArray::fromHex("05000007"),
             QByteArray::fromHex("05000009"), true, [this] { return mRotaries.get(); },
             [this] {
                 const sRotaryDefinition definition = mRotaries->GetCustomRotarySetting(5);
                 return definition.mRotaryMode == nRotaryMode::DIRECT_OUT && definition.mValue == 7;
             }},
            {"listen on PAFL bus 2", "127.0.0.1/Monitor Manager", cUIListenManager::PAFL_BUS_1_SOURCE_PARAMETER,
             cUIListenManager::PAFL_BUS_1_SOURCE_PARAMETER, QByteArray::fromHex("01000505"),
             QByteArray::fromHex("02000606"), true, [this] { return mListen.get(); },
             [this] {
                 const cUIListenManager::sSource& bus = mListen->GetBus(1);
                 return bus.mPoint == nMonitor::SOURCE_POINT_HPF && bus.mFirst == 5;
             },
             1},
            {"spill active", "127.0.0.1/Bank Switcher Manager", cUIMixSpillListener::kPeerSpillActiveParameter,
             cUIMixSpillListener::SPILL_ACTIVE_PARAMETER, QByteArray::fromHex("01"), QByteArray::fromHex("00"), false,
             [this] { return mSpill.get(); }, [] { return cUIManagerHolder::Instance()->IsSpillActive(); }},
        };
    }

    cStandInSurfaceReports mSurfaceReports;
    cHolderReports mStageBoxReports;
    std::unique_ptr<cRemoteRecorder> mRelays;
    std::unique_ptr<cSourceSelectorManager> mSourceSelectors;
    std::unique_ptr<cUIAutoMicMixerManager> mAMM;
    std::unique_ptr<cUICustomRotaryManager> mRotaries;
    std::unique_ptr<cUIListenManager> mListen;
    std::unique_ptr<cUIMixSpillListener> mSpill;
};

TEST_F(cConsoleStandInMirrorManagersTest, AValueAtTheStandInIsMirroredPassedOnNeverBackAndAStrangersIsDropped)
{
    const sRemote echo = Find(kEchoPath);
    UWORD fence = kFenceMethod;
    for (const sMirrorCase& mirror : MirrorCases())
    {
        SCOPED_TRACE(mirror.mWhat);
        cNetObject* const manager = mirror.mManager();
        ASSERT_NE(manager, nullptr);
        const sRemote peer = Find(mirror.mPeerPath);
        // The recorder on the peer's list as well: a value sent back to the peer would reach it.
        const QByteArray current = Subscribe(peer, mirror.mPeerParameter);
        ASSERT_NE(current, mirror.mValue) << "the stand-in has the value already: nothing would change";
        ListenToManager(*manager, mirror.mManagerParameter);
        const size_t relayed = mRelays->From(manager->GetHandle(), mirror.mManagerParameter).size();
        const size_t atPeer = mRecorder->From(peer.mHandle, mirror.mPeerParameter).size();

        Send(peer, mirror.mPeerParameter, mirror.mValue);
        EXPECT_TRUE(WaitUntil(mirror.mStored)) << mStandIn.Dump();
        if (mirror.mRelays)
        {
            EXPECT_EQ(NextRelayed(*manager, mirror.mManagerParameter, relayed).toHex(' ').toStdString(),
                      mirror.mValue.toHex(' ').toStdString());
        }
        // Anything the manager sent back would reach the peer, and the recorder, before this answer.
        Send(peer, M_OBJECT_ADD_TO_INFORM_LIST,
             SubscribePayload(kLocalConnection, mRecorder->GetHandle(), fence, mirror.mPeerParameter, 0, 1));
        EXPECT_EQ(Next(peer, fence, 0).toHex(' ').toStdString(), mirror.mValue.toHex(' ').toStdString());
        ++fence;
        EXPECT_EQ(mRecorder->From(peer.mHandle, mirror.mPeerParameter).size(), atPeer + mirror.mPeersOwnAnswers)
            << "came back to the peer";

        // A stand-in object that no link listed: traced, not stored, not passed on.
        const int strangers = mErrors.Count(kStrangerTrace);
        const size_t relayedBefore = mRelays->From(manager->GetHandle(), mirror.mManagerParameter).size();
        SendAsStranger(echo, *manager, mirror.mManagerParameter, mirror.mStrangersValue);
        EXPECT_TRUE(WaitUntil([&] { return mErrors.Count(kStrangerTrace) > strangers; })) << mStandIn.Dump();
        QCoreApplication::processEvents();
        EXPECT_TRUE(mirror.mStored());
        EXPECT_EQ(mRelays->From(manager->GetHandle(), mirror.mManagerParameter).size(), relayedBefore);
    }
}

// The touch screen's other copies of stand-in settings (the chromatic meter tables, the follow-pan
// list, a MIDI strip's setting): a change at the stand-in reaches the copy here through its own
// link, while the stand-in's echo, put on the copy's inform and delete lists as a peer that asked
// for itself, is traced and its value not taken.
TEST_F(cConsoleStandInMirrorManagersTest, ACopysOwnLinkIsTakenAndAPeerOnItsListsIsRefused)
{
    // The chromatic meter settings tell their tables when linked only: set before the copy links.
    constexpr int kLinkedIntensity = CHROMATIC_INTERPOLATE;
    Send(Find("127.0.0.1/Chromatic Meter Settings"), cChromaticMeterManagerBackend::M_PROFILES,
         Bytes({0, kLinkedIntensity}));
    std::unique_ptr<cChromaticMeterManagerBackend> chromatic;
    std::unique_ptr<cUIFollowPanSettings> followPan;
    std::unique_ptr<cMIDIStripNetObject> midi;
    {
        cSyscallMessagesPollLocker pollLock;
        chromatic = std::make_unique<cChromaticMeterManagerBackend>(nDiscoveryPrefixes::Surface(), nullptr);
        followPan = std::make_unique<cUIFollowPanSettings>(cUIFollowPanSettings::kName, nullptr);
        midi = std::make_unique<cMIDIStripNetObject>("Fader", "Stand-in Mirror MIDI Strip", nullptr);
    }
    char stripName[64];
    snprintf(stripName, sizeof(stripName), cStripMIDIController::kNameFormat, 1);
    const std::string strip = nDiscoveryPrefixes::Surface() + stripName;
    {
        cSyscallMessagesPollLocker pollLock;
        midi->LinkSetting(strip.c_str(), cStripMIDIController::M_FIRST_SETTING, 0);
    }
    ASSERT_TRUE(BuilderIdle()) << mStandIn.Dump();
    int followPanLists = 0;
    QObject::connect(followPan.get(), &cUIFollowPanSettings::SettingsChangedViaJVNetMessage,
                     [&followPanLists] { ++followPanLists; });
    const auto intensity = [&chromatic] { return chromatic->GetMeterIntensitys().value(0).toInt(); };
    int listsBefore = 0;

    struct sCopyCase
    {
        const char* mWhat;
        cNetObject* mCopy;
        UWORD mMethod;
        // The change at the stand-in's object, and whether the copy here took it.
        std::function<void()> mChangeAtStandIn;
        std::function<bool()> mTaken;
        QByteArray mStrangersValue;
    };
    const sCopyCase cases[] = {
        {"chromatic meter profiles", chromatic.get(), cChromaticMeterManagerBackend::M_PROFILES,
         [] {}, [&] { return intensity() == kLinkedIntensity; }, QByteArray(6, char(CHROMATIC_VARIABLE_1))},
        {"follow-pan list", followPan.get(), cUIFollowPanSettings::kSettingsParameter,
         [&] {
             listsBefore = followPanLists;
             cJVNetMessage list;
             cFollowPanSettingsBase::PackJVNetMessage(list, {});
             Send(Find("127.0.0.1/Follow Pan Settings"), cUIFollowPanSettings::kSettingsParameter,
                  QByteArray(reinterpret_cast<const char*>(list.GetDataBuffer()), list.GetLength()));
         },
         [&] { return followPanLists > listsBefore; }, QByteArray(2, 0)},
        {"MIDI strip fader setting", midi.get(), cMIDIStripNetObject::kSettingMethod,
         [&] { Send(Find(strip.c_str()), cStripMIDIController::M_FIRST_SETTING, QByteArray("\x02\x90\x3C", 3)); },
         [&] { return midi->GetBytes() == QByteArray("\x90\x3C", 2); }, QByteArray("\x01\xB0", 2)},
    };
    const sRemote echo = Find(kEchoPath);
    for (const sCopyCase& copy : cases)
    {
        SCOPED_TRACE(copy.mWhat);
        copy.mChangeAtStandIn();
        ASSERT_TRUE(WaitUntil(copy.mTaken)) << mStandIn.Dump();
        const int lists = followPanLists;
        {
            // As the echo would stand there had it subscribed itself and put itself on the delete list.
            cSyscallMessagesPollLocker pollLock;
            copy.mCopy->AddObjectToInformList(echo.mConnectionId, echo.mHandle, copy.mMethod, copy.mMethod, 0, 0,
                                              false);
            cJVNetMessage asked;
            asked.mConnectionId = echo.mConnectionId;
            asked.mSource = echo.mHandle;
            copy.mCopy->AddObjectToDeleteList(&asked, 1);
        }
        const int strangers = mErrors.Count(kStrangerTrace);
        SendAsStranger(echo, *copy.mCopy, copy.mMethod, copy.mStrangersValue);
        EXPECT_TRUE(WaitUntil([&] { return mErrors.Count(kStrangerTrace) > strangers; })) << mStandIn.Dump();
        QCoreApplication::processEvents();
        EXPECT_TRUE(copy.mTaken()) << "the stranger's value was not taken";
        EXPECT_EQ(followPanLists, lists);
    }

    chromatic->DestroyDrivers();
    followPan->DestroyDrivers();
    cSyscallMessagesPollLocker pollLock;
    chromatic.reset();
    followPan.reset();
    midi.reset();
}

TEST_F(cConsoleStandInMirrorManagersTest, ARequestMadeHereReachesTheStandInsObjectByteForByte)
{
    sChannelStripKey aux;
    aux.mChannelStripType = MONO_AUX_CHANNEL;
    aux.mChannelStripTypeNumber = 1;
    // The output is the aux's key: its strip type and number.
    QByteArray output;
    output.append(char(MONO_AUX_CHANNEL));
    output.append(char(1));
    // Values the stand-in does not have yet, and the rotary's send channel, which the change of mode keeps.
    const int count = mAMM->GetNumberOfAMMs() == 4 ? 2 : 4;
    const UBYTE point = mAMM->GetAMMInputPAFLSourcePoint() == 7 ? 3 : 7;
    const sRotaryDefinition rotary = mRotaries->GetCustomRotarySetting(4);
    ASSERT_NE(rotary.mRotaryMode, nRotaryMode::HPF) << "the stand-in's rotary 4 is an HPF already: nothing would change";
    QByteArray hpf;
    hpf.append(char(nRotaryMode::HPF));
    hpf.append(char(rotary.mSendChannel.mChannelStripType));
    hpf.append(char(rotary.mSendChannel.mChannelStripTypeNumber));
    hpf.append(char(rotary.mValue));
    const std::vector<sRequestCase> requests = {
        {"source selector output", "127.0.0.1/Source Select Controller 01", cSourceSelectorClient::OUTPUT_PARAMETER,
         [&] { mSourceSelectors->SetOutputChannelStripKey(0, aux); }, output},
        {"automatic mic mixer count", "127.0.0.1/AutoMicMixer", UWORD(cUIAutoMicMixerManager::COUNT - 0x60),
         [&] { mAMM->SetNumberOfAMMs(count); }, QByteArray(1, char(count))},
        {"automatic mic mixer PAFL source point", "127.0.0.1/AutoMicMixer", 0x1375,
         [&] { mAMM->SetAMMInputPAFLSourcePoint(point); }, QByteArray(1, char(point))},
        {"custom rotary 4", "127.0.0.1/Bank Switcher Manager",
         UWORD(cUICustomRotaryManager::kSurfaceFirstCustomParameter + 1),
         [&] { mRotaries->GetItem(4)->setRotaryMode(nRotaryMode::HPF); }, hpf},
        {"listen source", "127.0.0.1/Monitor Manager",
         UWORD(cUIListenManager::PAFL_BUS_0_SOURCE_PARAMETER + mListen->GetPAFLNumber()),
         [&] { mListen->SendActiveMonitorSource(nMonitor::SOURCE_POINT_PEQ, AUDIO_CHANNEL_TYPE_INPUT, 3, true); },
         QByteArray::fromHex("08000304")},
    };
    for (const sRequestCase& request : requests)
    {
        SCOPED_TRACE(request.mWhat);
        const sRemote peer = Find(request.mPeerPath);
        Send(peer, M_OBJECT_ADD_TO_INFORM_LIST,
             SubscribePayload(kLocalConnection, mRecorder->GetHandle(), request.mPeerParameter, request.mPeerParameter,
                              0, 0));
        // The subscription is in place once a fence asked after it is answered.
        const size_t fences = mRecorder->From(peer.mHandle, kFenceMethod).size();
        Send(peer, M_OBJECT_ADD_TO_INFORM_LIST,
             SubscribePayload(kLocalConnection, mRecorder->GetHandle(), kFenceMethod, request.mPeerParameter, 0, 1));
        Next(peer, kFenceMethod, fences);
        const size_t before = mRecorder->From(peer.mHandle, request.mPeerParameter).size();
        request.mRequest();
        EXPECT_EQ(Next(peer, request.mPeerParameter, before).toHex(' ').toStdString(),
                  request.mExpected.toHex(' ').toStdString())
            << mStandIn.Dump();
    }
    EXPECT_EQ(mErrors.Count(kStrangerTrace), 0) << mErrors.Take();
}
} // namespace

int main(int argc, char** argv)
{
    // The connections' queued teardowns and the managers' queued calls want the application object.
    QCoreApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
