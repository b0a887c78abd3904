// The compressor page beside the in-process engine: every model back end's drivers by name, kind
// and range, the stepped meters' tables, each compressor parameter of the screen's channel
// selector carried both ways for whichever input channel is selected, the local view switches
// that never reach the engine, the meters on the screen's metering parameters, and the channels
// the page takes and forgets.
#include "Common/StageBox/MightyCompInGainLookup.h"
#include "Common/StageBox/MightyCompReleaseLookup.h"
#include "Common/StageBox/PeakLimiter76AttackLookup.h"
#include "Common/StageBox/PeakLimiter76InputLookup.h"
#include "Common/StageBox/PeakLimiter76OutputLookup.h"
#include "Common/StageBox/PeakLimiter76ReleaseLookup.h"
#include "JVNet/Core/FaderLookup.h"
#include "QtGUIComponents/qml/SteppedMeterDriver.h"
#include "TouchScreen/Core/CompGraphBackend.h"
#include "TouchScreen/Core/SideChainBackend.h"
#include "TouchScreen/Forms/Processing/Compressor/Comp16TBackend.h"
#include "TouchScreen/Forms/Processing/Compressor/Comp16VUBackend.h"
#include "TouchScreen/Forms/Processing/Compressor/CompAmplifier76Backend.h"
#include "TouchScreen/Forms/Processing/Compressor/CompBUSBackend.h"
#include "TouchScreen/Forms/Processing/Compressor/CompDynaCompBackend.h"
#include "TouchScreen/Forms/Processing/Compressor/CompLevelAmpBackend.h"
#include "TouchScreen/Forms/Processing/Compressor/CompManualBackend.h"
#include "TouchScreen/Forms/Processing/Compressor/CompOptoBackend.h"
#include "TouchScreen/Forms/Processing/Compressor/CompressorFormBackend.h"
#include "tests/TouchScreen/Forms/Processing/ProcessingPageFixture.h"

#include <QSignalSpy>

#include <memory>

namespace
{
using namespace nProcessingPageTest;

// A non-linear control as the tables use it: the engine's value, and a write of the position
// whose table entry is the value.
sDriver OfNonLinear(cQtNonLinearContinuousControllerDriver* d, const cNonLinearLookup& lookup)
{
    // A driver may have no name, and building a std::string from a null pointer is undefined, so
    // null becomes an empty string.
    const char* const name = d->GetObjectName();
    // Reading gives the engine's value, but writing takes a position, so the value is first turned
    // back into its index. A value that is a table entry, such as the one at position 10,
    // therefore reads back unchanged. The limits are positions too, not engine values. The
    // closures keep the driver's pointer and a reference to the table, so both must outlive the
    // returned sDriver.
    return {name != nullptr ? name : "", [d] { return d->GetDbValue(); },
            [d, &lookup](int v) { d->setNetworkValue(lookup.GetIndex(UWORD(v))); }, d->GetLower(), d->GetUpper()};
}

// Holds one page back end at a time. A test builds it with Make for the screen it wants, and may
// call Release itself to build another, as the metering test does for the second screen.
class cCompressorFormBackendTest : public cProcessingPageFixture
{
protected:
    void TearDown() override
    {
        // Comes before the base teardown because Release still waits on the fixture's builder.
        // After a test that has already released its page this does nothing.
        Release();
        cProcessingPageFixture::TearDown();
    }
    void Make(const cControlData& screen)
    {
        mBackend = std::make_unique<cCompressorFormBackend>(screen, nullptr);
        // Waits for the builder before the test looks at any driver. A failed ASSERT in a helper
        // only leaves the helper, so the test body would still go on.
        ASSERT_TRUE(BuilderSettled());
    }
    void Release()
    {
        if (mBackend != nullptr)
        {
            // The drivers are torn down while the back end still exists, then the object goes, and
            // only then is the builder waited for. Subscriber counts taken afterwards no longer
            // include this page.
            mBackend->DestroyDrivers();
            mBackend.reset();
            ASSERT_TRUE(BuilderSettled());
        }
    }
    std::unique_ptr<cCompressorFormBackend> mBackend;
    sScreen mLeft{nTouchScreen::Left};
};

// Compares the drivers with three tables: plain controls, non-linear controls, whose limits are
// table positions, and meters, which have either a continuous scale or a list of steps. Nothing is
// sent to the engine here, so the values are those the back ends were built with.
TEST_F(cCompressorFormBackendTest, EveryModelsDriversAreNamedWithTheirRanges)
{
    Make(mLeft.mData);
    cCompressorFormBackend& b = *mBackend;
    EXPECT_EQ(b.objectName(), QStringLiteral("CompressorForm"));
    // The two properties are two names for one driver, so a change made through either is seen
    // through the other.
    EXPECT_EQ(b.property("inOutDriver").value<QObject*>(), b.property("bypassDriver").value<QObject*>());
    cCompManualBackend& m = *b.GetCompManualBackend();
    cComp16TBackend& t = *b.GetComp16TBackend();
    cComp16VUBackend& vu = *b.GetComp16VUBackend();
    cCompOptoBackend& o = *b.GetCompOptoBackend();
    cCompAmplifier76Backend& a = *b.GetCompAmplifier76Backend();
    cCompDynaCompBackend& d = *b.GetCompDynaCompBackend();
    cCompLevelAmpBackend& l = *b.GetCompLevelAmpBackend();
    cCompBUSBackend& bus = *b.GetCompBUSBackend();
    // Of turns the different driver classes into one sDriver shape, so switches, edit boxes and
    // rotaries can share a table. The ranges are network values: the bus attack rotary, for one,
    // has the six positions 0 to 5.
    const struct
    {
        sDriver mDriver;
        const char* mName;
        int mMinimum;
        int mMaximum;
    } controls[] = {
        {Of(b.GetInOutDriver()), "Le Comp In Out Switch", 0, 1},
        {Of(b.GetTypeDriver()), "Le Processing Comp Type Watcher", 0, 255},
        {Of(b.GetParallelSwitchDriver()), "Le Comp Parallel Switch", 0, 1},
        {Of(m.GetKneeSwitchDriver()), "Le Comp Knee Latching Switch", 0, 1},
        {Of(m.GetAttackDriver()), "Le Comp Attack Edit Box", 8801, 32633},
        {Of(m.GetReleaseDriver()), "Le Comp Release Edit Box", 27996, 37541},
        {Of(m.GetHoldDriver()), "Le Comp Hold Edit Box", 23832, 39912},
        {Of(m.GetDepthDriver()), "Le Comp Depth Edit Box", 0x8000, 0xBC00},
        {Of(m.GetRatioDriver()), "Le Comp Ratio Edit Box", 0, 40},
        {Of(m.GetThresholdDriver()), "Le Comp Threshold Gain Edit Box", 0x5200, 0x9200},
        {Of(m.GetGainDriver()), "Le Comp Gain Edit Box", 0x6E00, 0x9200},
        {Of(m.GetGraphDriver()->GetThresholdDriver()), "Le Processing Comp Graph Widget Thresh", 0x5200, 0x9200},
        {Of(m.GetGraphDriver()->GetGainDriver()), "Le Processing Comp Graph Widget Makeup Gain", 0x6E00, 0x9200},
        {Of(t.GetKneeSwitchDriver()), "Le Comp 16T Knee Latching Switch", 0, 1},
        {Of(t.GetThresholdDriver()), "Le Comp 16T Threshold Rotary", 0x5200, 0x9200},
        {Of(t.GetRatioDriver()), "Le Comp 16T Ratio Rotary", 0, 40},
        {Of(t.GetGainDriver()), "Le Comp 16T Gain Rotary", 0x6E00, 0x9200},
        {Of(t.GetInputOutputSwitchDriver()), "", 0, 1},
        {Of(vu.GetThresholdDriver()), "Le Comp 16 VU Threshold Rotary", 0x5200, 0x9200},
        {Of(vu.GetRatioDriver()), "Le Comp 16 VU Ratio Rotary", 0, 40},
        {Of(vu.GetGainDriver()), "Le Comp 16 VU Gain Rotary", 0x6E00, 0x9200},
        {Of(vu.GetMeterSwitch()), "", 0, 255},
        {Of(o.GetThresholdDriver()), "Le Comp Opto Threshold Rotary", 0x5200, 0x9200},
        {Of(o.GetRatioDriver()), "Le Comp Opto Ratio Rotary", 0, 40},
        {Of(o.GetGainDriver()), "Le Comp Opto Gain Rotary", 0x6E00, 0x9200},
        {Of(o.GetVuMeterSwitchDriver()), "", 0, 1},
        {Of(o.GetAttackSwitchDriver()), "Le Comp Opto Attack State Switch", 0, 255},
        {Of(o.GetRecoverySwitchDriver()), "Le Comp Opto Recovery Switch", 0, 255},
        {Of(o.GetBurnSwitchDriver()), "Le Comp Opto Burn Switch", 0, 1},
        {Of(o.GetTransientSwitchDriver()), "Le Comp Opto Transient Switch", 0, 1},
        {Of(a.GetRatioRadioButtonDriver()), "Le Comp Amplifier 76 Ratio Switch", 0, 255},
        {Of(a.GetAbSwitchDriver()), "Le Comp Amplifier 76 AB Switch", 0, 1},
        {Of(a.GetVuRadioButtonDriver()), "", 0, 255},
        {Of(d.GetDetectorSwitchDriver()), "Le Comp Dyna Comp Detector Switch", 0, 1},
        {Of(d.GetGainDriver()), "Le Comp Dyna Comp Makeup Gain Rotary", 0x6E00, 0x9200},
        {Of(l.GetLimitSwitchDriver()), "Le Comp Form Level Amp Limit Switch", 0, 1},
        {Of(l.GetAbSwitchDriver()), "Le Comp Level Amp AB Switch", 0, 1},
        {Of(l.GetR37Driver()), "Le Comp Form Level Amp R37", 0, 31},
        {Of(l.GetGainDriver()), "Le Comp Form Level Amp Gain", 0, 100},
        {Of(l.GetPeakDriver()), "Le Comp Form Level Amp Peak", 0, 100},
        {Of(l.GetVuRotaryDriver()), "Le Comp Form Level Amp VU Rotary", 0x8000, 0x8020},
        {Of(bus.GetAttackDriver()), "Le Comp Bus Attack Rotary", 0, 5},
        {Of(bus.GetReleaseDriver()), "Le Comp Bus Release Rotary", 0, 4},
        {Of(bus.GetRatioDriver()), "Le Comp Bus Ratio Rotary", 0, 3},
        {Of(bus.GetThresholdDriver()), "Le Comp Bus Threshold Rotary", 0, 120},
        {Of(bus.GetGainDriver()), "Le Comp Bus Gain Rotary", 0x7B00, 0x8F00},
    };
    // The range checks print the control's name, since two bare numbers would not tell which row
    // failed.
    for (const auto& c : controls)
    {
        EXPECT_EQ(c.mDriver.mName, c.mName);
        EXPECT_EQ(c.mDriver.mMinimum, c.mMinimum) << c.mName;
        EXPECT_EQ(c.mDriver.mMaximum, c.mMaximum) << c.mName;
    }
    const struct
    {
        cQtNonLinearContinuousControllerDriver* mDriver;
        const char* mName;
        // The highest position of the control, counted from its lookup table, or -1 where the
        // upper end is not checked. The 76 model's output and attack rotaries are the two rows
        // with -1.
        int mLastPosition;
    } nonLinear[] = {
        {b.GetParallelDryDriver(), "Le Comp Dry Control", 196},
        {b.GetParallelWetDriver(), "Le Comp Wet Control", 196},
        {a.GetInputDriver(), "Le Comp Amplifier 76 Input Rotary", 126},
        {a.GetOutputDriver(), "Le Comp Amplifier 76 Output Rotary", -1},
        {a.GetAttackDriver(), "Le Comp Amplifier 76 Attack Rotary", -1},
        {a.GetReleaseDriver(), "Le Comp Amplifier 76 Release Rotary", 126},
        {d.GetThresholdDriver(), "Le Comp Dyna Comp Threshold Rotary", 120},
        {d.GetReleaseDriver(), "Le Comp Dyna Comp Release Rotary", 126},
    };
    for (const auto& c : nonLinear)
    {
        // Stops the test on a missing name, because the next line builds a std::string from the
        // pointer and must not be given null.
        ASSERT_NE(c.mDriver->GetObjectName(), nullptr) << c.mName;
        EXPECT_EQ(std::string(c.mDriver->GetObjectName()), c.mName);
        if (c.mLastPosition >= 0)
        {
            EXPECT_EQ(c.mDriver->GetUpper(), c.mLastPosition) << c.mName;
        }
    }
    // Meters: name, scale (or step table and alignment), attack, decay, no ballistics.
    const struct
    {
        cQtSignalSlotMeterDriver* mMeter;
        const char* mName;
        // Zero marks a meter with a continuous scale; any other number is the length of its step
        // table and means that the driver must be a stepped one. This choice also decides how the
        // next two columns are read.
        int mSteps;
        // For a continuous meter this is the bottom of the scale, for a stepped one the offset
        // added to the level. At 256 to the decibel, -23040 is -90 dB at the bottom of the
        // side-chain meter, and 4608 is the 18 dB offset of the 16T input strip.
        GAIN mBottomOrAlignment;
        // Read only for continuous meters. The stepped rows carry a 0 here that is never compared.
        GAIN mTop;
        GAIN mAttack;
        GAIN mDecay;
        // Checked apart from the attack and decay because these do not settle it: the 16T
        // threshold meter and the side-chain output meter both have 32767 and -768, yet only the
        // second has no ballistics.
        bool mNoBallistics;
    } meters[] = {
        {m.GetSideChainOutputMeterDriver(), "Le Comp Side Chain Output Meter", 0, -23040, 512, 32767, -768, true},
        {m.GetGainReductionMeterDriver(), "Le Processing Comp GR Meter", 0, -6400, 0, 32767, -32767, false},
        {m.GetLeftOutputMeterDriver(), "Le Processing Left Comp Out Meter", 0, -23040, 512, 32767, -768, true},
        {m.GetRightOutputMeterDriver(), "Le Processing Right Comp Out Meter", 0, -23040, 512, 32767, -768, true},
        {t.GetThresholdMeterDriver(), "Le Comp 16T Threshold Meter", 0, -15360, 0, 32767, -768, false},
        {t.GetInputMeterDriver(), "Le Comp 16T Input Strip Meter", 19, 4608, 0, 2048, -294, false},
        {t.GetOutputMeterDriver(), "Le Comp 16T Output Strip Meter", 19, 4608, 0, 2048, -294, false},
        {t.GetGrMeterDriver(), "Le Comp 16T Gain Reduction Strip Meter", 12, 0, 0, 115, -1318, false},
        {vu.GetInputMeterDriver(), "Le Comp 16 VU Input Meter", 68, 4608, 0, 960, -230, false},
        {vu.GetGrMeterDriver(), "Le Comp 16 VU GR Meter", 68, 0, 0, 115, -1318, false},
        {vu.GetThresholdMeterDriver(), "Le Comp 16VU Threshold Meter", 0, -15360, 0, 32767, -768, false},
        {o.GetInputVUMeterDriver(), "Le Comp Opto Input Meter", 116, 4608, 0, 960, -38, false},
        {o.GetGainReductionVUMeterDriver(), "Le Comp Opto GR Meter", 116, 0, 0, 3072, -3072, false},
        {a.GetVuMeterGRDriver(), "Le Comp Amplifier 76 GR Meter", 75, 0, 0, 32767, -768, false},
        {a.GetVuMeterOutputPlus8Driver(), "Le Comp Amplifier 76 Output Plus 8 Meter", 75, 2560, 0, 307, -128, false},
        {d.GetInputMeterDriver(), "Le Comp Dyna Comp Input Strip Meter", 11, 4608, 0, 32767, -768, true},
        {d.GetGrMeterDriver(), "Le Comp Dyna Comp Gain Reduction Strip Meter", 8, 0, 0, 32767, -32767, false},
        {d.GetRightPeakLEDDriver(), "Le Comp Dyna Comp Right Peak Meter", 0, -15360, 0, 32767, -768, true},
        {l.GetVuMeterOutputDriver(), "Le Comp Form Level Amp VU Out", 116, 3584, 0, 168, -46, false},
        {l.GetVuMeterOutputPlus10Driver(), "Le Comp Form Level Amp VU OutPlus10", 116, 2048, 0, 168, -46, false},
        {bus.GetGrMeterDriver(), "Le Comp Bus GR Meter", 0, -15360, 0, 128, -333, false},
        {bus.GetOutputRHSMeterDriver(), "Le Comp Bus Right Output Meter", 0, -12288, 0, 32767, -768, true},
    };
    for (const auto& c : meters)
    {
        EXPECT_EQ(c.mMeter->netObjectName().toStdString(), c.mName);
        EXPECT_EQ(c.mMeter->GetShownAttackStep(), c.mAttack) << c.mName;
        EXPECT_EQ(c.mMeter->GetShownDecayStep(), c.mDecay) << c.mName;
        EXPECT_EQ(c.mMeter->GetNoBallistics(), c.mNoBallistics) << c.mName;
        // A continuous meter is finished after its two ends. The continue keeps it from the cast
        // below, which would fail the test for a driver that is not stepped.
        if (c.mSteps == 0)
        {
            EXPECT_EQ(c.mMeter->GetBottomOfMeter(), c.mBottomOrAlignment) << c.mName;
            EXPECT_EQ(c.mMeter->GetTopOfMeter(), c.mTop) << c.mName;
            continue;
        }
        // The back end hands out the meter by its base type, so the cast both proves that it is
        // stepped and gives access to its thresholds and alignment.
        auto* const stepped = dynamic_cast<cSteppedMeterDriver*>(c.mMeter);
        ASSERT_NE(stepped, nullptr) << c.mName;
        EXPECT_EQ(int(stepped->GetGainThresholds().size()), c.mSteps) << c.mName;
        EXPECT_EQ(stepped->GetAlignment(), c.mBottomOrAlignment) << c.mName;
        // Highest first.
        const std::vector<GAIN>& steps = stepped->GetGainThresholds();
        // Walking the list backwards must give rising values, which means it falls from front to
        // back. Two equal neighbours would still pass this check.
        EXPECT_TRUE(std::is_sorted(steps.rbegin(), steps.rend())) << c.mName;
    }
    // The view switches' starting views.
    EXPECT_EQ(vu.GetMeterSwitch()->GetIntegerValue(), 2);
    EXPECT_FALSE(t.GetInputOutputSwitchDriver()->GetValue());
}

// Feeds the shared CheckControls with one row for each parameter. A row lists the drivers bound to
// that parameter, so models that show the same setting are tested together: the threshold row has
// five drivers and the make-up gain row seven.
TEST_F(cCompressorFormBackendTest, EachCompressorParameterFollowsTheSelectedChannelBothWays)
{
    Make(mLeft.mData);
    cCompressorFormBackend& b = *mBackend;
    cCompManualBackend& m = *b.GetCompManualBackend();
    cCompGraphBackend& g = *m.GetGraphDriver();
    cComp16TBackend& t = *b.GetComp16TBackend();
    cComp16VUBackend& vu = *b.GetComp16VUBackend();
    cCompOptoBackend& o = *b.GetCompOptoBackend();
    cCompAmplifier76Backend& a = *b.GetCompAmplifier76Backend();
    cCompDynaCompBackend& d = *b.GetCompDynaCompBackend();
    cCompLevelAmpBackend& l = *b.GetCompLevelAmpBackend();
    cCompBUSBackend& bus = *b.GetCompBUSBackend();
    cSideChainBackend& sc = *b.GetSideChainBackend();
    // The drivers' closures refer to these tables and do not copy them, so the tables have to live
    // until CheckControls is done. Being static, they are built once and stay.
    static const cPeakLimiter76InputLookup input76;
    static const cPeakLimiter76OutputLookup output76;
    static const cPeakLimiter76AttackLookup attack76;
    static const cPeakLimiter76ReleaseLookup release76;
    static const cMightyCompInGainLookup dynaThreshold;
    static const cMightyCompReleaseLookup dynaRelease;
    // The index is narrowed to a UBYTE, so it has to stay within 0 to 255. The highest one used
    // below is 196, the last position of the dry and wet controls.
    const auto entry = [](const cNonLinearLookup& lookup, int index) { return int(lookup.GetEntry(UBYTE(index))); };
    // A row is a label, the parameter, its drivers and three values. The first two values differ,
    // so a driver that never moved cannot match both. Two-state switches have no third value to
    // offer and repeat the second, as in 1, 0, 0. The non-linear rows take their values from the
    // tables with entry, because only an exact entry survives the trip from value to position and
    // back.
    CheckControls({
        {"side-chain high-pass", 0x104D, {Of(sc.GetHighPassFrequencyDriver())}, 20000, 30000, 25000},
        {"side-chain in", 0x1053, {Of(sc.GetBypassDriver())}, 1, 0, 0},
        {"attack", 0x1051, {Of(m.GetAttackDriver())}, 12000, 20000, 15000},
        {"release", 0x1052, {Of(m.GetReleaseDriver())}, 30000, 35000, 32000},
        {"threshold", 0x1056,
         {Of(m.GetThresholdDriver()), Of(g.GetThresholdDriver()), Of(t.GetThresholdDriver()),
          Of(vu.GetThresholdDriver()), Of(o.GetThresholdDriver())},
         0x6000, 0x7000, 0x6800},
        {"knee", 0x1057, {Of(m.GetKneeSwitchDriver()), Of(g.GetKneeDriver()), Of(t.GetKneeSwitchDriver())}, 1, 0, 0},
        {"ratio", 0x1058,
         {Of(m.GetRatioDriver()), Of(g.GetRatioDriver()), Of(t.GetRatioDriver()), Of(vu.GetRatioDriver()),
          Of(o.GetRatioDriver())},
         10, 30, 20},
        {"make-up gain", 0x105A,
         {Of(m.GetGainDriver()), Of(g.GetGainDriver()), Of(t.GetGainDriver()), Of(vu.GetGainDriver()),
          Of(o.GetGainDriver()), Of(d.GetGainDriver()), Of(bus.GetGainDriver())},
         0x8000, 0x8400, 0x8200},
        {"in", 0x105B, {Of(b.GetInOutDriver()), Of(g.GetBypassDriver())}, 1, 0, 0},
        {"model", 0x105D, {Of(b.GetTypeDriver()), Of(g.GetTypeDriver())}, 6, 9, 3},
        {"opto attack", 0x105E, {Of(o.GetAttackSwitchDriver())}, 1, 2, 0},
        {"opto recovery", 0x105F, {Of(o.GetRecoverySwitchDriver())}, 2, 1, 0},
        {"opto burn", 0x1060, {Of(o.GetBurnSwitchDriver())}, 1, 0, 0},
        {"opto transient", 0x1061, {Of(o.GetTransientSwitchDriver())}, 0, 1, 1},
        {"depth", 0x1062, {Of(m.GetDepthDriver()), Of(g.GetDepthDriver())}, 0x9000, 0xA000, 0x9800},
        {"hold", 0x1063, {Of(m.GetHoldDriver())}, 30000, 35000, 32000},
        {"76 ratio", 0x1064, {Of(a.GetRatioRadioButtonDriver())}, 2, 4, 1},
        {"76 attack", 0x1065, {OfNonLinear(a.GetAttackDriver(), attack76)}, entry(attack76, 10), entry(attack76, 40),
         entry(attack76, 20)},
        {"76 release", 0x1066, {OfNonLinear(a.GetReleaseDriver(), release76)}, entry(release76, 10),
         entry(release76, 100), entry(release76, 50)},
        // One A/B state for the 76 model and the level amplifier.
        {"A/B", 0x1067, {Of(a.GetAbSwitchDriver()), Of(l.GetAbSwitchDriver())}, 1, 0, 0},
        {"76 input", 0x1068, {OfNonLinear(a.GetInputDriver(), input76)}, entry(input76, 30), entry(input76, 90),
         entry(input76, 63)},
        {"76 output", 0x1069, {OfNonLinear(a.GetOutputDriver(), output76)}, entry(output76, 30),
         entry(output76, 90), entry(output76, 60)},
        {"dyna detector", 0x106A, {Of(d.GetDetectorSwitchDriver())}, 1, 0, 0},
        {"dyna threshold", 0x106B, {OfNonLinear(d.GetThresholdDriver(), dynaThreshold)}, entry(dynaThreshold, 20),
         entry(dynaThreshold, 100), entry(dynaThreshold, 60)},
        {"dyna release", 0x106C, {OfNonLinear(d.GetReleaseDriver(), dynaRelease)}, entry(dynaRelease, 20),
         entry(dynaRelease, 100), entry(dynaRelease, 60)},
        {"level R37", 0x106D, {Of(l.GetR37Driver())}, 5, 25, 15},
        {"level limit", 0x106E, {Of(l.GetLimitSwitchDriver())}, 1, 0, 0},
        {"level peak", 0x106F, {Of(l.GetPeakDriver())}, 20, 80, 50},
        {"level gain", 0x1070, {Of(l.GetGainDriver())}, 30, 70, 40},
        {"bus threshold", 0x1071, {Of(bus.GetThresholdDriver())}, 20, 100, 60},
        {"bus attack", 0x1072, {Of(bus.GetAttackDriver())}, 1, 4, 2},
        {"bus release", 0x1073, {Of(bus.GetReleaseDriver())}, 3, 1, 2},
        {"bus ratio", 0x1074, {Of(bus.GetRatioDriver())}, 2, 0, 1},
        {"parallel", 0x1075, {Of(b.GetParallelSwitchDriver())}, 1, 0, 0},
        {"dry", 0x1076, {OfNonLinear(b.GetParallelDryDriver(), UNITY_FADER_LOOKUP)},
         entry(UNITY_FADER_LOOKUP, 150), entry(UNITY_FADER_LOOKUP, 196), entry(UNITY_FADER_LOOKUP, 170)},
        {"wet", 0x1077, {OfNonLinear(b.GetParallelWetDriver(), UNITY_FADER_LOOKUP)},
         entry(UNITY_FADER_LOOKUP, 120), entry(UNITY_FADER_LOOKUP, 190), entry(UNITY_FADER_LOOKUP, 160)},
    });
}

// Proves that something is not sent by sending something else after it. The bus ratio serves as
// the marker: once it has reached the selector, the threshold is compared with its earlier value.
// The second half reports a new gain range and waits for the model drivers to take it.
TEST_F(cCompressorFormBackendTest, TheViewSwitchesSendNothingAndTheGainRangeFollowsTheEngine)
{
    Make(mLeft.mData);
    cCompressorFormBackend& b = *mBackend;
    // Selected, and the selection's values shown: a write before then would be overwritten.
    ASSERT_TRUE(Report(0x1074, kFirstInput, 1));
    ASSERT_TRUE(SelectInput(kFirstInput));
    // The wait is for the reported value 1 to show in the driver, which means the selection has
    // come through. The test later writes 3, so the old and the new value cannot be confused.
    ASSERT_TRUE(WaitUntil([&] { return b.GetCompBUSBackend()->GetRatioDriver()->GetNetworkValue() == 1; }));
    // Every view switch moved, then one control the same tick: only that control reaches the selector.
    const UWORD threshold = Mirror(0x1056, kFirstInput);
    // These five writes change only what the page shows. They come before the ratio on purpose, so
    // that the marker is the last thing written.
    b.GetComp16TBackend()->GetInputOutputSwitchDriver()->setValue(true);
    b.GetComp16VUBackend()->GetMeterSwitch()->setValue(0);
    b.GetCompOptoBackend()->GetVuMeterSwitchDriver()->setValue(true);
    b.GetCompAmplifier76Backend()->GetVuRadioButtonDriver()->setValue(2);
    b.GetCompLevelAmpBackend()->GetVuRotaryDriver()->setNetworkValue(0x8010);
    b.GetCompBUSBackend()->GetRatioDriver()->setNetworkValue(3);
    // The mirror held 1 before, so 3 can only come from the write just made. The wait is needed
    // because the value travels through the engine and is not there when setNetworkValue returns.
    EXPECT_TRUE(WaitUntil([&] { return Mirror(0x1074, kFirstInput) == 3; })) << Mirror(0x1074, kFirstInput);
    // The threshold stands in for the rest of the channel's settings. Five model and graph drivers
    // share it, so a stray write from one of those models could show up here.
    EXPECT_EQ(Mirror(0x1056, kFirstInput), threshold);
    EXPECT_EQ(b.GetComp16TBackend()->GetInputOutputSwitchDriver()->netObjectName(), QString());

    // The make-up gain range the engine reports reaches every model's gain driver.
    QByteArray range;
    // Two 16-bit words, high byte first, then one zero byte: 74 00 is the minimum 0x7400 and 8C 00
    // the maximum 0x8C00. The casts are needed because QByteArray holds char, and 0x8C does not
    // fit a signed one.
    range.append(char(0x74)).append(char(0x00)).append(char(0x8C)).append(char(0x00)).append(char(0));
    // The range has a parameter of its own, 0x1059, next to the gain value's 0x105A. Both ends
    // differ from the starting ranges, 0x6E00 to 0x9200 and the bus model's 0x7B00 to 0x8F00, so a
    // driver that missed the message cannot pass.
    ASSERT_TRUE(SendFromNowhere(SelectorName(nTouchScreen::Left), PerChannel(0x1059, kFirstInput), range));
    for (cQtSignalSlotContinuousControllerDriver* gain :
         {b.GetCompManualBackend()->GetGainDriver(), b.GetComp16TBackend()->GetGainDriver(),
          b.GetComp16VUBackend()->GetGainDriver(), b.GetCompOptoBackend()->GetGainDriver(),
          b.GetCompDynaCompBackend()->GetGainDriver(), b.GetCompBUSBackend()->GetGainDriver()})
    {
        // Both ends are tested in one condition, so a driver that has taken only one of them keeps
        // waiting. On failure the message gives the driver's name and the range it was left with.
        EXPECT_TRUE(WaitUntil([&] { return gain->GetMinimumValue() == 0x7400 && gain->GetMaximumValue() == 0x8C00; }))
            << gain->netObjectName().toStdString() << " " << gain->GetMinimumValue() << " " << gain->GetMaximumValue();
    }
}

// Counts subscribers instead of sending levels. The number on each repeater parameter is taken
// before the page exists and again once it is built, and the difference must be the number of
// meters that read it.
TEST_F(cCompressorFormBackendTest, MetersReadTheScreensCompressorMeteringParameters)
{
    // Per screen: the repeater parameters and how many of the page's meters read each.
    const struct
    {
        UWORD mParameter;
        // How many subscriptions the page adds to this parameter, not the total, which may include
        // other subscribers.
        int mMeters;
    } readers[] = {{0x18EA, 8}, {0x18EC, 3}, {0x18EE, 4}, {0x18F0, 3}, {0x1B39, 5}, {0x1B3B, 7}};
    for (const auto position : {nTouchScreen::Left, nTouchScreen::Right})
    {
        SCOPED_TRACE(int(position));
        // The right screen's parameter is the one directly after the left screen's: 0x18EA becomes
        // 0x18EB and 0x1B39 becomes 0x1B3A. The listed values are at least two apart, so the
        // screens never share one.
        const UWORD offset = position == nTouchScreen::Right ? 1 : 0;
        std::vector<UWORD> before;
        for (const auto& r : readers)
        {
            // Taken before Make, in the same order as the readers, so that the same index finds
            // the matching count below.
            before.push_back(Subscribers("Metering Repeater", UWORD(r.mParameter + offset)));
        }
        // Declared before the page is made and still in scope at Release, because the page is
        // built on this screen's control data.
        sScreen screen(position);
        Make(screen.mData);
        for (size_t i = 0; i < std::size(readers); ++i)
        {
            EXPECT_EQ(Subscribers("Metering Repeater", UWORD(readers[i].mParameter + offset)),
                      before[i] + readers[i].mMeters)
                << std::hex << readers[i].mParameter + offset;
        }
        // The left screen's page has to be gone before the right one's counts are taken. It must
        // also go before the local screen object, which ends with this pass of the loop.
        Release();
    }
}

// Runs one page through a fixed series of channel changes and configuration notices. After each
// step it checks which channel is kept and how many times the page has announced a change.
TEST_F(cCompressorFormBackendTest, ThePageTakesChannelsWithACompressorAndForgetsRebuiltOnes)
{
    // The mixer layout is set up before the page is made, so that the input and the group looked
    // up below exist.
    ChannelsFollow(Configuration(2, 0, 0, 0, 0, 0, 0, 0, nMixerConfig::LR));
    Make(mLeft.mData);
    QSignalSpy changes(mBackend.get(), &cCompressorFormBackend::channelChanged);
    cChannel* const input = Input(0);
    cChannel* const group = Channel(MONO_GROUP_CHANNEL, 0);
    ASSERT_NE(input, nullptr);
    ASSERT_NE(group, nullptr);
    // The group must have a compressor, or the page would have cause to refuse it and the mix rows
    // would test the wrong thing.
    ASSERT_TRUE(group->HasComp());
    // The rows depend on their order, as each starts from the channel the one before it left. The
    // input survives the refused DCA and FX return and a mixer change, and only an input change
    // drops it; for the group it is the other way round.
    struct
    {
        const char* mLabel;
        std::function<void()> mDo;
        cChannel* mKept;
        // A running total since the spy was attached, not a count for the row. It goes 1, 1, 1, 1,
        // 2, 3, 3, 4: a refused channel or a notice that does not concern the kept one adds
        // nothing, while forgetting one adds a signal.
        int mSignals;
    } cases[] = {
        {"input", [&] { mBackend->ChangeChannel(input); }, input, 1},
        {"DCA", [&] { mBackend->ChangeChannel(Channel(DCA_CHANNEL, 0)); }, input, 1},
        {"FX return", [&] { mBackend->ChangeChannel(Channel(FX_RETURN_CHANNEL, 0)); }, input, 1},
        {"mixer change keeps an input", [&] { mBackend->MixerConfigurationChanged(); }, input, 1},
        {"input change forgets it", [&] { mBackend->InputConfigurationChanged(); }, nullptr, 2},
        {"mix", [&] { mBackend->ChangeChannel(group); }, group, 3},
        {"input change keeps a mix", [&] { mBackend->InputConfigurationChanged(); }, group, 3},
        {"mixer change forgets it", [&] { mBackend->MixerConfigurationChanged(); }, nullptr, 4},
    };
    for (const auto& c : cases)
    {
        // Only the page is notified; the mixer itself is not rebuilt. The input and group pointers
        // therefore stay valid for the comparisons in later rows.
        c.mDo();
        EXPECT_EQ(mBackend->GetChannel(), c.mKept) << c.mLabel;
        EXPECT_EQ(changes.count(), c.mSignals) << c.mLabel;
    }
    // Forgetting a channel is announced with a null pointer, so a receiver of this signal has to
    // cope with null.
    EXPECT_EQ(changes.last().at(0).value<cChannel*>(), nullptr);
}
} // namespace
