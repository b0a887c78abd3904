// What the mix strips keep and show, driven through their messages and the
// bindings of real bank objects on a real registry: selections, icons, LEDs,
// global toggles, permissions and the checks on what arrives. The engine's
// own round trips are in the engine test beside this one.
#include "Surface/Core/BankSwitcherManager.h"
#include "Surface/Core/Strips/BankControls.h"
#include "Surface/Core/Strips/StripAuxChannel.h"
#include "Surface/Core/Strips/StripGroupChannel.h"
#include "Surface/Core/Strips/StripMainChannel.h"
#include "tests/Surface/Core/MixerCountsTestSupport.h"
#include "tests/Support/RecordedMessages.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
// Builds real mix strips with no engine behind them and drives them from three sides: messages
// delivered to a strip, presses and moves sent through the bank switches and faders, and direct
// calls such as ToggleOn. The manager and the strips are given the same configuration, so the bus
// numbers written in the tests follow from Configuration(). The selected mix lives in the manager
// and is shared by the strips of a test, so a test selects first and then presses. Results are
// read from getters, from what the display shows, and from a recorder whose messages are drained
// between steps.
class cPermissions : public cStripPermissionsInterface
{
public:
    // The same answer is given whichever permission is asked for, so a test allows or refuses them
    // all with mAllowed and counts the refusals in mBlocked.
    bool GetCurrentUserPermission(nPermissions::eUserPermissions) const override { return mAllowed; }
    void NotifyPermissionBlocked() override { ++mBlocked; }
    bool mAllowed = true;
    int mBlocked = 0;
};

// Two mono and one stereo group, one of each FX send and aux, mains LRM with L-R stereo, one PAFL,
// one mono and one stereo matrix: groups 0, 1, 2-3; FX 4; aux 5; FX 6-7; aux 8-9; mains 10-13 (LRM
// keeps four buses and uses three); PAFL 14-15; matrices 16 and 17-18.
sMixerConfigurationSettings Configuration()
{
    // The counts stand in the order of sCounts, which is not the bus order: the mono aux (bus 5)
    // lies between the mono FX send (4) and the stereo one (6-7). The helper adds the single PAFL
    // and the stereo L-R. Changing a count moves the later buses, and with them the numbers
    // written in the tests.
    return nMixerCountsTest::Mixer({2, 1, 1, 1, 1, 1, 1, 1}, nMixerConfig::LRM);
}

class cMixStripStateTest : public cRegistryWithBuilderFixture
{
protected:
    void SetUp() override
    {
        cRegistryWithBuilderFixture::SetUp();
        // No engine here: the strips' links find nothing and are given up at once.
        gSystemBuilder->SetRetryTimeLimit(0);
        // The manager gets its configuration and permissions here, before a test makes its first
        // strip, because each strip is handed this manager in its constructor.
        mManager = std::make_unique<cBankSwitcherManager>();
        mManager->SetMixerConfiguration(Configuration());
        mManager->SetPermissions(&mPermissions);
        mDisplay = std::make_unique<cDisplayADriver>("Test Display");
        // The switches and the fader share this one display, so an icon or a fader value set
        // through either can be read from mDisplay.
        mDisplays[0] = mDisplay.get();
        mSwitches = std::make_unique<cBankSwitches>("Test Bank Switches", mManager.get(), LEFT_BANK, nullptr,
                                                     &mDummySwitches, mDisplays, 1, 0, 6);
        mFaders = std::make_unique<cBankFader>("Test Bank Faders", LEFT_BANK, &mDummyFader, mDisplays, 1, 0, 6,
                                               nullptr);
        mRecorder = MakeRecorder("Test Strip Listener", 2000);
    }
    void TearDown() override
    {
        // The bindings go first because Show points them at strips, and the strips go before the
        // manager whose pointer they were given. The base fixture is torn down after them.
        mSwitches.reset();
        mFaders.reset();
        mStrips.clear();
        mManager.reset();
        mRecorder.reset();
        cRegistryWithBuilderFixture::TearDown();
    }
    // Uses the same configuration as the manager, so a strip's own bus number and the number a
    // test selects mean the same bus.
    sStripEngine Engine() const { return sStripEngine("", Configuration(), sInputConfigurationSettings()); }
    // Builds a strip type that has the common constructor. The number of strips made so far ends
    // the name, so the first is "Test 0" and no two strips of a test share a name.
    template <typename tStrip> tStrip& Make(sChannelStripKey key)
    {
        const std::string name = "Surface Strip, Test " + std::to_string(mStrips.size());
        auto strip = std::make_unique<tStrip>(name.c_str(), key, mManager.get(), Engine(), nullptr, nullptr, nullptr);
        // Taken before the pointer is moved into mStrips. It stays valid as the vector grows,
        // since growing moves the pointers and not the strips.
        tStrip& made = *strip;
        mStrips.push_back(std::move(strip));
        return made;
    }
    // Aux strips take an extra fxSend argument, so Make cannot build them. Both functions count in
    // mStrips, which keeps the names distinct when a test uses the two together.
    cStripAuxChannel& MakeAux(sChannelStripKey key, bool fxSend)
    {
        const std::string name = "Surface Strip, Test " + std::to_string(mStrips.size());
        auto strip = std::make_unique<cStripAuxChannel>(name.c_str(), key, mManager.get(), Engine(), nullptr, fxSend,
                                                        nullptr, nullptr);
        cStripAuxChannel& made = *strip;
        mStrips.push_back(std::move(strip));
        return made;
    }
    // Shows the strip on the bank's switches and fader.
    void Show(cChannelStripControl& strip)
    {
        mSwitches->SetController(0, &strip);
        mFaders->SetController(0, &strip);
    }
    // Subscribes the recorder to count methods from first, each reported under the strip's own
    // method number, so a test can look up a recorded message by the number it has on the strip.
    void Listen(const cNetObject& strip, UWORD first, UWORD count)
    {
        for (UWORD method = first; method < first + count; ++method)
        {
            Subscribe(strip, kLocalConnection, mRecorder->GetHandle(), method, method);
        }
        // Throws away anything recorded up to now, so that later counts hold only what the test
        // itself causes.
        TakeParameters(*mRecorder);
    }
    // Delivers a message over the local connection with the recorder as its sender, taking the
    // same path for strips, bindings and the manager.
    void SendTo(const cNetObject& strip, UWORD method, const QByteArray& data)
    {
        Deliver(kLocalConnection, mRecorder->GetHandle(), strip.GetHandle(), method, data);
    }
    void Select(sChannelStripKey key, UBYTE mix) { mManager->SelectMixChannel(key, mix); }

    // Declared before mManager, which is given its address, so it is also destroyed later.
    cPermissions mPermissions;
    std::unique_ptr<cBankSwitcherManager> mManager;
    cDummySwitchesController mDummySwitches;
    cDummyFaderController mDummyFader;
    std::unique_ptr<cDisplayADriver> mDisplay;
    cDisplayADriver* mDisplays[1] = {};
    std::unique_ptr<cBankSwitches> mSwitches;
    std::unique_ptr<cBankFader> mFaders;
    std::unique_ptr<cRecordingObject> mRecorder;
    // Owns the strips made by a test; its size also supplies the number in the next strip's name.
    std::vector<std::unique_ptr<cChannelStripControl>> mStrips;
};

TEST_F(cMixStripStateTest, EachStripTakesItsBusFromTheConfiguration)
{
    const sMixerConfigurationSettings c = Configuration();
    struct sCase
    {
        sChannelStripKey mKey;
        UBYTE mMix;
        bool mStereo;
    };
    // The expected numbers are written out by hand. Main 0 is at 10 because the groups take 4
    // buses, the mono FX send and aux 2, and the stereo FX send and aux 4. Main 2 is the mono
    // main, two buses further on and not stereo.
    const sCase cases[] = {
        {{MONO_GROUP_CHANNEL, 1}, 1, false},  {{STEREO_GROUP_CHANNEL, 0}, 2, true},
        {{MONO_FX_SEND_CHANNEL, 0}, 4, false}, {{MONO_AUX_CHANNEL, 0}, 5, false},
        {{STEREO_FX_SEND_CHANNEL, 0}, 6, true}, {{STEREO_AUX_CHANNEL, 0}, 8, true},
        {{MAIN_CHANNEL, 0}, 10, true},         {{MAIN_CHANNEL, 2}, 12, false},
        {{MONO_MATRIX_CHANNEL, 0}, 16, false}, {{STEREO_MATRIX_CHANNEL, 0}, 17, true},
    };
    for (const sCase& k : cases)
    {
        cChannelStripControl* strip = nullptr;
        switch (k.mKey.mChannelStripType)
        {
        case MONO_GROUP_CHANNEL:
        case STEREO_GROUP_CHANNEL:
            strip = &Make<cStripGroupChannel>(k.mKey);
            break;
        case MAIN_CHANNEL:
            strip = &Make<cStripMainChannel>(k.mKey);
            break;
        case MONO_MATRIX_CHANNEL:
        case STEREO_MATRIX_CHANNEL:
            strip = &Make<cStripMatrixChannel>(k.mKey);
            break;
        default:
            // Only FX sends and auxes come here. Which of the two it is rests on the enum order:
            // both FX send types must be at or above MONO_FX_SEND_CHANNEL and both aux types below
            // it.
            strip = &MakeAux(k.mKey, k.mKey.mChannelStripType >= MONO_FX_SEND_CHANNEL);
            break;
        }
        EXPECT_EQ(strip->GetMixNumber(), k.mMix) << k.mKey.mChannelStripType << "/" << int(k.mKey.mChannelStripTypeNumber);
        // Compared with the configuration as well as the written number, so a strip and the
        // configuration cannot drift apart unnoticed.
        EXPECT_EQ(strip->GetMixNumber(), c.GetNumberOfMixChannel(k.mKey)) << "the configuration agrees";
        EXPECT_EQ(strip->IsStereo(), k.mStereo) << k.mKey.mChannelStripType;
    }
    // Sources of a matrix stop before the PAFL buses.
    EXPECT_EQ(Make<cStripMatrixChannel>({MONO_MATRIX_CHANNEL, 0}).GetNumberOfSourceMixes(), 14);
}

TEST_F(cMixStripStateTest, AGroupShowsTheMainMixUntilAnotherMixIsSelected)
{
    cStripGroupChannel& group = Make<cStripGroupChannel>({MONO_GROUP_CHANNEL, 0});
    Show(group);
    // The two assignments are given opposite values so that the on icon tells which of them is
    // being shown.
    SendTo(group, cChannelStripControl::MAIN_ASSIGN, Bytes({1}));
    SendTo(group, cChannelStripControl::MAIN_MONO_ASSIGN, Bytes({0}));
    EXPECT_EQ(group.GetMixChannelStrip().mChannelStripType, MAIN_CHANNEL);
    Select({STEREO_GROUP_CHANNEL, 0}, 2);
    EXPECT_EQ(group.GetMixChannelStrip().mChannelStripType, MAIN_CHANNEL) << "a group selected";
    // In LRM, main 2 is the mono main: the on icon shows the mono assignment; main 0 the main one.
    Select({MAIN_CHANNEL, 2}, 2);
    EXPECT_FALSE(mDisplay->GetShown().mOnIcon);
    Select({MAIN_CHANNEL, 0}, 0);
    EXPECT_TRUE(mDisplay->GetShown().mOnIcon);
    Select({MONO_AUX_CHANNEL, 0}, 5);
    EXPECT_EQ(group.GetMixChannelStrip().mChannelStripType, MONO_AUX_CHANNEL);
}

TEST_F(cMixStripStateTest, InLRMOnlyTheSelectedMainsLightTheirMixLED)
{
    std::vector<cStripMainChannel*> mains;
    for (UBYTE k = 0; k < 3; ++k)
    {
        mains.push_back(&Make<cStripMainChannel>({MAIN_CHANNEL, k}));
    }
    struct sCase
    {
        UBYTE mSelected;
        bool mLit[3];
    };
    // With L-R stereo, selecting either main 0 or main 1 lights both of their strips. Main 3 is
    // the bus LRM keeps without using, so selecting it lights none of the three.
    const sCase cases[] = {{0, {true, true, false}}, {1, {true, true, false}}, {2, {false, false, true}},
                           {3, {false, false, false}}};
    for (const sCase& c : cases)
    {
        // The mains start at bus 10, so main 2 is selected as bus 12.
        Select({MAIN_CHANNEL, c.mSelected}, UBYTE(10 + c.mSelected));
        for (int k = 0; k < 3; ++k)
        {
            EXPECT_EQ(mains[k]->GetMixLEDOn(), c.mLit[k]) << "main " << int(c.mSelected) << " selected, strip " << k;
        }
    }
    Select({MONO_AUX_CHANNEL, 0}, 5);
    EXPECT_FALSE(mains[0]->GetMixLEDOn());
}

TEST_F(cMixStripStateTest, TheGroupsOnKeyAssignsEverySourceOnTheFirstPressAndNeedsThePermission)
{
    cStripGroupChannel& group = Make<cStripGroupChannel>({MONO_GROUP_CHANNEL, 1});
    Show(group);
    // The FX-return assignments follow straight after the 96 input ones, so one range of 128
    // methods covers both.
    Listen(group, cStripGroupChannel::FIRST_INPUT_ASSIGN, 128);
    Select({MONO_GROUP_CHANNEL, 1}, 1);
    mPermissions.mAllowed = false;
    // The press goes in through switch 0, where Show placed the group, so the binding is tested
    // along with the strip.
    SendTo(*mSwitches, cBankSwitches::FIRST_MIX_ASSIGN_PARAMETER, Bytes({1}));
    EXPECT_EQ(mPermissions.mBlocked, 1);
    EXPECT_TRUE(TakeParameters(*mRecorder).empty());
    mPermissions.mAllowed = true;
    SendTo(*mSwitches, cBankSwitches::FIRST_MIX_ASSIGN_PARAMETER, Bytes({1}));
    // Nothing was assigned before, so the first allowed press changes each of the 128 sources and
    // each change is sent once. The refused press before it must have left no trace for this to
    // hold.
    EXPECT_EQ(TakeParameters(*mRecorder).size(), 128u) << "96 inputs and 32 FX-return channels";
    EXPECT_TRUE(group.GetInputAssign(95));
    EXPECT_TRUE(group.GetFXReturnAssign(31));
    SendTo(*mSwitches, cBankSwitches::FIRST_MIX_ASSIGN_PARAMETER, Bytes({1}));
    EXPECT_EQ(TakeParameters(*mRecorder).size(), 128u);
    EXPECT_FALSE(group.GetInputAssign(0));
    // With an input selected the key assigns that input alone and the icon follows.
    Select({INPUT_CHANNEL, 7}, 7);
    // The second press left everything off, so this one takes input 7 from 0 to 1.
    SendTo(*mSwitches, cBankSwitches::FIRST_MIX_ASSIGN_PARAMETER, Bytes({1}));
    EXPECT_EQ(DataOf(TakeParameters(*mRecorder), UWORD(cStripGroupChannel::FIRST_INPUT_ASSIGN + 7)),
              std::vector<QByteArray>{Bytes({1})});
    EXPECT_TRUE(mDisplay->GetShown().mOnIcon);
}

TEST_F(cMixStripStateTest, TheDivergenceRowActsOnlyInLCRModeTwo)
{
    cStripGroupChannel& group = Make<cStripGroupChannel>({MONO_GROUP_CHANNEL, 0});
    mManager->SetRotaryRow(3, nRotaryMode::DIVERGENCE, {});
    Listen(group, cChannelStripControl::MAIN_DIVERGENCE, 1);
    // Until the LCR mode is 2 the row has no state to show, and a value turned on it is dropped
    // without a message.
    EXPECT_FALSE(group.GetRotaryState(3));
    group.SurfaceRotaryValue(3, 30, nullptr);
    EXPECT_TRUE(TakeParameters(*mRecorder).empty());
    SendTo(group, cChannelStripControl::MAIN_LCR_MODE, Bytes({2}));
    ASSERT_TRUE(group.GetRotaryState(3));
    EXPECT_EQ(group.GetRotaryState(3)->mDisplayType, nChannelLCD::ROTARY_TYPE_DIVERGENCE);
    // 300 is 0x012C. The message carries the whole word, while the getter returns only the low
    // byte, 0x2C, which is 44.
    group.SurfaceRotaryValue(3, 300, nullptr);
    EXPECT_EQ(DataOf(TakeParameters(*mRecorder), cChannelStripControl::MAIN_DIVERGENCE),
              std::vector<QByteArray>{Word(300)});
    EXPECT_EQ(group.GetMainDivergence(), 44) << "kept in its low byte";
}

TEST_F(cMixStripStateTest, AMatrixKeepsItsFeedsAndTogglesThemAllWhenItIsTheSelectedMix)
{
    cStripMatrixChannel& matrix = Make<cStripMatrixChannel>({STEREO_MATRIX_CHANNEL, 0});
    // Leaves source 3 as the one feed that is on, which the count after the first press below
    // depends on.
    SendTo(matrix, cStripMatrixChannel::FIRST_MIX_ASSIGN + 3, Bytes({2}));
    EXPECT_TRUE(matrix.GetMixAssign(3)) << "any non-zero byte is on";
    SendTo(matrix, cMixStrip::FIRST_MATRIX_GAIN + 17, Word(0x7000));
    SendTo(matrix, cMixStrip::FIRST_MATRIX_PAN + 17, Word(20));
    EXPECT_EQ(matrix.GetMatrixGain(17), 0);
    EXPECT_EQ(matrix.GetMatrixPan(17), 0) << "a matrix sends to no matrix";

    Listen(matrix, cStripMatrixChannel::FIRST_MIX_ASSIGN, 480);
    Select({STEREO_MATRIX_CHANNEL, 0}, 17);
    // Unlike the group's key, the first press here clears. Only sources whose value changes are
    // sent, so with source 3 alone switched on there is one message.
    matrix.ToggleOn();
    EXPECT_EQ(TakeParameters(*mRecorder).size(), 1u) << "the first press clears: only source 3 changes";
    matrix.ToggleOn();
    // Everything is off by now, so the second press changes the 14 mixes, 96 inputs and 32 FX
    // returns: 142 messages.
    EXPECT_EQ(TakeParameters(*mRecorder).size(), 14u + 96 + 32);
    EXPECT_TRUE(matrix.GetMixAssign(13));
    EXPECT_FALSE(matrix.GetMixAssign(14)) << "PAFL buses never feed a matrix";
    matrix.TogglePre();
    EXPECT_TRUE(matrix.GetInputPre(0)) << "the first pre press sets every pre flag";
    // Another matrix selected: the key does nothing to this one.
    TakeParameters(*mRecorder);
    Select({MONO_MATRIX_CHANNEL, 0}, 16);
    matrix.ToggleOn();
    EXPECT_TRUE(TakeParameters(*mRecorder).empty());
}

TEST_F(cMixStripStateTest, AuxGlobalAssignSetsEveryGroupByItsLeftBus)
{
    cStripAuxChannel& aux = MakeAux({MONO_AUX_CHANNEL, 0}, false);
    Select({MONO_AUX_CHANNEL, 0}, 5);
    // A fresh aux also clears on its first press, so two presses are needed before the assignments
    // can be seen set.
    aux.ToggleOn();
    EXPECT_FALSE(aux.GetGroupAuxAssign(0)) << "the first press clears";
    aux.ToggleOn();
    EXPECT_TRUE(aux.GetGroupAuxAssign(0));
    EXPECT_TRUE(aux.GetGroupAuxAssign(1));
    // Bus 2 is the left bus of the stereo group at 2-3. The group is assigned through it alone, so
    // bus 3 stays clear.
    EXPECT_TRUE(aux.GetGroupAuxAssign(2));
    EXPECT_FALSE(aux.GetGroupAuxAssign(3)) << "a stereo group's right bus";
    EXPECT_TRUE(aux.GetInputAuxAssign(95));
    EXPECT_TRUE(aux.GetFXReturnAuxAssign(31)) << "odd FX-return channels are set too";
    // Another aux selected: the permission is asked, nothing changes.
    Select({STEREO_AUX_CHANNEL, 0}, 8);
    // The assignments are on at this point, so a press that wrongly acted would show as a cleared
    // group 0.
    mPermissions.mAllowed = false;
    aux.ToggleOn();
    EXPECT_EQ(mPermissions.mBlocked, 1);
    EXPECT_TRUE(aux.GetGroupAuxAssign(0));
}

TEST_F(cMixStripStateTest, AnAuxSendFaderActsOnTheSelectedSourcesSend)
{
    cStripAuxChannel& aux = MakeAux({STEREO_AUX_CHANNEL, 0}, false);
    Show(aux);
    // The input send levels start at 0x12CB, one method an input, so input 4 has 0x12CF.
    Listen(aux, 0x12CB, 96);
    // Selecting a source rather than a mix turns the aux's fader into that source's send level.
    Select({INPUT_CHANNEL, 4}, 4);
    ASSERT_TRUE(mFaders->GetBinding(0)->HasActiveFader());
    EXPECT_EQ(mFaders->GetBinding(0)->GetActiveFaderType(), SENDS_ON_FADER);
    // No level has arrived for input 4 yet, and the display shows the value reserved for that.
    EXPECT_EQ(mDisplay->GetShown().mFaderValue, cStripAuxChannel::kNoSendLevel);
    // Position 196 on the fader becomes a gain of 0x8000, which is both stored for input 4 and
    // sent on.
    SendTo(*mFaders, cBankFader::FIRST_POSITION_PARAMETER, Word(196));
    EXPECT_EQ(aux.GetInputAuxGain(4), 0x8000);
    EXPECT_EQ(DataOf(TakeParameters(*mRecorder), 0x12CB + 4), std::vector<QByteArray>{Word(0x8000)});
    // The engine's send level for another input moves nothing shown.
    SendTo(aux, 0x12CB + 5, Word(0x7000));
    EXPECT_EQ(mDisplay->GetShown().mFaderValue, 0x8000);
    SendTo(aux, 0x12CB + 4, Word(0x7100));
    EXPECT_EQ(mDisplay->GetShown().mFaderValue, 0x7100);
}

TEST_F(cMixStripStateTest, FXSendNumbersAndAnAuxsMissingOne)
{
    cStripAuxChannel& fx = MakeAux({STEREO_FX_SEND_CHANNEL, 0}, true);
    EXPECT_EQ(fx.GetFXChannelNumber(), 1) << "after the one mono FX send";
    EXPECT_FALSE(fx.HasGEQ());
    EXPECT_FALSE(fx.HasCompressor());
    cStripAuxChannel& aux = MakeAux({MONO_AUX_CHANNEL, 0}, false);
    // Starts at a value the call should not return, so the 0 checked below must come from the
    // call.
    UBYTE number = 9;
    const std::string errors = CaptureErrors([&] { number = aux.GetFXChannelNumber(); });
    EXPECT_EQ(number, 0);
    EXPECT_TRUE(Contains(errors, "Aux channels do not have an FX number")) << errors;
    EXPECT_TRUE(aux.HasGEQ());
}

TEST_F(cMixStripStateTest, OnlyMeterPointsTenAndTwelveToSixteenAreAccepted)
{
    cStripGroupChannel& group = Make<cStripGroupChannel>({MONO_GROUP_CHANNEL, 0});
    // Runs one past each end of the accepted values and over the gap at 11. Acceptance is judged
    // by the absence of the error trace.
    for (int point = 9; point <= 17; ++point)
    {
        const std::string errors = CaptureErrors([&] { SendTo(group, cMixStrip::METER_POINT, Bytes({point})); });
        const bool accepted = point == 10 || (point >= 12 && point <= 16);
        EXPECT_EQ(Contains(errors, "Invalid meter type " + std::to_string(point)), !accepted) << point;
    }
}

TEST_F(cMixStripStateTest, AShortMessageIsTracedAndDroppedAndNothingIsStored)
{
    cStripGroupChannel& group = Make<cStripGroupChannel>({MONO_GROUP_CHANNEL, 0});
    cStripMatrixChannel& matrix = Make<cStripMatrixChannel>({STEREO_MATRIX_CHANNEL, 0});
    // A known gain is stored first, so a short message that overwrote even part of it would show
    // at the end.
    SendTo(group, cChannelStripControl::MAIN_GAIN, Word(0x7000));
    struct sCase
    {
        cNetObject* mStrip;
        UWORD mMethod;
        QByteArray mData;
    };
    // Each message is one byte short: word parameters get a single byte and byte parameters get
    // none.
    const sCase cases[] = {
        {&group, cChannelStripControl::MAIN_GAIN, Bytes({0x80})},
        {&group, cChannelStripControl::MAIN_MUTE, QByteArray()},
        {&group, UWORD(cChannelStripControl::FIRST_DCA_ASSIGN + 15), QByteArray()},
        {&group, cChannelStripControl::PREAMP_GAIN, Bytes({1})},
        {&group, cMixStrip::FIRST_MATRIX_GAIN + 17, Bytes({1})},
        {&group, cMixStrip::OUTPUT_BALANCE, QByteArray()},
        {&group, UWORD(cStripGroupChannel::FIRST_AUX_PAN + 55), Bytes({1})},
        {&group, UWORD(cStripGroupChannel::FIRST_INPUT_ASSIGN + 95), QByteArray()},
        {&matrix, UWORD(cStripMatrixChannel::FIRST_FX_RETURN_PRE + 31), QByteArray()},
    };
    for (const sCase& c : cases)
    {
        const std::string errors = CaptureErrors([&] { SendTo(*c.mStrip, c.mMethod, c.mData); });
        // The trace has to name the strip that refused the message, since group and matrix take
        // the same kinds of parameter.
        EXPECT_TRUE(Contains(errors, c.mStrip->GetName())) << std::hex << c.mMethod << ": " << errors;
    }
    EXPECT_EQ(group.GetMainGain(), 0x7000);
    EXPECT_FALSE(group.IsMuted());
    EXPECT_FALSE(group.GetDCAAssign(15));
    EXPECT_EQ(group.GetMatrixGain(17), 0);
    EXPECT_EQ(group.GetAuxPan(55), 0);
    EXPECT_FALSE(group.GetInputAssign(95));
    EXPECT_FALSE(matrix.GetFXReturnPre(31));
}

TEST_F(cMixStripStateTest, ASelectionFromOutsideIsCheckedFirst)
{
    cStripGroupChannel& group = Make<cStripGroupChannel>({MONO_GROUP_CHANNEL, 0});
    const std::string errors = CaptureErrors([&] {
        // A selection is three bytes: channel type, number in that type, and mix number. The first
        // message lacks the mix number, and the second is long enough but has 40 as its type.
        SendTo(*mManager, cBankSwitcherManager::SELECTED_MIX_PARAMETER, Bytes({9, 0}));
        SendTo(*mManager, cBankSwitcherManager::SELECTED_MIX_PARAMETER, Bytes({40, 0, 0}));
    });
    EXPECT_EQ(group.GetSelectedMix().mChannelStripType, NO_CHANNEL);
    EXPECT_TRUE(Contains(errors, "Bank Switcher Manager")) << errors;
    // The same type and number as the first refused message, now with mix 16 behind them, so only
    // the missing byte can have caused that refusal.
    SendTo(*mManager, cBankSwitcherManager::SELECTED_MIX_PARAMETER, Bytes({9, 0, 16}));
    EXPECT_EQ(group.GetSelectedMix().mChannelStripType, MONO_MATRIX_CHANNEL);
    EXPECT_EQ(group.GetSelectedMixNumber(), 16);
}
} // namespace
