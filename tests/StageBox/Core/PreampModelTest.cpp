// The preamp model: its sixteen words from the settings, its parameters,
// statuses and defaults, and its intermediate over a stereo pair.
#include "Common/Misc/CoeffLookup.h"
#include "JVNet/Core/MethodNumbers.h"
#include "StageBox/Core/PreampModel.h"
#include "StageBox/Core/PreampModelDriver.h"
#include "StageBox/Core/PreampModelIntermediate.h"
#include "tests/StageBox/Core/ProcessingBlockFixture.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <ostream>
#include <vector>

namespace
{
constexpr UWORD kMode = 0x1000;
constexpr UWORD kIn = 0x1001;
constexpr UWORD kHarmonicGain = 0x1003;
constexpr UWORD kStage2Bias = 0x1006;
constexpr UWORD kTubeStageDrive = 0x100A;

using tWords = std::array<ULONG, 16>;

// The processor keeps the top 28 bits of every coefficient word.
ULONG Kept(SLONG word)
{
    return ULONG(word) & ~ULONG(0xF);
}

ULONG L(int gain)
{
    return Kept(COEFF_LOOKUP.GetCoeffS3d24(SWORD(gain), 0, 0));
}

ULONG Fixed(double value)
{
    return Kept(SLONG(std::trunc(value * 268435456.0)));
}

// What the words are made of, as the designers describe them.
struct sShape
{
    double h1, h2, h3, h4, k;
};
constexpr sShape kA = {0.4, 0.2, 0.9, 0.05, 0.45};
constexpr sShape kB = {0.2, -0.5, 0.8, -0.8, 0.37};
constexpr sShape kC = {-0.999999, 0, 0, 0, 0.999999};
constexpr sShape kIdle = {0.999999, 0, 0, 0, 0.5};

sShape Stage1(bool valve, int harmonicGain)
{
    const double w = std::pow(10.0, -(harmonicGain + 256 + (valve ? 0 : 256)) / 5120.0);
    return valve ? sShape{0.4, 0.2, 0.9, 0.05, w} : sShape{0.2, -0.5, 0.8, -0.8, w};
}

struct sExpected
{
    sShape mStage1;
    sShape mStage2;
    int mHarmonicGain;
    int mStage1HiGain;
    int mHFTrim;
    double mLower;
    double mUpper;
    bool mActive; // in trim 0 and out trim from the setting; else unity in, nothing out
};

tWords WordsOf(const sExpected& e, int outTrim)
{
    tWords words{};
    const auto poly = [&](const sShape& s, int base) {
        words[base] = Fixed((s.h1 - 3 * s.h3) * s.k);
        words[base + 1] = Fixed(2 * s.h2 - 8 * s.h4);
        words[base + 2] = Fixed(4 * s.h3);
        words[base + 3] = Fixed(8 * s.h4);
    };
    words[0] = L(e.mHarmonicGain);
    poly(e.mStage1, 1);
    words[5] = L(e.mStage1HiGain);
    words[6] = Fixed(e.mUpper);
    words[7] = Fixed(e.mLower);
    poly(e.mStage2, 8);
    words[12] = L(0);
    words[13] = L(e.mHFTrim);
    words[14] = e.mActive ? 0 : L(0);
    words[15] = e.mActive ? L(outTrim) : 0;
    return words;
}

const sExpected kIdleWords = {kIdle, kIdle, 0, 0, 0, -0.9, 0.9, false};

// Settings in status order, as a version 2 status sends them.
struct sSettingsCase
{
    const char* mLabel;
    UBYTE mMode, mIn, mStage1;
    UWORD mHarmonic;
    UBYTE mStage2, mHiDrive;
    UWORD mBias, mHF, mOutTrim, mTubeType, mTubeDrive;
    sExpected mExpected;
};

void PrintTo(const sSettingsCase& c, std::ostream* out)
{
    *out << c.mLabel;
}

QByteArray Status(const sSettingsCase& c)
{
    return Bytes({2, c.mMode, c.mIn, c.mStage1}) + Word(c.mHarmonic) + Bytes({c.mStage2, c.mHiDrive}) +
           Word(c.mBias) + Word(c.mHF) + Word(c.mOutTrim) + Word(c.mTubeType) + Word(c.mTubeDrive);
}

const sSettingsCase kSettingsCases[] = {
    {"Off", 0, 1, 1, 0x8800, 2, 1, 4, 0x8100, 0x7A00, 0x8000, 0, kIdleWords},
    {"DualStageSwitchedOut", 1, 0, 1, 0x8800, 2, 1, 4, 0x8100, 0x7A00, 0x8000, 0, kIdleWords},
    {"DualPlainStage1ValveType1", 1, 1, 0, 0x8000, 1, 0, 5, 0x8100, 0x7A00, 0x8000, 0,
     {Stage1(false, 0), kB, 0, 0, 256, -0.13, 0.25, true}},
    {"DualValveType2HiDriveLastRow", 1, 1, 1, 0x7AE8, 2, 1, 22, 0x8000, 0x7C00, 0x8000, 0,
     {Stage1(true, -1304), kA, -1304, 2304, 0, -0.005, 0.005, true}},
    {"DualValveType1HiDrive", 1, 1, 1, 0x8000, 1, 1, 13, 0x7F00, 0x8000, 0x8000, 0,
     {Stage1(true, 0), kB, 0, 2304, -256, -0.045, 0.23, true}},
    {"DualValveType2", 1, 1, 0, 0x8000, 2, 0, 7, 0x8000, 0x8000, 0x8000, 0,
     {Stage1(false, 0), kA, 0, 0, 0, -0.115, 0.115, true}},
    {"DualValveType0", 1, 1, 0, 0x8000, 0, 1, 3, 0x8000, 0x8000, 0x8000, 0,
     {Stage1(false, 0), kC, 0, 0, 0, -0.9, 0.9, true}},
    {"DualUnknownStage2Type", 1, 1, 0, 0x8000, 7, 0, 3, 0x8000, 0x8000, 0x8000, 0,
     {Stage1(false, 0), kIdle, 0, 0, 0, -0.9, 0.9, true}},
    // Tube stage: drive 0x80 is R = 0.5, clip row trunc(23 x 0.5) = 11.
    {"TubeCase1HalfDrive", 2, 1, 0, 0x8000, 0, 0, 9, 0x8100, 0x7A00, 0x8000, 0x80,
     {Stage1(true, 0x7E00 - 0x8000), kA, 0x7E00 - 0x8000, 2304, 0, -0.25, 0.25, true}},
    {"TubeCase2QuarterDrive", 2, 1, 1, 0x8000, 2, 1, 9, 0x8100, 0x7A00, 0x8010, 0x40,
     {Stage1(false, 0x79C0 - 0x8000), kC, 0x79C0 - 0x8000, 0, 0, -0.9, 0.9, true}},
    {"TubeCase3HalfDrive", 2, 1, 0, 0x8000, 0, 0, 0, 0x8000, 0x7A00, 0x8020, 0x80,
     {Stage1(true, 0x7E00 - 0x8000), kC, 0x7E00 - 0x8000, 2304, 0, -0.17, 0.165, true}},
    {"TubeCase4FullDrive", 2, 1, 0, 0x8000, 0, 0, 0, 0x8100, 0x7A00, 0x8030, 0x100,
     {Stage1(true, 0x500), kA, 0x500, 2304, 0, -0.115, 0.075, true}},
    {"TubeCase5NoDrive", 2, 1, 0, 0x8000, 0, 0, 0, 0x8000, 0x7A00, 0x804F, 0,
     {Stage1(true, -0x900), kB, -0x900, 2304, 0, -0.7, 0.7, true}},
    {"TubeCase6HalfDrive", 2, 1, 0, 0x8000, 0, 0, 0, 0x8000, 0x7A00, 0x8060, 0x80,
     {Stage1(true, 0x500), kA, 0x500, 2304, 512, -0.02, 0.031, true}},
    {"TubeCase6HighestCaseWord", 2, 1, 0, 0x8000, 0, 0, 0, 0x8000, 0x7A00, 0x805F, 0x100,
     {Stage1(true, 0x500), kA, 0x500, 2304, 512, -0.005, 0.008, true}},
};

class cPreampModelTest : public cProcessingBlockFixture
{
protected:
    static constexpr UBYTE kInput = 4;

    cPreampModel& MakeModel(UBYTE input = kInput)
    {
        auto& driver = Make<cPreampModelDriver>(Numbered("Preamp Model Input Channel %02d", input).c_str(),
                                                mInputProcessor.get(),
                                                mInputProcessor->GetPreAmpModelParameterList(input), *mStorage);
        return *driver.GetPreampModel();
    }
    UWORD Address(int index, UBYTE input = kInput) const
    {
        return mInputProcessor->GetPreAmpModelParameterList(input)->mAddress[index];
    }
    tWords Written(UBYTE input = kInput) const
    {
        tWords words{};
        for (int i = 0; i < 16; ++i)
        {
            words[i] = mDSP.GetLastValueOr(FPGA_INPUT_PROCESSOR, Address(i, input), 0xDEADBEEF);
        }
        return words;
    }
    // The word indices in the order of the last writes.
    std::vector<int> WriteOrder() const
    {
        std::vector<int> order;
        for (const sDSPWrite& write : mDSP.GetWrites(FPGA_INPUT_PROCESSOR))
        {
            for (int i = 0; i < 16; ++i)
            {
                if (write.mAddress == Address(i))
                {
                    order.push_back(i);
                }
            }
        }
        return order;
    }
};

class cPreampWordsTest : public cPreampModelTest, public ::testing::WithParamInterface<sSettingsCase>
{
};

TEST_P(cPreampWordsTest, WritesTheSixteenWordsOfItsSettings)
{
    cPreampModel& model = MakeModel();
    mDSP.Clear();
    Send(model, M_ALL_SET_CURRENT_STORE, Status(GetParam()));
    EXPECT_EQ(Written(), WordsOf(GetParam().mExpected, SWORD(GetParam().mOutTrim - 0x8000)));
    EXPECT_EQ(Ask(model, M_ALL_GET_CURRENT_STORE).mData, Status(GetParam()));
}

INSTANTIATE_TEST_SUITE_P(Settings, cPreampWordsTest, ::testing::ValuesIn(kSettingsCases),
                         [](const ::testing::TestParamInfo<sSettingsCase>& info) { return info.param.mLabel; });

TEST_F(cPreampModelTest, StartsFromItsDefaultsAsTheIdleModel)
{
    mDSP.Clear();
    cPreampModel& model = MakeModel();
    EXPECT_EQ(Written(), WordsOf(kIdleWords, 0));
    EXPECT_EQ(Ask(model, M_ALL_GET_CURRENT_STORE).mData,
              Bytes({2, 0, 0, 0, 0x80, 0, 0, 0, 0, 0, 0x80, 0, 0x7A, 0, 0x80, 0, 0, 0}));
    EXPECT_FALSE(model.HasChanged());
}

TEST_F(cPreampModelTest, EveryParameterRewritesAllSixteenWordsAndIsPassedOn)
{
    cPreampModel& model = MakeModel();
    std::unique_ptr<cRecordingObject> other = MakeRecorder("Other Control", 0x20);
    Subscribe(model, kLocalConnection, other->GetHandle(), kMode, kMode);
    Watch(model, kMode);
    for (int round = 0; round < 2; ++round)
    {
        mDSP.Clear();
        Send(model, kMode, Bytes({1}));
        // The stored value again still recomputes and is passed on.
        EXPECT_EQ(WriteOrder(), (std::vector<int>{1, 2, 3, 4, 8, 9, 10, 11, 5, 12, 0, 6, 7, 13, 14, 15}));
        EXPECT_EQ(DataOf(TakeParameters(*other), kMode), std::vector<QByteArray>{Bytes({1})});
    }
    EXPECT_TRUE(Received().empty()) << "the sender is not told its own value";
    EXPECT_TRUE(model.HasChanged());
    Send(model, kIn, Bytes({1}));
    Send(model, kHarmonicGain, Word(0x8000));
    EXPECT_EQ(Written(), WordsOf({Stage1(false, 0), kC, 0, 0, 0, -0.9, 0.9, true}, -1536));
}

TEST_F(cPreampModelTest, StageTwoBiasBeyondTheTablesIsHeldAtTheLastRowAndToldBack)
{
    cPreampModel& model = MakeModel();
    Send(model, M_ALL_SET_CURRENT_STORE, Status(kSettingsCases[4]));
    Watch(model, kStage2Bias);
    std::string errors = CaptureErrors([&] { Send(model, kStage2Bias, Word(40)); });
    EXPECT_TRUE(Contains(errors, "stage 2 bias 40")) << errors;
    EXPECT_EQ(model.GetSetting(cPreampModel::SETTING_STAGE_2_BIAS), 22);
    EXPECT_EQ(DataOf(Received(), kStage2Bias), std::vector<QByteArray>{Word(22)});
    // Row 22 of the hi-drive type 1 table.
    EXPECT_EQ(Written()[6], Fixed(0.08));
    EXPECT_EQ(Written()[7], Fixed(-0.008));

    // By status too, even when 22 is already stored.
    QByteArray status = Status(kSettingsCases[4]);
    status[9] = char(0xFF);
    errors = CaptureErrors([&] { Send(model, M_ALL_SET_CURRENT_STORE, status); });
    EXPECT_TRUE(Contains(errors, "stage 2 bias 255")) << errors;
    EXPECT_EQ(DataOf(Received(), kStage2Bias), std::vector<QByteArray>{Word(22)});
    EXPECT_EQ(WordAt(Ask(model, M_ALL_GET_CURRENT_STORE).mData, 8), 22);
}

TEST_F(cPreampModelTest, ExtremeHarmonicGainsHoldTheirWordsInsteadOfWrapping)
{
    cPreampModel& model = MakeModel();
    sSettingsCase loud = kSettingsCases[2];
    // +127 dB: the 16-bit sum would wrap round to -127 dB and give a scale of 10^6.
    loud.mHarmonic = 0xFF00;
    Send(model, M_ALL_SET_CURRENT_STORE, Status(loud));
    EXPECT_EQ(Written()[1], Fixed((0.2 - 3 * 0.8) * std::pow(10.0, -32767 / 5120.0)));
    // -64 dB: the x word is beyond the 32-bit range and is held at its end.
    loud.mHarmonic = 0x4000;
    Send(model, M_ALL_SET_CURRENT_STORE, Status(loud));
    EXPECT_EQ(Written()[1], 0x80000000u);
    loud.mStage1 = 1;
    loud.mHarmonic = 0;
    Send(model, M_ALL_SET_CURRENT_STORE, Status(loud));
    EXPECT_EQ(Written()[1], 0x80000000u);
    EXPECT_EQ(Written()[0], 0u) << "off";
}

TEST_F(cPreampModelTest, UnknownModeIsTracedAndIdles)
{
    cPreampModel& model = MakeModel();
    Send(model, M_ALL_SET_CURRENT_STORE, Status(kSettingsCases[3]));
    const std::string errors = CaptureErrors([&] { Send(model, kMode, Bytes({5})); });
    EXPECT_TRUE(Contains(errors, "Unhandled Mode: 5")) << errors;
    EXPECT_EQ(Written(), WordsOf(kIdleWords, 0));
}

// ---------------------------------------------------------------- statuses and defaults

TEST_F(cPreampModelTest, VersionOneStatusFillsInTheTubeStage)
{
    cPreampModel& model = MakeModel();
    Send(model, M_ALL_SET_CURRENT_STORE, Status(kSettingsCases[11]));
    Watch(model, kTubeStageDrive);
    mDSP.Clear();
    const QByteArray version1 = Bytes({1}) + Status(kSettingsCases[11]).mid(1, 13);
    Send(model, M_ALL_SET_CURRENT_STORE, version1);
    EXPECT_EQ(DataOf(Received(), kTubeStageDrive), std::vector<QByteArray>{Word(0)});
    const QByteArray status = Ask(model, M_ALL_GET_CURRENT_STORE).mData;
    EXPECT_EQ(status.mid(1, 13), version1.mid(1));
    EXPECT_EQ(WordAt(status, 14), 0x8000);
    EXPECT_EQ(WordAt(status, 16), 0);
    // The words follow the filled-in tube stage: case 1 without drive.
    EXPECT_EQ(Written(), WordsOf({Stage1(true, -0x900), kA, -0x900, 2304, 0, -0.25, 0.25, true}, -1536));
}

struct sRefusedCase
{
    const char* mLabel;
    UWORD mMethod;
    QByteArray mData;
    const char* mTrace;
};

void PrintTo(const sRefusedCase& c, std::ostream* out)
{
    *out << c.mLabel;
}

class cPreampRefusedTest : public cPreampModelTest, public ::testing::WithParamInterface<sRefusedCase>
{
};

TEST_P(cPreampRefusedTest, IsTracedAndChangesNothing)
{
    cPreampModel& model = MakeModel();
    Send(model, M_ALL_SET_CURRENT_STORE, Status(kSettingsCases[3]));
    Send(model, M_CURRENT_STORE_TRACKING_CHANGES, Bytes({1}));
    const QByteArray before = Ask(model, M_ALL_GET_CURRENT_STORE).mData;
    Watch(model, kHarmonicGain);
    mDSP.Clear();
    const std::string errors = CaptureErrors([&] { Send(model, GetParam().mMethod, GetParam().mData); });
    EXPECT_FALSE(errors.empty());
    EXPECT_TRUE(Contains(errors, GetParam().mTrace)) << errors;
    EXPECT_TRUE(Received().empty());
    EXPECT_EQ(Ask(model, M_ALL_GET_CURRENT_STORE).mData, before);
    EXPECT_TRUE(mDSP.GetWrites().empty());
    EXPECT_FALSE(model.HasChanged());
}

INSTANTIATE_TEST_SUITE_P(
    Refused, cPreampRefusedTest,
    ::testing::Values(sRefusedCase{"UnknownVersion", M_ALL_SET_CURRENT_STORE, Status(kSettingsCases[2]).replace(0, 1, "\x03"),
                                   "Mismatched version numbers: 3"},
                      sRefusedCase{"ShortVersion2", M_ALL_SET_CURRENT_STORE, Status(kSettingsCases[2]).left(17), ""},
                      sRefusedCase{"ShortVersion1", M_ALL_SET_CURRENT_STORE,
                                   Bytes({1}) + Status(kSettingsCases[2]).mid(1, 12), ""},
                      sRefusedCase{"EmptyStatus", M_ALL_SET_CURRENT_STORE, QByteArray(), ""},
                      sRefusedCase{"ShortWordParameter", kHarmonicGain, Bytes({0x80}), ""},
                      sRefusedCase{"EmptyByteParameter", kMode, QByteArray(), ""}),
    [](const ::testing::TestParamInfo<sRefusedCase>& info) { return info.param.mLabel; });

struct sDefaultsCase
{
    UBYTE mMode;
    UWORD mHarmonic;
    UWORD mDrive;
    UBYTE mModeAfter;
};

TEST_F(cPreampModelTest, DefaultsByCurrentTypeKeepTheModeAndItsGains)
{
    const sDefaultsCase cases[] = {{0, 0x8000, 0, 0}, {1, 0x7AE8, 0, 1}, {2, 0x7AE8, 0x80, 2}, {5, 0x8000, 0, 0}};
    cPreampModel& model = MakeModel();
    for (const sDefaultsCase& c : cases)
    {
        SCOPED_TRACE(int(c.mMode));
        Send(model, M_ALL_SET_CURRENT_STORE, Status(kSettingsCases[3]));
        Send(model, kMode, Bytes({c.mMode}));
        const std::string errors = CaptureErrors([&] { Send(model, M_ALL_COPY_DEFAULT_TO_CURRENT_STORE); });
        EXPECT_EQ(Contains(errors, "Unhandled PreampModel Type: 5"), c.mMode == 5) << errors;
        EXPECT_EQ(Ask(model, M_ALL_GET_CURRENT_STORE).mData, Bytes({2, c.mModeAfter, 0, 0}) + Word(c.mHarmonic) +
                                                                  Bytes({0, 0}) + Word(0) + Word(0x8000) +
                                                                  Word(0x7A00) + Word(0x8000) + Word(c.mDrive));
    }
}

TEST_F(cPreampModelTest, DefaultsTellTheBytesThenTheWords)
{
    cPreampModel& model = MakeModel();
    for (UWORD method = 0x1000; method <= 0x100A; ++method)
    {
        Watch(model, method);
    }
    model.GetDriver()->Reset();
    EXPECT_EQ(Methods(Received()), (std::vector<UWORD>{0x1000, 0x1001, 0x1002, 0x1004, 0x1005, 0x1003, 0x1006,
                                                       0x1007, 0x1008, 0x1009, 0x100A}));
}

TEST_F(cPreampModelTest, SettingsSurviveARestartAndAnswerNewSubscribers)
{
    {
        cPreampModel& model = MakeModel();
        Send(model, M_ALL_SET_CURRENT_STORE, Status(kSettingsCases[8]));
    }
    Restart();
    cPreampModel& model = MakeModel();
    EXPECT_EQ(Ask(model, M_ALL_GET_CURRENT_STORE).mData, Status(kSettingsCases[8]));
    EXPECT_EQ(Written(), WordsOf(kSettingsCases[8].mExpected, -1536));
    Watch(model, kMode, true);
    EXPECT_EQ(DataOf(Received(), kMode), std::vector<QByteArray>{Bytes({2})});
    Watch(model, kTubeStageDrive, true);
    EXPECT_EQ(DataOf(Received(), kTubeStageDrive), std::vector<QByteArray>{Word(0x80)});
}

TEST_F(cPreampModelTest, SceneRecallsFollowTheRecallFilterAndTracking)
{
    cPreampModel& model = MakeModel();
    model.GetDriver()->SetRecallFilter(true);
    Send(model, M_ALL_SET_CURRENT_STORE_IF_NOT_SAFED, Status(kSettingsCases[3]));
    EXPECT_EQ(model.GetSetting(cPreampModel::SETTING_MODE), 0);
    model.GetDriver()->SetRecallFilter(false);
    Send(model, M_CURRENT_STORE_TRACKING_CHANGES, Bytes({1}));
    EXPECT_EQ(Ask(model, M_ALL_ABSOLUTE_UPDATE_CURRENT_STORE).mMethod, M_REPLY_FAIL);
    Send(model, M_ALL_SET_CURRENT_STORE_IF_NOT_SAFED, Status(kSettingsCases[3]));
    EXPECT_EQ(model.GetSetting(cPreampModel::SETTING_MODE), 1);
    EXPECT_EQ(Ask(model, M_ALL_ABSOLUTE_UPDATE_CURRENT_STORE).mData, Status(kSettingsCases[3]));
}

// ---------------------------------------------------------------- intermediate

TEST_F(cPreampModelTest, IntermediateDrivesBothModelsOfAPairAndMirrorsTheFirst)
{
    cPreampModel& left = MakeModel(0);
    cPreampModel& right = MakeModel(1);
    Send(left, kHarmonicGain, Word(0x8123));
    auto& intermediate = Make<cPreampModelIntermediate>("Preamp Model Input Channel 01 - Intermediate",
                                                        left.GetName(), right.GetName());
    DeliverAll();
    EXPECT_EQ(intermediate.GetCopy(cPreampModel::SETTING_HARMONIC_GAIN), 0x8123);
    EXPECT_EQ(intermediate.GetCopy(cPreampModel::SETTING_OUT_TRIM), 0x7A00);
    Watch(intermediate, kMode);
    Send(intermediate, kMode, Bytes({2}));
    Send(intermediate, kIn, Bytes({1}));
    EXPECT_EQ(left.GetSetting(cPreampModel::SETTING_MODE), 2);
    EXPECT_EQ(right.GetSetting(cPreampModel::SETTING_MODE), 2);
    EXPECT_EQ(right.GetSetting(cPreampModel::SETTING_IN), 1);
    EXPECT_TRUE(Received().empty());
    // The first model's own changes reach the intermediate's controls.
    Send(left, kMode, Bytes({1}));
    EXPECT_EQ(intermediate.GetCopy(cPreampModel::SETTING_MODE), 1);
    EXPECT_EQ(DataOf(Received(), kMode), std::vector<QByteArray>{Bytes({1})});
    Watch(intermediate, kHarmonicGain, true);
    EXPECT_EQ(DataOf(Received(), kHarmonicGain), std::vector<QByteArray>{Word(0x8123)});
    EXPECT_FALSE(CaptureErrors([&] { Send(intermediate, kHarmonicGain, Bytes({1})); }).empty());
    EXPECT_EQ(intermediate.GetCopy(cPreampModel::SETTING_HARMONIC_GAIN), 0x8123);
}
} // namespace
