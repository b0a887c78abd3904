/*
 * Sends parameters to the monitor mixer and checks the coefficients that reach the monitor
 * processor, the informs and the stored settings. Wedge and IEM have a gain and a mute each; a PFL
 * trim belongs to a PAFL bus and also depends on what the input mixer listens to and on talkback.
 * The DCA object links the two mixers: it tells whether a trim applies and passes a listened
 * channel's switches on to the outputs. Talkback comes from a fake channel mapper, created before
 * the monitor mixer. The settings outlive a rebuild through the fixture's storage, talkback does
 * not.
 */
#include "StageBox/Core/MonitorMixer.h"

#include "Common/Misc/CoeffLookup.h"
#include "StageBox/Core/FPGAMonitorProc.h"
#include "StageBox/Core/MonitorMixerDriver.h"
#include "tests/StageBox/Core/ChannelMapperTestSupport.h"
#include "tests/StageBox/Core/InputMixerTestFixture.h"

#include <QFile>

namespace
{
using namespace nInputMixerTest;
typedef cMonitorMixer tMonitor;

constexpr UWORD kWedgeAddress = 0x66;
constexpr UWORD kIEMAddress = 0x67;
constexpr UWORD kPFLTrimAddress = 0x65;
// Returned for an address that was never written, so that it can't be mistaken for the 0 of a
// muted output.
constexpr ULONG kNotWritten = 0xDEADBEEF;
constexpr ULONG kZerodB = 0x40000000; // 1.0 in S1.23 scaled by 2^30

ULONG Coefficient(SWORD gain)
{
    // The low four bits are masked off because the coefficients compared with this carry 0 there.
    return ULONG(COEFF_LOOKUP.GetCoeffS1d23(gain, 0, 0)) & ~0xFu;
}

// The wedge and IEM run 6164/256 dB below their gain and are off from -26603 down.
ULONG OutputCoefficient(SWORD gain)
{
    // Gains count in 1/256 dB, so 6164 is about 24.1 dB. At -26602 the difference is -32766, which
    // still fits a signed 16-bit level; from -26603 down the lookup is skipped and the result is
    // 0.
    return gain <= -26603 ? 0 : Coefficient(SWORD(gain - 6164));
}

// The channel mapper's talkback state, which the monitor mixer links to.
constexpr UWORD kTalkback = tMonitor::kChannelMapperTalkbackParameter;

class MonitorMixer : public cInputMixerFixture
{
protected:
    void SetUp() override
    {
        cInputMixerFixture::SetUp();
        // Two PAFL buses.
        mConfiguration = LCRConfiguration().mConfiguration;
        // Sized so that the talkback parameter is the last one the fake holds. It stays alive
        // through RestartMonitor, so a value held in it meets the rebuilt mixer.
        mMapper = std::make_unique<cFakeChannelMapper>(kTalkback - PARAMETER_BASE + 1);
        Build();
        BuildMonitor();
    }
    void TearDown() override
    {
        // The monitor driver was built on the fixture's storage and DCA object, so it goes before
        // the base class takes them down.
        mMonitorDriver.reset();
        mMapper.reset();
        cInputMixerFixture::TearDown();
    }

    void BuildMonitor()
    {
        // Cleared before the construction and not after it, so the start-up writes stay in the
        // recorder for the tests that check them.
        mDSP.Clear();
        mMonitorDriver = std::make_unique<cMonitorMixerDriver>(&mMonitorProcessor, *mStorage, mDCA.get());
        mMonitor = mMonitorDriver->GetMonitorMixer();
        mMonitor->CreateChannelMapperAssignments();
        // The link to the channel mapper is made, which sends its talkback state.
        for (int i = 0; i < 100 && gSystemBuilder->IsBusy(); ++i)
        {
            DeliverAll();
        }
        DeliverAll();
        // Subscribes after the link has settled, so the talkback state told at start does not
        // reach the listener.
        mMonitorListener = MakeRecorder("Monitor Listener");
        for (UWORD method = tMonitor::WEDGE_GAIN; method <= tMonitor::TALKBACK_ACTIVE; ++method)
        {
            for (cRecordingObject* object : {mMonitorListener.get(), mSender.get()})
            {
                mMonitor->AddObjectToInformList(kLocalConnection, object->GetHandle(), method, method, 0, 0, false);
            }
        }
    }
    void RestartMonitor()
    {
        // Listener and driver go before the fixture restarts, as the driver was built on its
        // storage; BuildMonitor then makes both anew.
        mMonitorListener.reset();
        mMonitorDriver.reset();
        Restart();
        BuildMonitor();
    }

    void SendToMonitor(UWORD method, const QByteArray& data) { Send(method, data, mMonitor); }
    ULONG Written(UWORD address) const
    {
        return mDSP.GetLastValueOr(FPGA_MONITOR_PROCESSOR, address, kNotWritten);
    }
    // The buses are 256 addresses apart: the trim of bus 1 is at 256 + 0x65 = 0x165.
    ULONG WrittenTrim(UBYTE paflBus) const { return Written(UWORD(paflBus * 256 + kPFLTrimAddress)); }
    size_t MonitorWrites() const { return mDSP.GetWrites(FPGA_MONITOR_PROCESSOR).size(); }
    std::vector<sReceivedMessage> MonitorInforms() { return TakeInforms(mMonitorListener.get()); }

    // Listens on the bus through input 0, which makes the PFL trim apply there.
    void ListenToInput(UBYTE paflBus, bool on)
    {
        // The PAFL switches of input 0 come first, one for each bus, so the bus number alone is
        // the offset.
        Send(UWORD(cInputMixer::PAFL + paflBus), Bytes({on ? 1 : 0}));
        ASSERT_EQ(on, mDCA->GetInputSidePAFLActive(paflBus));
    }

    cFPGAMonitorProc mMonitorProcessor{&mFDSP};
    std::unique_ptr<cFakeChannelMapper> mMapper;
    std::unique_ptr<cMonitorMixerDriver> mMonitorDriver;
    // Comes from mMonitorDriver and is replaced together with it by BuildMonitor, so a pointer
    // kept over a restart would dangle.
    tMonitor* mMonitor = nullptr;
    std::unique_ptr<cRecordingObject> mMonitorListener;
};

// Both outputs start at gain 0, which goes out 6164 lower, while the trims go out at unity. The
// DCA object must hold the new mixer, since its refresh and switch calls are expected to act on
// it.
TEST_F(MonitorMixer, StartsWithDefaultsAndWritesEveryCoefficient)
{
    EXPECT_EQ(0, mMonitor->GetWedgeGain());
    EXPECT_FALSE(mMonitor->GetWedgeMute());
    EXPECT_EQ(0, mMonitor->GetIEMGain());
    EXPECT_FALSE(mMonitor->GetIEMMute());
    EXPECT_EQ(0, mMonitor->GetPFLTrim(0));
    EXPECT_EQ(0, mMonitor->GetPFLTrim(1));
    EXPECT_FALSE(mMonitor->GetDimPAFLOnTalkback());
    EXPECT_FALSE(mMonitor->GetTalkbackActive());
    EXPECT_EQ(mDCA->mMonitorMixer, mMonitor);

    // In order: the outputs and trims at construction, then both trims again as the
    // channel mapper's link tells the talkback state.
    std::vector<std::pair<UWORD, ULONG>> expected = {{kWedgeAddress, OutputCoefficient(0)},
                                                     {kIEMAddress, OutputCoefficient(0)},
                                                     {kPFLTrimAddress, kZerodB},
                                                     {UWORD(256 + kPFLTrimAddress), kZerodB}};
    expected.push_back(expected[2]);
    expected.push_back(expected[3]);
    std::vector<std::pair<UWORD, ULONG>> written;
    for (const sDSPWrite& write : mDSP.GetWrites(FPGA_MONITOR_PROCESSOR))
    {
        EXPECT_EQ(DSP_WRITE_COEFFICIENT, write.mKind);
        written.emplace_back(write.mAddress, write.mValue);
    }
    EXPECT_EQ(expected, written);
}

// Seven of the eight parameters are moved off their defaults; the IEM mute is left alone and must
// still read false. The wedge is kept muted at -6 dB, so its start-up coefficient is 0 although
// the gain itself reads back.
TEST_F(MonitorMixer, KeepsItsSettingsAcrossARestartAndWritesThemAtStart)
{
    SendToMonitor(tMonitor::WEDGE_GAIN, Level(dB(-6)));
    SendToMonitor(tMonitor::WEDGE_MUTE, Bytes({1}));
    SendToMonitor(tMonitor::IEM_GAIN, Level(dB(3)));
    SendToMonitor(tMonitor::PFL_TRIM, Level(dB(-10)));
    SendToMonitor(tMonitor::PFL_TRIM + 1, Level(dB(-20)));
    SendToMonitor(tMonitor::DIM_PAFL_ON_TALKBACK, Bytes({1}));
    SendToMonitor(tMonitor::TALKBACK_ACTIVE, Bytes({1}));

    RestartMonitor();

    EXPECT_EQ(dB(-6), mMonitor->GetWedgeGain());
    EXPECT_TRUE(mMonitor->GetWedgeMute());
    EXPECT_EQ(dB(3), mMonitor->GetIEMGain());
    EXPECT_FALSE(mMonitor->GetIEMMute());
    EXPECT_EQ(dB(-10), mMonitor->GetPFLTrim(0));
    EXPECT_EQ(dB(-20), mMonitor->GetPFLTrim(1));
    EXPECT_TRUE(mMonitor->GetDimPAFLOnTalkback());
    // Talkback is not kept: the channel mapper tells it again.
    EXPECT_FALSE(mMonitor->GetTalkbackActive());
    EXPECT_EQ(0u, Written(kWedgeAddress));
    EXPECT_EQ(OutputCoefficient(dB(3)), Written(kIEMAddress));
    // No listen yet, so the trims are not applied.
    EXPECT_EQ(kZerodB, WrittenTrim(0));
}

// One wrong guard byte makes the whole block count as invalid: the gain and trim bytes are
// untouched, yet the defaults replace them.
TEST_F(MonitorMixer, DamagedGuardsGiveTheDefaults)
{
    SendToMonitor(tMonitor::WEDGE_GAIN, Level(dB(-6)));
    SendToMonitor(tMonitor::PFL_TRIM, Level(dB(-10)));
    mMonitorListener.reset();
    mMonitorDriver.reset();
    // The fixture's objects are taken down before the file is edited by hand, and Build makes them
    // again afterwards to read the changed file.
    Destroy();

    // The block: the begin guard, the six settings in 11 bytes, the end guard.
    QFile file(StoragePath());
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    QByteArray data = file.readAll();
    const QByteArray begin = Bytes({0x12, 0x54});
    int at = -1;
    for (int i = data.indexOf(begin); i >= 0; i = data.indexOf(begin, i + 1))
    {
        // The begin bytes may also turn up by chance in other data, so a match counts when the end
        // guard follows at offset 2 + 11 = 13. The bound on i + 14 keeps both reads inside the
        // file.
        if (i + 14 < data.size() && UBYTE(data[i + 13]) == 0xB2 && UBYTE(data[i + 14]) == 0xFA)
        {
            at = i;
            break;
        }
    }
    ASSERT_GE(at, 0);
    // Overwrites the first byte of the end guard, 0xB2, and nothing else.
    ASSERT_TRUE(file.seek(at + 13));
    ASSERT_EQ(1, file.write(Bytes({0x00})));
    file.close();

    DeliverAll();
    Build();
    BuildMonitor();
    EXPECT_EQ(0, mMonitor->GetWedgeGain());
    EXPECT_EQ(0, mMonitor->GetPFLTrim(0));
    EXPECT_EQ(OutputCoefficient(0), Written(kWedgeAddress));

    // The guards were written again: the next start keeps what is set now.
    SendToMonitor(tMonitor::IEM_GAIN, Level(dB(-3)));
    RestartMonitor();
    EXPECT_EQ(dB(-3), mMonitor->GetIEMGain());
}

// Runs both outputs across the edges of the range: 6164 - 6164 = 0 dB gives 1.0, -26602 still
// gives a coefficient, and -26603 gives 0 just as kOff does.
TEST_F(MonitorMixer, OutputCoefficientsRunBelowTheGainAndStopAtTheThreshold)
{
    const struct
    {
        SWORD mGain;
        ULONG mCoefficient;
    } cases[] = {
        {6164, kZerodB}, // the offset exactly: unity
        {0, OutputCoefficient(0)},
        {dB(10), OutputCoefficient(dB(10))},
        {-26602, OutputCoefficient(-26602)},
        {-26603, 0},
        {-30000, 0},
        {kOff, 0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.mGain);
        for (UWORD method : {UWORD(tMonitor::WEDGE_GAIN), UWORD(tMonitor::IEM_GAIN)})
        {
            SendToMonitor(method, Level(c.mGain));
            EXPECT_EQ(c.mCoefficient, Written(method == tMonitor::WEDGE_GAIN ? kWedgeAddress : kIEMAddress));
        }
    }
    // Shows that the step to 0 is made by the threshold: one unit above it the lookup still gives
    // a nonzero value.
    EXPECT_NE(0u, OutputCoefficient(-26602));
}

// A gain set while the output is muted is stored without a write, so the output stays silent. The
// unmute then writes the coefficient of the latest gain, and that is the single write since the
// recorder was cleared.
TEST_F(MonitorMixer, MutedOutputWritesZeroAndKeepsItsGainForTheUnmute)
{
    SendToMonitor(tMonitor::IEM_MUTE, Bytes({1}));
    EXPECT_EQ(0u, Written(kIEMAddress));

    mDSP.Clear();
    SendToMonitor(tMonitor::IEM_GAIN, Level(dB(-12)));
    EXPECT_EQ(dB(-12), mMonitor->GetIEMGain());
    EXPECT_EQ(0u, MonitorWrites());

    SendToMonitor(tMonitor::IEM_MUTE, Bytes({0}));
    EXPECT_EQ(OutputCoefficient(dB(-12)), Written(kIEMAddress));
    // The wedge was never touched.
    EXPECT_EQ(1u, MonitorWrites());
}

// The trim counts while the bus is listened to in PFL; in AFL or without a listen it counts as 0.
// Dimming needs both the setting and active talkback, and takes off 5120, which is 20 dB, whether
// or not the trim applies: -8 dB becomes -2048 - 5120 = -7168.
TEST_F(MonitorMixer, PFLTrimAppliesWhileTheBusIsInPFLUseAndTalkbackDimsIt)
{
    const SWORD trim = dB(-8);
    const struct
    {
        const char* mName;
        bool mListening;
        bool mAFL;
        bool mDim;
        bool mTalkback;
        SWORD mGain;
    } cases[] = {
        {"nothing listened to", false, false, false, false, 0},
        {"listened to in PFL", true, false, false, false, trim},
        {"listened to in AFL", true, true, false, false, 0},
        {"dim without talkback", true, false, true, false, trim},
        {"talkback without dim", true, false, false, true, trim},
        {"dim on talkback", true, false, true, true, SWORD(trim - 5120)},
        {"dim on talkback, nothing listened to", false, false, true, true, -5120},
    };
    for (UBYTE paflBus = 0; paflBus < 2; ++paflBus)
    {
        SendToMonitor(UWORD(tMonitor::PFL_TRIM + paflBus), Level(trim));
        for (const auto& c : cases)
        {
            SCOPED_TRACE(std::string(c.mName) + ", bus " + std::to_string(paflBus));
            ListenToInput(paflBus, c.mListening);
            mMixer->SetAFLMode(c.mAFL, paflBus);
            EXPECT_EQ(c.mListening && !c.mAFL, mDCA->IsPFLTrimActive(paflBus));
            SendToMonitor(tMonitor::DIM_PAFL_ON_TALKBACK, Bytes({c.mDim ? 1 : 0}));
            SendToMonitor(tMonitor::TALKBACK_ACTIVE, Bytes({c.mTalkback ? 1 : 0}));
            EXPECT_EQ(Coefficient(c.mGain), WrittenTrim(paflBus));
        }
        // Ends the listen and the AFL mode, so the other bus is tested with nothing listened to on
        // this one.
        ListenToInput(paflBus, false);
        mMixer->SetAFLMode(false, paflBus);
    }
}

// Dimming subtracts 5120 from a 16-bit level. From a level near the bottom, say -32000, a plain
// subtraction would wrap to 28416 and turn a silent bus loud, so an off trim has to stay at
// coefficient 0.
TEST_F(MonitorMixer, DCAObjectRefreshesTheTrimAndDimmingNeverWrapsAnOffTrim)
{
    SendToMonitor(tMonitor::PFL_TRIM + 1, Level(kOff));
    // Nothing is listened to yet, so even an off trim leaves the bus at unity.
    EXPECT_EQ(kZerodB, WrittenTrim(1));
    ListenToInput(1, true);
    mDSP.Clear();
    // The recorder was just cleared, so the 0 read next was written by this refresh; without a
    // write the result would be kNotWritten.
    mDCA->RefreshMonitorPFLTrim(1);
    EXPECT_EQ(0u, WrittenTrim(1));

    SendToMonitor(tMonitor::DIM_PAFL_ON_TALKBACK, Bytes({1}));
    SendToMonitor(tMonitor::TALKBACK_ACTIVE, Bytes({1}));
    EXPECT_EQ(0u, WrittenTrim(1));

    // A bus beyond the two is ignored by the mixer and refused by the driver.
    mDSP.Clear();
    mDCA->RefreshMonitorPFLTrim(2);
    EXPECT_EQ(0u, MonitorWrites());
    EXPECT_TRUE(Contains(CaptureErrors([&] { mMonitorDriver->SetPFLTrimAtten(2, 0); }), "PAFLNumber Out of Range"));
    EXPECT_EQ(0u, MonitorWrites());
}

// Each change is told once, under its own method, with the mixer as the source and the data as it
// was sent. The values all differ from the defaults, so each message is a real change.
TEST_F(MonitorMixer, EveryParameterIsToldToTheSubscribersButNotTheSender)
{
    const struct
    {
        UWORD mMethod;
        QByteArray mData;
    } cases[] = {
        {tMonitor::WEDGE_GAIN, Level(dB(-1))}, {tMonitor::WEDGE_MUTE, Bytes({1})},
        {tMonitor::IEM_GAIN, Level(dB(-2))},   {tMonitor::IEM_MUTE, Bytes({1})},
        {tMonitor::PFL_TRIM, Level(dB(-3))},   {tMonitor::PFL_TRIM + 1, Level(dB(-4))},
        {tMonitor::DIM_PAFL_ON_TALKBACK, Bytes({1})}, {tMonitor::TALKBACK_ACTIVE, Bytes({1})},
    };
    Forget();
    // This recorder belongs to this class and not to the base fixture, so it is emptied on its
    // own.
    mMonitorListener->mReceived.clear();
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.mMethod);
        SendToMonitor(c.mMethod, c.mData);
        const std::vector<sReceivedMessage> informs = MonitorInforms();
        ASSERT_EQ(1u, informs.size());
        EXPECT_EQ(c.mMethod, informs[0].mMethod);
        EXPECT_EQ(c.mData, informs[0].mData);
        EXPECT_EQ(mMonitor->GetHandle(), informs[0].mSource);
        EXPECT_TRUE(TakeInforms(mSender.get()).empty());
    }
}

// A gain needs two bytes and gets one; a switch needs one and gets none. Nothing may be stored,
// told or written, and the trim of -5 dB set beforehand shows that a bad message does not fall
// back to the default either.
TEST_F(MonitorMixer, PayloadTooShortIsTracedAndChangesNothing)
{
    SendToMonitor(tMonitor::PFL_TRIM, Level(dB(-5)));
    Forget();
    mMonitorListener->mReceived.clear();
    for (UWORD method = tMonitor::WEDGE_GAIN; method <= tMonitor::TALKBACK_ACTIVE; ++method)
    {
        SCOPED_TRACE(method);
        const bool gain = method == tMonitor::WEDGE_GAIN || method == tMonitor::IEM_GAIN ||
                          method == tMonitor::PFL_TRIM || method == tMonitor::PFL_TRIM + 1;
        const std::string errors = CaptureErrors([&] { SendToMonitor(method, gain ? Bytes({0x80}) : QByteArray()); });
        EXPECT_TRUE(Contains(errors, "Monitor Mixer")) << errors;
        EXPECT_TRUE(MonitorInforms().empty());
    }
    EXPECT_EQ(0u, MonitorWrites());
    EXPECT_EQ(dB(-5), mMonitor->GetPFLTrim(0));
    EXPECT_EQ(0, mMonitor->GetWedgeGain());
    EXPECT_FALSE(mMonitor->GetTalkbackActive());
}

// The page registers under a number 0x100 above the parameter, so a reply sent under the
// parameter's own number would fail the test. An off trim is told as the word 0.
TEST_F(MonitorMixer, NewSubscriberHearsTheCurrentValueInItsForm)
{
    SendToMonitor(tMonitor::WEDGE_GAIN, Level(dB(-7)));
    SendToMonitor(tMonitor::IEM_MUTE, Bytes({1}));
    SendToMonitor(tMonitor::PFL_TRIM + 1, Level(kOff));
    SendToMonitor(tMonitor::DIM_PAFL_ON_TALKBACK, Bytes({1}));
    const struct
    {
        UWORD mMethod;
        QByteArray mData;
    } cases[] = {
        {tMonitor::WEDGE_GAIN, Level(dB(-7))},  {tMonitor::WEDGE_MUTE, Bytes({0})},
        {tMonitor::IEM_GAIN, Level(0)},          {tMonitor::IEM_MUTE, Bytes({1})},
        {tMonitor::PFL_TRIM, Level(0)},          {tMonitor::PFL_TRIM + 1, Word(0)},
        {tMonitor::DIM_PAFL_ON_TALKBACK, Bytes({1})},
    };
    cRecordingObject page("Monitor Page");
    page.mPassToBase = false;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.mMethod);
        Subscribe(*mMonitor, kLocalConnection, page.GetHandle(), UWORD(c.mMethod + 0x100), c.mMethod, true);
        const std::vector<sReceivedMessage> sent = TakeInforms(&page);
        ASSERT_EQ(1u, sent.size());
        EXPECT_EQ(c.mMethod + 0x100, sent[0].mMethod);
        EXPECT_EQ(c.mData, sent[0].mData);
    }
    // Talkback belongs to the channel mapper: nothing is sent for it.
    Subscribe(*mMonitor, kLocalConnection, page.GetHandle(), 0x1300, tMonitor::TALKBACK_ACTIVE, true);
    EXPECT_TRUE(TakeInforms(&page).empty());
}

// With at least one switch on, an output is unmuted if its own switch is on and muted if not. With
// both off the mutes stay as they were, as the last two rows show.
TEST_F(MonitorMixer, ChannelSwitchesRouteTheWedgeAndIEM)
{
    const struct
    {
        bool mWedgeOn;
        bool mIEMOn;
        bool mWedgeMutedBefore;
        bool mIEMMutedBefore;
        bool mWedgeMutedAfter;
        bool mIEMMutedAfter;
    } cases[] = {
        {true, true, true, true, false, false},    {true, true, false, false, false, false},
        {true, false, true, false, false, true},   {true, false, false, true, false, true},
        {false, true, false, true, true, false},   {false, true, true, false, true, false},
        {false, false, true, false, true, false},  {false, false, false, true, false, true},
    };
    SendToMonitor(tMonitor::WEDGE_GAIN, Level(dB(-4)));
    SendToMonitor(tMonitor::IEM_GAIN, Level(dB(-9)));
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.mWedgeOn) + std::to_string(c.mIEMOn) + std::to_string(c.mWedgeMutedBefore) +
                     std::to_string(c.mIEMMutedBefore));
        SendToMonitor(tMonitor::WEDGE_MUTE, Bytes({c.mWedgeMutedBefore ? 1 : 0}));
        SendToMonitor(tMonitor::IEM_MUTE, Bytes({c.mIEMMutedBefore ? 1 : 0}));
        Forget();
        mMonitorListener->mReceived.clear();

        mDCA->ControlMonitorChannels(c.mWedgeOn, c.mIEMOn);

        EXPECT_EQ(c.mWedgeMutedAfter, mMonitor->GetWedgeMute());
        EXPECT_EQ(c.mIEMMutedAfter, mMonitor->GetIEMMute());
        const std::vector<sReceivedMessage> informs = MonitorInforms();
        // Nobody asked for the change, so the sender of the earlier settings is told too.
        EXPECT_EQ(informs.size(), TakeInforms(mSender.get()).size());
        const struct
        {
            UWORD mMethod;
            bool mBefore;
            bool mAfter;
            UWORD mAddress;
            SWORD mGain;
        } outputs[] = {{tMonitor::WEDGE_MUTE, c.mWedgeMutedBefore, c.mWedgeMutedAfter, kWedgeAddress, dB(-4)},
                       {tMonitor::IEM_MUTE, c.mIEMMutedBefore, c.mIEMMutedAfter, kIEMAddress, dB(-9)}};
        for (const auto& output : outputs)
        {
            if (output.mBefore == output.mAfter)
            {
                EXPECT_TRUE(DataOf(informs, output.mMethod).empty());
                continue;
            }
            EXPECT_EQ(output.mAfter ? 0u : OutputCoefficient(output.mGain), Written(output.mAddress));
            EXPECT_EQ(std::vector<QByteArray>{Bytes({output.mAfter ? 1 : 0})}, DataOf(informs, output.mMethod));
        }
        // Counts real transitions. An output already in the wanted state gives neither an inform
        // nor a write: wedge on and IEM off, starting from unmuted and muted, makes 0 changes.
        const size_t changes = size_t(c.mWedgeMutedAfter != c.mWedgeMutedBefore) +
                               size_t(c.mIEMMutedAfter != c.mIEMMutedBefore);
        EXPECT_EQ(changes, informs.size());
        EXPECT_EQ(changes, MonitorWrites());
    }
}

// Input 5 has its wedge switch off and its IEM switch on, so listening to it on bus 0 mutes the
// wedge and leaves the IEM open. PAFL switches are laid out as 2 * input + bus, which makes this
// one offset 10.
TEST_F(MonitorMixer, InputListenOnTheFirstBusHandsItsSwitchesToTheOutputs)
{
    Send(cInputMixer::WEDGE_ON + 5, Bytes({0}));
    Send(cInputMixer::IEM_ON + 5, Bytes({1}));
    Forget();
    mMonitorListener->mReceived.clear();

    Send(cInputMixer::PAFL + 2 * 5 + 0, Bytes({1}));
    EXPECT_TRUE(mMonitor->GetWedgeMute());
    EXPECT_FALSE(mMonitor->GetIEMMute());
    EXPECT_EQ(std::vector<QByteArray>{Bytes({1})}, DataOf(MonitorInforms(), tMonitor::WEDGE_MUTE));

    // A listen on the second bus leaves the outputs alone.
    Send(cInputMixer::PAFL + 2 * 5 + 0, Bytes({0}));
    // The switches are turned the other way before the listen on bus 1. If that listen were handed
    // on as well, both mutes checked below would flip.
    Send(cInputMixer::WEDGE_ON + 5, Bytes({1}));
    Send(cInputMixer::IEM_ON + 5, Bytes({0}));
    Send(cInputMixer::PAFL + 2 * 5 + 1, Bytes({1}));
    EXPECT_TRUE(mMonitor->GetWedgeMute());
    EXPECT_FALSE(mMonitor->GetIEMMute());
}

// With dimming on and nothing listened to, active talkback puts both trims at -5120, and its end
// takes bus 0 back to unity.
TEST_F(MonitorMixer, FollowsTheChannelMappersTalkback)
{
    EXPECT_FALSE(mMonitor->GetTalkbackActive());
    SendToMonitor(tMonitor::DIM_PAFL_ON_TALKBACK, Bytes({1}));
    mMapper->Change(kTalkback, 1);
    DeliverAll();
    EXPECT_TRUE(mMonitor->GetTalkbackActive());
    EXPECT_EQ(Coefficient(-5120), WrittenTrim(0));
    EXPECT_EQ(Coefficient(-5120), WrittenTrim(1));
    mMapper->Change(kTalkback, 0);
    DeliverAll();
    EXPECT_FALSE(mMonitor->GetTalkbackActive());
    EXPECT_EQ(kZerodB, WrittenTrim(0));

    // A monitor mixer built while talkback is on hears of it at once.
    mMapper->Hold(kTalkback, 1);
    // The dim setting comes back from storage and talkback through the new link, so the trim is
    // dimmed after the restart without a message from the test.
    RestartMonitor();
    EXPECT_TRUE(mMonitor->GetTalkbackActive());
    EXPECT_EQ(Coefficient(-5120), WrittenTrim(1));
}

// Reset changes the values in the mixer but not the coefficients, so the hardware keeps the old
// ones until a call such as SetWedgeAndIEMGains writes them. Talkback is the channel mapper's
// state and not a setting, so Reset leaves it on.
TEST_F(MonitorMixer, ResetRestoresTheDefaultsWithoutWriting)
{
    SendToMonitor(tMonitor::WEDGE_GAIN, Level(dB(-7)));
    SendToMonitor(tMonitor::WEDGE_MUTE, Bytes({1}));
    SendToMonitor(tMonitor::PFL_TRIM + 1, Level(dB(-3)));
    SendToMonitor(tMonitor::DIM_PAFL_ON_TALKBACK, Bytes({1}));
    SendToMonitor(tMonitor::TALKBACK_ACTIVE, Bytes({1}));
    Forget();
    mMonitor->Reset();
    EXPECT_EQ(0, mMonitor->GetWedgeGain());
    EXPECT_FALSE(mMonitor->GetWedgeMute());
    EXPECT_EQ(0, mMonitor->GetPFLTrim(1));
    EXPECT_FALSE(mMonitor->GetDimPAFLOnTalkback());
    EXPECT_TRUE(mMonitor->GetTalkbackActive());
    EXPECT_EQ(0u, MonitorWrites());
    mMonitor->SetWedgeAndIEMGains();
    EXPECT_EQ(OutputCoefficient(0), Written(kWedgeAddress));
}
} // namespace
