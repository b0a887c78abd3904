// The controller UI manager and the advanced controller page against the console stand-in's surface
// over TCP 51321: the manager's copy of the shown unit follows the stand-in's manager of it, a strip
// given a channel on the page reaches that manager byte for byte, a change made on the surface side
// colours the page, and without the set-up permission the page sends nothing.
#include "Common/SoftSettings/ChannelBasedSoftSetting.h"
#include "Common/SoftSettings/PAFLSoftSetting.h"
#include "Common/SoftSettings/UnusedSoftSetting.h"
#include "Common/TouchScreen/UIManagers/ChannelManager.h"
#include "Common/TouchScreen/UIManagers/UIManagerHolder.h"
#include "Common/TouchScreen/UIManagers/IPCtlrSettings.h"
#include "Common/TouchScreen/UIManagers/IPCtlrUIManager.h"
#include "Common/TouchScreen/IPCtlrUIUtility.h"
#include "JVNet/Core/Message.h"
#include "JVNet/Core/SystemBuilder.h"
#include "QtGUIComponents/ControlData.h"
#include "TouchScreen/Forms/Setup/IPController/IPCtlrCustomiseForm.h"
#include "tests/Common/TouchScreen/UIManagers/HolderPhases.h"
#include "tests/Platform/ConsoleStandInHarness.h"
#include "tests/Platform/ConsoleStandInIPCtlrFormFixture.h"
#include "tests/Platform/ConsoleStandInSurfaceClientFixture.h"
#include "tests/Platform/ProbePermission.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QThread>

#include <algorithm>
#include <memory>
#include <string>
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

// The stand-in's CY6 manager's first methods of its switch, LED and controller settings.
constexpr UWORD kPeerSwitch = 0x1031;
constexpr UWORD kPeerController = 0x1145;

class cIPCtlrAdvancedPageTest : public cStandInIPCtlrFormFixture<cIPCtlrCustomiseForm>
{
protected:
    void SetUp() override
    {
        cStandInIPCtlrFormFixture::SetUp();
        if (HasFatalFailure())
        {
            return;
        }
        // The channel model whose configuration says which strips the page shows.
        cUIManagerHolder::CreateInstance();
        // The holder's own comes with its login; the page needs the channels alone.
        mChannels = std::make_unique<nHolderPhases::cGivenChannelManager>();
        cChannelManager* const channels = cUIManagerHolder::Instance()->GetChannelManager();
        ASSERT_NE(channels, nullptr);
        channels->NewMixerConfiguration(sMixerConfigurationSettings(), sInputConfigurationSettings(), false);
        QCoreApplication::processEvents();
        ASSERT_TRUE(WaitUntil([&] { return Shows(CY6_CONTROLLER, 0); }));
        mPeer = Find("127.0.0.1/Surface CY6 Manager 01");
    }
    void TearDown() override
    {
        mChannels.reset();
        cUIManagerHolder::DeleteInstance();
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        cStandInIPCtlrFormFixture::TearDown();
    }

    // The manager has switched to the unit, its links are made and its first values are in.
    bool Shows(eIPControllerManagerType type, UBYTE index)
    {
        QCoreApplication::processEvents();
        return mManager->GetTargetManagerType() == type && mManager->GetTargetManagerIndex() == index &&
               mManager->GetCurrentSettings() != nullptr && mManager->GetCurrentSettings()->GetType() == type &&
               mManager->AreLinksMade() && BuilderIdle();
    }
    // The recorder hears the peer's parameter from now on.
    void Listen(UWORD parameter, UWORD withValue)
    {
        Send(mPeer, M_OBJECT_ADD_TO_INFORM_LIST,
             SubscribePayload(kLocalConnection, mRecorder->GetHandle(), parameter, parameter, 0, 0));
        Subscribe(mPeer, withValue);
    }
    bool PeerSent(UWORD parameter, const QByteArray& bytes)
    {
        const std::vector<QByteArray> heard = mRecorder->From(mPeer.mHandle, parameter);
        return std::find(heard.begin(), heard.end(), bytes) != heard.end();
    }
    cIPCtlrAdvancedSetupWidget* CY6() const { return mForm->GetCY6Widget(); }
    cColourAndTextObject* Item(int strip, int item, int layer = 0) const
    {
        return CY6()->GetLayers()->at(layer)->GetChannelStrip(strip)->GetItem(item);
    }

    sRemote mPeer;
    std::unique_ptr<nHolderPhases::cGivenChannelManager> mChannels;
};

// This program follows the stand-in's surface and no engine: the channels' and the patching manager's
// links to the engine's bare names are given up at their first miss, and none waits for a retry.
TEST_F(cIPCtlrAdvancedPageTest, LinksToTheEngineThisProgramNeitherHasNorFollowsEndAtOnce)
{
    for (const char* name : {"Input Mixer", "Monitor Mixer", "FX Return Mixer", "DCA Levels and Mutes",
                             "Channel Mapper", "Virtual Sound Check Input Channel 01 - Intermediate"})
    {
        EXPECT_GE(mErrors.Count(std::string("makes no \"") + name + "\""), 1) << name;
    }
    EXPECT_EQ(0u, gSystemBuilder->GetNumberOfWaitingRetries());
}

TEST_F(cIPCtlrAdvancedPageTest, OnlyTheWidgetOfTheShownModelListens)
{
    EXPECT_EQ(mForm->GetCurrentModel(), int(CY6_CONTROLLER));
    EXPECT_TRUE(CY6()->IsListening());
    EXPECT_FALSE(mForm->GetCY8Widget()->IsListening());
    mManager->selectTarget(cIPCtlrUIManager::CY_8, 1);
    ASSERT_TRUE(WaitUntil([&] { return Shows(CY8_CONTROLLER, 1); }));
    ASSERT_TRUE(WaitUntil([&] { QCoreApplication::processEvents(); return mForm->GetCurrentModel() == CY8_CONTROLLER; }));
    EXPECT_FALSE(CY6()->IsListening());
    EXPECT_TRUE(mForm->GetCY8Widget()->IsListening());
}

// An input given to strip 1: the rotary gets its level, the upper key mute and the lower key PAFL,
// each reaching the stand-in's manager byte for byte and coming back to colour the page.
TEST_F(cIPCtlrAdvancedPageTest, AStripGivenAChannelReachesTheSurfaceAndColoursThePage)
{
    const sChannelStripKey input{INPUT_CHANNEL, 4};
    Listen(kPeerSwitch, 0x1001);
    Listen(kPeerSwitch + 6, 0x1002);
    Listen(kPeerController, 0x1003);
    CY6()->GetLayers()->at(0)->GetChannelStrip(0)->setChannelStripKey(input);

    const cChannelBasedSoftSetting mute(nSoftKey::MUTE_FUNCTION, input, RGB_LED_RED);
    const cPAFLSoftSetting pafl(input, RGB_LED_YELLOW, 0, false);
    const cIPCtlrContinuousControllerSetting level(nIPCtlrContinuousController::INPUT_LEVEL, input,
                                                   sChannelStripKey(), 0x4500, 0x8A00, true, 0, true);
    EXPECT_TRUE(WaitUntil([&] { return PeerSent(kPeerSwitch, Packed(mute)); })) << mStandIn.Dump();
    EXPECT_TRUE(WaitUntil([&] { return PeerSent(kPeerSwitch + 6, Packed(pafl)); })) << mStandIn.Dump();
    EXPECT_TRUE(WaitUntil([&] { return PeerSent(kPeerController, Packed(level)); })) << mStandIn.Dump();

    EXPECT_TRUE(WaitUntil([&] {
        QCoreApplication::processEvents();
        return Item(0, 0)->GetColour() == cIPCtlrUIUtility::GetQColour(RGB_LED_RED);
    }));
    EXPECT_FALSE(Item(0, 0)->GetText1().isEmpty());
    EXPECT_EQ(Item(0, 1)->GetColour(), cIPCtlrUIUtility::GetQColour(RGB_LED_YELLOW));
    const std::unique_ptr<cSoftSetting> copy = mManager->GetSoftSwitchSettingCopy(0, 0);
    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(*copy == mute);
}

// A key set on the surface side (layer 3, layer key 3) arrives in the copy and colours the
// utility strip's third item of layer 3; the key past the view key has no item.
TEST_F(cIPCtlrAdvancedPageTest, ASurfaceChangeArrivesInTheCopyAndOnThePage)
{
    const cChannelBasedSoftSetting mix(nSoftKey::MIX_FUNCTION, sChannelStripKey{INPUT_CHANNEL, 2}, RGB_LED_BLUE);
    const UBYTE layer = 3;
    const UWORD key = 14;
    Send(mPeer, UWORD(kPeerSwitch + layer * 19 + key), Packed(mix));
    cColourAndTextObject* const item = CY6()->GetLayers()->at(layer)->GetUtilityStrip()->GetItem(2);
    ASSERT_EQ(CY6()->FindSwitchItem(layer, key), item);
    EXPECT_TRUE(WaitUntil([&] {
        QCoreApplication::processEvents();
        return item->GetColour() == cIPCtlrUIUtility::GetQColour(RGB_LED_BLUE);
    })) << mStandIn.Dump();
    const std::unique_ptr<cSoftSetting> copy = mManager->GetSoftSwitchSettingCopy(layer, key);
    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(*copy == mix);
    EXPECT_EQ(CY6()->FindSwitchItem(layer, 19), nullptr);
}

// A spacer sends the blank rotary setting and unused keys; without the permission nothing goes.
TEST_F(cIPCtlrAdvancedPageTest, ASpacerClearsTheStripAndNeedsThePermission)
{
    cProbePermission permission(nPermissions::IP_CONTROLLER_SETUP);
    const UWORD strip = 2;
    Listen(UWORD(kPeerController + strip), 0x1001);
    Listen(UWORD(kPeerSwitch + strip), 0x1002);
    cIPCtlrStripBackend* const backend = CY6()->GetLayers()->at(0)->GetChannelStrip(strip);
    backend->setChannelStripKey(sChannelStripKey{FX_RETURN_CHANNEL, 1});
    const cIPCtlrContinuousControllerSetting level(nIPCtlrContinuousController::INPUT_LEVEL,
                                                   sChannelStripKey{FX_RETURN_CHANNEL, 1}, sChannelStripKey(),
                                                   0x4500, 0x8A00, true, 0, true);
    ASSERT_TRUE(WaitUntil([&] { return PeerSent(UWORD(kPeerController + strip), Packed(level)); }))
        << mStandIn.Dump();

    permission.Set(false);
    EXPECT_FALSE(CY6()->IsSetupAllowed());
    const size_t before = mRecorder->From(mPeer.mHandle, UWORD(kPeerController + strip)).size();
    backend->setSpacer();
    CY6()->setNumberOfLayers(3);
    EXPECT_FALSE(CY6()->requestKeySetup(0));
    // The refused spacer would have gone to the manager at once; the rotary still has its level.
    const std::unique_ptr<cIPCtlrContinuousControllerSetting> kept =
        mManager->GetSoftContinuousControllerSettingCopy(0, strip);
    ASSERT_NE(kept, nullptr);
    EXPECT_TRUE(*kept == level);

    permission.Set(true);
    backend->setSpacer();
    const cIPCtlrContinuousControllerSetting blank;
    EXPECT_TRUE(WaitUntil([&] { return PeerSent(UWORD(kPeerController + strip), Packed(blank)); }))
        << mStandIn.Dump();
    EXPECT_TRUE(WaitUntil([&] { return PeerSent(UWORD(kPeerSwitch + strip), Packed(cUnusedSoftSetting(RGB_LED_OFF))); }));
    EXPECT_GT(mRecorder->From(mPeer.mHandle, UWORD(kPeerController + strip)).size(), before);
}

// Four layers written on the page: the widget says so at once, the surface's manager takes the
// number and the layer keys of the four layers select layers 1 to 4.
TEST_F(cIPCtlrAdvancedPageTest, TheNumberOfLayersReachesTheSurfaceWithItsLayerKeys)
{
    Listen(0x1008, 0x1001);
    std::vector<int> written;
    QObject::connect(CY6(), &cIPCtlrAdvancedSetupWidget::numberOfLayersChanged, mForm.get(),
                     [&](int layers) { written.push_back(layers); });
    CY6()->setNumberOfLayers(4);
    ASSERT_FALSE(written.empty());
    EXPECT_EQ(written.back(), 4);
    EXPECT_TRUE(WaitUntil([&] { QCoreApplication::processEvents(); return PeerSent(0x1008, QByteArray(1, 4)); }))
        << mStandIn.Dump();
    EXPECT_EQ(CY6()->GetNumberOfLayers(), 4);
    EXPECT_TRUE(WaitUntil([&] {
        QCoreApplication::processEvents();
        return mManager->GetSoftSwitchSettingFunction(3, 12 + 3) == nSoftKey::LAYER_CHANGE_FUNCTION &&
               mManager->GetSoftSwitchSettingFunction(0, 12) == nSoftKey::LAYER_CHANGE_FUNCTION;
    }));
    EXPECT_NE(mManager->GetSoftSwitchSettingFunction(4, 12), nSoftKey::LAYER_CHANGE_FUNCTION);
    EXPECT_NE(mManager->GetSoftSwitchSettingFunction(0, 12 + 4), nSoftKey::LAYER_CHANGE_FUNCTION);
}

// A count the CY6 cannot have (its low byte outside 1 to 6) is refused: traced, the page told the
// count kept, and the layer keys of the three layers kept.
TEST_F(cIPCtlrAdvancedPageTest, ANumberOfLayersTheUnitCannotHaveIsRefused)
{
    CY6()->setNumberOfLayers(3);
    ASSERT_TRUE(WaitUntil([&] {
        QCoreApplication::processEvents();
        return mManager->GetSoftSwitchSettingFunction(2, 12 + 2) == nSoftKey::LAYER_CHANGE_FUNCTION;
    }));
    std::vector<int> written;
    QObject::connect(CY6(), &cIPCtlrAdvancedSetupWidget::numberOfLayersChanged, mForm.get(),
                     [&](int layers) { written.push_back(layers); });
    for (const int count : {0, 7, 256, -1})
    {
        SCOPED_TRACE(count);
        written.clear();
        CY6()->setNumberOfLayers(count);
        EXPECT_EQ(written, std::vector<int>{3});
        EXPECT_EQ(CY6()->GetNumberOfLayers(), 3);
    }
    EXPECT_EQ(mErrors.Count("refused: 1 to 6"), 4);
    // A short bound, not a condition: a key changed by the refusals would have changed within it.
    for (int pass = 0; pass < 20; ++pass)
    {
        QCoreApplication::processEvents();
        QThread::msleep(5);
    }
    EXPECT_EQ(mManager->GetSoftSwitchSettingFunction(0, 12), nSoftKey::LAYER_CHANGE_FUNCTION);
    EXPECT_EQ(mManager->GetSoftSwitchSettingFunction(2, 12 + 2), nSoftKey::LAYER_CHANGE_FUNCTION);
    // The low byte is the count: 259 is three layers.
    written.clear();
    CY6()->setNumberOfLayers(259);
    EXPECT_EQ(written, std::vector<int>{259});
    EXPECT_EQ(CY6()->GetNumberOfLayers(), 3);
}
} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
