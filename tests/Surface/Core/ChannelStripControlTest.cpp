// The strip base on a real registry with real bank faders, rotaries and
// switches bound to it: what the engine sends is kept and shown on every
// control showing the strip, what the user does goes back out as the
// strip's parameters, sends are matched to the selected mix, the scene-safe
// link reaches the right sockets, and bad keys and short messages change
// nothing.
#include "JVNet/Core/FaderLookup.h"
#include "Surface/Core/BankSwitcherManager.h"
#include "Surface/Core/Strips/BankControls.h"
#include "Surface/Core/Strips/ChannelStripControl.h"
#include "tests/Support/RecordedMessages.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace
{
using tStrip = cChannelStripControl;
// The range runs from MAIN_GAIN to kLastBaseParameter with both ends counted, hence the + 1.
// cTestStrip hands this count to the base as its own, and Make subscribes the engine recorder to
// the same number of parameters, so one short would leave the last parameter unheard.
constexpr UWORD kStripParameters = tStrip::kLastBaseParameter - tStrip::MAIN_GAIN + 1;

// Two mono groups (0, 1), two mono FX sends (2, 3), one stereo aux (4-5), mains LRM (6-9, three used),
// one stereo matrix (10-11).
sMixerConfigurationSettings Configuration(nMixerConfig::eMainMixMode mode)
{
    // The bus numbers follow from these counts: groups on 0 and 1, FX sends on 2 and 3, the aux on
    // 4 and 5, the mains from 6, the matrix on 10 and 11. The tests below use those numbers as
    // literals, so a changed count here moves the buses under them.
    sMixerConfigurationSettings c;
    c.mNumberOfMonoGroups = 2;
    c.mNumberOfStereoAuxes = 1;
    c.mNumberOfMonoFXSends = 2;
    c.mNumberOfStereoMatrices = 1;
    c.mMainMixMode = mode;
    c.mStereoLRChannels = true;
    // The cache is refreshed after the last field is set; a field changed later needs another
    // call.
    c.UpdateCache();
    return c;
}

// The least strip type: fixed rotary and fader states, and the base's own operations reachable.
class cTestStrip : public cChannelStripControl
{
public:
    // The test strip adds no parameters of its own, so the base's count goes through unchanged.
    cTestStrip(const char* name, sChannelStripKey key, cBankSwitcherManager* manager, const sStripEngine& engine)
        : cChannelStripControl(name, kStripParameters, false, key, manager, engine)
    {
    }
    const char* GetStripClassName() const override { return "cTestStrip"; }
    // Gives a value that tells the row, 0x0100 for row 0 and 0x0400 for row 3, and counts the
    // call. The tests read the count to learn which rows a change refreshed, since the value
    // itself does not change.
    tRotaryState GetRotaryState(UBYTE row) const override
    {
        // The row is used as an index unchecked, so it must be below kNumberOfRotaryRows.
        ++mStateReads[row];
        sRotaryState state;
        state.mValue = UWORD(0x100 * (row + 1));
        return state;
    }
    // Takes the turn as the row's new value and passes it on with its origin; unlike a real
    // parameter, nothing is sent to the engine from here.
    void SurfaceRotaryValue(UBYTE row, UWORD value, cStripListenerRotary* origin) override
    {
        UpdateRotaryValue(origin, row, value);
    }
    bool GetOnIcon() const override { return false; }
    bool GetPreIcon() const override { return false; }
    // The channel fader follows the gain the base keeps, so an engine or user change shows up in
    // it. A sends-on fader has no state until mOffersSend is set, and then stands at 0x6000, a
    // value the tests can tell from the main gain.
    tFaderState GetFaderState(eFaderType type) const override
    {
        if (type == SENDS_ON_FADER && !mOffersSend)
        {
            return std::nullopt;
        }
        sFaderState state;
        state.mValue = type == CHANNEL_FADER ? mMainGain : UWORD(0x6000);
        return state;
    }
    // Counts the call and changes nothing else, which is enough to show that the base's mix-assign
    // key ends up here.
    void ToggleOn() override { ++mToggles; }

    using cChannelStripControl::GetMixType;
    using cChannelStripControl::IsCurrentMix;
    using cChannelStripControl::IsRotarySendIsValid;
    using cChannelStripControl::LinkIOCardSceneSafe;
    using cChannelStripControl::ToggleDCAOn;
    using cChannelStripControl::ToggleIEMOn;
    using cChannelStripControl::ToggleMainOn;
    using cChannelStripControl::ToggleWedgeOn;
    using cChannelStripControl::UpdateGainControls;
    using cChannelStripControl::UpdatePanControls;
    // These three write the base's members directly: no message goes out and no control is
    // refreshed, so they belong before the step under test.
    void SetStereo(bool stereo) { mStereo = stereo; }
    void SetMicPreAmp(bool mic) { mAnaloguePreAmp = mic; }
    void SetOwnMixNumber(UBYTE mix) { mMixNumber = mix; }
    // Sends the preamp scene safe to whatever is linked to it without going through a setter, so
    // the stored value plays no part in who is reached.
    void InformSceneSafe(bool on) { InformBool(PREAMP_SCENE_SAFE, on); }

    // Mutable because GetRotaryState is const. The counts only grow, so a test compares them with
    // a copy taken earlier.
    mutable int mStateReads[kNumberOfRotaryRows] = {};
    // With it, the faders show the send to the selected mix.
    bool mOffersSend = false;
    int mToggles = 0;
};

// Reads a word sent high byte first: 0x7A, 0x00 gives 0x7A00. The data must hold at least two
// bytes.
UWORD WordAt(const QByteArray& data)
{
    // The casts keep a byte of 0x80 or more from being sign-extended where char is signed.
    // Position 150 arrives as 0x00, 0x96; without the cast 0x96 would turn into 0xFF96.
    return UWORD((UBYTE(data[0]) << 8) | UBYTE(data[1]));
}

// A user who may do everything: the keys' permission checks pass.
class cAllowEverything : public cStripPermissionsInterface
{
public:
    // Says yes whatever permission is asked for, so a key press that has no effect in a test
    // cannot be put down to a blocked user.
    bool GetCurrentUserPermission(nPermissions::eUserPermissions) const override { return true; }
    void NotifyPermissionBlocked() override {}
};

// Builds a small surface around the strips: two positions of real faders, rotaries and switches,
// with recorders in the places of the motor faders, the engine and the panel. A test makes a strip
// with Make, binds it with Show, acts through a control or FromEngine, and then reads what the
// recorders took. Reading empties a recorder, so the order of the checks matters.
class cChannelStripControlTest : public cRegistryWithBuilderFixture
{
protected:
    // Two positions are the fewest that can show a change reaching the other control as well as
    // the one that was moved. The number also enters the rotary parameter numbers in RotaryValues.
    static constexpr UBYTE kBound = 2;

    // The order matters: the base fixture comes first, the displays and motor faders exist before
    // the banks that use them, and the panel subscribes after the banks are made.
    void SetUp() override
    {
        cRegistryWithBuilderFixture::SetUp();
        gSystemBuilder->SetRetryTimeLimit(0);
        mManager = std::make_unique<cBankSwitcherManager>();
        mManager->SetMixerConfiguration(Configuration(nMixerConfig::LRM));
        mManager->SetPermissions(&mPermissions);
        for (UBYTE i = 0; i < kBound; ++i)
        {
            const std::string name = "Test Display " + std::to_string(i);
            mDisplayObjects.push_back(std::make_unique<cDisplayADriver>(name.c_str()));
            // The banks take an array of plain pointers, while mDisplayObjects keeps the
            // ownership.
            mDisplays[i] = mDisplayObjects.back().get();
        }
        for (const char* name : {"Control Surface Motor Fader 01", "Control Surface Motor Fader 02"})
        {
            // The recorders stand under the motor faders' names before CreateAssignments runs, so
            // that the fader bank finds them. Each has a single parameter, its position.
            mMotorFaders.push_back(MakeRecorder(name, 1));
        }
        mFaders = std::make_unique<cBankFader>("Test Bank Faders", LEFT_BANK, &mDummyFader, mDisplays, kBound, 0, 6,
                                               nullptr);
        mRotaries = std::make_unique<cBankRotaries>("Test Bank Rotaries", mDisplays, kBound, 0, 6, nullptr,
                                                    &mDummyRotary);
        mSwitches = std::make_unique<cBankSwitches>("Test Bank Switches", mManager.get(), LEFT_BANK, nullptr,
                                                    &mDummySwitches, mDisplays, kBound, 0, 6);
        mFaders->CreateAssignments();
        // Lets the messages of the fader assignments through before the engine and panel recorders
        // exist.
        DeliverAll();
        mEngine = MakeRecorder("Test Engine Channel", 2000);
        mPanel = MakeRecorder("Test Panel", 2000);
        // The panel hears what the banks send to their controls.
        for (UWORD m = 0; m < cBankRotaries::kNumberOfParameters; ++m)
        {
            // The same number is used at both ends, so a test can look up what the panel received
            // by the bank's own parameter constants.
            Subscribe(*mRotaries, kLocalConnection, mPanel->GetHandle(), UWORD(0x1000 + m), UWORD(0x1000 + m));
        }
        for (UWORD m = 0; m < cBankSwitches::kNumberOfParameters; ++m)
        {
            Subscribe(*mSwitches, kLocalConnection, mPanel->GetHandle(), UWORD(0x1000 + m), UWORD(0x1000 + m));
        }
        // The manager's follow-pan link finds no engine here.
        mErrors.Take();
    }
    // Users go before what they use: the switches and the strips were given the manager's pointer,
    // so both are gone before it is. The base comes last because these objects were made on the
    // registry it looks after.
    void TearDown() override
    {
        mFaders.reset();
        mRotaries.reset();
        mSwitches.reset();
        mChannels.clear();
        mStrips.clear();
        mManager.reset();
        mMotorFaders.clear();
        mEngine.reset();
        mPanel.reset();
        cRegistryWithBuilderFixture::TearDown();
    }

    // The default mode matches the configuration the manager gets in SetUp. Another mode changes
    // the strip's configuration alone.
    cTestStrip& Make(sChannelStripKey key, nMixerConfig::eMainMixMode mode = nMixerConfig::LRM)
    {
        return Make(key, Configuration(mode));
    }
    // Returns a reference that stays good while later strips are added, because the vector holds
    // pointers and the strips themselves do not move. It ends when mStrips is cleared.
    cTestStrip& Make(sChannelStripKey key, const sMixerConfigurationSettings& mixer)
    {
        // The number of strips makes the name unique among those alive: the first is "Surface
        // Strip, Test 0". After mStrips.clear() the count starts again, which is fine as the
        // earlier holders are gone.
        const std::string name = "Surface Strip, Test " + std::to_string(mStrips.size());
        mStrips.push_back(std::make_unique<cTestStrip>(name.c_str(), key, mManager.get(),
                                                       sStripEngine("", mixer, sInputConfigurationSettings())));
        cTestStrip& strip = *mStrips.back();
        for (UWORD m = 0; m < kStripParameters; ++m)
        {
            // One recorder listens to all the strips a test makes, so its record does not separate
            // them by strip.
            Subscribe(strip, kLocalConnection, mEngine->GetHandle(), UWORD(0x1000 + m), UWORD(0x1000 + m));
        }
        return strip;
    }
    // Both positions of every bank show the strip.
    void Show(cTestStrip& strip)
    {
        // The banks replace the strip at each position, whereas mChannels grows by two listeners a
        // call. A test that calls Show in a loop therefore leaves the earlier strips' listeners in
        // place, on the same two displays.
        for (UBYTE i = 0; i < kBound; ++i)
        {
            mFaders->SetController(i, &strip);
            mRotaries->SetController(i, &strip);
            mSwitches->SetController(i, &strip);
            mChannels.push_back(std::make_unique<cStripListenerChannel>(i, mDisplays[i]));
            mChannels.back()->SetController(&strip);
        }
        // Binding refreshes the controls. That traffic is thrown away so that the counts in a test
        // start from nothing.
        Drain();
    }
    // The rotaries show this row.
    void ShowRow(UBYTE row)
    {
        // Called on the bank itself, without the manager. The refresh of the newly shown row is
        // dropped, so later values come from the change under test.
        mRotaries->ActiveRotaryChange(row);
        Drain();
    }
    // Takes and discards what the engine, panel and motor fader recorders hold. Recorded errors
    // are left alone, so a test can still check mErrors at its end.
    void Drain()
    {
        TakeParameters(*mEngine);
        TakeParameters(*mPanel);
        for (auto& fader : mMotorFaders)
        {
            TakeParameters(*fader);
        }
    }
    // Delivers with the engine recorder as the sender. As that recorder is also subscribed to the
    // strip, a value sent back would show up in its record.
    void FromEngine(const cNetObject& strip, UWORD method, const QByteArray& data)
    {
        Deliver(kLocalConnection, mEngine->GetHandle(), strip.GetHandle(), method, data);
    }
    // Takes the record, so a second call straight after finds nothing. The same parameter constant
    // serves both faders, because each recorder stands for one motor fader with one position.
    std::vector<UWORD> MotorPositions(size_t fader)
    {
        std::vector<UWORD> positions;
        const std::vector<sReceivedMessage> sent = TakeParameters(*mMotorFaders[fader]);
        for (const QByteArray& data : DataOf(sent, cBankFader::FIRST_POSITION_PARAMETER))
        {
            positions.push_back(WordAt(data));
        }
        return positions;
    }
    // The values each binding's rotary of this row was sent (position 0 then 1).
    std::vector<UWORD> RotaryValues(const std::vector<sReceivedMessage>& panel, UBYTE row)
    {
        // The values are grouped by position and not by time of arrival: everything position 0 was
        // sent comes before anything sent to position 1.
        std::vector<UWORD> values;
        for (UBYTE r = 0; r < kBound; ++r)
        {
            // The parameters run through the positions of a row before the next row: with two
            // positions, row 0 is at offsets 0 and 1, row 1 at 2 and 3, row 3 at 6 and 7.
            for (const QByteArray& data :
                 DataOf(panel, UWORD(cBankRotaries::FIRST_VALUE_PARAMETER + r + row * kBound)))
            {
                values.push_back(WordAt(data));
            }
        }
        return values;
    }
    // Empties the whole engine record but returns one method's data. A test that needs to see
    // other methods too must take the messages once and search that copy, as the main toggle test
    // does.
    std::vector<QByteArray> SentByStrip(UWORD method) { return DataOf(TakeParameters(*mEngine), method); }

    // The manager holds a pointer to this. Being declared ahead of mManager, it is destroyed after
    // it.
    cAllowEverything mPermissions;
    std::unique_ptr<cBankSwitcherManager> mManager;
    cDummyFaderController mDummyFader;
    cDummyRotaryController mDummyRotary;
    cDummySwitchesController mDummySwitches;
    std::vector<std::unique_ptr<cDisplayADriver>> mDisplayObjects;
    // Borrowed from mDisplayObjects, which must keep the displays alive while banks and listeners
    // point to them.
    cDisplayADriver* mDisplays[kBound] = {};
    std::vector<std::unique_ptr<cRecordingObject>> mMotorFaders;
    std::unique_ptr<cBankFader> mFaders;
    std::unique_ptr<cBankRotaries> mRotaries;
    std::unique_ptr<cBankSwitches> mSwitches;
    std::vector<std::unique_ptr<cStripListenerChannel>> mChannels;
    std::unique_ptr<cRecordingObject> mEngine;
    std::unique_ptr<cRecordingObject> mPanel;
    std::vector<std::unique_ptr<cTestStrip>> mStrips;
};

TEST_F(cChannelStripControlTest, EngineValuesAreKeptAndShownOnEveryBoundControlWithoutEcho)
{
    cTestStrip& strip = Make({INPUT_CHANNEL, 3});
    // The rows get their modes before Show, whose draining then removes whatever the change of
    // mode caused.
    mManager->SetRotaryRow(0, nRotaryMode::CHANNEL_LEVEL, {});
    mManager->SetRotaryRow(1, nRotaryMode::HPF, {});
    Show(strip);
    struct sCase
    {
        const char* mLabel;
        UWORD mMethod;
        QByteArray mData;
        // Checked ahead of mShown: it looks at the strip's own getters and takes nothing from the
        // recorders.
        std::function<bool()> mKept;
        // Takes from the recorders, so it can be asked once per message. It simply returns true
        // where the case has no control to watch.
        std::function<bool()> mShown;
    };
    // True when both positions got exactly one message with the wanted state. The panel is taken
    // once and searched twice, since a second take would find it empty.
    const auto led = [this](UWORD first, bool on) {
        const std::vector<sReceivedMessage> panel = TakeParameters(*mPanel);
        const std::vector<QByteArray> a = DataOf(panel, first);
        const std::vector<QByteArray> b = DataOf(panel, UWORD(first + 1));
        return a.size() == 1 && b.size() == 1 && a[0] == Bytes({on}) && b[0] == Bytes({on});
    };
    // The cases run in order on one strip and build on each other. "Main safe" lights the safe
    // icon because the preamp safe starts on; the next case turns the preamp safe off and the icon
    // goes out though the main safe is still on, so it needs both. The wedge byte 7 counts as on,
    // as does any byte but zero in that sense. The divergence 300 is 0x012C, of which 0x2C, that
    // is 44, is kept.
    const sCase cases[] = {
        {"main gain", tStrip::MAIN_GAIN, Word(0x7A00), [&] { return strip.GetMainGain() == 0x7A00; },
         [&] {
             // The motor faders are checked by count and not by value, because they are sent a
             // position on the fader law, while the displays and the level row get the level
             // itself.
             const std::vector<UWORD> levelRow = RotaryValues(TakeParameters(*mPanel), 0);
             return mDisplays[0]->GetShown().mFaderValue == 0x7A00 && mDisplays[1]->GetShown().mFaderValue == 0x7A00 &&
                    MotorPositions(0).size() == 1 && MotorPositions(1).size() == 1 &&
                    levelRow == std::vector<UWORD>{0x7A00, 0x7A00};
         }},
        {"mute", tStrip::MAIN_MUTE, Bytes({1}), [&] { return strip.IsMuted(); },
         [&] { return led(cBankSwitches::FIRST_MUTE_PARAMETER, true); }},
        {"PAFL", tStrip::PAFL, Bytes({1}), [&] { return strip.IsPAFLd(); },
         [&] { return led(cBankSwitches::FIRST_PAFL_PARAMETER, true); }},
        {"muted by DCA", tStrip::MUTED_BY_DCA, Bytes({1}), [&] { return strip.IsMutedByDCA(); },
         [&] { return led(cBankSwitches::FIRST_DCA_MUTE_PARAMETER, true); }},
        {"peak left", tStrip::PEAK_LEFT, Bytes({1}), [&] { return strip.IsPeakingLeft() && strip.IsPeaking(); },
         [&] { return mDisplays[0]->GetShown().mPeakLeft && mDisplays[1]->GetShown().mPeakLeft; }},
        {"peak right", tStrip::PEAK_RIGHT, Bytes({1}), [&] { return strip.IsPeakingRight(); },
         [&] { return mDisplays[1]->GetShown().mPeakRight; }},
        {"DCA 5", UWORD(tStrip::FIRST_DCA_ASSIGN + 5), Bytes({1}),
         [&] { return strip.GetDCAAssign(5) && strip.GetInDCAGroup(); },
         [&] { return mDisplays[0]->GetShown().mDCA && mDisplays[1]->GetShown().mDCA; }},
        {"main assign", tStrip::MAIN_ASSIGN, Bytes({1}), [&] { return strip.GetMainAssign(); }, [] { return true; }},
        {"main mono", tStrip::MAIN_MONO_ASSIGN, Bytes({1}), [&] { return strip.GetMainMonoAssign(); },
         [] { return true; }},
        {"image 2", tStrip::IMAGE_CONTROL_2, Word(0x4321), [&] { return strip.GetImageControl2() == 0x4321; },
         [] { return true; }},
        {"LFE send", tStrip::MAIN_LFE_SEND, Word(0x1111), [&] { return strip.GetMainLFESend() == 0x1111; },
         [] { return true; }},
        {"non-LFE", tStrip::MAIN_NON_LFE_LEVEL, Word(0x2222), [&] { return strip.GetMainNonLFELevel() == 0x2222; },
         [] { return true; }},
        {"LCR mode", tStrip::MAIN_LCR_MODE, Bytes({2}), [&] { return strip.GetMainLCRMode() == 2; },
         [] { return true; }},
        {"divergence", tStrip::MAIN_DIVERGENCE, Word(300), [&] { return strip.GetMainDivergence() == 44; },
         [] { return true; }},
        {"colour", tStrip::COLOUR, Bytes({5}), [&] { return strip.GetColour() == 5; }, [] { return true; }},
        {"main safe", tStrip::MAIN_SCENE_SAFE, Bytes({1}), [&] { return strip.GetMainSceneSafe(); },
         [&] { return strip.GetSafeIcon(); }},
        {"preamp safe off", tStrip::PREAMP_SCENE_SAFE, Bytes({0}), [&] { return !strip.GetPreAmpSceneSafe(); },
         [&] { return !strip.GetSafeIcon(); }},
        {"compressor type", tStrip::COMPRESSOR_TYPE, Bytes({3}), [&] { return strip.GetCompressorType() == 3; },
         [] { return true; }},
        {"wedge", tStrip::WEDGE_ASSIGN, Bytes({7}), [&] { return strip.GetWedgeAssign(); }, [] { return true; }},
        {"IEM", tStrip::IEM_ASSIGN, Bytes({1}), [&] { return strip.GetIEMAssign(); }, [] { return true; }},
    };
    for (const sCase& c : cases)
    {
        FromEngine(strip, c.mMethod, c.mData);
        EXPECT_TRUE(c.mKept()) << c.mLabel;
        EXPECT_TRUE(c.mShown()) << c.mLabel;
        // The engine recorder is subscribed to the strip's base parameters, so an echo of the
        // value would be found here.
        EXPECT_TRUE(TakeParameters(*mEngine).empty()) << c.mLabel << ": nothing goes back to the engine";
        // Cases with nothing to watch leave their panel messages untaken; without this they would
        // spoil the exactly-one count of a later case.
        Drain();
    }
    // The HPF frequency has no parameter of the base; the strip types hand their own on.
    ShowRow(1);
    // Two bytes are room for the one word written at offset 0. The message goes straight to the
    // handler, as there is no base method number that FromEngine could use.
    cJVNetMessage hpf(2);
    hpf.SetDataBufferUWORD(0x0123, 0);
    strip.StageBoxNewHPFFrequency(hpf);
    EXPECT_EQ(strip.GetHPFFrequency(), 0x0123);
    EXPECT_EQ(RotaryValues(TakeParameters(*mPanel), 1), (std::vector<UWORD>{0x0123, 0x0123}));
    EXPECT_EQ(mErrors.Take(), "");
}

TEST_F(cChannelStripControlTest, UserActionsGoBackToTheEngineAndReachTheOtherControls)
{
    cTestStrip& strip = Make({INPUT_CHANNEL, 0});
    mManager->SetRotaryRow(0, nRotaryMode::CHANNEL_LEVEL, {});
    Show(strip);

    // The first motor fader moves: the engine hears the law's level, the other fader follows.
    Deliver(kLocalConnection, mMotorFaders[0]->GetHandle(), mFaders->GetHandle(), cBankFader::FIRST_POSITION_PARAMETER,
            Word(150));
    // Kept in a variable because the rotary check comes after others, and the panel can be taken
    // just once for this move.
    const std::vector<sReceivedMessage> panel = TakeParameters(*mPanel);
    // The fader reports position 150, an index into the law's table; what goes to the engine is
    // the entry found there.
    EXPECT_EQ(SentByStrip(tStrip::MAIN_GAIN), std::vector<QByteArray>{Word(kFaderLaw.mEntries[150])});
    EXPECT_EQ(strip.GetMainGain(), kFaderLaw.mEntries[150]);
    // The other motor is given the position again, not the level that went to the engine.
    EXPECT_EQ(MotorPositions(1), std::vector<UWORD>{150});
    EXPECT_TRUE(MotorPositions(0).empty()) << "the moved fader is not driven back";
    EXPECT_EQ(RotaryValues(panel, 0), (std::vector<UWORD>{kFaderLaw.mEntries[150], kFaderLaw.mEntries[150]}));

    // Keys: mute and PAFL go out and light both positions.
    Deliver(kLocalConnection, mPanel->GetHandle(), mSwitches->GetHandle(), cBankSwitches::FIRST_MUTE_PARAMETER,
            Bytes({1}));
    // The first mute parameter is the key at position 0. The next line looks at the parameter
    // after it, which is the light at position 1.
    EXPECT_EQ(SentByStrip(tStrip::MAIN_MUTE), std::vector<QByteArray>{Bytes({1})});
    EXPECT_EQ(DataOf(TakeParameters(*mPanel), cBankSwitches::FIRST_MUTE_PARAMETER + 1).size(), 1u);
    // The null origin names no control as the source of the change.
    strip.SurfacePAFL(true, nullptr);
    EXPECT_EQ(SentByStrip(tStrip::PAFL), std::vector<QByteArray>{Bytes({1})});
    EXPECT_TRUE(strip.IsPAFLd());
    strip.SurfaceMixAssign(nullptr);
    EXPECT_EQ(strip.mToggles, 1) << "the mix-assign key is the strip type's on toggle";

    struct sSetter
    {
        const char* mLabel;
        std::function<void()> mSet;
        UWORD mMethod;
        QByteArray mSent;
    };
    // The assigns go to true because a new strip has them off, and setting the stored value would
    // send nothing. DCA 15 is the last of the sixteen. The pan setter has no parameter of its own
    // name: it goes out as IMAGE_CONTROL_1.
    const sSetter setters[] = {
        {"pan", [&] { strip.SetMainPan(0x8100); }, tStrip::IMAGE_CONTROL_1, Word(0x8100)},
        {"image 2", [&] { strip.SetImageControl2(0x0102); }, tStrip::IMAGE_CONTROL_2, Word(0x0102)},
        {"LCR mode", [&] { strip.SetMainLCRMode(1); }, tStrip::MAIN_LCR_MODE, Bytes({1})},
        {"divergence 300 goes out whole", [&] { strip.SetMainDivergence(300); }, tStrip::MAIN_DIVERGENCE, Word(300)},
        {"LFE", [&] { strip.SetMainLFESend(0x0A0B); }, tStrip::MAIN_LFE_SEND, Word(0x0A0B)},
        {"non-LFE", [&] { strip.SetMainNonLFELevel(0x0C0D); }, tStrip::MAIN_NON_LFE_LEVEL, Word(0x0C0D)},
        {"preamp", [&] { strip.SetPreAmp(0x0E0F); }, tStrip::PREAMP_GAIN, Word(0x0E0F)},
        {"mix LED", [&] { strip.SendMixLEDMessage(true); }, tStrip::MIX_LED, Bytes({1})},
        {"assign", [&] { strip.SetMainAssign(true); }, tStrip::MAIN_ASSIGN, Bytes({1})},
        {"mono", [&] { strip.SetMainMonoAssign(true); }, tStrip::MAIN_MONO_ASSIGN, Bytes({1})},
        {"wedge", [&] { strip.SetWedgeAssign(true); }, tStrip::WEDGE_ASSIGN, Bytes({1})},
        {"IEM", [&] { strip.SetIEMAssign(true); }, tStrip::IEM_ASSIGN, Bytes({1})},
        {"DCA 15", [&] { strip.SetDCAAssign(true, 15); }, UWORD(tStrip::FIRST_DCA_ASSIGN + 15), Bytes({1})},
    };
    for (const sSetter& s : setters)
    {
        s.mSet();
        // Also empties the engine's record, so the next setter starts from a clean one.
        EXPECT_EQ(SentByStrip(s.mMethod), std::vector<QByteArray>{s.mSent}) << s.mLabel;
    }
    // 300 is 0x012C, so the getter gives 0x2C, which is 44, although the engine was sent both
    // bytes.
    EXPECT_EQ(strip.GetMainDivergence(), 44) << "only the low byte is kept";
    // Follows from the DCA 15 case at the end of the table.
    EXPECT_TRUE(strip.GetInDCAGroup());
    EXPECT_EQ(strip.GetPreAmp(), 0x0E0F);
    EXPECT_EQ(mErrors.Take(), "");
}

TEST_F(cChannelStripControlTest, OnlyTheChangingSettersStaySilentOnTheStoredValue)
{
    cTestStrip& strip = Make({INPUT_CHANNEL, 0});
    mManager->SetRotaryRow(0, nRotaryMode::CHANNEL_LEVEL, {});
    Show(strip);
    // A new strip has these five off already, so each call asks for what is stored and must send
    // nothing.
    strip.SetMainAssign(false);
    strip.SetMainMonoAssign(false);
    strip.SetWedgeAssign(false);
    strip.SetIEMAssign(false);
    strip.SetDCAAssign(false, 2);
    EXPECT_TRUE(TakeParameters(*mEngine).empty());

    // Puts 0x6000 in the strip by way of the engine, so that the setter below is called with the
    // value already held.
    FromEngine(strip, tStrip::MAIN_GAIN, Word(0x6000));
    Drain();
    // The gain setter does not compare with the stored value: it sends and moves the controls
    // again. A check for equality added to it would break this.
    strip.SetMainGain(0x6000);
    EXPECT_EQ(SentByStrip(tStrip::MAIN_GAIN), std::vector<QByteArray>{Word(0x6000)});
    EXPECT_EQ(RotaryValues(TakeParameters(*mPanel), 0), (std::vector<UWORD>{0x6000, 0x6000}))
        << "the controls are moved again";
}

TEST_F(cChannelStripControlTest, TheMainToggleFlipsMonoOnlyForTheThirdMainInLRM)
{
    struct sCase
    {
        nMixerConfig::eMainMixMode mMode;
        UBYTE mMainNumber;
        UWORD mFlipped;
    };
    // Main number 2 appears twice on purpose: in LRM it is the mono main, with an assign of its
    // own, while in LCR the same number shares the main assign with the others.
    const sCase cases[] = {
        {nMixerConfig::LRM, 2, tStrip::MAIN_MONO_ASSIGN},
        {nMixerConfig::LRM, 0, tStrip::MAIN_ASSIGN},
        {nMixerConfig::LCR, 2, tStrip::MAIN_ASSIGN},
        {nMixerConfig::LR, 0, tStrip::MAIN_ASSIGN},
    };
    for (const sCase& c : cases)
    {
        // The mode reaches the strip's own configuration and not the manager's, which stays at
        // LRM. The LCR and LR cases therefore pass only if the strip goes by its own.
        cTestStrip& strip = Make({INPUT_CHANNEL, 1}, c.mMode);
        Show(strip);
        strip.SelectMixChannel({MAIN_CHANNEL, c.mMainNumber}, c.mMainNumber);
        Drain();
        strip.ToggleMainOn();
        // Taken once and kept, because both the flipped parameter and the total number of messages
        // are checked.
        const std::vector<sReceivedMessage> sent = TakeParameters(*mEngine);
        // Both assigns start off, so one toggle sends a 1.
        EXPECT_EQ(DataOf(sent, c.mFlipped), std::vector<QByteArray>{Bytes({1})})
            << int(c.mMode) << " " << int(c.mMainNumber);
        EXPECT_EQ(sent.size(), 1u) << "the other assign is left alone";
        EXPECT_EQ(strip.GetMainMonoAssign(), c.mFlipped == tStrip::MAIN_MONO_ASSIGN);
        EXPECT_TRUE(mDisplays[0]->GetShown().mOnIcon && mDisplays[1]->GetShown().mOnIcon);
        EXPECT_EQ(strip.UsingMainMonoAssign(c.mMainNumber), c.mFlipped == tStrip::MAIN_MONO_ASSIGN);
    }
}

TEST_F(cChannelStripControlTest, AssignTogglesSendTheNewValueAndLightTheOnIcon)
{
    cTestStrip& strip = Make({INPUT_CHANNEL, 1});
    Show(strip);
    struct sCase
    {
        sChannelStripKey mMix;
        UBYTE mMixNumber;
        std::function<void()> mToggle;
        UWORD mMethod;
    };
    // The toggles take no number. ToggleDCAOn finds its DCA from the selected mix, so with DCA 4
    // selected it must send FIRST_DCA_ASSIGN + 4.
    const sCase cases[] = {
        {{DCA_CHANNEL, 4}, 4, [&] { strip.ToggleDCAOn(); }, UWORD(tStrip::FIRST_DCA_ASSIGN + 4)},
        {{MONO_WEDGE_CHANNEL, 0}, 0, [&] { strip.ToggleWedgeOn(); }, tStrip::WEDGE_ASSIGN},
        {{STEREO_IEM_CHANNEL, 1}, 1, [&] { strip.ToggleIEMOn(); }, tStrip::IEM_ASSIGN},
    };
    for (const sCase& c : cases)
    {
        strip.SelectMixChannel(c.mMix, c.mMixNumber);
        // Selecting a mix refreshes the controls; that is cleared before the toggle is watched.
        Drain();
        c.mToggle();
        EXPECT_EQ(SentByStrip(c.mMethod), std::vector<QByteArray>{Bytes({1})}) << c.mMethod;
        EXPECT_TRUE(mDisplays[0]->GetShown().mOnIcon) << c.mMethod;
        // The second toggle checks the way back and leaves the strip as it was, so the next case
        // starts with the assign off.
        c.mToggle();
        EXPECT_EQ(SentByStrip(c.mMethod), std::vector<QByteArray>{Bytes({0})}) << c.mMethod;
        EXPECT_FALSE(mDisplays[0]->GetShown().mOnIcon) << c.mMethod;
    }
    // DCA 4 was assigned and taken off again in the first case, so no membership may remain.
    EXPECT_FALSE(strip.GetInDCAGroup());
}

TEST_F(cChannelStripControlTest, AnEngineAssignLightsTheOnIconOnlyForTheSelectedMix)
{
    struct sCase
    {
        const char* mLabel;
        sChannelStripKey mSelected;
        UBYTE mSelectedNumber;
        UWORD mMethod;
        bool mLit;
    };
    // The icon needs the right kind of mix as well as the right number: DCA 0 does not light it
    // while group 0 is selected, and a wedge assign does not while IEM 2 is.
    const sCase cases[] = {
        {"the selected DCA", {DCA_CHANNEL, 3}, 3, UWORD(tStrip::FIRST_DCA_ASSIGN + 3), true},
        {"another DCA", {DCA_CHANNEL, 3}, 3, UWORD(tStrip::FIRST_DCA_ASSIGN + 4), false},
        {"a DCA while a group is selected", {MONO_GROUP_CHANNEL, 0}, 0, UWORD(tStrip::FIRST_DCA_ASSIGN + 0), false},
        {"wedge with a wedge selected", {MONO_WEDGE_CHANNEL, 2}, 2, tStrip::WEDGE_ASSIGN, true},
        {"wedge with an IEM selected", {STEREO_IEM_CHANNEL, 2}, 2, tStrip::WEDGE_ASSIGN, false},
        {"IEM with an IEM selected", {STEREO_IEM_CHANNEL, 0}, 0, tStrip::IEM_ASSIGN, true},
    };
    for (const sCase& c : cases)
    {
        // A fresh strip per case keeps the assigns of one case out of the next.
        cTestStrip& strip = Make({INPUT_CHANNEL, 2});
        Show(strip);
        strip.SelectMixChannel(c.mSelected, c.mSelectedNumber);
        FromEngine(strip, c.mMethod, Bytes({1}));
        EXPECT_EQ(mDisplays[0]->GetShown().mOnIcon, c.mLit) << c.mLabel;
        // Good for the methods in this table only: the DCA assigns are numbered below WEDGE_ASSIGN
        // and IEM_ASSIGN is not. Another low-numbered method added to the cases would be taken for
        // a DCA.
        const bool dca = c.mMethod < tStrip::WEDGE_ASSIGN;
        EXPECT_EQ(strip.GetInDCAGroup(), dca) << c.mLabel << ": membership follows every DCA";
        EXPECT_EQ(mDisplays[0]->GetShown().mDCA, dca) << c.mLabel;
    }
}

TEST_F(cChannelStripControlTest, SelectingAMixRefreshesEveryRowAndBothFaderStates)
{
    cTestStrip& strip = Make({INPUT_CHANNEL, 0});
    // Set before Show, so the sends-on fader has a state when the controls are bound.
    strip.mOffersSend = true;
    Show(strip);
    // Binding has already read some states, so the counts are copied here and must merely grow;
    // how often a row is read is left open.
    std::vector<int> before(strip.mStateReads, strip.mStateReads + kNumberOfRotaryRows);
    strip.SelectMixChannel({MONO_GROUP_CHANNEL, 1}, 1);
    EXPECT_EQ(strip.GetSelectedMix().mChannelStripType, MONO_GROUP_CHANNEL);
    EXPECT_EQ(strip.GetSelectedMixNumber(), 1);
    EXPECT_EQ(mDisplays[1]->GetShown().mMixChannelStrip.mChannelStripType, MONO_GROUP_CHANNEL);
    for (UBYTE row = 0; row < kNumberOfRotaryRows; ++row)
    {
        EXPECT_GT(strip.mStateReads[row], before[row]) << int(row);
    }
    // The send state (0x6000) is now the active fader's.
    EXPECT_EQ(mDisplays[0]->GetShown().mFaderValue, 0x6000);
}

TEST_F(cChannelStripControlTest, TheMixKeySelectsTheStripOrGoesBackToTheDefaultMix)
{
    // The aux is on buses 4 and 5, and 4, its first bus, is set as its own mix number. That is the
    // number expected in the selection below.
    cTestStrip& aux = Make({STEREO_AUX_CHANNEL, 0});
    aux.SetOwnMixNumber(4);
    // Not bound to any control. It still has the same manager, through which it must learn of the
    // selection.
    cTestStrip& group = Make({MONO_GROUP_CHANNEL, 0});
    Show(aux);
    Subscribe(*mManager, kLocalConnection, mPanel->GetHandle(), cBankSwitcherManager::SELECTED_MIX_PARAMETER,
              cBankSwitcherManager::SELECTED_MIX_PARAMETER);
    // Removes what the new subscription may have brought, so the list compared below holds the
    // key's selection alone.
    TakeParameters(*mPanel);

    Deliver(kLocalConnection, mPanel->GetHandle(), mSwitches->GetHandle(), cBankSwitches::FIRST_MIX_PARAMETER,
            Bytes({1}));
    std::vector<sReceivedMessage> panel = TakeParameters(*mPanel);
    // The three bytes are the strip type, its number within the type, and the mix number.
    EXPECT_EQ(DataOf(panel, cBankSwitcherManager::SELECTED_MIX_PARAMETER),
              std::vector<QByteArray>{Bytes({STEREO_AUX_CHANNEL, 0, 4})});
    EXPECT_TRUE(aux.GetMixLEDOn());
    EXPECT_FALSE(group.GetMixLEDOn());
    EXPECT_EQ(group.GetSelectedMix().mChannelStripType, STEREO_AUX_CHANNEL) << "every strip hears the selection";
    EXPECT_FALSE(DataOf(panel, cBankSwitches::FIRST_MIX_LED_PARAMETER + 1).empty());

    // Pressed again: the manager's default mix, not the aux again.
    aux.SurfaceMix(true, nullptr);
    // Here the default mix is no channel at all, sent as NO_CHANNEL with both numbers zero.
    EXPECT_EQ(DataOf(TakeParameters(*mPanel), cBankSwitcherManager::SELECTED_MIX_PARAMETER),
              std::vector<QByteArray>{Bytes({NO_CHANNEL, 0, 0})});
    EXPECT_FALSE(aux.GetMixLEDOn());
}

TEST_F(cChannelStripControlTest, SendsReachOnlyTheControlsOfTheMixTheyName)
{
    struct sCase
    {
        const char* mLabel;
        sChannelStripKey mSelected;
        UBYTE mNumber;
        tStrip::eMixChannelType mKind;
        bool mFader;
        bool mSendRow;
    };
    // What the number means depends on the kind. For a mix it is a bus: the aux on 4 and 5 answers
    // to 4 alone, and 50 lies past the last bus, 11. FX returns count in twos, so return 2 is
    // named 4 and the odd 5 names none. Inputs are named by their own number.
    const sCase cases[] = {
        {"the aux by its left bus", {STEREO_AUX_CHANNEL, 0}, 4, tStrip::MIX_MIX, true, true},
        {"the aux's right-hand bus", {STEREO_AUX_CHANNEL, 0}, 5, tStrip::MIX_MIX, false, false},
        {"another mix", {STEREO_AUX_CHANNEL, 0}, 1, tStrip::MIX_MIX, false, false},
        {"no bus there", {STEREO_AUX_CHANNEL, 0}, 50, tStrip::MIX_MIX, false, false},
        {"FX return 2 as 4", {FX_RETURN_CHANNEL, 2}, 4, tStrip::MIX_FX_RETURN, true, true},
        {"an odd FX return number", {FX_RETURN_CHANNEL, 2}, 5, tStrip::MIX_FX_RETURN, false, false},
        {"input 7", {INPUT_CHANNEL, 7}, 7, tStrip::MIX_INPUT, true, true},
        {"another input", {INPUT_CHANNEL, 7}, 6, tStrip::MIX_INPUT, false, false},
    };
    for (const sCase& c : cases)
    {
        cTestStrip& strip = Make({MONO_GROUP_CHANNEL, 0});
        mManager->SetRotaryRow(0, nRotaryMode::SEND_ON_ROTARIES, {});
        mManager->SetRotaryRow(1, nRotaryMode::PAN_BALANCE, {});
        strip.mOffersSend = true;
        Show(strip);
        // The loop ends with row 1 shown, so row 0 has to be brought back for the next case.
        ShowRow(0);
        // The number passed with the key is the case's own even where it does not belong to that
        // mix, such as 5 for the aux. The match must still fail, so it has to come from the key
        // and not from this number.
        strip.SelectMixChannel(c.mSelected, c.mNumber);
        Drain();
        strip.UpdateGainControls(0x5A5A, c.mNumber, c.mKind);
        // One position per motor is expected for a match; the rotary check on the next line sees
        // two values, one from each position.
        EXPECT_EQ(MotorPositions(0).size(), c.mFader ? 1u : 0u) << c.mLabel;
        EXPECT_EQ(RotaryValues(TakeParameters(*mPanel), 0).size(), c.mSendRow ? 2u : 0u) << c.mLabel;
        ShowRow(1);
        strip.UpdatePanControls(0x4444, c.mNumber, c.mKind);
        EXPECT_EQ(RotaryValues(TakeParameters(*mPanel), 1).size(), c.mSendRow ? 2u : 0u) << c.mLabel;
        EXPECT_EQ(strip.IsCurrentMix(c.mNumber, c.mKind), c.mFader) << c.mLabel;
    }
}

// A stereo block that starts on an odd bus (an odd number of mono buses before it) is reached by
// its first bus, n, and never by n + 1.
TEST_F(cChannelStripControlTest, AStereoMixStartingOnAnOddBusIsReachedByItsFirstBus)
{
    struct sCase
    {
        const char* mLabel;
        UBYTE mMonoGroups, mMonoFXSends, mStereoAuxes, mMonoMatrices, mStereoMatrices;
        nMixerConfig::eMainMixMode mMode;
        sChannelStripKey mSelected;
        UBYTE mFirstBus;
    };
    // Counting up the second case: groups on 0 and 1, the FX send on 2, so the auxes start at 3
    // and 5 and the mains at 7. Pairing buses from even numbers would put 3 with 2 and miss them.
    // With NONE there are no mains, so in the first case the matrices begin at 0 and the stereo
    // one lands on 3.
    const sCase cases[] = {
        {"3 mono matrices, a stereo matrix on 3-4", 0, 0, 0, 3, 1, nMixerConfig::NONE, {STEREO_MATRIX_CHANNEL, 0}, 3},
        {"a mono FX send, the first stereo aux on 3-4", 2, 1, 2, 0, 0, nMixerConfig::LR, {STEREO_AUX_CHANNEL, 0}, 3},
        {"a mono FX send, the second stereo aux on 5-6", 2, 1, 2, 0, 0, nMixerConfig::LR, {STEREO_AUX_CHANNEL, 1}, 5},
        {"a mono FX send, the mains on 7-8", 2, 1, 2, 0, 0, nMixerConfig::LR, {MAIN_CHANNEL, 0}, 7},
        {"1 mono group, a stereo matrix on 1-2", 1, 0, 0, 0, 1, nMixerConfig::NONE, {STEREO_MATRIX_CHANNEL, 0}, 1},
    };
    for (const sCase& c : cases)
    {
        sMixerConfigurationSettings mixer;
        mixer.mNumberOfMonoGroups = c.mMonoGroups;
        mixer.mNumberOfMonoFXSends = c.mMonoFXSends;
        mixer.mNumberOfStereoAuxes = c.mStereoAuxes;
        mixer.mNumberOfMonoMatrices = c.mMonoMatrices;
        mixer.mNumberOfStereoMatrices = c.mStereoMatrices;
        mixer.mMainMixMode = c.mMode;
        mixer.mStereoLRChannels = true;
        mixer.UpdateCache();
        // Stops on a configuration that cannot exist, so that a mistake in the table is not
        // mistaken for a wrong bus match.
        ASSERT_TRUE(mixer.IsValid()) << c.mLabel;

        cTestStrip& strip = Make({MONO_GROUP_CHANNEL, 0}, mixer);
        strip.SelectMixChannel(c.mSelected, c.mFirstBus);
        Drain();
        EXPECT_TRUE(strip.IsCurrentMix(c.mFirstBus, tStrip::MIX_MIX)) << c.mLabel;
        EXPECT_FALSE(strip.IsCurrentMix(UBYTE(c.mFirstBus + 1), tStrip::MIX_MIX)) << c.mLabel;
        // The lowest first bus in the table is 1, so the subtraction gets to 0 at the least and
        // does not wrap. A case starting on bus 0 would make this ask for 255.
        EXPECT_FALSE(strip.IsCurrentMix(UBYTE(c.mFirstBus - 1), tStrip::MIX_MIX)) << c.mLabel;
    }
}

TEST_F(cChannelStripControlTest, ASendLevelRowFollowsTheMixItNamesWhateverIsSelected)
{
    cTestStrip& strip = Make({INPUT_CHANNEL, 0});
    // The row names group 1 itself. No mix is selected in this test, so a match cannot come from
    // the selection.
    mManager->SetRotaryRow(3, nRotaryMode::SEND_LEVEL, {MONO_GROUP_CHANNEL, 1});
    Show(strip);
    ShowRow(3);
    strip.UpdateGainControls(0x3030, 1, tStrip::MIX_MIX);
    EXPECT_EQ(RotaryValues(TakeParameters(*mPanel), 3), (std::vector<UWORD>{0x3030, 0x3030}));
    strip.UpdateGainControls(0x3030, 0, tStrip::MIX_MIX);
    EXPECT_TRUE(RotaryValues(TakeParameters(*mPanel), 3).empty());

    struct sCase
    {
        sChannelStripKey mTarget;
        UBYTE mBus;
        bool mValid;
    };
    // The targets are turned into buses by the strip's configuration: aux 0 is bus 4, FX send 0 is
    // bus 2. Group 5 does not exist with two groups, so bus 5, which is the aux's right-hand side,
    // must not match it. NO_CHANNEL must not pass for bus 0 either.
    const sCase cases[] = {
        {{MONO_GROUP_CHANNEL, 1}, 1, true},
        {{MONO_GROUP_CHANNEL, 1}, 0, false},
        {{STEREO_AUX_CHANNEL, 0}, 4, true},
        {{MONO_FX_SEND_CHANNEL, 0}, 2, true},
        {{MONO_GROUP_CHANNEL, 5}, 5, false},
        {{NO_CHANNEL, 0}, 0, false},
    };
    for (const sCase& c : cases)
    {
        // The target is changed on the manager alone; the strip is told nothing directly and must
        // answer for the new one.
        mManager->SetRotaryRow(3, nRotaryMode::SEND_LEVEL, c.mTarget);
        EXPECT_EQ(strip.IsRotarySendIsValid(3, c.mBus), c.mValid)
            << c.mTarget.mChannelStripType << "/" << int(c.mTarget.mChannelStripTypeNumber) << " bus " << int(c.mBus);
    }
}

TEST_F(cChannelStripControlTest, TheMainPanMovesPanRowsOnlyWhenItIsThePanShown)
{
    struct sCase
    {
        const char* mLabel;
        sChannelStripKey mSelected;
        bool mBySetter;
        bool mByEngine;
    };
    // The stereo group row shows that the two ways in differ: the engine's main pan moves the pan
    // row there, while the strip's setter leaves it alone. The mains take both, the mono group and
    // the aux neither.
    const sCase cases[] = {
        {"mains selected", {MAIN_CHANNEL, 0}, true, true},
        {"a stereo group selected", {STEREO_GROUP_CHANNEL, 0}, false, true},
        {"a mono group selected", {MONO_GROUP_CHANNEL, 0}, false, false},
        {"an aux selected", {STEREO_AUX_CHANNEL, 0}, false, false},
    };
    for (const sCase& c : cases)
    {
        cTestStrip& strip = Make({INPUT_CHANNEL, 0});
        mManager->SetRotaryRow(4, nRotaryMode::PAN_BALANCE, {});
        Show(strip);
        ShowRow(4);
        strip.SelectMixChannel(c.mSelected, 0);
        Drain();
        strip.SetImageControl1(0x9000);
        EXPECT_EQ(RotaryValues(TakeParameters(*mPanel), 4).size(), c.mBySetter ? 2u : 0u) << c.mLabel;
        // Differs from the value set above, so the last check proves that the engine's pan was
        // stored, whether or not a row showed it.
        FromEngine(strip, tStrip::IMAGE_CONTROL_1, Word(0x7000));
        EXPECT_EQ(RotaryValues(TakeParameters(*mPanel), 4).size(), c.mByEngine ? 2u : 0u) << c.mLabel;
        EXPECT_EQ(strip.GetImageControl1(), 0x7000);
    }
}

TEST_F(cChannelStripControlTest, DivergenceLCRAndCompressorTypeRefreshTheirRows)
{
    cTestStrip& strip = Make({INPUT_CHANNEL, 0});
    mManager->SetRotaryRow(0, nRotaryMode::DIVERGENCE, {});
    mManager->SetRotaryRow(1, nRotaryMode::COMPRESSOR_THRESHOLD, {});
    Show(strip);
    struct sCase
    {
        UWORD mMethod;
        QByteArray mData;
        int mRow;
    };
    const sCase cases[] = {
        {tStrip::MAIN_LCR_MODE, Bytes({2}), 0},
        {tStrip::MAIN_DIVERGENCE, Word(0x0150), 0},
        {tStrip::COMPRESSOR_TYPE, Bytes({1}), 1},
    };
    for (const sCase& c : cases)
    {
        // Reads of the state are counted because the strip's rotary values are fixed and could not
        // show a refresh by changing.
        const int reads[2] = {strip.mStateReads[0], strip.mStateReads[1]};
        FromEngine(strip, c.mMethod, c.mData);
        EXPECT_GT(strip.mStateReads[c.mRow], reads[c.mRow]) << c.mMethod;
        // 1 - mRow is the other of rows 0 and 1, so the table can name no further row without a
        // change here.
        EXPECT_EQ(strip.mStateReads[1 - c.mRow], reads[1 - c.mRow]) << c.mMethod;
    }
}

TEST_F(cChannelStripControlTest, ResetPositionsAndStatusAnswers)
{
    cTestStrip& input = Make({INPUT_CHANNEL, 0});
    cTestStrip& unused = Make({NO_CHANNEL, 0});
    // An assert, because the next lines look inside the optional, which must not be empty there.
    ASSERT_TRUE(input.ResetValues());
    EXPECT_EQ(input.ResetValues()->mUp, 196);
    EXPECT_EQ(input.ResetValues()->mDown, 0);
    EXPECT_FALSE(unused.ResetValues());

    EXPECT_EQ(input.GetGEQBand(), kNoGEQBand);
    EXPECT_FALSE(input.HasGate() || input.HasCompressor() || input.HasPEQ(0) || input.HasGEQ());
    EXPECT_FALSE(input.GetAMMInputActive());
    EXPECT_FALSE(input.IsStereo());
    EXPECT_FALSE(input.GetSafeIcon()) << "the main scene safe starts off";
    // The preamp safe starts on and the main safe off; the icon checked just above stays dark
    // until both are on.
    EXPECT_TRUE(input.GetPreAmpSceneSafe());
    EXPECT_EQ(input.GetChannelStrip().mChannelStripType, INPUT_CHANNEL);
    EXPECT_EQ(input.GetMixChannelStrip().mChannelStripType, NO_CHANNEL);
    EXPECT_FALSE(input.GetMixLEDOn());
    EXPECT_EQ(input.GetMixType(0), MONO_GROUP_CHANNEL);
    EXPECT_EQ(input.GetMixType(2), MONO_FX_SEND_CHANNEL);
    // Bus 5 is the right-hand side of the aux and still gives its type, although IsCurrentMix does
    // not accept 5 for that aux.
    EXPECT_EQ(input.GetMixType(5), STEREO_AUX_CHANNEL);
    // Past the last bus of the configuration, 11, so there is no mix to name.
    EXPECT_EQ(input.GetMixType(40), NO_CHANNEL);
}

TEST_F(cChannelStripControlTest, TheSceneSafeLinkReachesThePartnerSocketByStereoAndPreamp)
{
    // The name is the prefix "Test " and the rest, which LinkIOCardSceneSafe is given apart. The
    // recorder must be there before the first link is asked for.
    auto safes = std::make_unique<cRecordingObject>("Test Scene safe manager", 32);
    struct sCase
    {
        const char* mLabel;
        bool mStereo;
        bool mMic;
        UBYTE mSocket;
        std::vector<UWORD> mReached;
    };
    // The socket is added to the base 0x1000, so socket 7 is 0x1007. Mono without a mic pre covers
    // the even and odd pair, 6 and 7, from whichever of them it sits on. A mic pre keeps to its
    // own socket, and stereo takes the next one as well, 7 and 8, crossing that pairing.
    const sCase cases[] = {
        {"mono, odd, no mic pre", false, false, 7, {0x1006, 0x1007}},
        {"mono, even, no mic pre", false, false, 6, {0x1006, 0x1007}},
        {"mono with a mic pre", false, true, 7, {0x1007}},
        {"stereo", true, true, 7, {0x1007, 0x1008}},
    };
    for (const sCase& c : cases)
    {
        cTestStrip& strip = Make({INPUT_CHANNEL, 4});
        strip.SetStereo(c.mStereo);
        strip.SetMicPreAmp(c.mMic);
        // Turned off first, so that finding it on after the link shows that linking set it.
        FromEngine(strip, tStrip::PREAMP_SCENE_SAFE, Bytes({0}));
        strip.LinkIOCardSceneSafe("Test ", "Scene safe manager", 0x1000, c.mSocket, 0);
        EXPECT_TRUE(strip.GetPreAmpSceneSafe()) << c.mLabel;
        // The links are made over several rounds of messages. The limit of 100 lets a link that
        // does not complete end in a failed check instead of a hang.
        for (int i = 0; i < 100 && gSystemBuilder->IsBusy(); ++i)
        {
            DeliverAll();
        }
        // Drops what making the link itself sent, leaving the one inform below.
        safes->mReceived.clear();
        strip.InformSceneSafe(true);
        DeliverAll();
        std::vector<UWORD> reached = Methods(Parameters(*safes));
        // The order in which the sockets are reached is not part of the rule, so the numbers are
        // sorted before comparing.
        std::sort(reached.begin(), reached.end());
        EXPECT_EQ(reached, c.mReached) << c.mLabel;

        // The last argument is 1 here to remove the link that the same call with 0 made. It also
        // keeps this strip from reaching the recorder during the next case.
        strip.LinkIOCardSceneSafe("Test ", "Scene safe manager", 0x1000, c.mSocket, 1);
        for (int i = 0; i < 100 && gSystemBuilder->IsBusy(); ++i)
        {
            DeliverAll();
        }
        safes->mReceived.clear();
        strip.InformSceneSafe(false);
        DeliverAll();
        EXPECT_TRUE(Parameters(*safes).empty()) << c.mLabel << ": removed again";
    }
    // The recorder is local and goes away when the test body ends, ahead of TearDown, so the
    // strips that were linked to it are dropped here first.
    mStrips.clear();
}

TEST_F(cChannelStripControlTest, BadKeysAndShortMessagesAreTracedAndChangeNothing)
{
    struct sKeyCase
    {
        sChannelStripKey mKey;
        const char* mTrace;
    };
    // An unknown type is traced in hex, 18 as 0x12, and a number out of range in decimal. For -1
    // the digits are left out of the expected text. Input 96 is one past the strip made below, and
    // DCA 16 one past the sixteen.
    const sKeyCase keys[] = {
        {{eChannelStripType(18), 0}, "Unknown eChannelStripType 0x12"},
        {{eChannelStripType(-1), 0}, "Unknown eChannelStripType"},
        {{INPUT_CHANNEL, 96}, "no strip 96 of type 1"},
        {{DCA_CHANNEL, 16}, "no strip 16 of type 12"},
        {{MAIN_CHANNEL, 6}, "no strip 6 of type 8"},
        {{STEREO_AUX_CHANNEL, 28}, "no strip 28 of type 5"},
        {{MIDI_CHANNEL, 32}, "no strip 32 of type 15"},
    };
    cTestStrip& strip = Make({INPUT_CHANNEL, 95});
    Show(strip);
    // A valid mix comes first, so that a refused key has a selection to leave untouched. Its mix
    // number, 1, differs from the 0 passed with the bad keys, which shows that the number is not
    // taken over either.
    strip.SelectMixChannel({MONO_GROUP_CHANNEL, 1}, 1);
    Drain();
    for (const sKeyCase& k : keys)
    {
        const std::string errors = CaptureErrors([&] { strip.SelectMixChannel(k.mKey, 0); });
        EXPECT_TRUE(Contains(errors, k.mTrace)) << errors;
        EXPECT_EQ(strip.GetSelectedMix().mChannelStripType, MONO_GROUP_CHANNEL);
        EXPECT_EQ(strip.GetSelectedMixNumber(), 1);
        EXPECT_TRUE(TakeParameters(*mPanel).empty());
        EXPECT_EQ(mDisplays[0]->GetShown().mMixChannelStrip.mChannelStripType, MONO_GROUP_CHANNEL);
    }
    std::string errors = CaptureErrors([&] { Make({DCA_CHANNEL, 20}); });
    EXPECT_TRUE(Contains(errors, "no strip 20 of type 12")) << errors;
    // The strip is still built when its own key is bad, but as a strip of no channel, and
    // therefore without reset positions.
    EXPECT_EQ(mStrips.back()->GetChannelStrip().mChannelStripType, NO_CHANNEL) << "it claims no channel";
    EXPECT_FALSE(mStrips.back()->ResetValues());

    // Values other than zero are stored first, so a short message read as zeros would be noticed
    // below.
    FromEngine(strip, tStrip::MAIN_GAIN, Word(0x7000));
    FromEngine(strip, tStrip::IMAGE_CONTROL_1, Word(0x8000));
    Drain();
    struct sShort
    {
        UWORD mMethod;
        QByteArray mData;
    };
    // Each message is too short for its type: one byte or none where a word is due, none where a
    // single byte is.
    const sShort shorts[] = {
        {tStrip::MAIN_GAIN, Bytes({0x10})},          {tStrip::IMAGE_CONTROL_1, Bytes({1})},
        {tStrip::MAIN_DIVERGENCE, QByteArray()},     {tStrip::MAIN_MUTE, QByteArray()},
        {tStrip::PAFL, QByteArray()},                {UWORD(tStrip::FIRST_DCA_ASSIGN + 9), QByteArray()},
        {tStrip::WEDGE_ASSIGN, QByteArray()},        {tStrip::COLOUR, QByteArray()},
        {tStrip::PREAMP_SCENE_SAFE, QByteArray()},   {tStrip::PEAK_LEFT, QByteArray()},
    };
    for (const sShort& s : shorts)
    {
        errors = CaptureErrors([&] { FromEngine(strip, s.mMethod, s.mData); });
        // The trace has to name the strip, so that a bad message can be followed to where it
        // arrived.
        EXPECT_TRUE(Contains(errors, strip.GetName())) << std::hex << s.mMethod << ": " << errors;
    }
    EXPECT_EQ(strip.GetMainGain(), 0x7000);
    EXPECT_EQ(strip.GetImageControl1(), 0x8000);
    EXPECT_FALSE(strip.IsMuted() || strip.IsPAFLd() || strip.GetDCAAssign(9) || strip.GetWedgeAssign());
    // This one starts on, so an empty message taken for a zero would show here.
    EXPECT_TRUE(strip.GetPreAmpSceneSafe());
    EXPECT_FALSE(strip.IsPeakingLeft());
    EXPECT_TRUE(TakeParameters(*mPanel).empty());
    EXPECT_TRUE(MotorPositions(0).empty());
    EXPECT_TRUE(TakeParameters(*mEngine).empty());

    // DCAs beyond the sixteen, from the engine's handler or a setter.
    errors = CaptureErrors([&] {
        // The two calls take their arguments in opposite order: the handler has the number first,
        // the setter has it last. 16 is the first number past the DCAs 0 to 15.
        strip.StageBoxNewDCAGroupOn(16, true);
        strip.SetDCAAssign(true, 200);
    });
    EXPECT_EQ(CountOf(errors, "no DCA"), 2u) << errors;
    EXPECT_FALSE(strip.GetInDCAGroup());
    EXPECT_TRUE(TakeParameters(*mEngine).empty());
}

TEST_F(cChannelStripControlTest, AStripGoingAwayLeavesItsBindingsShowingNothing)
{
    cTestStrip& strip = Make({INPUT_CHANNEL, 0});
    Show(strip);
    // The strip is destroyed while the banks and the listener channels are still bound to it. The
    // checks below cover the four kinds of binding, none of which may keep a pointer to it.
    mStrips.clear();
    EXPECT_EQ(mFaders->GetBinding(0)->GetController(), nullptr);
    EXPECT_EQ(mRotaries->GetBinding(1)->GetController(), nullptr);
    EXPECT_EQ(mSwitches->GetBinding(0)->GetController(), nullptr);
    EXPECT_EQ(mChannels[0]->GetController(), nullptr);
    // A move on the now empty position reaches nothing; a new strip binds cleanly.
    Deliver(kLocalConnection, mMotorFaders[0]->GetHandle(), mFaders->GetHandle(), cBankFader::FIRST_POSITION_PARAMETER,
            Word(100));
    // Key presses there too: each is taken as a press on nothing.
    for (const UWORD key : {cBankSwitches::FIRST_MUTE_PARAMETER, cBankSwitches::FIRST_PAFL_PARAMETER,
                            cBankSwitches::FIRST_MIX_PARAMETER, cBankSwitches::FIRST_MIX_ASSIGN_PARAMETER})
    {
        // No result is checked for these presses; they must simply get through with no strip
        // behind the position.
        Deliver(kLocalConnection, mPanel->GetHandle(), mSwitches->GetHandle(), key, Bytes({1}));
    }
    // Takes the name "Test 0" again, since the list was emptied, so the old strip must have left
    // the registry fully.
    cTestStrip& next = Make({INPUT_CHANNEL, 1});
    mFaders->SetController(0, &next);
    // Position 0 alone was given the new strip, so one fader binding is expected and not two.
    EXPECT_EQ(next.GetNumberOfFaderBindings(), 1u);
}
} // namespace
