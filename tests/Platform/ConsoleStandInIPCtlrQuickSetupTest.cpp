// Quick set-up of the controller UI manager against the console stand-in's surface over TCP 51321,
// with the touch screen's channel model on a configuration of this test: every function a strip
// key can default to reaches the stand-in's CY6 manager byte for byte, a strip given a channel gets
// its level, its rotary's pan where the mix is stereo and the default keys (PAFL keys on the PAFL
// number chosen), a CY8 fader gets no second controller, and two swapped strips exchange every
// setting, LEDs with their keys, byte for byte.
#include "Common/SoftSettings/ChannelBasedSoftSetting.h"
#include "Common/SoftSettings/ChannelProcessingSoftSetting.h"
#include "Common/SoftSettings/LevelSoftSetting.h"
#include "Common/SoftSettings/PAFLSoftSetting.h"
#include "Common/SoftSettings/SelSoftSetting.h"
#include "Common/SoftSettings/SendLevelSoftSetting.h"
#include "Common/SoftSettings/SendToggleSoftSetting.h"
#include "Common/SoftSettings/SoloInPlaceSoftSetting.h"
#include "Common/SoftSettings/UnusedSoftSetting.h"
#include "Common/SoftSettings/VirtualSoundCheckSoftSetting.h"
#include "Common/TouchScreen/UIManagers/ChannelManager.h"
#include "Common/TouchScreen/UIManagers/ContinuousControllerSetting.h"
#include "Common/TouchScreen/UIManagers/IPCtlrSoftKey.h"
#include "Common/TouchScreen/UIManagers/IPCtlrUILayerData.h"
#include "Common/TouchScreen/UIManagers/IPCtlrSettings.h"
#include "Common/TouchScreen/UIManagers/IPCtlrUIManager.h"
#include "Common/TouchScreen/IPCtlrUIUtility.h"
#include "Common/TouchScreen/UIManagers/UIManagerHolder.h"
#include "JVNet/Core/Message.h"
#include "TouchScreen/Forms/Setup/IPController/IPCtlrCustomiseForm.h"
#include "tests/Common/TouchScreen/UIManagers/HolderPhases.h"
#include "tests/Platform/ConsoleStandInHarness.h"
#include "tests/Platform/ConsoleStandInIPCtlrFormFixture.h"
#include "tests/Platform/ProbePermission.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QJSEngine>

#include <algorithm>
#include <map>
#include <memory>
#include <vector>

namespace
{
using namespace nIPCtlrContinuousController;

// Packs the setting into a message of its own and returns the data bytes. The tests treat two
// settings as equal when these bytes match, so an expected setting, the manager's copy and a value
// heard from the surface can all be compared the same way.
QByteArray Packed(const cSoftSetting& setting)
{
    cJVNetMessage message;
    setting.SetLengthAndPackMessage(message);
    return QByteArray(reinterpret_cast<const char*>(message.GetDataBuffer()), message.GetLength());
}

// The same for a rotary's or fader's setting, so that controllers are compared by their packed
// bytes as keys are.
QByteArray Packed(const cIPCtlrContinuousControllerSetting& setting)
{
    cJVNetMessage message;
    setting.SetLengthAndPackMessage(message);
    // This QByteArray constructor copies the bytes, so the result stays valid after the local
    // message is gone.
    return QByteArray(reinterpret_cast<const char*>(message.GetDataBuffer()), message.GetLength());
}

// The stand-in's CY6 manager's first methods of its blocks; a layer has 19 keys and 12 controllers.
constexpr UWORD kPeerSwitch = 0x1031;
// The LED block follows the switch block directly: 6 layers of 19 keys are 114 parameters, and
// 0x1031 + 0x72 = 0x10A3. One key therefore has the same offset in both blocks.
constexpr UWORD kPeerLED = 0x10A3;
// The controllers do not start where the 114 LED parameters end (0x10A3 + 0x72 would be 0x1115),
// so this base cannot be worked out from the one before. The tests add a layer 0 index to it: the
// strip for its level, the strip + 6 for its shift.
constexpr UWORD kPeerController = 0x1145;
constexpr UWORD kKeys = 19;

// As a mix this means that no send target is named, and the strip then gets its own level. As the
// channel of a key it gives an unused setting.
constexpr sChannelStripKey kNone{NO_CHANNEL, 0};
constexpr sChannelStripKey kInput{INPUT_CHANNEL, 4};
constexpr sChannelStripKey kMonoAux{MONO_AUX_CHANNEL, 0};
constexpr sChannelStripKey kStereoAux{STEREO_AUX_CHANNEL, 0};
constexpr sChannelStripKey kStereoGroup{STEREO_GROUP_CHANNEL, 0};
constexpr sChannelStripKey kMonoFXSend{MONO_FX_SEND_CHANNEL, 0};
constexpr sChannelStripKey kMain{MAIN_CHANNEL, 0};
constexpr sChannelStripKey kWedge{MONO_WEDGE_CHANNEL, 0};

// Adds a channel model with a small mixer configuration to the form fixture. The helpers look at
// two sides of a write: Key and Controller read the manager's own copy, while PeerSent and
// PeerLast read what the surface unit in mPeer sent back to the recorder. A write has fully
// arrived only when both sides agree.
class cIPCtlrQuickSetupTest : public cStandInIPCtlrFormFixture<cIPCtlrCustomiseForm>
{
protected:
    void SetUp() override
    {
        cStandInIPCtlrFormFixture::SetUp();
        // A fatal failure in the base SetUp returns from that function alone, so it has to be
        // asked for here before the manager and form are relied on.
        if (HasFatalFailure())
        {
            return;
        }
        // The channel model the talkback keys and the rotaries' pans look at: a mono and a stereo
        // aux, a stereo group, a mono FX send and the LR main.
        cUIManagerHolder::CreateInstance();
        // The holder's own comes with its login; the page needs the channels alone.
        mChannels = std::make_unique<nHolderPhases::cGivenChannelManager>();
        cChannelManager* const channels = cUIManagerHolder::Instance()->GetChannelManager();
        ASSERT_NE(channels, nullptr);
        sMixerConfigurationSettings mixer;
        mixer.mNumberOfStereoGroups = 1;
        mixer.mNumberOfMonoAuxes = 1;
        mixer.mNumberOfStereoAuxes = 1;
        mixer.mNumberOfMonoFXSends = 1;
        mixer.mMainMixMode = nMixerConfig::LR;
        // Called after the last count and the mix mode are set, so that whatever it caches comes
        // from the final values.
        mixer.UpdateCache();
        channels->NewMixerConfiguration(mixer, sInputConfigurationSettings(), false);
        // Lets work queued by the new configuration run before a strip is looked up. The check
        // that follows makes sure the stereo aux exists, as many expected pans and sends depend on
        // it.
        QCoreApplication::processEvents();
        ASSERT_NE(cIPCtlrUIUtility::FindChannel(kStereoAux), nullptr);
        // No test may write before the manager holds the settings of its first target and its
        // links are made, so SetUp ends only once that state is reached.
        ASSERT_TRUE(WaitUntil([&] { return Shows(CY6_CONTROLLER, 0); }));
        // Unit names count from 01 while manager indexes count from 0, so index 0 awaited above is
        // the unit named 01 here.
        mPeer = Find("127.0.0.1/Surface CY6 Manager 01");
    }
    void TearDown() override
    {
        // The channel model goes before the holder it was made for, and both go before the base
        // takes down the form and the manager.
        mChannels.reset();
        // Leaves no holder behind for the next test. The test without a channel model asserts that
        // there is none, and it runs in the same process.
        cUIManagerHolder::DeleteInstance();
        QCoreApplication::processEvents();
        // processEvents does not deliver deferred deletions here, as no event loop is running, so
        // objects given to deleteLater need this explicit call to be destroyed now.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        cStandInIPCtlrFormFixture::TearDown();
    }

    // True when the manager has settled on the given target. The target can already be the new one
    // while the settings are still missing or of the old type, so target, settings, links and
    // builder are all checked. It is made to be polled: each call runs pending events first, which
    // lets the change move on.
    bool Shows(eIPControllerManagerType type, UBYTE index)
    {
        QCoreApplication::processEvents();
        // The null check has to stay ahead of GetType, as there may be no current settings while a
        // target is being changed.
        return mManager->GetTargetManagerType() == type && mManager->GetTargetManagerIndex() == index &&
               mManager->GetCurrentSettings() != nullptr && mManager->GetCurrentSettings()->GetType() == type &&
               mManager->AreLinksMade() && BuilderIdle();
    }
    // The recorder hears the peer's parameters from now on (each with its value at once).
    void Listen(std::initializer_list<UWORD> parameters)
    {
        for (const UWORD parameter : parameters)
        {
            Subscribe(mPeer, parameter);
        }
    }
    // Waits until the value is found anywhere in what was heard of the parameter, not just at the
    // end. An earlier value therefore counts as well, and a later one does not undo the match.
    // Where the final value matters, use PeerLast.
    bool PeerSent(UWORD parameter, const QByteArray& bytes)
    {
        return WaitUntil([&] {
            const std::vector<QByteArray> heard = mRecorder->From(mPeer.mHandle, parameter);
            return std::find(heard.begin(), heard.end(), bytes) != heard.end();
        });
    }
    // The last value the peer sent of the parameter.
    QByteArray PeerLast(UWORD parameter)
    {
        const std::vector<QByteArray> heard = mRecorder->From(mPeer.mHandle, parameter);
        // The marker text stands for nothing heard yet, so a failed comparison shows silence apart
        // from an empty value.
        return heard.empty() ? QByteArray("<none>") : heard.back();
    }
    // Packs the manager's copy of a key's setting. It says nothing about the surface, which may
    // not have heard of the change yet. A missing copy gives the marker text, which a comparison
    // with packed bytes then reports.
    QByteArray Key(UBYTE layer, UWORD key)
    {
        const std::unique_ptr<cSoftSetting> copy = mManager->GetSoftSwitchSettingCopy(layer, key);
        return copy != nullptr ? Packed(*copy) : QByteArray("<none>");
    }
    // The counterpart of Key for controllers. On a CY6 layer indexes 0 to 5 are the strips' levels
    // and 6 to 11 their shifts, so strip 2 has its shift at index 8.
    QByteArray Controller(UBYTE layer, UWORD index)
    {
        const std::unique_ptr<cIPCtlrContinuousControllerSetting> copy =
            mManager->GetSoftContinuousControllerSettingCopy(layer, index);
        return copy != nullptr ? Packed(*copy) : QByteArray("<none>");
    }

    // The unit that Listen, PeerSent and PeerLast work on. A test that selects another target must
    // find that unit and store it here before it uses them.
    sRemote mPeer;
    // Has to live for as long as the test uses the channel manager, and is reset before the holder
    // is deleted.
    std::unique_ptr<nHolderPhases::cGivenChannelManager> mChannels;
};

// One strip key default: what is asked, and what the key must then hold.
struct sKeyCase
{
    const char* mName;
    nSoftKey::eFunction mFunction;
    sChannelStripKey mChannel;
    sChannelStripKey mMix;
    // Shared rather than unique, as the rows are copied from a braced list into a vector and many
    // of them point to the same unused setting.
    std::shared_ptr<cSoftSetting> mExpected;
};

// Makes a setting of the named type but returns it as the base type, so that settings of different
// classes fit in one table. Only T is spelled out; the argument types are deduced and the
// arguments are passed by value.
template <class T, class... tArguments>
std::shared_ptr<cSoftSetting> Make(tArguments... arguments)
{
    return std::make_shared<T>(arguments...);
}

// Each row works on a key of its own: a marker is written and awaited, the default is created and
// compared, then it is written and looked for in the surface's switch and LED parameters and in
// the manager's copy.
TEST_F(cIPCtlrQuickSetupTest, EveryStripKeyDefaultReachesTheSurfaceByteForByte)
{
    // The expected answer of each row whose function, channel or mix has no strip default: an
    // unused key with its LED off, not a missing setting.
    const auto unused = Make<cUnusedSoftSetting>(RGB_LED_OFF);
    const std::vector<sKeyCase> cases = {
        {"no function", nSoftKey::NO_FUNCTION, kInput, kNone, unused},
        {"mute", nSoftKey::MUTE_FUNCTION, kInput, kNone,
         Make<cChannelBasedSoftSetting>(nSoftKey::MUTE_FUNCTION, kInput, RGB_LED_RED)},
        {"mix", nSoftKey::MIX_FUNCTION, kInput, kNone,
         Make<cChannelBasedSoftSetting>(nSoftKey::MIX_FUNCTION, kInput, RGB_LED_BLUE)},
        {"PAFL", nSoftKey::PAFL_FUNCTION, kInput, kNone, Make<cPAFLSoftSetting>(kInput, RGB_LED_YELLOW, 1, false)},
        {"PAFL of a wedge", nSoftKey::PAFL_FUNCTION, kWedge, kNone, unused},
        {"level up", nSoftKey::LEVEL_UP_FUNCTION, kInput, kNone,
         Make<cLevelSoftSetting>(nSoftKey::LEVEL_UP_FUNCTION, kInput, 0, 0x8A00, RGB_LED_GREEN)},
        {"level down", nSoftKey::LEVEL_DOWN_FUNCTION, kInput, kNone,
         Make<cLevelSoftSetting>(nSoftKey::LEVEL_DOWN_FUNCTION, kInput, 0, 0x8A00, RGB_LED_GREEN)},
        {"send level up", nSoftKey::SEND_LEVEL_UP_FUNCTION, kInput, kStereoAux,
         Make<cSendLevelSoftSetting>(nSoftKey::SEND_LEVEL_UP_FUNCTION, kInput, kStereoAux, 0, 0x8A00,
                                     RGB_LED_GREEN)},
        {"send level down", nSoftKey::SEND_LEVEL_DOWN_FUNCTION, kInput, kMonoAux,
         Make<cSendLevelSoftSetting>(nSoftKey::SEND_LEVEL_DOWN_FUNCTION, kInput, kMonoAux, 0, 0x8A00,
                                     RGB_LED_GREEN)},
        {"send level to the main mix", nSoftKey::SEND_LEVEL_UP_FUNCTION, kInput, kMain, unused},
        {"send level to no mix", nSoftKey::SEND_LEVEL_DOWN_FUNCTION, kInput, kNone, unused},
        {"talkback to an aux", nSoftKey::TALKBACK_ASSIGN_FUNCTION, kStereoAux, kNone,
         Make<cChannelBasedSoftSetting>(nSoftKey::TALKBACK_ASSIGN_FUNCTION, kStereoAux, RGB_LED_GREEN)},
        {"talkback to an FX send", nSoftKey::TALKBACK_ASSIGN_FUNCTION, kMonoFXSend, kNone, unused},
        {"talkback to an input", nSoftKey::TALKBACK_ASSIGN_FUNCTION, kInput, kNone, unused},
        {"fader on-off", nSoftKey::FADER_ON_OFF_FUNCTION, kInput, kNone,
         Make<cChannelBasedSoftSetting>(nSoftKey::FADER_ON_OFF_FUNCTION, kInput, RGB_LED_RED)},
        {"fader start", nSoftKey::FADER_START_FUNCTION, kInput, kNone,
         Make<cChannelBasedSoftSetting>(nSoftKey::FADER_START_FUNCTION, kInput, RGB_LED_RED)},
        {"send assign", nSoftKey::SEND_ASSIGN_FUNCTION, kInput, kStereoAux,
         Make<cSendToggleSoftSetting>(nSoftKey::SEND_ASSIGN_FUNCTION, kInput, kStereoAux, RGB_LED_GREEN)},
        {"send assign to no mix", nSoftKey::SEND_ASSIGN_FUNCTION, kInput, kNone, unused},
        {"solo in place", nSoftKey::SOLO_IN_PLACE_FUNCTION, kInput, kNone,
         Make<cSoloInPlaceSoftSetting>(nSoftKey::SOLO_IN_PLACE_FUNCTION, RGB_LED_CYAN)},
        {"sel", nSoftKey::SEL_FUNCTION, kInput, kNone, Make<cSelSoftSetting>(kInput, true, true, RGB_LED_GREEN)},
        {"virtual soundcheck", nSoftKey::VIRTUAL_SOUNDCHECK_FUNCTION, kInput, kNone,
         Make<cVirtualSoundCheckSoftSetting>(VirtualSoundCheckModes::VSOff, RGB_LED_GREEN)},
        {"channel processing", nSoftKey::CHANNEL_PROCESSING_FUNCTION, kInput, kNone,
         Make<cChannelProcessingSoftSetting>(cChannelProcessingSoftSetting::INACTIVE_MODE, kInput, RGB_LED_GREEN)},
        {"tap tempo, no strip default", nSoftKey::TAP_TEMPO_FUNCTION, kInput, kNone, unused},
        {"no strip", nSoftKey::MUTE_FUNCTION, kNone, kNone, unused},
    };
    // Every key first holds something else, so that each default is a change the surface hears.
    const cChannelBasedSoftSetting marker(nSoftKey::MUTE_FUNCTION, sChannelStripKey{DCA_CHANNEL, 7}, RGB_LED_RED);
    for (size_t row = 0; row < cases.size(); ++row)
    {
        const sKeyCase& test = cases[row];
        SCOPED_TRACE(test.mName);
        // There are more rows than keys in a layer, so they run on into layer 1. Row 22 becomes
        // layer 1, key 3; its offset is 1 * 19 + 3 = 22, its switch parameter 0x1031 + 22 = 0x1047
        // and its LED parameter 0x10B9.
        const UBYTE layer = UBYTE(row / kKeys);
        const UWORD key = UWORD(row % kKeys);
        const UWORD offset = UWORD(layer * kKeys + key);
        Listen({UWORD(kPeerSwitch + offset), UWORD(kPeerLED + offset)});
        mManager->SetSoftSwitchAndLEDSetting(layer, key, &marker);
        // Waiting for the marker keeps the two writes apart, so the surface is known to hold
        // something else when the default is sent. It is an ASSERT because the rest of the row
        // means nothing without it.
        ASSERT_TRUE(PeerSent(UWORD(kPeerSwitch + offset), Packed(marker))) << mStandIn.Dump();

        // The last argument is the PAFL number, which the PAFL row expects to find in its setting.
        // The caller owns the returned object, hence the unique_ptr.
        const std::unique_ptr<cSoftSetting> made(
            cIPCtlrUIUtility::CreateSoftSetting(test.mFunction, test.mChannel, test.mMix, 1));
        // A function that is turned down still yields an object, the unused setting, so null is a
        // failure in every row.
        ASSERT_NE(made, nullptr);
        // Compared as hex text so that a mismatch prints readable bytes. This checks the created
        // setting alone, before the manager or the surface has a part in it.
        EXPECT_EQ(Packed(*made).toHex(' ').toStdString(), Packed(*test.mExpected).toHex(' ').toStdString());
        mManager->SetSoftSwitchAndLEDSetting(layer, key, made.get());
        EXPECT_TRUE(PeerSent(UWORD(kPeerSwitch + offset), Packed(*test.mExpected))) << mStandIn.Dump();
        // One call sets the switch and its LED, so the LED parameter has to carry the same bytes
        // as the switch parameter.
        EXPECT_TRUE(PeerSent(UWORD(kPeerLED + offset), Packed(*test.mExpected))) << mStandIn.Dump();
        EXPECT_EQ(Key(layer, key), Packed(*test.mExpected));
    }
    // Exactly one row may log this. The other rows that end unused are ordinary answers and must
    // not report an invalid function.
    EXPECT_EQ(mErrors.Count("Invalid channel based soft key function: 11"), 1);
}

// What a rotary's shift does, by the channel (as the channel model has it) and the level it works.
TEST_F(cIPCtlrQuickSetupTest, TheShiftFunctionFollowsTheChannelAndItsLevel)
{
    using nIPCtlrCC::IP_CTLR_CC_NO_SHIFT_FUNCTION;
    using nIPCtlrCC::IP_CTLR_SHIFT_CC_FUNCTION_PAN;
    // The level picks the kind of pan and the channel decides whether there is one. With MIX_LEVEL
    // a stereo group gives CHANNEL_PAN but a stereo aux gives UNUSED; a mono aux has no pan for an
    // FX send but has one for a matrix send. A zone control level gives its source in place of a
    // pan.
    struct
    {
        sChannelStripKey mChannel;
        eFunction mLevel;
        nIPCtlrCC::eShiftFunction mShift;
        eFunction mExpected;
    } const cases[] = {
        {kInput, INPUT_LEVEL, IP_CTLR_SHIFT_CC_FUNCTION_PAN, CHANNEL_PAN},
        {kStereoGroup, MIX_LEVEL, IP_CTLR_SHIFT_CC_FUNCTION_PAN, CHANNEL_PAN},
        {kStereoAux, MIX_LEVEL, IP_CTLR_SHIFT_CC_FUNCTION_PAN, UNUSED},
        {kStereoGroup, AUX_SEND_LEVEL, IP_CTLR_SHIFT_CC_FUNCTION_PAN, AUX_SEND_PAN},
        {sChannelStripKey{FX_RETURN_CHANNEL, 3}, FX_SEND_LEVEL, IP_CTLR_SHIFT_CC_FUNCTION_PAN, FX_SEND_PAN},
        {kMonoAux, FX_SEND_LEVEL, IP_CTLR_SHIFT_CC_FUNCTION_PAN, UNUSED},
        {kMonoAux, MATRIX_SEND_LEVEL, IP_CTLR_SHIFT_CC_FUNCTION_PAN, MATRIX_SEND_PAN},
        {kMain, MATRIX_SEND_LEVEL, IP_CTLR_SHIFT_CC_FUNCTION_PAN, MATRIX_SEND_PAN},
        {kMonoFXSend, MATRIX_SEND_LEVEL, IP_CTLR_SHIFT_CC_FUNCTION_PAN, UNUSED},
        {kInput, DCA_LEVEL, IP_CTLR_SHIFT_CC_FUNCTION_PAN, UNUSED},
        {kInput, GAIN_LEVEL, IP_CTLR_SHIFT_CC_FUNCTION_PAN, UNUSED},
        {kInput, ZONE_CONTROL_LEVEL, IP_CTLR_SHIFT_CC_FUNCTION_PAN, ZONE_CONTROL_SOURCE},
        {kInput, CHANNEL_PAN, IP_CTLR_SHIFT_CC_FUNCTION_PAN, UNUSED},
        {kInput, INPUT_LEVEL, IP_CTLR_CC_NO_SHIFT_FUNCTION, UNUSED},
        {kInput, INPUT_LEVEL, nIPCtlrCC::NUM_IP_CTLR_SHIFT_CC_FUNCTIONS, UNUSED},
        // The configuration has no mono group.
        {sChannelStripKey{MONO_GROUP_CHANNEL, 0}, MIX_LEVEL, IP_CTLR_SHIFT_CC_FUNCTION_PAN, UNUSED},
    };
    for (const auto& test : cases)
    {
        EXPECT_EQ(cIPCtlrUIUtility::GetCCShiftFunctionType(test.mChannel, test.mLevel, test.mShift), test.mExpected)
            << "strip " << int(test.mChannel.mChannelStripType) << " " << int(test.mChannel.mChannelStripTypeNumber)
            << ", level " << int(test.mLevel) << ", shift " << int(test.mShift);
    }
    // Counted over the whole table: a single row may complain about its level. The other UNUSED
    // results come without this message.
    EXPECT_EQ(mErrors.Count("Invalid Channel level type"), 1);
    // The number of shift functions, 2, is itself the first value out of range, so passing it is
    // the smallest invalid request.
    EXPECT_EQ(mErrors.Count("Invalid Selected CC Shift Function Type: 2"), 1);
    EXPECT_EQ(cIPCtlrUIUtility::GetCCShiftFunctionName(IP_CTLR_CC_NO_SHIFT_FUNCTION), "Unused");
    EXPECT_EQ(cIPCtlrUIUtility::GetCCShiftFunctionName(IP_CTLR_SHIFT_CC_FUNCTION_PAN), "Pan");
    // An unknown function gets an empty name and a message of its own, whereas no shift function
    // is a valid value with the name Unused.
    EXPECT_TRUE(cIPCtlrUIUtility::GetCCShiftFunctionName(nIPCtlrCC::NUM_IP_CTLR_SHIFT_CC_FUNCTIONS).isEmpty());
    EXPECT_EQ(mErrors.Count("Invalid eIPControllerCCShiftFunction type: 2"), 1);
}

// A strip's mix decides its rotary's shift: the main mix and a stereo aux pan, a mono aux does not,
// and with no default shift function nothing does.
TEST_F(cIPCtlrQuickSetupTest, AStripGivenAChannelGetsItsLevelItsPanAndTheDefaultKeys)
{
    // Each row uses another strip, so what one row leaves behind cannot pass for the result of the
    // next. The level and pan columns hold the functions expected at the strip's index and at that
    // index + 6.
    struct
    {
        const char* mName;
        UWORD mStrip;
        sChannelStripKey mMix;
        nIPCtlrCC::eShiftFunction mDefaultShift;
        eFunction mLevel;
        eFunction mPan;
    } const cases[] = {
        {"the main mix", 0, kNone, nIPCtlrCC::IP_CTLR_SHIFT_CC_FUNCTION_PAN, INPUT_LEVEL, CHANNEL_PAN},
        {"a stereo aux", 1, kStereoAux, nIPCtlrCC::IP_CTLR_SHIFT_CC_FUNCTION_PAN, AUX_SEND_LEVEL, AUX_SEND_PAN},
        {"a mono aux", 2, kMonoAux, nIPCtlrCC::IP_CTLR_SHIFT_CC_FUNCTION_PAN, AUX_SEND_LEVEL, UNUSED},
        {"no default shift", 3, kNone, nIPCtlrCC::IP_CTLR_CC_NO_SHIFT_FUNCTION, INPUT_LEVEL, UNUSED},
    };
    // These defaults belong to the manager, not to a strip, and are used when a strip is assigned,
    // so they are set before the loop.
    mManager->SetDefaultUpperSoftKeyFunction(nSoftKey::SEL_FUNCTION);
    mManager->SetDefaultLowerSoftKeyFunction(nSoftKey::PAFL_FUNCTION);
    mManager->SetPAFLNumber(1);
    // 2 is refused and the earlier choice stays. The lower key of each strip below is expected
    // with PAFL number 1, so a refused value that still got through would show there too.
    mManager->SetPAFLNumber(2);
    EXPECT_EQ(mErrors.Count("PAFLNumber 2 out of range"), 1);
    EXPECT_EQ(mManager->GetPAFLNumber(), 1);
    for (const auto& test : cases)
    {
        SCOPED_TRACE(test.mName);
        // Has to come before the assignment of the same row, which uses it to decide on the shift.
        mManager->SetDefaultCCShiftFunction(test.mDefaultShift);
        const UWORD strip = test.mStrip;
        // For strip 1 these are 0x1146 for the level, 0x114C for the shift, 0x1032 for the upper
        // key's switch and 0x10AA for the lower key's LED, as the lower key lies 6 after the upper
        // one.
        Listen({UWORD(kPeerController + strip), UWORD(kPeerController + strip + 6), UWORD(kPeerSwitch + strip),
                UWORD(kPeerLED + strip + 6)});
        // The mix selects the level: with none the input gets INPUT_LEVEL, with an aux it gets
        // AUX_SEND_LEVEL and the aux as its target.
        mManager->ChannelStripAssigned(0, strip, kInput, test.mMix);

        const cIPCtlrContinuousControllerSetting level(test.mLevel, kInput, test.mMix, 0x4500, 0x8A00, true, 0,
                                                       true);
        // No pan means a default-constructed setting in the slot, not an empty slot, so the copy
        // is still there to be packed and compared.
        const cIPCtlrContinuousControllerSetting pan =
            test.mPan == UNUSED ? cIPCtlrContinuousControllerSetting()
                                : cIPCtlrContinuousControllerSetting(test.mPan, kInput, test.mMix, 0, 74, false, 0,
                                                                     false);
        const cSelSoftSetting upper(kInput, true, true, RGB_LED_GREEN);
        const cPAFLSoftSetting lower(kInput, RGB_LED_YELLOW, 1, false);
        EXPECT_TRUE(PeerSent(UWORD(kPeerController + strip), Packed(level))) << mStandIn.Dump();
        EXPECT_TRUE(PeerSent(UWORD(kPeerSwitch + strip), Packed(upper))) << mStandIn.Dump();
        EXPECT_TRUE(PeerSent(UWORD(kPeerLED + strip + 6), Packed(lower))) << mStandIn.Dump();
        EXPECT_EQ(Controller(0, UWORD(strip + 6)), Packed(pan));
        if (test.mPan != UNUSED)
        {
            EXPECT_TRUE(PeerSent(UWORD(kPeerController + strip + 6), Packed(pan))) << mStandIn.Dump();
        }
    }

    // A strip the model lacks is refused: the seventh strip would be the first strip's shift.
    const QByteArray shiftBefore = Controller(0, 6);
    mManager->ChannelStripAssigned(0, 6, kInput, kNone);
    EXPECT_EQ(mErrors.Count("Strip 6 out of range for controller type 0"), 1);
    EXPECT_EQ(Controller(0, 6), shiftBefore);
    // Layers run from 0 to 5, so 6 is the first one past the end. It is refused with a message
    // about the layer although strip 0 is valid.
    mManager->ChannelStripAssigned(6, 0, kInput, kNone);
    EXPECT_EQ(mErrors.Count("LayerIndex: 6 >= mMaxNumOfLayers: 6"), 1);
}

TEST_F(cIPCtlrQuickSetupTest, ACY8FaderGetsItsLevelAndNoSecondController)
{
    // Selecting a target does not finish at once. The wait makes sure that the CY8's own settings
    // are in place before a strip is assigned, as the rules for strips differ by controller type.
    mManager->selectTarget(cIPCtlrUIManager::CY_8, 0);
    ASSERT_TRUE(WaitUntil([&] { return Shows(CY8_CONTROLLER, 0); }));
    mPeer = Find("127.0.0.1/Surface CY8 Manager 01");
    // The CY8's first methods: keys at 0x1039 and 0x10C3, faders at 0x1165; 23 keys a layer.
    Subscribe(mPeer, 0x1165 + 2);
    // The lower key lies 8 after the upper one here, not 6 as on the CY6, so strip 2 has its lower
    // key at 0x1039 + 10 = 0x1043. The LED block again follows all the keys: 6 layers of 23 are
    // 138, and 0x1039 + 0x8A = 0x10C3.
    Subscribe(mPeer, 0x1039 + 2 + 8);
    mManager->ChannelStripAssigned(0, 2, kStereoGroup, kNone);
    // Without a mix a stereo group gets MIX_LEVEL, where an input would get INPUT_LEVEL.
    const cIPCtlrContinuousControllerSetting level(MIX_LEVEL, kStereoGroup, kNone, 0x4500, 0x8A00, true, 0, true);
    EXPECT_TRUE(PeerSent(0x1165 + 2, Packed(level))) << mStandIn.Dump();
    EXPECT_TRUE(PeerSent(0x1039 + 2 + 8, Packed(cPAFLSoftSetting(kStereoGroup, RGB_LED_YELLOW, 0, false))))
        << mStandIn.Dump();
    // Index 8 is where the CY6 spacing would put the shift of strip 2. On a CY8 it has to keep the
    // default setting.
    EXPECT_EQ(Controller(0, 2 + 6), Packed(cIPCtlrContinuousControllerSetting()));
}

// Strips 0 and 3 swapped: every rotary, shift, key and LED of one is the other's after, at the
// surface as in the copy.
TEST_F(cIPCtlrQuickSetupTest, SwappedStripsExchangeEverySettingByteForByte)
{
    const UWORD a = 0;
    const UWORD b = 3;
    // Added to a strip, 0 gives its level and upper key and 6 its shift and lower key. The swap
    // therefore concerns indexes 0 and 6 against 3 and 9.
    const std::vector<UWORD> offsets = {0, 6};
    std::vector<UWORD> parameters;
    for (const UWORD strip : {a, b})
    {
        for (const UWORD second : offsets)
        {
            parameters.push_back(UWORD(kPeerController + strip + second));
            parameters.push_back(UWORD(kPeerSwitch + strip + second));
            parameters.push_back(UWORD(kPeerLED + strip + second));
        }
    }
    // Subscribed before the strips are assigned, so that the recorder hears the assigned values as
    // well as those after the swap.
    for (const UWORD parameter : parameters)
    {
        Subscribe(mPeer, parameter);
    }
    mManager->ChannelStripAssigned(0, a, kInput, kNone);
    // This strip differs from the first in its channel, its mix and its kind of level, so an
    // exchange shows up in the bytes.
    mManager->ChannelStripAssigned(0, b, kStereoGroup, kStereoAux);
    // What each parameter holds before, at the surface and in the copy.
    std::map<UWORD, QByteArray> before;
    for (const UWORD strip : {a, b})
    {
        for (const UWORD second : offsets)
        {
            const UWORD index = UWORD(strip + second);
            before[UWORD(kPeerController + index)] = Controller(0, index);
            before[UWORD(kPeerSwitch + index)] = Key(0, index);
            // The LED is expected to hold what the key holds, so the key's copy serves as the
            // value before the swap for both parameters.
            before[UWORD(kPeerLED + index)] = Key(0, index);
        }
    }
    for (const auto& held : before)
    {
        // The surface must have caught up with the assignments first. Otherwise a late value from
        // them could arrive after the swap and be taken for its result.
        ASSERT_TRUE(PeerSent(held.first, held.second)) << std::hex << held.first << "\n" << mStandIn.Dump();
    }
    // If the two strips held the same bytes, the comparisons after the swap would pass even if
    // nothing had been exchanged. These two checks rule that out for the upper keys and the
    // shifts.
    ASSERT_NE(before[kPeerSwitch + a], before[kPeerSwitch + b]);
    ASSERT_NE(before[kPeerController + a + 6], before[kPeerController + b + 6]);

    mManager->ChannelStripsSwapped(0, a, b);
    // Maps a parameter to its partner on the other strip within the same block. The remainder by 6
    // gives the strip: index 6 leaves 0, strip a, and becomes 9; index 9 leaves 3 and becomes 6.
    // This holds only for the indexes of strips a and b.
    const auto other = [&](UWORD parameter, UWORD base) {
        const UWORD index = UWORD(parameter - base);
        const UWORD swapped = UWORD(index % 6 == a ? index - a + b : index - b + a);
        return UWORD(base + swapped);
    };
    for (const UWORD base : {kPeerController, kPeerSwitch, kPeerLED})
    {
        for (const UWORD strip : {a, b})
        {
            for (const UWORD second : offsets)
            {
                const UWORD parameter = UWORD(base + strip + second);
                // Looks at the last value heard, as the record also holds the values from before
                // the swap. Each lookup in the map finds an entry, because the loops above filled
                // it for the same bases, strips and offsets.
                EXPECT_TRUE(WaitUntil([&] { return PeerLast(parameter) == before[other(parameter, base)]; }))
                    << std::hex << parameter << ": " << PeerLast(parameter).toHex(' ').toStdString();
            }
        }
    }
    EXPECT_EQ(Key(0, a), before[kPeerSwitch + b]);
    EXPECT_EQ(Key(0, b + 6), before[kPeerSwitch + a + 6]);
    EXPECT_EQ(Controller(0, a + 6), before[kPeerController + b + 6]);

    // Strips the model lacks, and the layer past the last, change nothing.
    mManager->ChannelStripsSwapped(0, a, 6);
    mManager->ChannelStripsSwapped(6, a, b);
    EXPECT_EQ(mErrors.Count("LayerIndex 6 out of range"), 1);
    EXPECT_EQ(Key(0, a), before[kPeerSwitch + b]);
}
// Which strips exist, by the channel model's configuration: a table of keys with pair 3 mono and
// stereo (the right half of a stereo pair is no strip of its own).
TEST_F(cIPCtlrQuickSetupTest, AStripIsVisibleWhereTheConfigurationHasIt)
{
    struct sCase
    {
        sChannelStripKey mKey;
        bool mMono;
        bool mStereo;
    };
    // Input pair 3 is made of channels 6 and 7 counted from 0, so 7 alone depends on the pair
    // being stereo. Other rows sit on either side of a limit: inputs 95 and 96, FX returns 31 and
    // 32.
    const std::vector<sCase> cases = {
        {{INPUT_CHANNEL, 6}, true, true},      {{INPUT_CHANNEL, 7}, true, false},
        {{INPUT_CHANNEL, 95}, true, true},     {{INPUT_CHANNEL, 96}, false, false},
        {kStereoAux, true, true},              {{STEREO_AUX_CHANNEL, 1}, false, false},
        {kMain, true, true},                   {{FX_RETURN_CHANNEL, 31}, true, true},
        {{FX_RETURN_CHANNEL, 32}, false, false}, {{DCA_CHANNEL, 24}, false, false},
        {{STEREO_IEM_CHANNEL, 1}, true, true}, {kNone, false, false},
    };
    cChannelManager* const channels = cUIManagerHolder::Instance()->GetChannelManager();
    // Starts from the configuration made in SetUp, so the input pair is all that changes between
    // the two passes.
    sMixerConfigurationSettings mixer = channels->GetMixerConfiguration();
    sInputConfigurationSettings inputs;
    for (const bool stereo : {false, true})
    {
        inputs.mIsStereo[3] = stereo;
        channels->NewInputConfiguration(mixer, inputs);
        // Lets anything queued by the new input configuration run before visibility is asked for.
        QCoreApplication::processEvents();
        for (const sCase& row : cases)
        {
            EXPECT_EQ(cIPCtlrUIUtility::ChannelIsVisible(row.mKey), stereo ? row.mStereo : row.mMono)
                << int(row.mKey.mChannelStripType) << "/" << int(row.mKey.mChannelStripTypeNumber)
                << (stereo ? " stereo" : " mono");
        }
    }
    // A send to a strip that does not exist hides the key; its colour for a code past white is off.
    const cSendLevelSoftSetting send(nSoftKey::SEND_LEVEL_UP_FUNCTION, kInput, {STEREO_AUX_CHANNEL, 1}, 0, 0x8A00,
                                     RGB_LED_GREEN);
    // The source strip exists, so the missing target alone has to hide the setting.
    EXPECT_FALSE(cIPCtlrUIUtility::ChannelsAreVisibleInSoftSetting(&send));
    EXPECT_EQ(cIPCtlrUIUtility::GetQColour(eRGBLEDColours(9)), cIPCtlrUIUtility::GetQColour(RGB_LED_OFF));
}

// Without a channel model there is no configuration, and no strip of any kind exists.
TEST(cIPCtlrUIUtilityWithoutChannelsTest, NoStripIsVisible)
{
    // The holder would bring a channel model with it, so the test is meaningful only while there
    // is none.
    ASSERT_EQ(cUIManagerHolder::Instance(), nullptr);
    // The input, the stereo aux and the main strip count as visible under the fixture's
    // configuration, so being refused here comes from the absent model and not from the keys.
    for (const sChannelStripKey key : {kInput, kStereoAux, kMain, sChannelStripKey{FX_RETURN_CHANNEL, 0},
                                       sChannelStripKey{DCA_CHANNEL, 0}, kWedge})
    {
        EXPECT_FALSE(cIPCtlrUIUtility::ChannelIsVisible(key)) << int(key.mChannelStripType);
    }
}

// A setting shows where the strips it names exist: by its function, its channel alone, its channel
// and then its target, or no strip at all; a rotary's target counts only when it names one.
TEST_F(cIPCtlrQuickSetupTest, ASettingIsVisibleWhereItsStripsAre)
{
    // The configuration has a single stereo aux, number 0, so number 1 is a well-formed key for a
    // strip that does not exist.
    const sChannelStripKey missing{STEREO_AUX_CHANNEL, 1};
    struct sCase
    {
        const char* mName;
        std::shared_ptr<cSoftSetting> mSetting;
        bool mVisible;
    };
    // Settings with two strips are tried with each end missing in turn, as either is enough to
    // hide them. The sel row names the missing strip and still counts as visible, because that
    // function's strip is not checked.
    const std::vector<sCase> cases = {
        {"mute", Make<cChannelBasedSoftSetting>(nSoftKey::MUTE_FUNCTION, kInput, RGB_LED_RED), true},
        {"mute of no strip", Make<cChannelBasedSoftSetting>(nSoftKey::MUTE_FUNCTION, missing, RGB_LED_RED), false},
        {"mix", Make<cChannelBasedSoftSetting>(nSoftKey::MIX_FUNCTION, missing, RGB_LED_BLUE), false},
        {"PAFL", Make<cPAFLSoftSetting>(kInput, RGB_LED_YELLOW, 0, false), true},
        {"PAFL of no strip", Make<cPAFLSoftSetting>(missing, RGB_LED_YELLOW, 0, false), false},
        {"level up", Make<cLevelSoftSetting>(nSoftKey::LEVEL_UP_FUNCTION, missing, 0, 0x8A00, RGB_LED_GREEN), false},
        {"talkback", Make<cChannelBasedSoftSetting>(nSoftKey::TALKBACK_ASSIGN_FUNCTION, kStereoAux, RGB_LED_GREEN),
         true},
        {"fader start", Make<cChannelBasedSoftSetting>(nSoftKey::FADER_START_FUNCTION, missing, RGB_LED_RED), false},
        {"send level", Make<cSendLevelSoftSetting>(nSoftKey::SEND_LEVEL_UP_FUNCTION, kInput, kStereoAux, 0, 0x8A00,
                                                   RGB_LED_GREEN),
         true},
        {"send level to no strip", Make<cSendLevelSoftSetting>(nSoftKey::SEND_LEVEL_DOWN_FUNCTION, kInput, missing, 0,
                                                               0x8A00, RGB_LED_GREEN),
         false},
        {"send level from no strip", Make<cSendLevelSoftSetting>(nSoftKey::SEND_LEVEL_UP_FUNCTION, missing,
                                                                 kStereoAux, 0, 0x8A00, RGB_LED_GREEN),
         false},
        {"send assign", Make<cSendToggleSoftSetting>(nSoftKey::SEND_ASSIGN_FUNCTION, kInput, kMonoAux, RGB_LED_GREEN),
         true},
        {"send assign to no strip", Make<cSendToggleSoftSetting>(nSoftKey::SEND_ASSIGN_INVERT_FUNCTION, kInput,
                                                                 missing, RGB_LED_GREEN),
         false},
        {"channel processing", Make<cChannelProcessingSoftSetting>(cChannelProcessingSoftSetting::INACTIVE_MODE,
                                                                   kInput, RGB_LED_GREEN),
         true},
        {"channel processing of no strip", Make<cChannelProcessingSoftSetting>(
                                               cChannelProcessingSoftSetting::INACTIVE_MODE, missing, RGB_LED_GREEN),
         false},
        {"sel, no strip checked", Make<cSelSoftSetting>(missing, true, true, RGB_LED_GREEN), true},
        {"solo in place", Make<cSoloInPlaceSoftSetting>(nSoftKey::SOLO_IN_PLACE_FUNCTION, RGB_LED_CYAN), true},
        {"unused", Make<cUnusedSoftSetting>(RGB_LED_OFF), true},
    };
    for (const sCase& test : cases)
    {
        EXPECT_EQ(cIPCtlrUIUtility::ChannelsAreVisibleInSoftSetting(test.mSetting.get()), test.mVisible) << test.mName;
    }
    // A target of no channel is not looked up, so this one is visible by its own strip alone. Of
    // the last two settings one lacks its target and the other its own strip, and each has to be
    // hidden.
    const cIPCtlrContinuousControllerSetting own(INPUT_LEVEL, kInput, kNone, 0x4500, 0x8A00, true, 0, true);
    const cIPCtlrContinuousControllerSetting send(AUX_SEND_LEVEL, kInput, kStereoAux, 0x4500, 0x8A00, true, 0, true);
    const cIPCtlrContinuousControllerSetting toMissing(AUX_SEND_LEVEL, kInput, missing, 0x4500, 0x8A00, true, 0,
                                                       true);
    const cIPCtlrContinuousControllerSetting fromMissing(MIX_LEVEL, missing, kNone, 0x4500, 0x8A00, true, 0, true);
    EXPECT_TRUE(cIPCtlrUIUtility::ChannelsAreVisibleInCCSetting(&own));
    EXPECT_TRUE(cIPCtlrUIUtility::ChannelsAreVisibleInCCSetting(&send));
    EXPECT_FALSE(cIPCtlrUIUtility::ChannelsAreVisibleInCCSetting(&toMissing));
    EXPECT_FALSE(cIPCtlrUIUtility::ChannelsAreVisibleInCCSetting(&fromMissing));
}

// The set-up pop-ups write through the keys and controller items: both need the controller set-up
// permission (not the surface keys' control permission), and an unknown fader function is never
// sent; the copies keep what they held.
TEST_F(cIPCtlrQuickSetupTest, AKeyOrRotaryWriteNeedsTheSetupPermissionAndAKnownFunction)
{
    cProbePermission permission(nPermissions::IP_CONTROLLER_SETUP);
    cIPCtlrUILayerData* const layer = mManager->GetCurrentSettings()->GetLayer(0);
    ASSERT_NE(layer, nullptr);
    cIPCtlrSoftKey* const key = layer->GetSoftSwitchSettings()->at(5);
    cContinuousControllerSetting* const rotary = layer->GetCCSettings()->at(5);
    QJSEngine engine;
    QJSValue keyData = engine.newObject();
    keyData.setProperty("channelStripType", int(INPUT_CHANNEL));
    keyData.setProperty("channelStripTypeNumber", 9);
    QJSValue rotaryData = engine.newObject();
    // The rotary's data names the strip it works under the send properties, while the key's data
    // uses the plain ones. The setting expected at the end has this input as its channel and no
    // mix.
    rotaryData.setProperty("sendChannelStripType", int(INPUT_CHANNEL));
    rotaryData.setProperty("sendChannelStripTypeNumber", 9);
    rotaryData.setProperty("minGain", 0x4500);
    rotaryData.setProperty("maxGain", 0x8A00);
    // Taken before any attempt, so that each refusal can be shown to have left both copies as they
    // were.
    const QByteArray keyBefore = Key(0, 5);
    const QByteArray rotaryBefore = Controller(0, 5);

    permission.Set(false);
    // The same arguments are used again once the permission is granted, so the permission is the
    // only difference between the refusal and the success.
    EXPECT_FALSE(key->apply(nSoftKey::MUTE_FUNCTION, nRGBLEDColours::RGB_LED_RED, keyData));
    rotary->apply(INPUT_LEVEL, rotaryData);
    EXPECT_EQ(Key(0, 5), keyBefore);
    EXPECT_EQ(Controller(0, 5), rotaryBefore);

    permission.Set(true);
    // The number of functions is one past the last valid one. The permission is granted by now, so
    // this refusal can only come from the function.
    rotary->apply(eFunction(IPC_NUM_CONT_CTLR_FUNCTIONS), rotaryData);
    EXPECT_EQ(mErrors.Count("Unknown CC function 15 refused"), 1);
    EXPECT_EQ(Controller(0, 5), rotaryBefore);

    // Subscribed after the refused attempts, so the values awaited below belong to the writes that
    // follow.
    Listen({UWORD(kPeerSwitch + 5), UWORD(kPeerController + 5)});
    EXPECT_TRUE(key->apply(nSoftKey::MUTE_FUNCTION, nRGBLEDColours::RGB_LED_RED, keyData));
    rotary->apply(INPUT_LEVEL, rotaryData);
    const sChannelStripKey input{INPUT_CHANNEL, 9};
    EXPECT_TRUE(PeerSent(UWORD(kPeerSwitch + 5),
                         Packed(cChannelBasedSoftSetting(nSoftKey::MUTE_FUNCTION, input, RGB_LED_RED))))
        << mStandIn.Dump();
    EXPECT_TRUE(PeerSent(UWORD(kPeerController + 5),
                         Packed(cIPCtlrContinuousControllerSetting(INPUT_LEVEL, input, kNone, 0x4500, 0x8A00))))
        << mStandIn.Dump();
}
} // namespace

int main(int argc, char** argv)
{
    // The application object has to exist before a fixture makes forms, posts events or runs
    // processEvents, and it outlives all the tests as a local of main.
    QCoreApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
