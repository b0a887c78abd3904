// The meter driver over a real registry and system builder: readings from a linked source
// through the ballistics or past them, peak hold, resets, fractions of the scale (equal ends
// included), signals only for changes, steps from the network and from the page, short
// messages and odd booleans, naming.
#include "tests/QtGUIComponents/Drivers/DriverTestSupport.h"

#include "QtGUIComponents/Drivers/QtSignalSlotMeterDriver.h"

#include "JVNet/Core/MeterNet.h"
#include "JVNet/Core/RegistryRouter.h"

#include <QSignalSpy>

#include <cmath>

namespace
{
using tMeter = cQtSignalSlotMeterDriver;

// A GAIN counts 1/256 dB, so -20 dB is -5120, and the scale ends 0xA600 and 0x0200 used below are
// -23040 and 512, that is -90 dB and +2 dB.
constexpr GAIN kDB = 256;
// This is the level a meter holds before its first reading when it is not made to start at zero.
// It lies below the bottom of the -90 dB scale, so its fraction is 0.
constexpr GAIN kOff = -0x7FFF;

// Builds a single-level message of three bytes: the level as a word, then a byte that, when 1,
// makes the driver jump to the level instead of stepping towards it. The trailing byte is part of
// the message even when 0; a bare word is dropped as too short.
QByteArray Reading(GAIN level, UBYTE takeAtOnce = 0)
{
    return Word(UWORD(level)) + Bytes({takeAtOnce});
}

// The metering source of the engine: its subscribers hear each reading.
class cProbeMeterSource : public cNetObject
{
public:
    explicit cProbeMeterSource(const char* name) : cNetObject(name, 2) {}
    // Unregisters in the derived destructor, so the object leaves the registry before its base
    // part is torn down.
    ~cProbeMeterSource() override { Unregister(); }
    void Publish(UWORD parameter, const QByteArray& data)
    {
        // The message names no receiver, since it goes to whoever subscribed to the parameter. The
        // poll that follows delivers it, so a test can check the meters as soon as Publish
        // returns.
        InformOtherObjects(MakeMessage(kNoConnection, GetHandle(), kNoHandle, parameter, data));
        gRegistryRouter->SyscallPoll();
    }
};

class MeterDriverTest : public cDriverTest
{
protected:
    // The usual meter: -90 dB to +2 dB, no attack limit, 3 dB down a reading.
    static std::unique_ptr<tMeter> Meter(const char* name, eBallisticsSetting ballistics = BALLISTICS_DEFAULT)
    {
        // The attack step 0x7FFF is large enough that a rise is taken in one reading, while a fall
        // is limited to 3 dB. The false makes the meter start at kOff; true would start it at 0.
        return std::make_unique<tMeter>(name, GAIN(0xA600), GAIN(0x0200), GAIN(0x7FFF), GAIN(-3 * kDB), false,
                                        ballistics, nullptr);
    }
    // Readings through the ballistics; the levels and peaks the driver then holds.
    void Read(tMeter& meter, std::initializer_list<GAIN> readings, std::vector<GAIN>& levels,
              std::vector<GAIN>& peaks)
    {
        // Appends one level and one peak per reading, so the caller passes empty vectors when
        // comparing with a whole expected sequence. The getters are current right after Send; no
        // event loop run is needed.
        for (GAIN reading : readings)
        {
            Send(meter.GetMeterNet(), cMeterNet::M_METER_LEVEL, Reading(reading));
            levels.push_back(meter.GetGainValue());
            peaks.push_back(meter.GetGainPeak());
        }
    }
};

// Two meters listen to different parameters of one source: 0x1000 carries a level and the
// take-at-once byte, 0x1001 a level and a peak word. Both hear -20 dB and then -40 dB, so a
// different end level comes from the ballistics setting.
TEST_F(MeterDriverTest, ALinkedSourcesReadingsGoThroughTheBallisticsOrPastThem)
{
    cProbeMeterSource source("Probe Engine Meter");
    std::unique_ptr<tMeter> smoothed = Meter("Driver Test Smoothed");
    std::unique_ptr<tMeter> raw = Meter("Driver Test Raw", BALLISTICS_NONE);
    EXPECT_TRUE(raw->GetNoBallistics());
    smoothed->Link("Probe Engine Meter", 0x1000, false);
    raw->Link("Probe Engine Meter", 0x1001, false);
    // Linking is done by the system builder in the background. Without settling here the first
    // readings would be published before the meters have subscribed.
    Settle();
    source.Publish(0x1000, Reading(-20 * kDB));
    source.Publish(0x1001, Word(UWORD(-20 * kDB)) + Word(UWORD(-10 * kDB)));
    source.Publish(0x1000, Reading(-40 * kDB));
    source.Publish(0x1001, Word(UWORD(-40 * kDB)) + Word(UWORD(-10 * kDB)));
    // The first reading rises from off to -20 dB at once; the second asks for a fall of 20 dB and
    // gets 3, giving -23 dB.
    EXPECT_EQ(smoothed->GetGainValue(), -23 * kDB) << "3 dB down a reading";
    EXPECT_EQ(raw->GetGainValue(), -40 * kDB) << "taken as it comes";
    EXPECT_EQ(raw->GetGainPeak(), -10 * kDB);
}

TEST_F(MeterDriverTest, TheBallisticsAndThePeakHoldFollowTheirSteps)
{
    struct sCase
    {
        const char* mWhat;
        bool mPeakHold;
        // Counts readings, not time: with 3, the peak stays through two lower readings and drops
        // to the current level on the third. With 0 it does not drop.
        UBYTE mHoldCount;
        std::initializer_list<GAIN> mReadings;
        std::vector<GAIN> mLevels;
        std::vector<GAIN> mPeaks;
    };
    // In the second row the peak of -10 dB is set by the second reading. The level then falls to
    // -13, -16 and -19 dB, and on that last reading the hold runs out and the peak becomes -19 dB.
    // In the first row there is no hold, so the peak equals the level throughout.
    const sCase cases[] = {
        {"attack unlimited, decay 3 dB",
         false,
         0,
         {-20 * kDB, -40 * kDB, -40 * kDB, -10 * kDB},
         {-20 * kDB, -23 * kDB, -26 * kDB, -10 * kDB},
         {-20 * kDB, -23 * kDB, -26 * kDB, -10 * kDB}},
        {"peak held for three readings",
         true,
         3,
         {-40 * kDB, -10 * kDB, -30 * kDB, -30 * kDB, -30 * kDB},
         {-40 * kDB, -10 * kDB, -13 * kDB, -16 * kDB, -19 * kDB},
         {-40 * kDB, -10 * kDB, -10 * kDB, -10 * kDB, -19 * kDB}},
        {"a hold count of 0 only rises",
         true,
         0,
         {-40 * kDB, -10 * kDB, -60 * kDB, -60 * kDB, -5 * kDB},
         {-40 * kDB, -10 * kDB, -13 * kDB, -16 * kDB, -5 * kDB},
         {-40 * kDB, -10 * kDB, -10 * kDB, -10 * kDB, -5 * kDB}},
    };
    for (const sCase& row : cases)
    {
        // Each row gets a fresh meter, because the level and the held peak carry over from reading
        // to reading.
        std::unique_ptr<tMeter> meter = Meter("Driver Test Ballistics");
        Send(meter->GetMeterNet(), cMeterNet::M_METER_PEAK_HOLD, Bytes({row.mPeakHold ? 1 : 0}));
        Send(meter->GetMeterNet(), cMeterNet::M_METER_HOLD_TIME, Bytes({row.mHoldCount}));
        std::vector<GAIN> levels;
        std::vector<GAIN> peaks;
        Read(*meter, row.mReadings, levels, peaks);
        EXPECT_EQ(levels, row.mLevels) << row.mWhat;
        EXPECT_EQ(peaks, row.mPeaks) << row.mWhat << " (the shown peak never below the level)";
    }
}

TEST_F(MeterDriverTest, AResetOrATakeAtOnceByteJumpsToTheReading)
{
    std::unique_ptr<tMeter> meter = Meter("Driver Test Reset");
    Send(meter->GetMeterNet(), cMeterNet::M_METER_LEVEL, Reading(-10 * kDB));
    // With the byte set to 1 the level goes straight from -10 to -60 dB; an ordinary reading would
    // have stopped at -13 dB.
    Send(meter->GetMeterNet(), cMeterNet::M_METER_LEVEL, Reading(-60 * kDB, 1));
    EXPECT_EQ(meter->GetGainValue(), -60 * kDB);
    Send(meter->GetMeterNet(), cMeterNet::M_METER_LEVEL, Reading(-10 * kDB));
    // The reset affects the next reading: -80 dB is taken whole, though the level stood at -10 dB
    // and the decay step is 3 dB.
    meter->resetMeterBallistics();
    Send(meter->GetMeterNet(), cMeterNet::M_METER_LEVEL, Reading(-80 * kDB));
    EXPECT_EQ(meter->GetGainValue(), -80 * kDB);
}

TEST_F(MeterDriverTest, FractionsOfTheScale)
{
    struct sCase
    {
        GAIN mBottom;
        GAIN mTop;
        GAIN mLevel;
        GAIN mPeak;
        float mValue;
        float mPeakFraction;
    };
    // The fraction is (level - bottom) / (top - bottom), held within 0 and 1: -44 dB gives 46 / 92
    // = 0.5. In the fourth row the peak of -8 dB lies below the level of -5 dB, so the level's
    // fraction, 85 / 92, is shown for both. Equal or reversed ends give 0, which avoids a division
    // by zero.
    const sCase cases[] = {
        {-90 * kDB, 2 * kDB, 10 * kDB, 10 * kDB, 1.0f, 1.0f},
        {-90 * kDB, 2 * kDB, kOff, kOff, 0.0f, 0.0f},
        {-90 * kDB, 2 * kDB, -44 * kDB, 2 * kDB, 0.5f, 1.0f},
        {-90 * kDB, 2 * kDB, -5 * kDB, -8 * kDB, 85.0f / 92.0f, 85.0f / 92.0f},
        {0, 0, -5 * kDB, 0, 0.0f, 0.0f},
        {2 * kDB, -90 * kDB, -5 * kDB, 0, 0.0f, 0.0f},
    };
    for (const sCase& row : cases)
    {
        // No name means no net object; the readings are handed to the driver directly and, with
        // the ballistics off, reach it unaltered.
        tMeter meter(nullptr, row.mBottom, row.mTop, GAIN(0x7FFF), GAIN(-0x7FFF), false, BALLISTICS_NONE, nullptr);
        meter.NewMeterValueLog(row.mLevel, row.mPeak);
        EXPECT_FLOAT_EQ(meter.GetValue(), row.mValue) << row.mBottom << ".." << row.mTop << " " << row.mLevel;
        EXPECT_FLOAT_EQ(meter.GetPeak(), row.mPeakFraction) << row.mBottom << ".." << row.mTop << " " << row.mPeak;
        // Limiting applies to the fraction alone: a level of 10 dB on a scale ending at 2 dB is
        // still reported as 10 dB.
        EXPECT_EQ(meter.GetGainValue(), row.mLevel) << "kept as it came";
        EXPECT_FALSE(std::isnan(meter.getFloatForUWORD(UWORD(row.mLevel))));
    }
}

TEST_F(MeterDriverTest, OnlyAChangedReadingSignals)
{
    std::unique_ptr<tMeter> meter = Meter("Driver Test Signals");
    // The spies are attached before the first message, so their counts cover every signal the
    // readings cause.
    QSignalSpy values(meter.get(), &tMeter::MeterValuesChanged);
    QSignalSpy values1(meter.get(), &tMeter::MeterValuesChanged1);
    QSignalSpy gain(meter.get(), &tMeter::GainValueChanged);
    QSignalSpy fraction(meter.get(), &tMeter::FloatValueChanged);
    QSignalSpy peak(meter.get(), &tMeter::PeakChanged);
    const QByteArray levelAndPeak = Word(UWORD(-20 * kDB)) + Word(UWORD(-10 * kDB));
    Send(meter->GetMeterNet(), cMeterNet::M_METER_LEVEL_AND_PEAK, levelAndPeak);
    Send(meter->GetMeterNet(), cMeterNet::M_METER_LEVEL_AND_PEAK, levelAndPeak);
    EXPECT_EQ(values.count(), 0) << "queued: the delivery holds the poll lock";
    // The signals were posted while the messages were delivered, so they reach the spies when the
    // event loop runs.
    RunEvents();
    ASSERT_EQ(values.count(), 1) << "two equal readings signal once";
    EXPECT_EQ(values.at(0).at(0).value<GAIN>(), -20 * kDB);
    EXPECT_EQ(values.at(0).at(1).value<GAIN>(), -10 * kDB);
    EXPECT_EQ(values1.count(), 1);
    EXPECT_EQ(gain.count(), 1);
    ASSERT_EQ(fraction.count(), 1);
    // -20 dB is 70 dB above the bottom of a scale 92 dB high.
    EXPECT_FLOAT_EQ(fraction.at(0).at(0).toFloat(), 70.0f / 92.0f);
    EXPECT_EQ(peak.count(), 1);
    // Only the peak moves.
    Send(meter->GetMeterNet(), cMeterNet::M_METER_LEVEL_AND_PEAK, Word(UWORD(-20 * kDB)) + Word(UWORD(-5 * kDB)));
    // The level repeats at -20 dB while the peak goes from -10 to -5 dB. The peak signal and the
    // combined signal therefore fire again, and the level's own signal does not.
    RunEvents();
    EXPECT_EQ(gain.count(), 1);
    EXPECT_EQ(peak.count(), 2);
    EXPECT_EQ(values.count(), 2);
}

TEST_F(MeterDriverTest, StepsComeFromTheNetworkAndFromThePage)
{
    std::unique_ptr<tMeter> meter = Meter("Driver Test Steps");
    QSignalSpy attack(meter.get(), &tMeter::attackStepChanged);
    QSignalSpy decay(meter.get(), &tMeter::decayStepChanged);
    // Wire words: 0x8000 is 0 dB.
    Send(meter->GetMeterNet(), cMeterNet::M_METER_ATTACK_STEP, Word(0x8000 + 6 * kDB));
    // Steps travel offset by 0x8000: 0x7F00 means -256, or -1 dB. Readings are sent differently,
    // as plain signed words, where -60 dB is 0xC400.
    Send(meter->GetMeterNet(), cMeterNet::M_METER_DECAY_STEP, Word(0x8000 - 1 * kDB));
    RunEvents();
    EXPECT_EQ(meter->GetShownAttackStep(), 6 * kDB);
    EXPECT_EQ(meter->GetShownDecayStep(), -1 * kDB);
    EXPECT_EQ(attack.count(), 1);
    EXPECT_EQ(decay.count(), 1);
    Send(meter->GetMeterNet(), cMeterNet::M_METER_LEVEL, Reading(-60 * kDB));
    Send(meter->GetMeterNet(), cMeterNet::M_METER_LEVEL, Reading(-40 * kDB));
    // The first reading after the start is taken whole at -60 dB despite the 6 dB attack step. The
    // second then climbs one step towards -40 dB, to -54 dB.
    EXPECT_EQ(meter->GetGainValue(), -54 * kDB) << "6 dB up a reading";
    meter->setDecayStep(GAIN(-10 * kDB));
    meter->setDecayStep(GAIN(-10 * kDB));
    RunEvents();
    // One signal came from the network's step and one from the page's; setting -10 dB a second
    // time adds none.
    EXPECT_EQ(decay.count(), 2) << "once for a change";
    EXPECT_EQ(meter->GetMeterNet()->GetDecayStep(), -10 * kDB);
    Send(meter->GetMeterNet(), cMeterNet::M_METER_LEVEL, Reading(-90 * kDB));
    // The page's step is in force for the next reading: from -54 dB towards -90 dB it falls 10 dB.
    EXPECT_EQ(meter->GetGainValue(), -64 * kDB);
}

TEST_F(MeterDriverTest, ShortReadingsAndOddBooleansAreTraced)
{
    std::unique_ptr<tMeter> meter = Meter("Driver Test Bad Input");
    Send(meter->GetMeterNet(), cMeterNet::M_METER_LEVEL, Reading(-30 * kDB));
    // A word without its take-at-once byte is two bytes where three are needed. The message is
    // traced and the level stays at -30 dB.
    const std::string level = CaptureErrors([&] { Send(meter->GetMeterNet(), 0x1000, Word(UWORD(-5 * kDB))); });
    EXPECT_TRUE(Contains(level, "Short message 0x1000")) << level;
    const std::string levelAndPeak =
        CaptureErrors([&] { Send(meter->GetMeterNet(), 0x1001, Word(UWORD(-5 * kDB)) + Bytes({1})); });
    EXPECT_TRUE(Contains(levelAndPeak, "Short message 0x1001")) << levelAndPeak;
    EXPECT_EQ(meter->GetGainValue(), -30 * kDB) << "dropped whole";
    // A byte of 2 is traced as a bad boolean but still counts as true, so the peak hold is
    // switched on.
    const std::string odd = CaptureErrors([&] { Send(meter->GetMeterNet(), 0x1005, Bytes({2})); });
    EXPECT_TRUE(Contains(odd, "Bad conversion to boolean for UBYTE with value 0x2")) << odd;
    EXPECT_TRUE(meter->GetMeterNet()->GetPeakHold());
}

TEST_F(MeterDriverTest, TheMeterStartsOffOrAtZeroAndKeepsItsFirstName)
{
    tMeter off(nullptr, -90 * kDB, 2 * kDB, 0x7FFF, -3 * kDB, false, BALLISTICS_DEFAULT, nullptr);
    EXPECT_EQ(off.GetGainValue(), kOff);
    EXPECT_EQ(off.GetGainPeak(), kOff);
    EXPECT_TRUE(off.netObjectName().isEmpty());
    tMeter zero("Driver Test Meter First", -90 * kDB, 2 * kDB, 0x7FFF, -3 * kDB, true, BALLISTICS_DEFAULT, nullptr);
    EXPECT_EQ(zero.GetGainValue(), 0);
    const cNetObject* const first = zero.GetAudioObject();
    // A driver keeps the net object it was first given. A second name is traced and refused, and
    // it does not appear in the registry.
    const std::string errors = CaptureErrors([&] { zero.setNetObjectName("Driver Test Meter Second"); });
    EXPECT_TRUE(Contains(errors, "Driver already has a net object")) << errors;
    EXPECT_EQ(zero.GetAudioObject(), first);
    EXPECT_EQ(gRegistryRouter->GetHandle("Driver Test Meter Second"), kNoHandle);
    // Destroying the driver part removes its name from the registry while the Qt object lives on.
    // A later Link has nothing to attach to and is refused with a trace.
    zero.DestroyDriver();
    EXPECT_EQ(gRegistryRouter->GetHandle("Driver Test Meter First"), kNoHandle);
    const std::string link = CaptureErrors([&] { zero.Link("Probe Engine Meter", 0x1000, false); });
    EXPECT_TRUE(Contains(link, "refused")) << link;
}
} // namespace
