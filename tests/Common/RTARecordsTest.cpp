// The analyser's records: their packed bytes against golden files written
// from the wire layout, the alpha clamps, dominant bands, calibration
// patterns, selective reads and what every reader does with bad input.
#include "Common/RTAControlData.h"
#include "Common/RTAProcessedMeterData.h"
#include "Common/RTASourceData.h"
#include "JVNet/Core/Convert.h"
#include "JVNet/Core/Message.h"
#include "StageBox/Core/RTAMeterDataRaw.h"
#include "tests/Support/JVNetTestHelpers.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QFile>

#include <functional>
#include <string>

namespace
{
// Parses hex text into bytes. simplified() folds line breaks and runs of blanks into single
// spaces, which the replace then drops, so a golden file may be laid out in lines. A file that
// does not open fails the expectation, but the test runs on with an empty array.
QByteArray Golden(const char* name)
{
    QFile file(QString(RTA_GOLDEN_FOLDER) + "/" + name);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name;
    return QByteArray::fromHex(file.readAll().simplified().replace(' ', ""));
}

// Copies the bytes, so the result stays valid after the message is gone. The pack step in Case
// relies on this, as its message is a local.
QByteArray BytesOf(const cJVNetMessage& message)
{
    return QByteArray(reinterpret_cast<const char*>(message.GetDataBuffer()), message.GetLength());
}

cJVNetMessage MessageOf(const QByteArray& bytes)
{
    return MakeMessage(0, 0, 0, 0x1000, bytes);
}

// The fixtures the golden files were written for.
sRTAControlData ControlFixture()
{
    sRTAControlData data;
    data.Reset();
    // All three words lie inside their clamp ranges (0x1234 is 4660, between 256 and 16384), so
    // each coefficient follows its word unclamped. The two bytes of each word differ, so a swapped
    // byte order shows in the packed form.
    data.SetRMSAttackAlpha(0x1234);
    data.SetRMSDecayAlpha(0x0456);
    data.SetPeakAlpha(0x0789);
    data.mLFDamping = true;
    return data;
}

sRTASourceData SourceFixture()
{
    return sRTASourceData(true, RTAKey(STEREO_GROUP_CHANNEL, 5), false, 1);
}

sRTAMeterDataRaw RawFixture()
{
    sRTAMeterDataRaw raw;
    for (int k = 0; k < 4; ++k)
    {
        // Gives -256, -512, -768 and -1024, four different values, so a level written to the wrong
        // place shows.
        raw.mLevels[k] = GAIN(-256 * (k + 1));
    }
    for (int i = 0; i < nRTA::kNumberOfBands; ++i)
    {
        // Band 0 gets -18432 and band 60 gets -3072, which is -72 dB to -12 dB at 256 units a dB.
        raw.mBands[i] = GAIN(-18432 + 256 * i);
    }
    return raw;
}

sRTAProcessedMeterData ProcessedFixture()
{
    sRTAProcessedMeterData data;
    for (int i = 0; i < nRTA::kNumberOfBands; ++i)
    {
        // The three gains differ within a band, so exchanged fields change the packed bytes: band
        // 2 holds -200, -250 and -175.
        data.mBands[i].mRMS = GAIN(-100 * i);
        data.mBands[i].mPeak = GAIN(-100 * i - 50);
        data.mBands[i].mMax = GAIN(-100 * i + 25);
    }
    // Takes the off value through packing as well, beside a peak and a max that keep ordinary
    // values.
    data.mBands[60].mRMS = kGainOff;
    // Both dominant bands are set by hand. CalculateDominantBands would choose band 0 for its peak
    // of -50, so the test shows that packing carries the stored numbers and does not work them out
    // again.
    data.mDominantBand = 7;
    data.mDominantGEQBand = 3;
    data.mSignalLevel = -4608;
    return data;
}

sRTACombinedMeterData CombinedFixture()
{
    sRTACombinedMeterData data;
    data.mChannelStripKey = RTAKey(STEREO_PAFL_CHANNEL, 1);
    data.mProcessedData = ProcessedFixture();
    return data;
}

template <typename tSonogram>
tSonogram SonogramFixture()
{
    tSonogram data;
    data.CalibrateDataIncreasing();
    // A new sonogram record starts with mReset true and the calibration leaves the flag alone, so
    // false here makes the reader prove that it stores the flag.
    data.mReset = false;
    return data;
}

// Takes the plain sonogram type, to which the combined record converts, so one comparison serves
// both golden cases.
bool SameSonogram(const sRTASonogramMeterData& a, const sRTASonogramMeterData& b)
{
    for (int i = 0; i < nRTA::kNumberOfBands; ++i)
    {
        if (a.mBandGain[i] != b.mBandGain[i])
        {
            return false;
        }
    }
    return a.mReset == b.mReset;
}

// One record's form: pack the fixture, unpack into a fresh record and say whether it equals the fixture.
struct sGoldenCase
{
    const char* mFile;
    UWORD mSize;
    // Held as a std::function so that records of different types and position types can stand in
    // one list.
    std::function<QByteArray()> mPack;
    // Returns what UnpackMessage returned. The position goes in as the start and comes out where
    // the reader stopped. The last argument is set even when the reader refuses, so a caller can
    // check that nothing was stored.
    std::function<bool(const cJVNetMessage&, int& position, bool& same)> mUnpackFresh;
};

// tPosition must be the exact type the record's methods take, because the position is passed by
// reference: int for control and source data, UWORD for the others. The lambdas capture the
// fixture by value, so the case may outlive the argument.
template <typename tRecord, typename tPosition, typename tSame>
sGoldenCase Case(const char* file, tRecord fixture, tSame same)
{
    return {file, tRecord::GetSizeofData(),
            [fixture] {
                cJVNetMessage message;
                tPosition position = 0;
                fixture.PackMessage(message, position);
                // EXPECT and not ASSERT, because this lambda returns a value and a failing ASSERT
                // returns without one.
                EXPECT_EQ(int(position), int(tRecord::GetSizeofData()));
                return BytesOf(message);
            },
            [fixture, same](const cJVNetMessage& message, int& position, bool& equal) {
                tRecord record;
                // Control data takes its starting values from Reset, while the other records are
                // read into as constructed.
                if constexpr (std::is_same_v<tRecord, sRTAControlData>)
                {
                    record.Reset();
                }
                // A UWORD reference cannot bind to an int, so the position is copied in here and
                // back out after the read.
                tPosition at = tPosition(position);
                const bool changed = record.UnpackMessage(message, at);
                position = int(at);
                equal = same(record, fixture);
                return changed;
            }};
}

// The order matters: ReadersRefuseAnUnknownVersionAndMessagesTooShort pairs this list with its own
// table by index, so a new record needs a row at the same place in both.
std::vector<sGoldenCase> GoldenCases()
{
    return {
        Case<sRTAControlData, int>("ControlData.hex", ControlFixture(),
                                   [](const sRTAControlData& a, const sRTAControlData& b) {
                                       // operator== leaves the coefficients out, so one of them is
                                       // compared separately to show that the reader worked it out
                                       // from its word.
                                       return a == b && a.mRMSAttackAlphaValue == b.mRMSAttackAlphaValue;
                                   }),
        Case<sRTASourceData, int>("SourceData.hex", SourceFixture(),
                                  [](const sRTASourceData& a, const sRTASourceData& b) { return a == b; }),
        Case<sRTAMeterDataRaw, UWORD>("MeterDataRaw.hex", RawFixture(),
                                      [](const sRTAMeterDataRaw& a, const sRTAMeterDataRaw& b) {
                                          return memcmp(a.mLevels, b.mLevels, sizeof(a.mLevels)) == 0 &&
                                                 memcmp(a.mBands, b.mBands, sizeof(a.mBands)) == 0;
                                      }),
        Case<sRTAProcessedMeterData, UWORD>(
            "ProcessedMeterData.hex", ProcessedFixture(),
            [](const sRTAProcessedMeterData& a, const sRTAProcessedMeterData& b) { return a == b; }),
        Case<sRTACombinedMeterData, UWORD>("CombinedMeterData.hex", CombinedFixture(),
                                           [](const sRTACombinedMeterData& a, const sRTACombinedMeterData& b) {
                                               return IsSameStripKey(a.mChannelStripKey, b.mChannelStripKey) &&
                                                      a.mProcessedData == b.mProcessedData;
                                           }),
        Case<sRTASonogramMeterData, UWORD>("SonogramMeterData.hex", SonogramFixture<sRTASonogramMeterData>(),
                                           SameSonogram),
        Case<sRTASonogramCombinedMeterData, UWORD>("SonogramCombinedMeterData.hex",
                                                   SonogramFixture<sRTASonogramCombinedMeterData>(), SameSonogram),
    };
}

class cRTARecordsTest : public cErrorRecorderFixture
{
};

// ---------------------------------------------------------------- packed forms

TEST_F(cRTARecordsTest, EveryRecordPacksToItsGoldenBytesAndReadsThemBack)
{
    for (const sGoldenCase& c : GoldenCases())
    {
        SCOPED_TRACE(c.mFile);
        const QByteArray golden = Golden(c.mFile);
        // Stops the test on a golden file of the wrong size, since the read below needs a whole
        // record.
        ASSERT_EQ(golden.size(), int(c.mSize));
        // Compared as spaced hex so that a failure prints readable bytes.
        EXPECT_EQ(c.mPack().toHex(' '), golden.toHex(' '));

        // Behind two bytes of something else, as records sit inside larger messages.
        const cJVNetMessage message = MessageOf(QByteArray("\xAA\xBB", 2) + golden);
        // A reader that counted from 0 and not from the given position would take 0xAA for its
        // version.
        int position = 2;
        bool same = false;
        EXPECT_TRUE(c.mUnpackFresh(message, position, same));
        EXPECT_TRUE(same);
        EXPECT_EQ(position, 2 + int(c.mSize));
    }
    EXPECT_EQ(mRecorder.Total(), 0) << mRecorder.Take();
}

TEST_F(cRTARecordsTest, ReadersRefuseAnUnknownVersionAndMessagesTooShort)
{
    struct sVersionCase
    {
        const char* mFile;
        int mVersionOffset; // the version byte the reader checks first
        const char* mTrace;
    };
    // The rows stand in the order of GoldenCases. The trace does not always carry the record's own
    // name: raw and sonogram data report as RTAProcessedMeterData, and the combined sonogram as
    // RTACombinedMeterData.
    const sVersionCase cases[] = {
        {"ControlData.hex", 0, "Unhandled RTAControlData Version: 3"},
        {"SourceData.hex", 0, "Unhandled RTASourceData Version: 3"},
        {"MeterDataRaw.hex", 0, "Unhandled RTAProcessedMeterData Version: 3"},
        {"ProcessedMeterData.hex", 0, "Unhandled RTAProcessedMeterData Version: 3"},
        {"CombinedMeterData.hex", 0, "Unhandled RTACombinedMeterData Version: 3"},
        {"SonogramMeterData.hex", 0, "Unhandled RTAProcessedMeterData Version: 3"},
        {"SonogramCombinedMeterData.hex", 0, "Unhandled RTACombinedMeterData Version: 3"},
    };
    const std::vector<sGoldenCase> records = GoldenCases();
    for (size_t i = 0; i < records.size(); ++i)
    {
        SCOPED_TRACE(cases[i].mFile);
        QByteArray bytes = Golden(cases[i].mFile);
        bytes[cases[i].mVersionOffset] = 3;
        int position = 0;
        // Starts as true, so the false expected below has to come from the comparison.
        bool same = true;
        // Take also empties the recorder, so the count that follows covers this read alone.
        mRecorder.Take();
        EXPECT_FALSE(records[i].mUnpackFresh(MessageOf(bytes), position, same));
        EXPECT_FALSE(same) << "nothing of the record was read";
        // The version byte is consumed even though it is refused. A message that is too short is
        // turned down before that, which is why the position stays at 0 further down.
        EXPECT_EQ(position, 1);
        EXPECT_EQ(mRecorder.Count(cases[i].mTrace), 1) << mRecorder.Take();

        // One byte short: nothing is read, the position stays and the reader says so.
        const QByteArray shortBytes = Golden(cases[i].mFile).left(int(records[i].mSize) - 1);
        position = 0;
        mRecorder.Take();
        EXPECT_FALSE(records[i].mUnpackFresh(MessageOf(shortBytes), position, same));
        EXPECT_FALSE(same);
        EXPECT_EQ(position, 0);
        EXPECT_EQ(mRecorder.Total(), 1) << mRecorder.Take();
    }
}

TEST_F(cRTARecordsTest, TheSonogramCombinedFormStartsWithTwoVersionBytes)
{
    const QByteArray packed = Golden("SonogramCombinedMeterData.hex");
    // Two version bytes, 61 gains of two bytes and one reset byte: 2 + 122 + 1 = 125.
    EXPECT_EQ(packed.size(), 125);
    EXPECT_EQ(packed.left(2), QByteArray(2, '\0'));
    // The inner version is the sonogram's own.
    QByteArray bytes = packed;
    // Byte 0 keeps its good outer version, so the outer check passes and the refusal comes from
    // the inner reader, as the name in the trace shows.
    bytes[1] = 1;
    sRTASonogramCombinedMeterData data;
    UWORD position = 0;
    EXPECT_FALSE(data.UnpackMessage(MessageOf(bytes), position));
    EXPECT_EQ(mRecorder.Count("Unhandled RTAProcessedMeterData Version: 1"), 1);
}

// ---------------------------------------------------------------- alpha words

TEST_F(cRTARecordsTest, AlphaWordsAreClampedToTheirRanges)
{
    struct sAlphaCase
    {
        float (*mConvert)(UWORD);
        UWORD mRaw;
        UWORD mExpectedRaw; // the quotient the result must equal, as raw / 65535
    };
    // The rows probe the limits: 256 to 16384 for attack, 256 to 2048 for decay and 320 to 4126
    // for peak. The limits themselves are allowed: a decay of 2048 stays, while 2049 becomes 2048.
    const sAlphaCase cases[] = {
        {&sRTAControlData::ConvertRMSAttackAlpha, 0, 256},
        {&sRTAControlData::ConvertRMSAttackAlpha, 65535, 16384},
        {&sRTAControlData::ConvertRMSAttackAlpha, 8320, 8320},
        {&sRTAControlData::ConvertRMSDecayAlpha, 255, 256},
        {&sRTAControlData::ConvertRMSDecayAlpha, 2048, 2048},
        {&sRTAControlData::ConvertRMSDecayAlpha, 2049, 2048},
        {&sRTAControlData::ConvertPeakAlpha, 319, 320},
        {&sRTAControlData::ConvertPeakAlpha, 4126, 4126},
        {&sRTAControlData::ConvertPeakAlpha, 4127, 4126},
    };
    for (const sAlphaCase& c : cases)
    {
        // Exact equality expects the converter to give the same float as this one division.
        // Multiplying by a reciprocal could differ in the last bit.
        EXPECT_EQ(c.mConvert(c.mRaw), float(c.mExpectedRaw) / 65535.0f) << c.mRaw;
    }
    sRTAControlData data;
    data.Reset();
    EXPECT_EQ(data.mRMSAttackAlpha, 8320);
    EXPECT_NEAR(data.mRMSAttackAlphaValue, 0.12696, 1e-5);
    // One raw step is about 0.000015, so this tolerance accepts a single word: 1152 here and 2223
    // for the peak below.
    EXPECT_NEAR(data.mRMSDecayAlphaValue, 0.017578, 1e-6);
    EXPECT_NEAR(data.mPeakAlphaValue, 0.033921, 1e-6);
    EXPECT_FALSE(data.mLFDamping);
}

TEST_F(cRTARecordsTest, ControlDataCompareByTheirRawWordsOnly)
{
    sRTAControlData a;
    a.Reset();
    sRTAControlData b = a;
    // A coefficient that no longer fits its word does not make the records differ, whereas the
    // damping flag set next does.
    b.mPeakAlphaValue = 0.5f;
    EXPECT_TRUE(a == b);
    b.mLFDamping = true;
    EXPECT_TRUE(a != b);

    // A changed word brings its coefficient with it.
    cJVNetMessage message;
    int position = 0;
    ControlFixture().PackMessage(message, position);
    // Packing left the position at the end of the record, so it goes back to 0 before each read.
    position = 0;
    EXPECT_TRUE(a.UnpackMessage(message, position));
    EXPECT_EQ(a.mRMSAttackAlphaValue, sRTAControlData::ConvertRMSAttackAlpha(0x1234));
    position = 0;
    // The same bytes again change nothing, so the result is false. False can thus mean unchanged
    // or refused, and the position tells them apart: a refused read from 0 leaves it at 0 or 1.
    EXPECT_FALSE(a.UnpackMessage(message, position));
}

// ---------------------------------------------------------------- processed bands

TEST_F(cRTARecordsTest, DominantBandsTakeTheHighestPeakAboveMinus80dB)
{
    struct sPeak
    {
        int mBand;
        GAIN mPeak;
    };
    struct sDominantCase
    {
        const char* mName;
        std::vector<sPeak> mPeaks; // over a floor of -80 dB everywhere
        UBYTE mBand;
        UBYTE mGEQBand;
    };
    // 255 means that no band qualifies, and a peak equal to -20480 does not. The GEQ number is
    // (band - 4) / 2 for even bands from 4 to 58, so band 30 gives 13. In the third row odd band 5
    // wins the RTA, while band 6 at -512 beats band 40 and gives GEQ band 1.
    const sDominantCase cases[] = {
        {"all at -80 dB", {}, 255, 255},
        {"ties keep the lower band", {{10, -256}, {20, -256}}, 10, 3},
        {"an odd band decides the RTA only", {{5, 0}, {6, -512}, {40, -1024}}, 5, 1},
        {"the GEQ reaches band 58 but not 60", {{60, 0}, {58, -100}}, 60, 27},
        {"just above the floor", {{30, -20479}}, 30, 13},
    };
    for (const sDominantCase& c : cases)
    {
        sRTAProcessedMeterData data;
        for (sRTABandData& band : data.mBands)
        {
            // Sets the whole band to the floor. Only peaks are raised afterwards, so RMS and max
            // cannot decide the result.
            band.SetAllBandData(-20480);
        }
        for (const sPeak& peak : c.mPeaks)
        {
            data.mBands[peak.mBand].mPeak = peak.mPeak;
        }
        data.CalculateDominantBands();
        EXPECT_EQ(data.mDominantBand, c.mBand) << c.mName;
        EXPECT_EQ(data.mDominantGEQBand, c.mGEQBand) << c.mName;
    }
}

TEST_F(cRTARecordsTest, TheBandLayoutPutsGEQBandsOnEveryOtherRTABand)
{
    for (int j = 0; j < nRTA::kNumberOfGEQBands; ++j)
    {
        EXPECT_EQ(sRTAProcessedMeterData::RTA_BAND_FOR_GEQ_BAND[j], 4 + 2 * j);
    }
    int matches = 0;
    for (int i = 0; i < nRTA::kNumberOfBands; ++i)
    {
        matches += sRTAProcessedMeterData::RTA_BAND_MATCHES_GEQ_BAND[i] ? 1 : 0;
        // Ties the flag table to the same rule as the index table above, so a change to one needs
        // the other changed too.
        EXPECT_EQ(sRTAProcessedMeterData::RTA_BAND_MATCHES_GEQ_BAND[i], i >= 4 && i <= 58 && i % 2 == 0) << i;
    }
    // Even bands from 4 to 58 make (58 - 4) / 2 + 1 = 28.
    EXPECT_EQ(matches, 28);
    EXPECT_EQ(nRTA::RTA_BAND_FREQUENCIES[sRTAProcessedMeterData::RTA_BAND_FOR_GEQ_BAND[0]], 31.5);
    EXPECT_EQ(nRTA::RTA_BAND_FREQUENCIES[sRTAProcessedMeterData::RTA_BAND_FOR_GEQ_BAND[27]], 16000);
}

TEST_F(cRTARecordsTest, AProcessedRecordReportsOnlyRealChanges)
{
    cJVNetMessage message;
    UWORD position = 0;
    const sRTAProcessedMeterData fixture = ProcessedFixture();
    fixture.PackMessage(message, position);
    sRTAProcessedMeterData copy = fixture;
    position = 0;
    // The copy already holds these values, so even a complete read returns false.
    EXPECT_FALSE(copy.UnpackMessage(message, position));

    sRTAProcessedMeterData louder = fixture;
    louder.mSignalLevel = 0;
    cJVNetMessage changed;
    position = 0;
    louder.PackMessage(changed, position);
    position = 0;
    EXPECT_TRUE(copy.UnpackMessage(changed, position));
    EXPECT_EQ(copy.mSignalLevel, 0);
}

TEST_F(cRTARecordsTest, ASkippedCombinedRecordReadsOnlyItsHead)
{
    const cJVNetMessage message = MessageOf(Golden("CombinedMeterData.hex"));
    sRTACombinedMeterData data;
    // Gives the key and the level known values, which the golden record would overwrite if a
    // skipped read stored anything.
    data.ResetData();
    UWORD position = 0;
    EXPECT_FALSE(data.SelectivelyUnpackMessage(true, message, position));
    // The band gains alone take 61 x 3 x 2 = 366 bytes, so the position has moved past them
    // although nothing was stored, and the caller can go on behind them.
    EXPECT_EQ(position, 374);
    EXPECT_EQ(data.mChannelStripKey.mChannelStripType, NO_CHANNEL);
    EXPECT_EQ(data.mProcessedData.mSignalLevel, kGainOff);

    QByteArray bad = Golden("CombinedMeterData.hex");
    // Skipping still checks the version: on an unknown one the position stops after that byte and
    // does not jump ahead.
    bad[0] = 1;
    position = 0;
    EXPECT_FALSE(data.SelectivelyUnpackMessage(true, MessageOf(bad), position));
    EXPECT_EQ(position, 1);

    position = 0;
    EXPECT_TRUE(data.SelectivelyUnpackMessage(false, message, position));
    EXPECT_EQ(data.mChannelStripKey.mChannelStripType, STEREO_PAFL_CHANNEL);
    EXPECT_TRUE(data.mProcessedData == ProcessedFixture());
}

TEST_F(cRTARecordsTest, ACombinedFrameIsUsedForItsChannelOrItsPAFLBus)
{
    struct sUseCase
    {
        sChannelStripKey mDataKey;
        sChannelStripKey mKey;
        UBYTE mPAFLNumber;
        bool mUsed;
    };
    // A frame is used when its key equals the strip's key, or when it comes from the PAFL bus
    // whose number is given. The last row has equal numbers but different channel types, and a
    // PAFL number does not help a frame that is not from a PAFL bus.
    const sUseCase cases[] = {
        {RTAKey(STEREO_PAFL_CHANNEL, 1), RTAKey(INPUT_CHANNEL, 9), 1, true},
        {RTAKey(STEREO_PAFL_CHANNEL, 1), RTAKey(INPUT_CHANNEL, 9), 0, false},
        {RTAKey(INPUT_CHANNEL, 9), RTAKey(INPUT_CHANNEL, 9), 0, true},
        {RTAKey(INPUT_CHANNEL, 9), RTAKey(INPUT_CHANNEL, 8), 0, false},
        {RTAKey(STEREO_AUX_CHANNEL, 1), RTAKey(MONO_AUX_CHANNEL, 1), 1, false},
    };
    // Both flags stay false in every call, so the keys and the PAFL number decide the outcome.
    const bool active[2] = {false, false};
    for (const sUseCase& c : cases)
    {
        sRTACombinedMeterData data = CombinedFixture();
        data.mChannelStripKey = c.mDataKey;
        cJVNetMessage message;
        UWORD position = 0;
        data.PackMessage(message, position);

        sRTAProcessedMeterData target = ProcessedFixture();
        // A level that the message does not hold, so the target must be written in either outcome:
        // with -4608 from a used frame, or with the off value.
        target.mSignalLevel = 100;
        position = 0;
        sRTACombinedMeterData::SetFromCombinedMessage(target, message, position, active, c.mKey, c.mPAFLNumber);
        EXPECT_EQ(data.GetRTADataToUse(active, c.mKey, c.mPAFLNumber), c.mUsed ? 0 : 255);
        // A frame meant for another channel resets the target, so old meter values do not stay on
        // show.
        EXPECT_EQ(target.mSignalLevel, c.mUsed ? -4608 : kGainOff);
        EXPECT_EQ(target.mDominantBand, c.mUsed ? 7 : 255);
    }

    // A bad version resets the target too.
    QByteArray bad = Golden("CombinedMeterData.hex");
    bad[0] = 2;
    sRTAProcessedMeterData target = ProcessedFixture();
    UWORD position = 0;
    // Key and PAFL number would both fit this frame, so the reset can only come from the version.
    sRTACombinedMeterData::SetFromCombinedMessage(target, MessageOf(bad), position, active,
                                                  RTAKey(STEREO_PAFL_CHANNEL, 1), 1);
    EXPECT_EQ(target.mSignalLevel, kGainOff);
    EXPECT_EQ(mRecorder.Count("Unhandled RTACombinedMeterData Version: 2"), 1);
}

// ---------------------------------------------------------------- sonogram

TEST_F(cRTARecordsTest, CalibrationPatternsFillTheBandsAndKeepTheResetFlag)
{
    sRTASonogramMeterData data;
    EXPECT_TRUE(data.mReset);
    data.mReset = false;
    data.CalibrateDataIncreasing();
    EXPECT_EQ(data.mBandGain[0], -72 * 256);
    // The pattern climbs 60 dB over 60 bands, 1 dB a band.
    EXPECT_EQ(data.mBandGain[60], -12 * 256);
    EXPECT_FALSE(data.mReset);
    data.CalibrateDataDecreasing();
    EXPECT_EQ(data.mBandGain[0], -12 * 256);
    EXPECT_EQ(data.mBandGain[60], -72 * 256);
    data.CalibrateDataKeyBands();
    for (int i = 0; i < nRTA::kNumberOfBands; ++i)
    {
        const bool key = i == 8 || i == 14 || i == 20 || i == 28 || i == 34 || i == 40 || i == 48 || i == 54;
        // Checking all 61 bands shows that the decreasing pattern is fully replaced, with -18 dB
        // on eight bands and off on the rest.
        EXPECT_EQ(data.mBandGain[i], key ? -4608 : kGainOff) << i;
    }
    data.ResetDataToZero();
    EXPECT_EQ(data.mBandGain[30], 0);
    // Unlike the calibration patterns, this reset raises the flag again.
    EXPECT_TRUE(data.mReset);
}

TEST_F(cRTARecordsTest, ABandAbove60IsTracedAndStoresNothing)
{
    sRTASonogramMeterData data;
    data.SetBandGain(60, -512);
    EXPECT_EQ(data.mBandGain[60], -512);
    // 61 is the first number past the end. Band 60 keeping -512 below shows that a band out of
    // range is dropped and not moved to the last one.
    data.SetBandGain(61, 0);
    data.SetBandGain(255, 0);
    EXPECT_EQ(mRecorder.Count("RTABand out of range!: 61"), 1);
    EXPECT_EQ(mRecorder.Count("RTABand out of range!: 255"), 1);
    EXPECT_EQ(data.mBandGain[60], -512);
}
} // namespace
