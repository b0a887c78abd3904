// The controller UI manager itself against the console stand-in's surface over TCP 51321, with the
// real registry, builder and ticks: two quick selections end on the second with the first's links
// gone, a pending switch-over to another model leaves the copies as they are but still announces,
// equal edits send nothing, the main mix goes out as the empty key, the CY1 and GPIO layouts, the
// method past the last block, and numbers of layers and layers out of range.
#include "Common/SoftSettings/ChannelBasedSoftSetting.h"
#include "Common/SoftSettings/IPCtlrLayerSoftSetting.h"
#include "Common/TouchScreen/UIManagers/IPCtlrSoftKey.h"
#include "Common/TouchScreen/UIManagers/IPCtlrUILayerData.h"
#include "Common/SoftSettings/UnusedSoftSetting.h"
#include "Common/TouchScreen/UIManagers/IPCtlrSettings.h"
#include "Common/TouchScreen/UIManagers/IPCtlrUIManager.h"
#include "JVNet/Core/Message.h"
#include "JVNet/Core/ParameterLinkingCommand.h"
#include "JVNet/Core/SystemBuilder.h"
#include "QtGUIComponents/ControlData.h"
#include "tests/Platform/ConsoleStandInSurfaceClientFixture.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QThread>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <mutex>
#include <set>
#include <utility>
#include <vector>

namespace
{
QByteArray Packed(const cSoftSetting& setting)
{
    cJVNetMessage message;
    setting.SetLengthAndPackMessage(message);
    return QByteArray(reinterpret_cast<const char*>(message.GetDataBuffer()), message.GetLength());
}

QByteArray Packed(const cIPCtlrContinuousControllerSetting& setting)
{
    cJVNetMessage message;
    setting.SetLengthAndPackMessage(message);
    return QByteArray(reinterpret_cast<const char*>(message.GetDataBuffer()), message.GetLength());
}

constexpr sChannelStripKey kInput{INPUT_CHANNEL, 4};

class cIPCtlrUIManagerTest : public cStandInSurfaceClientFixture<cIPCtlrUIManager>
{
protected:
    void SetUp() override
    {
        cStandInSurfaceClientFixture::SetUp();
        if (HasFatalFailure())
        {
            return;
        }
        MakeManager();
        WaitForFirstUnit();
    }
    void MakeManager()
    {
        // Heard where they are raised: the syscall thread's switch-overs, the GUI thread's edits.
        // Connected before the poll lock goes, so that the first tick's switch-over is heard too.
        cSyscallMessagesPollLocker pollLock;
        mManager = std::make_unique<cIPCtlrUIManager>(false, mScreen, nullptr);
        // The switch-over makes the new unit's links only after this signal, so nothing of the new
        // unit's values can have come before the heard keys are cleared.
        QObject::connect(mManager.get(), &cIPCtlrUIManager::SelectedUnitChanged, mManager.get(), [this] {
            std::lock_guard<std::mutex> guard(mLock);
            mSwitches.emplace_back(mManager->GetTargetManagerType(), mManager->GetTargetManagerIndex());
            for (std::set<std::pair<UBYTE, UWORD>>& heard : mHeard)
            {
                heard.clear();
            }
        }, Qt::DirectConnection);
        QObject::connect(mManager.get(), &cIPCtlrUIManager::SwitchSettingChanged, mManager.get(),
                         [this](UBYTE layer, UWORD index) {
                             mSwitchSignals += OnGUIThread();
                             HeardKey(kSwitchKeys, layer, index);
                         },
                         Qt::DirectConnection);
        QObject::connect(mManager.get(), &cIPCtlrUIManager::LEDSettingChanged, mManager.get(),
                         [this](UBYTE layer, UWORD index) {
                             mLEDSignals += OnGUIThread();
                             HeardKey(kLEDKeys, layer, index);
                         },
                         Qt::DirectConnection);
        QObject::connect(mManager.get(), &cIPCtlrUIManager::CCSettingChanged, mManager.get(),
                         [this](UBYTE layer, UWORD index) {
                             ++mCCSignals;
                             HeardKey(kControllerKeys, layer, index);
                         },
                         Qt::DirectConnection);
    }
    enum eKeyBlock
    {
        kSwitchKeys,
        kLEDKeys,
        kControllerKeys,
        kKeyBlocks
    };
    void HeardKey(eKeyBlock block, UBYTE layer, UWORD index)
    {
        std::lock_guard<std::mutex> guard(mLock);
        mHeard[block].emplace(layer, index);
    }
    void WaitForFirstUnit()
    {
        ASSERT_TRUE(WaitUntil([&] { return Shows(CY6_CONTROLLER, 0); })) << mStandIn.Dump();
        ASSERT_TRUE(SurfaceValuesSettled());
        mPeer = Find("127.0.0.1/Surface CY6 Manager 01");
    }
    void TearDown() override
    {
        if (mManager)
        {
            mManager->DestroyDrivers();
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        cStandInSurfaceClientFixture::TearDown();
        mScreen.DestroyControlData();
    }

    bool Shows(eIPControllerManagerType type, UBYTE index)
    {
        QCoreApplication::processEvents();
        return mManager->GetTargetManagerType() == type && mManager->GetTargetManagerIndex() == index &&
               mManager->GetCurrentSettings() != nullptr && mManager->GetCurrentSettings()->GetType() == type &&
               mManager->AreLinksMade() && BuilderIdle();
    }
    std::vector<std::pair<eIPControllerManagerType, UBYTE>> Switches()
    {
        std::lock_guard<std::mutex> guard(mLock);
        return mSwitches;
    }
    bool PeerSent(const sRemote& peer, UWORD parameter, const QByteArray& bytes)
    {
        return WaitUntil([&] {
            const std::vector<QByteArray> heard = mRecorder->From(peer.mHandle, parameter);
            return std::find(heard.begin(), heard.end(), bytes) != heard.end();
        });
    }
    size_t Heard(const sRemote& peer, UWORD parameter) { return mRecorder->From(peer.mHandle, parameter).size(); }
    // A message to the manager as the syscall thread would deliver it, from an object that is no
    // subscriber (the finder); the caller holds the poll lock.
    void Deliver(UWORD method, const QByteArray& data, UWORD source)
    {
        cJVNetMessage message;
        message.mConnectionId = kLocalConnection;
        message.mDestination = mManager->GetHandle();
        message.mSource = source;
        message.mMethod = method;
        message.AppendDataBufferUBYTES(reinterpret_cast<const UBYTE*>(data.constData()), UWORD(data.size()));
        mManager->EntrypointMessage(message);
    }
    // The surface's values may still be coming in on the syscall thread: the key and LED signals
    // counted are those the test's own calls raise.
    static int OnGUIThread() { return QThread::currentThread() == QCoreApplication::instance()->thread() ? 1 : 0; }
    sRemote Own() const { return sRemote{kLocalConnection, mManager->GetHandle()}; }
    // A unit newly shown gets the surface's values key by key after its links are made; a local
    // change read back before the last of them came may still show the surface's older value. True
    // once every key, LED and rotary of every layer of the unit shown has had its value.
    bool SurfaceValuesSettled()
    {
        const cIPCtlrUIManager::sTypeTable& table = cIPCtlrUIManager::kTypeTables[mManager->GetTargetManagerType()];
        const size_t expected[kKeyBlocks] = {size_t(table.mLayerMultiplier) * table.mSwitches,
                                             size_t(table.mLayerMultiplier) * table.mLEDs,
                                             size_t(table.mLayerMultiplier) * table.mContinuousControllers};
        size_t heard[kKeyBlocks] = {};
        const bool all = WaitUntil([&] {
            std::lock_guard<std::mutex> guard(mLock);
            bool complete = true;
            for (int block = 0; block < kKeyBlocks; ++block)
            {
                heard[block] = mHeard[block].size();
                complete = complete && heard[block] >= expected[block];
            }
            return complete;
        });
        EXPECT_TRUE(all) << "heard " << heard[kSwitchKeys] << " of " << expected[kSwitchKeys] << " keys, "
                         << heard[kLEDKeys] << " of " << expected[kLEDKeys] << " LEDs, " << heard[kControllerKeys]
                         << " of " << expected[kControllerKeys] << " rotaries\n"
                         << mStandIn.Dump();
        return all;
    }

    cControlData mScreen{new cControlData::cControlDataInternal(nullptr, {}, nTouchScreen::Left, nullptr, nullptr)};
    sRemote mPeer;
    std::mutex mLock;
    std::vector<std::pair<eIPControllerManagerType, UBYTE>> mSwitches;
    std::atomic<int> mSwitchSignals{0};
    // Per block, the keys of the unit shown that have had a value since its switch-over.
    std::set<std::pair<UBYTE, UWORD>> mHeard[kKeyBlocks];
    std::atomic<int> mLEDSignals{0};
    std::atomic<int> mCCSignals{0};
};

// The second selection comes while the first's countdown runs: the first is still switched to and
// linked, then left for the second, whose links alone stay.
TEST_F(cIPCtlrUIManagerTest, TwoQuickSelectionsEndOnTheSecondWithTheFirstsLinksRemoved)
{
    mManager->selectTarget(cIPCtlrUIManager::CY_8, 1);
    ASSERT_TRUE(WaitUntil([&] { return mManager->GetTargetManagerType() == CY8_CONTROLLER; }));
    mManager->selectTarget(cIPCtlrUIManager::CY_8, 2);
    ASSERT_TRUE(WaitUntil([&] { return Shows(CY8_CONTROLLER, 2); })) << mStandIn.Dump();
    const std::vector<std::pair<eIPControllerManagerType, UBYTE>> expected = {
        {CY6_CONTROLLER, 0}, {CY8_CONTROLLER, 1}, {CY8_CONTROLLER, 2}};
    EXPECT_EQ(Switches(), expected);

    // A key changed on each surface manager: only the one shown reaches the copy.
    const sRemote first = Find("127.0.0.1/Surface CY8 Manager 02");
    const sRemote second = Find("127.0.0.1/Surface CY8 Manager 03");
    const cChannelBasedSoftSetting mute(nSoftKey::MUTE_FUNCTION, kInput, RGB_LED_RED);
    const cChannelBasedSoftSetting mix(nSoftKey::MIX_FUNCTION, kInput, RGB_LED_BLUE);
    Send(first, 0x1039 + 5, Packed(mute));
    Send(second, 0x1039 + 6, Packed(mix));
    ASSERT_TRUE(WaitUntil([&] { return Packed(*mManager->GetSoftSwitchSettingCopy(0, 6)) == Packed(mix); }));
    EXPECT_NE(Packed(*mManager->GetSoftSwitchSettingCopy(0, 5)), Packed(mute));
    EXPECT_EQ(Subscribe(first, 0x1039 + 5), Packed(mute));
}

// A second selection while the builder is busy, the first's countdown running: the countdown only
// pauses, and the first is still switched to before the second. The ticks run here under the poll
// lock, which also keeps the builder on the find of a surface object it has not met before.
TEST_F(cIPCtlrUIManagerTest, ASecondSelectionWhileTheBuilderIsBusyWaitsForTheFirst)
{
    {
        cSyscallMessagesPollLocker pollLock;
        sParameterLinkingCommand command;
        std::snprintf(command.mSourcePath, sizeof(command.mSourcePath), "127.0.0.1/Surface CY8 Manager 04");
        std::snprintf(command.mDestinationPath, sizeof(command.mDestinationPath), "%s", mRecorderName);
        command.mSourceParameter = cIPCtlrUIManager::kPeerNumberOfLayers;
        command.mDestinationParameter = cIPCtlrUIManager::kPeerNumberOfLayers;
        ASSERT_TRUE(gSystemBuilder->AddLinkCommandToList(command, false));
        ASSERT_TRUE(gSystemBuilder->IsBusy());
        mManager->selectTarget(cIPCtlrUIManager::CY_8, 1);
        mManager->ActionTick();
        ASSERT_EQ(mManager->GetTargetManagerIndex(), 1);
        mManager->selectTarget(cIPCtlrUIManager::CY_8, 2);
        for (int tick = 0; tick < 2 * cIPCtlrUIManager::kSwitchOverTicks; ++tick)
        {
            mManager->ActionTick();
        }
        EXPECT_EQ(mManager->GetTargetManagerIndex(), 1);
        EXPECT_FALSE(mManager->AreLinksMade());
    }
    ASSERT_TRUE(WaitUntil([&] { return Shows(CY8_CONTROLLER, 2); })) << mStandIn.Dump();
    const std::vector<std::pair<eIPControllerManagerType, UBYTE>> expected = {
        {CY6_CONTROLLER, 0}, {CY8_CONTROLLER, 1}, {CY8_CONTROLLER, 2}};
    EXPECT_EQ(Switches(), expected);
}

// While a switch-over to a CY8 waits (held by the poll lock, so no tick runs), the copy shown is
// still the CY6's: edits and received settings change nothing, yet every change is announced. The
// edits send nothing either: the CY6 still linked keeps the key and rotary it had.
TEST_F(cIPCtlrUIManagerTest, APendingSwitchToAnotherModelLeavesTheCopiesButAnnounces)
{
    const cChannelBasedSoftSetting mute(nSoftKey::MUTE_FUNCTION, kInput, RGB_LED_RED);
    const cIPCtlrContinuousControllerSetting level(nIPCtlrContinuousController::INPUT_LEVEL, kInput,
                                                   sChannelStripKey(), 0x4500, 0x8A00, true, 0, true);
    const cChannelBasedSoftSetting held(nSoftKey::MIX_FUNCTION, kInput, RGB_LED_BLUE);
    const cIPCtlrContinuousControllerSetting heldLevel(nIPCtlrContinuousController::INPUT_LEVEL, kInput,
                                                       sChannelStripKey(), 0x4000, 0x8000, true, 0, true);
    const UWORD peerKey = 0x1031 + 3;
    const UWORD peerLED = 0x10A3 + 3;
    const UWORD peerController = 0x1145 + 3;
    for (const UWORD parameter : {peerKey, peerLED, peerController})
    {
        Subscribe(mPeer, parameter);
    }
    mManager->SetSoftSwitchAndLEDSetting(0, 3, &held);
    mManager->SetContinuousControllerSetting(0, 3, &heldLevel);
    ASSERT_TRUE(PeerSent(mPeer, peerKey, Packed(held))) << mStandIn.Dump();
    ASSERT_TRUE(PeerSent(mPeer, peerLED, Packed(held))) << mStandIn.Dump();
    ASSERT_TRUE(PeerSent(mPeer, peerController, Packed(heldLevel))) << mStandIn.Dump();
    const size_t keysHeard = Heard(mPeer, peerKey);
    const size_t ledsHeard = Heard(mPeer, peerLED);
    const size_t controllersHeard = Heard(mPeer, peerController);
    const cIPCtlrSettings* const cy6 = mManager->GetCurrentSettings();
    const cIPCtlrSettings* const cy8 = mManager->GetSettingsOfType(CY8_CONTROLLER);
    const auto key = [](const cIPCtlrSettings* settings, UBYTE layer, UWORD index) {
        return Packed(settings->GetLayer(layer)->GetSoftSwitchSettings()->at(index)->HomeSetting());
    };
    const auto controller = [](const cIPCtlrSettings* settings, UBYTE layer, UWORD index) {
        return Packed(settings->GetLayer(layer)->GetCCSettings()->at(index)->CurrentSetting());
    };
    mManager->selectTarget(cIPCtlrUIManager::CY_8, 0);
    bool pending = false;
    for (int attempt = 0; attempt < 5000 && !pending; ++attempt)
    {
        {
            cSyscallMessagesPollLocker pollLock;
            pending = mManager->GetTargetManagerType() == CY8_CONTROLLER &&
                      mManager->GetCurrentSettings()->GetType() == CY6_CONTROLLER;
            if (pending)
            {
                const std::vector<QByteArray> before = {key(cy6, 0, 3), key(cy6, 0, 4), key(cy6, 1, 9),
                                                        controller(cy6, 0, 3), controller(cy6, 3, 4),
                                                        key(cy8, 0, 3), key(cy8, 0, 4), controller(cy8, 0, 3)};
                const int switches = mSwitchSignals;
                const int leds = mLEDSignals;
                const int controllers = mCCSignals;
                mManager->SetSoftSwitchSetting(0, 3, &mute);
                mManager->SetSoftLEDSetting(0, 3, &mute);
                mManager->SetContinuousControllerSetting(0, 3, &level);
                EXPECT_EQ(mSwitchSignals, switches + 1);
                EXPECT_EQ(mLEDSignals, leds + 1);
                // The blocks are still the CY6's: key 4, the LED of layer 1 key 9, layer 3 rotary 4.
                Deliver(UWORD(0x1002 + 4), Packed(mute), mFinder->GetHandle());
                Deliver(UWORD(0x1074 + 19 + 9), Packed(mute), mFinder->GetHandle());
                Deliver(UWORD(0x10E6 + 3 * 12 + 4), Packed(level), mFinder->GetHandle());
                EXPECT_EQ(mSwitchSignals, switches + 2);
                EXPECT_EQ(mLEDSignals, leds + 2);
                EXPECT_EQ(mCCSignals, controllers + 1);
                const std::vector<QByteArray> after = {key(cy6, 0, 3), key(cy6, 0, 4), key(cy6, 1, 9),
                                                       controller(cy6, 0, 3), controller(cy6, 3, 4),
                                                       key(cy8, 0, 3), key(cy8, 0, 4), controller(cy8, 0, 3)};
                EXPECT_EQ(after, before);
            }
        }
        if (!pending)
        {
            QThread::msleep(1);
        }
    }
    ASSERT_TRUE(pending) << "the switch-over was never seen pending";
    ASSERT_TRUE(WaitUntil([&] { return Shows(CY8_CONTROLLER, 0); })) << mStandIn.Dump();
    // The CY6's manager informs the recorder of every change: none came.
    EXPECT_EQ(Heard(mPeer, peerKey), keysHeard);
    EXPECT_EQ(Heard(mPeer, peerLED), ledsHeard);
    EXPECT_EQ(Heard(mPeer, peerController), controllersHeard);
}

// Two slots of one model: the copy stays writable while the switch-over waits.
TEST_F(cIPCtlrUIManagerTest, APendingSwitchBetweenSlotsOfOneModelKeepsTheCopyWritable)
{
    const cChannelBasedSoftSetting mute(nSoftKey::MUTE_FUNCTION, sChannelStripKey{DCA_CHANNEL, 3}, RGB_LED_RED);
    mManager->selectTarget(cIPCtlrUIManager::CY_6, 1);
    bool pending = false;
    for (int attempt = 0; attempt < 5000 && !pending; ++attempt)
    {
        {
            cSyscallMessagesPollLocker pollLock;
            pending = mManager->GetTargetManagerIndex() == 1 && !mManager->AreLinksMade();
            if (pending)
            {
                mManager->SetSoftSwitchSetting(0, 2, &mute);
                EXPECT_EQ(Packed(*mManager->GetSoftSwitchSettingCopy(0, 2)), Packed(mute));
            }
        }
        if (!pending)
        {
            QThread::msleep(1);
        }
    }
    ASSERT_TRUE(pending) << "the switch-over was never seen pending";
    ASSERT_TRUE(WaitUntil([&] { return Shows(CY6_CONTROLLER, 1); })) << mStandIn.Dump();
}

// An edit equal to what is held: a key's sends nothing and is still announced; a rotary's sends
// nothing and is not announced either (its announcement comes back with the message it sends).
// A change of another key after each marks the end of what the edits before it could send.
TEST_F(cIPCtlrUIManagerTest, AnEqualEditSendsNothing)
{
    const cChannelBasedSoftSetting mute(nSoftKey::MUTE_FUNCTION, kInput, RGB_LED_RED);
    const cIPCtlrContinuousControllerSetting level(nIPCtlrContinuousController::INPUT_LEVEL, kInput,
                                                   sChannelStripKey(), 0x4500, 0x8A00, true, 0, true);
    const cChannelBasedSoftSetting marker(nSoftKey::MIX_FUNCTION, kInput, RGB_LED_BLUE);
    const cChannelBasedSoftSetting marker2(nSoftKey::MIX_FUNCTION, sChannelStripKey{INPUT_CHANNEL, 5}, RGB_LED_BLUE);
    Subscribe(mPeer, 0x1031 + 7);
    Subscribe(mPeer, 0x1145 + 7);
    Subscribe(mPeer, 0x1031 + 8);
    mManager->SetSoftSwitchSetting(0, 7, &mute);
    mManager->SetContinuousControllerSetting(0, 7, &level);
    mManager->SetSoftSwitchSetting(0, 8, &marker);
    ASSERT_TRUE(PeerSent(mPeer, 0x1031 + 7, Packed(mute))) << mStandIn.Dump();
    ASSERT_TRUE(PeerSent(mPeer, 0x1145 + 7, Packed(level))) << mStandIn.Dump();
    ASSERT_TRUE(PeerSent(mPeer, 0x1031 + 8, Packed(marker))) << mStandIn.Dump();
    const size_t keys = Heard(mPeer, 0x1031 + 7);
    const size_t controllers = Heard(mPeer, 0x1145 + 7);
    const int switchSignals = mSwitchSignals;
    const int ccSignals = mCCSignals;

    mManager->SetSoftSwitchSetting(0, 7, &mute);
    mManager->SetContinuousControllerSetting(0, 7, &level);
    EXPECT_EQ(mSwitchSignals, switchSignals + 1);
    mManager->SetSoftSwitchSetting(0, 8, &marker2);
    ASSERT_TRUE(PeerSent(mPeer, 0x1031 + 8, Packed(marker2))) << mStandIn.Dump();
    EXPECT_EQ(Heard(mPeer, 0x1031 + 7), keys);
    EXPECT_EQ(Heard(mPeer, 0x1145 + 7), controllers);
    EXPECT_EQ(mCCSignals, ccSignals);
}

// The main mix is held and published as the empty key; another mix as itself.
TEST_F(cIPCtlrUIManagerTest, TheMainMixIsPublishedAsTheEmptyKey)
{
    Subscribe(mPeer, 0x1009);
    mManager->SetMixChannelKey(sChannelStripKey{STEREO_AUX_CHANNEL, 1});
    EXPECT_TRUE(PeerSent(mPeer, 0x1009, QByteArray("\x05\x01", 2))) << mStandIn.Dump();
    mManager->SetMixChannelKey(sChannelStripKey{MAIN_CHANNEL, 0});
    EXPECT_TRUE(PeerSent(mPeer, 0x1009, QByteArray("\x00\x00", 2))) << mStandIn.Dump();
    EXPECT_EQ(mManager->GetMixChannel().mChannelStripType, NO_CHANNEL);
}

// A CY1 has two rotaries and no keys; a GPIO unit switch and LED keys but no rotaries.
TEST_F(cIPCtlrUIManagerTest, TheCY1AndTheGPIOUnitHaveOnlyWhatTheyHave)
{
    const cChannelBasedSoftSetting mute(nSoftKey::MUTE_FUNCTION, kInput, RGB_LED_RED);
    const cIPCtlrContinuousControllerSetting level(nIPCtlrContinuousController::INPUT_LEVEL, kInput,
                                                   sChannelStripKey(), 0x4500, 0x8A00, true, 0, true);
    const QByteArray blank = Packed(cUnusedSoftSetting(RGB_LED_OFF));
    mManager->selectTarget(cIPCtlrUIManager::CY_1, 3);
    ASSERT_TRUE(WaitUntil([&] { return Shows(CY1_CONTROLLER, 3); })) << mStandIn.Dump();
    const sRemote cy1 = Find("127.0.0.1/Surface CY1 Manager 04");
    Subscribe(cy1, 0x1013 + 1);
    mManager->SetContinuousControllerSetting(0, 1, &level);
    EXPECT_TRUE(PeerSent(cy1, 0x1013 + 1, Packed(level))) << mStandIn.Dump();
    mManager->SetSoftSwitchSetting(0, 0, &mute);
    EXPECT_EQ(mErrors.Count("Soft switch index 0 greater than total number of soft switches 0"), 1);
    EXPECT_EQ(Packed(*mManager->GetSoftSwitchSettingCopy(0, 0)), blank);
    EXPECT_EQ(Packed(*mManager->GetSoftLEDSettingCopy(0, 0)), blank);
    EXPECT_EQ(mManager->GetSoftContinuousControllerSettingCopy(1, 0), nullptr);

    mManager->selectTarget(cIPCtlrUIManager::GPIO, 2);
    ASSERT_TRUE(WaitUntil([&] { return Shows(GPIO_UNIT, 2); })) << mStandIn.Dump();
    const sRemote gpio = Find("127.0.0.1/Surface CY GPIO Manager 03");
    Subscribe(gpio, 0x101D + 7);
    mManager->SetSoftLEDSetting(0, 7, &mute);
    EXPECT_TRUE(PeerSent(gpio, 0x101D + 7, Packed(mute))) << mStandIn.Dump();
    EXPECT_EQ(mManager->GetSoftContinuousControllerSettingCopy(0, 0), nullptr);
    // The LED key sits after the eight switch keys.
    EXPECT_EQ(Packed(mManager->GetCurrentSettings()->GetLayer(0)->GetSoftSwitchSettings()->at(8 + 7)->HomeSetting()),
              Packed(mute));
}

// Messages the manager's blocks do not hold, or numbers it cannot show: traced, kept from the
// copies and never handed on to the subscribers. After each, a mix channel message marks the end
// of what the case could hand on.
TEST_F(cIPCtlrUIManagerTest, WhatTheBlocksDoNotHoldIsNeverPassedOn)
{
    const cIPCtlrContinuousControllerSetting level(nIPCtlrContinuousController::INPUT_LEVEL, kInput,
                                                   sChannelStripKey(), 0x4500, 0x8A00, true, 0, true);
    // Subscribed at once, as the syscall thread would take the requests.
    {
        cSyscallMessagesPollLocker pollLock;
        for (const UWORD parameter : {UWORD(0x1000), UWORD(0x1001), UWORD(0x112D), UWORD(0x112E)})
        {
            Deliver(M_OBJECT_ADD_TO_INFORM_LIST,
                    SubscribePayload(kLocalConnection, mRecorder->GetHandle(), parameter, parameter, 0, 0),
                    mRecorder->GetHandle());
        }
    }
    const UBYTE layersBefore = mManager->GetCurrentSettings()->GetNumberOfLayers();
    struct
    {
        const char* mName;
        UWORD mMethod;
        QByteArray mData;
        bool mPassedOn;
    } const cases[] = {
        {"the last controller of the last layer", 0x112D, Packed(level), true},
        {"just past the controller block", 0x112E, Packed(level), false},
        {"no layers", 0x1000, QByteArray(1, 0), false},
        {"seven layers of six", 0x1000, QByteArray(1, 7), false},
        {"a layer count without its byte", 0x1000, QByteArray(), false},
        {"a mix without its number", 0x1001, QByteArray(1, 4), false},
    };
    for (const auto& test : cases)
    {
        SCOPED_TRACE(test.mName);
        const size_t before = Heard(Own(), test.mMethod);
        const size_t marks = Heard(Own(), 0x1001);
        {
            cSyscallMessagesPollLocker pollLock;
            Deliver(test.mMethod, test.mData, mFinder->GetHandle());
            Deliver(0x1001, QByteArray("\x01\x02", 2), mFinder->GetHandle());
        }
        ASSERT_TRUE(WaitUntil([&] { return Heard(Own(), 0x1001) > marks; }));
        const size_t mark = test.mMethod == 0x1001 ? 1 : 0;
        EXPECT_EQ(Heard(Own(), test.mMethod), before + mark + (test.mPassedOn ? 1 : 0));
        EXPECT_EQ(mManager->GetCurrentSettings()->GetNumberOfLayers(), layersBefore);
    }
    EXPECT_EQ(Packed(*mManager->GetSoftContinuousControllerSettingCopy(5, 11)), Packed(level));
    EXPECT_EQ(mErrors.Count("Number of layers message refused"), 3);
    EXPECT_EQ(mErrors.Count("Mix channel message of 1 bytes refused"), 1);
    EXPECT_EQ(mErrors.Count("Unknown Method: 4398"), 1);

    // Six layers of six are taken and handed on.
    const size_t before = Heard(Own(), 0x1000);
    {
        cSyscallMessagesPollLocker pollLock;
        Deliver(0x1000, QByteArray(1, 6), mFinder->GetHandle());
    }
    EXPECT_TRUE(WaitUntil([&] { return Heard(Own(), 0x1000) > before; }));
    EXPECT_EQ(mManager->GetCurrentSettings()->GetNumberOfLayers(), 6);
}

// A key or LED setting cut short is refused: traced, kept from the copy, not announced and not
// handed on; a whole one is taken. After each, a mix channel message marks the end of what the
// case could hand on.
TEST_F(cIPCtlrUIManagerTest, ACutKeySettingIsRefused)
{
    const cChannelBasedSoftSetting mute(nSoftKey::MUTE_FUNCTION, kInput, RGB_LED_RED);
    const QByteArray whole = Packed(mute);
    constexpr UWORD kKey = 0x1002 + 5;
    constexpr UWORD kLED = 0x1074 + 6;
    {
        cSyscallMessagesPollLocker pollLock;
        for (const UWORD parameter : {kKey, kLED, UWORD(0x1001)})
        {
            Deliver(M_OBJECT_ADD_TO_INFORM_LIST,
                    SubscribePayload(kLocalConnection, mRecorder->GetHandle(), parameter, parameter, 0, 0),
                    mRecorder->GetHandle());
        }
    }
    const QByteArray keyBefore = Packed(*mManager->GetSoftSwitchSettingCopy(0, 5));
    const QByteArray ledBefore = Packed(*mManager->GetSoftLEDSettingCopy(0, 6));
    ASSERT_NE(keyBefore, whole);
    ASSERT_NE(ledBefore, whole);
    struct
    {
        const char* mName;
        UWORD mMethod;
        QByteArray mData;
        const char* mTrace;
    } const cases[] = {
        {"a key setting without its bytes", kKey, QByteArray(), "Switch setting 1007 of 0 bytes refused"},
        {"a key setting of its function alone", kKey, whole.left(1), "Switch setting 1007 of 1 bytes refused"},
        {"a key setting cut in its channel", kKey, whole.left(2), "Switch setting 1007 of 2 bytes refused"},
        {"an LED setting cut at its end", kLED, whole.left(whole.size() - 1), "LED setting 107A of"},
    };
    for (const auto& test : cases)
    {
        SCOPED_TRACE(test.mName);
        const size_t before = Heard(Own(), test.mMethod);
        const size_t marks = Heard(Own(), 0x1001);
        const int switches = mSwitchSignals;
        const int leds = mLEDSignals;
        {
            cSyscallMessagesPollLocker pollLock;
            Deliver(test.mMethod, test.mData, mFinder->GetHandle());
            Deliver(0x1001, QByteArray("\x01\x02", 2), mFinder->GetHandle());
        }
        ASSERT_TRUE(WaitUntil([&] { return Heard(Own(), 0x1001) > marks; }));
        EXPECT_EQ(Heard(Own(), test.mMethod), before);
        EXPECT_EQ(mSwitchSignals, switches);
        EXPECT_EQ(mLEDSignals, leds);
        EXPECT_EQ(mErrors.Count(test.mTrace), 1);
    }
    EXPECT_EQ(Packed(*mManager->GetSoftSwitchSettingCopy(0, 5)), keyBefore);
    EXPECT_EQ(Packed(*mManager->GetSoftLEDSettingCopy(0, 6)), ledBefore);

    const size_t before = Heard(Own(), kKey);
    {
        cSyscallMessagesPollLocker pollLock;
        Deliver(kKey, whole, mFinder->GetHandle());
    }
    EXPECT_TRUE(WaitUntil([&] { return Heard(Own(), kKey) > before; }));
    EXPECT_EQ(Packed(*mManager->GetSoftSwitchSettingCopy(0, 5)), whole);
}

// A GPIO unit's switch keys write switches only and its LED keys LEDs only; a key handed the
// setting it last read writes nothing.
TEST_F(cIPCtlrUIManagerTest, AKeyWritesOnlyWhatItsKindHolds)
{
    mManager->selectTarget(cIPCtlrUIManager::GPIO, 0);
    ASSERT_TRUE(WaitUntil([&] { return Shows(GPIO_UNIT, 0); })) << mStandIn.Dump();
    ASSERT_TRUE(SurfaceValuesSettled());
    const cChannelBasedSoftSetting mute(nSoftKey::MUTE_FUNCTION, kInput, RGB_LED_RED);
    const cChannelBasedSoftSetting mix(nSoftKey::MIX_FUNCTION, kInput, RGB_LED_BLUE);
    cIPCtlrUILayerData* const layer = mManager->GetCurrentSettings()->GetLayer(0);
    cIPCtlrSoftKey* const switchKey = layer->GetSoftSwitchSettings()->at(2);
    cIPCtlrSoftKey* const ledKey = layer->GetSoftSwitchSettings()->at(8 + 2);
    ASSERT_EQ(ledKey->property("switchIndex").toInt(), 2);
    const QByteArray switchBefore = Packed(*mManager->GetSoftSwitchSettingCopy(0, 2));
    const QByteArray ledBefore = Packed(*mManager->GetSoftLEDSettingCopy(0, 2));
    ASSERT_NE(switchBefore, Packed(mute));
    ASSERT_NE(ledBefore, Packed(mix));
    const int switches = mSwitchSignals;
    const int leds = mLEDSignals;

    cChannelBasedSoftSetting edit = mute;
    switchKey->WriteSoftLEDSetting(&edit);
    ledKey->WriteSoftSwitchSetting(&edit);
    EXPECT_EQ(mSwitchSignals, switches);
    EXPECT_EQ(mLEDSignals, leds);

    switchKey->WriteSoftSwitchAndLEDSetting(&edit);
    EXPECT_EQ(Packed(*mManager->GetSoftSwitchSettingCopy(0, 2)), Packed(mute));
    EXPECT_EQ(Packed(*mManager->GetSoftLEDSettingCopy(0, 2)), ledBefore);
    cChannelBasedSoftSetting other = mix;
    ledKey->WriteSoftSwitchAndLEDSetting(&other);
    EXPECT_EQ(Packed(*mManager->GetSoftLEDSettingCopy(0, 2)), Packed(mix));
    EXPECT_EQ(Packed(*mManager->GetSoftSwitchSettingCopy(0, 2)), Packed(mute));
    EXPECT_EQ(mSwitchSignals, switches + 1);
    EXPECT_EQ(mLEDSignals, leds + 1);

    cSoftSetting* const read = const_cast<cSoftSetting*>(switchKey->ReadSoftSetting());
    switchKey->WriteSoftSwitchAndLEDSetting(read);
    switchKey->WriteSoftSwitchSetting(read);
    EXPECT_EQ(mSwitchSignals, switches + 1);
}

// The layer keys follow the number of layers: three give layers 0 to 2 the select keys of layers
// 1 to 3 in green, the others keep their keys; one takes every select key away, on every layer.
// Read at once: the copy holds each change from when it is made, while the own messages of the
// changes before it are still being handled.
TEST_F(cIPCtlrUIManagerTest, TheLayerKeysFollowTheNumberOfLayers)
{
    cIPCtlrSettings* const cy6 = mManager->GetCurrentSettings();
    const cChannelBasedSoftSetting mute(nSoftKey::MUTE_FUNCTION, kInput, RGB_LED_RED);
    const cIPCtlrLayerSoftSetting strayLayerKey(nSoftKey::LAYER_CHANGE_FUNCTION, 2, RGB_LED_GREEN);
    const QByteArray unused = Packed(cUnusedSoftSetting(RGB_LED_OFF));
    mManager->SetSoftSwitchAndLEDSetting(4, 12, &mute);
    mManager->SetSoftSwitchAndLEDSetting(0, 15, &mute);
    mManager->SetSoftSwitchAndLEDSetting(5, 17, &strayLayerKey);
    cy6->setNumberOfLayers(2);
    cy6->setNumberOfLayers(3);
    for (UBYTE layer = 0; layer < 6; ++layer)
    {
        for (UWORD select = 0; select < 3; ++select)
        {
            const UWORD key = UWORD(12 + select);
            if (layer < 3)
            {
                const cIPCtlrLayerSoftSetting expected(nSoftKey::LAYER_CHANGE_FUNCTION, UBYTE(select), RGB_LED_GREEN);
                EXPECT_EQ(Packed(*mManager->GetSoftSwitchSettingCopy(layer, key)), Packed(expected))
                    << int(layer) << "/" << key;
                EXPECT_EQ(Packed(*mManager->GetSoftLEDSettingCopy(layer, key)), Packed(expected))
                    << int(layer) << "/" << key;
            }
            else
            {
                EXPECT_NE(mManager->GetSoftSwitchSettingFunction(layer, key), nSoftKey::LAYER_CHANGE_FUNCTION)
                    << int(layer) << "/" << key;
            }
        }
    }
    EXPECT_EQ(Packed(*mManager->GetSoftSwitchSettingCopy(4, 12)), Packed(mute));
    EXPECT_EQ(Packed(*mManager->GetSoftSwitchSettingCopy(0, 15)), Packed(mute));
    EXPECT_EQ(Packed(*mManager->GetSoftSwitchSettingCopy(5, 17)), unused);

    mManager->SetSoftSwitchAndLEDSetting(5, 17, &strayLayerKey);
    Subscribe(mPeer, 0x1008);
    Subscribe(mPeer, 0x1031 + 2 * 19 + 14);
    cy6->setNumberOfLayers(1);
    for (UBYTE layer = 0; layer < 6; ++layer)
    {
        for (UWORD key = 12; key < 18; ++key)
        {
            EXPECT_NE(mManager->GetSoftSwitchSettingFunction(layer, key), nSoftKey::LAYER_CHANGE_FUNCTION)
                << int(layer) << "/" << key;
        }
    }
    EXPECT_EQ(Packed(*mManager->GetSoftSwitchSettingCopy(0, 12)), unused);
    EXPECT_EQ(Packed(*mManager->GetSoftSwitchSettingCopy(4, 12)), Packed(mute));
    // The surface's manager ends with one layer and no select keys.
    EXPECT_TRUE(PeerSent(mPeer, 0x1008, QByteArray(1, 1))) << mStandIn.Dump();
    EXPECT_TRUE(PeerSent(mPeer, 0x1031 + 2 * 19 + 14, unused)) << mStandIn.Dump();
}

// Two quick changes of the number of layers: the two-layer change's own message for key 0/12 is
// handled on the syscall thread just after the three-layer change cleared that key and before it
// sets it again. The copy and the surface must both end on the three-layer keys, not on the clear.
TEST_F(cIPCtlrUIManagerTest, AnOwnKeyMessageHandledLateLeavesTheKeysOfTheLastNumberOfLayers)
{
    cIPCtlrSettings* const cy6 = mManager->GetCurrentSettings();
    const cIPCtlrUIManager::sTypeTable& table = cIPCtlrUIManager::kTypeTables[CY6_CONTROLLER];
    const cIPCtlrLayerSoftSetting firstLayer(nSoftKey::LAYER_CHANGE_FUNCTION, 0, RGB_LED_GREEN);
    const cChannelBasedSoftSetting mute(nSoftKey::MUTE_FUNCTION, kInput, RGB_LED_RED);
    constexpr UWORD kPeerKey = 0x1031 + 12;
    constexpr UWORD kPeerLastKey = 0x1031 + 5 * 19 + 0;
    Subscribe(mPeer, kPeerKey);
    Subscribe(mPeer, kPeerLastKey);
    bool armed = false;
    bool handledLate = false;
    const QMetaObject::Connection hook = QObject::connect(
        mManager.get(), &cIPCtlrUIManager::SwitchSettingChanged, mManager.get(),
        [&](UBYTE layer, UWORD key) {
            if (!armed || handledLate || layer != 0 || key != 12 || OnGUIThread() == 0 ||
                mManager->GetSoftSwitchSettingFunction(0, 12) == nSoftKey::LAYER_CHANGE_FUNCTION)
            {
                return;
            }
            handledLate = true;
            Deliver(UWORD(table.mFirstSwitch + 12), Packed(firstLayer), mManager->GetHandle());
            Deliver(UWORD(table.mFirstLED + 12), Packed(firstLayer), mManager->GetHandle());
        },
        Qt::DirectConnection);
    {
        // The own messages stay queued until the lock goes; the hook stands in for the syscall
        // thread reaching the two-layer change's message at the worst moment.
        cSyscallMessagesPollLocker pollLock;
        cy6->setNumberOfLayers(1);
        cy6->setNumberOfLayers(2);
        armed = true;
        cy6->setNumberOfLayers(3);
        // Queued after every key message above: once the surface reports it, it has had them all.
        mManager->SetSoftSwitchAndLEDSetting(5, 0, &mute);
    }
    QObject::disconnect(hook);
    ASSERT_TRUE(handledLate);
    ASSERT_TRUE(PeerSent(mPeer, kPeerLastKey, Packed(mute))) << mStandIn.Dump();

    for (UBYTE layer = 0; layer < 3; ++layer)
    {
        for (UWORD select = 0; select < 3; ++select)
        {
            const cIPCtlrLayerSoftSetting expected(nSoftKey::LAYER_CHANGE_FUNCTION, UBYTE(select), RGB_LED_GREEN);
            EXPECT_EQ(Packed(*mManager->GetSoftSwitchSettingCopy(layer, UWORD(12 + select))), Packed(expected))
                << int(layer) << "/" << 12 + select;
            EXPECT_EQ(Packed(*mManager->GetSoftLEDSettingCopy(layer, UWORD(12 + select))), Packed(expected))
                << int(layer) << "/" << 12 + select;
        }
    }
    const std::vector<QByteArray> heard = mRecorder->From(mPeer.mHandle, kPeerKey);
    ASSERT_FALSE(heard.empty());
    // The surface informs its subscribers of every change: the last it sent is what it holds.
    EXPECT_EQ(heard.back(), Packed(firstLayer)) << heard.size() << " heard";
    EXPECT_EQ(Subscribe(mPeer, 0x1008), QByteArray(1, 3));
}

// A value from elsewhere handled after a local change but before that change's own message (the
// surface's first values while the links are new come so) gives way: the last own message stores
// the local change again, which the surface took as well.
TEST_F(cIPCtlrUIManagerTest, AValueFromElsewhereHandledBeforeTheLastOwnMessageGivesWayToTheLocalChange)
{
    const cIPCtlrUIManager::sTypeTable& table = cIPCtlrUIManager::kTypeTables[CY6_CONTROLLER];
    const cChannelBasedSoftSetting mute(nSoftKey::MUTE_FUNCTION, kInput, RGB_LED_RED);
    const QByteArray before = Packed(*mManager->GetSoftSwitchSettingCopy(0, 2));
    ASSERT_NE(before, Packed(mute));
    constexpr UWORD kPeerKey = 0x1031 + 2;
    Subscribe(mPeer, kPeerKey);
    {
        // The own messages stay queued until the lock goes.
        cSyscallMessagesPollLocker pollLock;
        mManager->SetSoftSwitchAndLEDSetting(0, 2, &mute);
        Deliver(UWORD(table.mFirstSwitch + 2), before, mRecorder->GetHandle());
        Deliver(UWORD(table.mFirstLED + 2), before, mRecorder->GetHandle());
        EXPECT_EQ(Packed(*mManager->GetSoftSwitchSettingCopy(0, 2)), before);
    }
    EXPECT_TRUE(WaitUntil([&] {
        return Packed(*mManager->GetSoftSwitchSettingCopy(0, 2)) == Packed(mute) &&
               Packed(*mManager->GetSoftLEDSettingCopy(0, 2)) == Packed(mute);
    })) << Packed(*mManager->GetSoftSwitchSettingCopy(0, 2)).toHex().constData();
    EXPECT_TRUE(PeerSent(mPeer, kPeerKey, Packed(mute))) << mStandIn.Dump();
}

// The same for a rotary: A then B are queued, A's own message is handled, then the page goes back
// to A. The last edit, A, must be the copy's and the surface's.
TEST_F(cIPCtlrUIManagerTest, AnOwnControllerMessageHandledLateLeavesTheLastEdit)
{
    const UWORD ownController = UWORD(cIPCtlrUIManager::kTypeTables[CY6_CONTROLLER].mFirstContinuousController + 3);
    constexpr UWORD kPeerController = 0x1145 + 3;
    const cIPCtlrContinuousControllerSetting a(nIPCtlrContinuousController::INPUT_LEVEL, kInput, sChannelStripKey(),
                                               0x4500, 0x8A00, true, 0, true);
    const cIPCtlrContinuousControllerSetting b(nIPCtlrContinuousController::INPUT_LEVEL, kInput, sChannelStripKey(),
                                               0x4000, 0x8A00, true, 0, true);
    Subscribe(mPeer, kPeerController);
    {
        cSyscallMessagesPollLocker pollLock;
        mManager->SetContinuousControllerSetting(0, 3, &a);
        mManager->SetContinuousControllerSetting(0, 3, &b);
        Deliver(ownController, Packed(a), mManager->GetHandle());
        mManager->SetContinuousControllerSetting(0, 3, &a);
        EXPECT_EQ(Packed(*mManager->GetSoftContinuousControllerSettingCopy(0, 3)), Packed(a));
    }
    // a (handled late), a, b, and the last edit's a.
    ASSERT_TRUE(WaitUntil([&] { return Heard(mPeer, kPeerController) >= 5; })) << Heard(mPeer, kPeerController);
    EXPECT_EQ(mRecorder->From(mPeer.mHandle, kPeerController).back(), Packed(a));
    EXPECT_EQ(Packed(*mManager->GetSoftContinuousControllerSettingCopy(0, 3)), Packed(a));
}

// Numbers of layers written by a page, and layers shown, outside the unit's are clamped.
TEST_F(cIPCtlrUIManagerTest, APageOutOfRangeIsClamped)
{
    cIPCtlrSettings* const cy6 = mManager->GetCurrentSettings();
    struct
    {
        const char* mName;
        void (*mWrite)(cIPCtlrSettings&);
        int mExpected;
    } const cases[] = {
        {"index 2", [](cIPCtlrSettings& s) { s.setCurrentIndex(2); }, 3},
        {"index 9", [](cIPCtlrSettings& s) { s.setCurrentIndex(9); }, 6},
        {"index -1", [](cIPCtlrSettings& s) { s.setCurrentIndex(-1); }, 1},
        {"no layers", [](cIPCtlrSettings& s) { s.setProperty("numberOfLayers", 0); }, 1},
        {"forty layers", [](cIPCtlrSettings& s) { s.setProperty("numberOfLayers", 40); }, 6},
        {"four layers", [](cIPCtlrSettings& s) { s.setNumberOfLayers(4); }, 4},
        {"two hundred layers", [](cIPCtlrSettings& s) { s.setNumberOfLayers(200); }, 6},
    };
    for (const auto& test : cases)
    {
        test.mWrite(*cy6);
        EXPECT_EQ(int(cy6->GetNumberOfLayers()), test.mExpected) << test.mName;
        EXPECT_EQ(cy6->property("currentIndex").toInt(), test.mExpected - 1) << test.mName;
    }
    EXPECT_EQ(mErrors.Count("Number of layers 10 out of range, 6 kept"), 1);
    mManager->UILayerChange(5);
    EXPECT_EQ(mManager->GetCurrentLayer(), 5);
    mManager->UILayerChange(6);
    EXPECT_EQ(mManager->GetCurrentLayer(), 5);
    EXPECT_EQ(mErrors.Count("Layer 6 out of range, 5 shown"), 1);
    // The surface hears only numbers it can hold.
    Subscribe(mPeer, 0x1008);
    EXPECT_TRUE(WaitUntil([&] { QCoreApplication::processEvents(); return mRecorder->From(mPeer.mHandle, 0x1008).back() == QByteArray(1, 6); }))
        << mStandIn.Dump();
}
} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
