/*
 * Checks the signal generator by the words it writes to the monitor processor, by its messages and
 * by the bytes it leaves in storage. The fixture runs a real driver over a storage file in a
 * temporary folder, while a recorder keeps the processor writes. Messages change the settings, and
 * ticks move the change sequence on: mute at once, set-up on the tenth tick, level on the
 * nineteenth. Most checks read what was recorded since the last Clear, so tests call Settle or
 * Clear before the step they examine. Helper functions work out the expected words.
 */
#include "StageBox/Core/SignalGeneratorDriver.h"
#include "StageBox/Core/SignalGeneratorManager.h"

#include "AES-Standards/GainConvert.h"
#include "Common/Misc/CoeffLookup.h"
#include "Common/Qt/NonVolatileStorageManager.h"
#include "Common/USBManager.h"
#include "Platform/DSP/DSPWriteRecorder.h"
#include "StageBox/Core/FPGAMonitorProc.h"
#include "StageBox/Core/USBDriverFDSP.h"
#include "tests/Support/JVNetFixture.h"
#include "tests/Support/JVNetTestHelpers.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cmath>
#include <complex>
#include <cstring>
#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace
{
typedef cSignalGeneratorManager tManager;
typedef cSignalGeneratorDriver tDriver;

constexpr UBYTE kMonitor = FPGA_MONITOR_PROCESSOR;
constexpr UBYTE kGenerators = cFPGAMonitorProc::kNumberOfSignalGenerators;
constexpr qint64 kStorageSize = 4096;
constexpr ULONG kLowBits = 0xF;
constexpr UWORD kTouchScreen = 0x7000; // the handle of a page's control on another unit
constexpr UWORD kRemote = 5;           // the connection it comes over
// Nine quiet ticks, the set-up on the tenth, eight quiet ones and the level on the nineteenth.
constexpr int kSequenceTicks = 19;

// A frequency in its message form: 4608 codes to the octave from 4 Hz.
UWORD FrequencyCode(double hertz)
{
    // 440 Hz gives 4608 * log2(110) = 31248.5, rounded to 31249, the default. Pass at least 4 Hz:
    // a lower frequency gives a negative number, which UWORD cannot hold.
    return UWORD(std::lround(4608.0 * std::log2(hertz / 4.0)));
}

// The words as the processor receives them: low four bits cleared, a biquad's first word marked with 1.
ULONG AsCoefficient(ULONG value)
{
    return value & ~kLowBits;
}

std::vector<ULONG> AsBiquad(const ULONG* words)
{
    // The mark is set after the low bits are cleared, so a biquad of zeros becomes 1, 0, 0, 0, 0.
    // That is how a cleared filter looks in these tests.
    return {(words[0] & ~kLowBits) | 1u, words[1] & ~kLowBits, words[2] & ~kLowBits, words[3] & ~kLowBits,
            words[4] & ~kLowBits};
}

ULONG Level(SWORD storedLevel)
{
    // Stored levels are in 1/256 dB and the coefficient has 2^30 = 1.0.
    return ULONG(COEFF_LOOKUP.GetCoeffS1d23(storedLevel, 0, 0));
}

// The oscillator words of a frequency, with the constants the generator is tuned with.
std::pair<ULONG, ULONG> OscillatorWords(UWORD code)
{
    // The angle per sample at 96 kHz. 2 cos(w) stays below 2.0 even at code 0: for 4 Hz the word
    // is about 74 short of 2^31, so it still fits in SLONG.
    const double w = 6.283185308 * UWORDToFreq(code) / 96000.0;
    return {ULONG(SLONG(std::trunc(2.0 * std::cos(w) * 1073741824.0))),
            ULONG(SLONG(std::trunc(std::sin(w) * 1073741824.0)))};
}

// The filter words of each noise.
std::vector<ULONG> WhiteNoiseWords(UWORD)
{
    // Ten words, five for each biquad, with b0 third in each. The first biquad passes the noise
    // unchanged (2^30 is 1.0) and the second scales it by 1/16. The unused argument keeps the
    // signature that sSignalCase needs.
    return {0, 0, 0x40000000, 0, 0, 0, 0, 0x04000000, 0, 0};
}

std::vector<ULONG> PinkNoiseWords(UWORD)
{
    const SLONG words[] = {-8411067, 5776262,     14187455,  192414247, 879696028,
                           626057792, -1283364088, 657439567, -57659164, 124635392};
    // Negative words keep their bit pattern in the conversion to ULONG, which is the form the
    // recorder holds.
    return std::vector<ULONG>(std::begin(words), std::end(words));
}

std::vector<ULONG> BandPassNoiseWords(UWORD code)
{
    const double f = UWORDToFreq(code);
    const double w = 6.283185308 * f;
    // Scales the bilinear transform so that the filter's centre falls exactly on f in spite of the
    // frequency warping.
    const double k = w / std::tan(3.141592654 * f / 96000.0);
    const double d = 0.22936 * w * k;
    const double n = 1.0 / (w * w + k * k + d);
    // Equals 10^1.95 / sqrt(f), which is 3 dB less for each octave up. At 1 kHz it is 2.82, and
    // 0.176 after the factor of 1/16.
    const double g = std::pow(10.0, 1.95 - 0.5 * std::log10(f));
    // 127 is added after truncation, so a coefficient of zero is 127 and not 0; with the low bits
    // cleared it becomes 0x70. Use the function above about 7.8 Hz only: below that the gain
    // passes 2.0, which SLONG cannot hold.
    const auto word = [](double x) { return ULONG(SLONG(std::trunc(x * 1073741824.0)) + 127); };
    return {word(-d * n), 127, word(d * n), word(-(k * k - d + w * w) * n), word(-(2 * w * w - 2 * k * k) * n),
            0,           0,   word(g * 0.0625), 0, 0};
}

QByteArray StatusBytes(UBYTE version, UBYTE type, UWORD frequency, SWORD storedLevel, UBYTE mute)
{
    // Seven bytes in all. The level's sign survives as the bit pattern of the UWORD.
    return Bytes({version, type}) + Word(frequency) + Word(UWORD(storedLevel)) + Bytes({mute});
}

// A status and a parameter's value as its messages carry them.
QByteArray ValueOf(const std::vector<sReceivedMessage>& received, UWORD method)
{
    // Searches from the end, so the latest value wins. The "none" returned for a missing message
    // is longer than any parameter here, so it cannot pass for a value.
    for (auto it = received.rbegin(); it != received.rend(); ++it)
    {
        if (it->mMethod == method)
        {
            return it->mData;
        }
    }
    return QByteArray("none");
}

class SignalGenerator : public cRegistryWithBuilderFixture
{
protected:
    void SetUp() override
    {
        cRegistryWithBuilderFixture::SetUp();
        ASSERT_TRUE(mFolder.isValid());
        mStoragePath = mFolder.filePath("Engine/StageBoxSRAM.bin");
        Start();
        mPage.reset(new cRecordingObject("Signal Generator Page"));
        mArchiver.reset(new cRecordingObject("Signal Generator Archiver"));
        mPage->mPassToBase = false;
        mArchiver->mPassToBase = false;
    }
    void TearDown() override
    {
        // The recorders and the driver go before the base class tears down what they were built
        // on. Resetting an empty pointer does nothing, so a SetUp that stopped early is no
        // problem.
        mPage.reset();
        mArchiver.reset();
        Stop();
        cRegistryWithBuilderFixture::TearDown();
    }

    void Start()
    {
        // The storage comes first because the driver holds on to it. The record is cleared in
        // between, so after Start it contains just what the driver's construction wrote.
        mStorage.reset(new cNonVolatileStorageManager(mStoragePath, kStorageSize, false, false));
        mDSP.Clear();
        mDriver.reset(new tDriver(&mMonitor, *mStorage));
    }
    void Stop()
    {
        // The driver goes before the storage it refers to. After Stop the file can be read or
        // changed by a test.
        mDriver.reset();
        mStorage.reset();
    }
    void Restart()
    {
        Stop();
        Start();
    }

    // Looked up on each call, since Restart replaces the driver; do not keep the reference across
    // a restart.
    tManager& Manager() { return *mDriver->GetManager(); }
    UWORD Handle() { return Manager().GetHandle(); }

    void Ticks(int count)
    {
        for (int i = 0; i < count; ++i)
        {
            Tick();
        }
    }
    // Runs the change sequence out, then forgets what it wrote.
    void Settle()
    {
        // The limit of 100 ticks turns a sequence that never ends into a failure instead of a
        // hang. The ASSERT below leaves this helper only; the calling test goes on.
        for (int i = 0; i < 100 && Manager().IsChangeSequenceRunning(); ++i)
        {
            Tick();
        }
        ASSERT_FALSE(Manager().IsChangeSequenceRunning());
        mDSP.Clear();
    }

    // A parameter as a touch-screen control on another unit sends it.
    void SendFromPage(UWORD method, const QByteArray& data)
    {
        // The sender is the remote control and not mPage, so mPage counts as another subscriber
        // and is told of the change.
        Deliver(kRemote, kTouchScreen, Handle(), method, data);
    }
    void SendStatus(UWORD method, const QByteArray& data)
    {
        Deliver(kLocalConnection, mArchiver->GetHandle(), Handle(), method, data);
    }
    QByteArray Status()
    {
        // Cleared first so that exactly one reply can be expected. The reply goes to the archiver,
        // which leaves the page's messages and the processor record as they were.
        mArchiver->mReceived.clear();
        Deliver(kLocalConnection, mArchiver->GetHandle(), Handle(), M_ALL_GET_CURRENT_STORE);
        EXPECT_EQ(1u, mArchiver->mReceived.size());
        if (mArchiver->mReceived.empty())
        {
            return QByteArray();
        }
        EXPECT_EQ(M_REPLY_OK, mArchiver->mReceived.back().mMethod);
        return mArchiver->mReceived.back().mData;
    }
    // The page listens to all four parameters.
    void SubscribePage(bool sync = false)
    {
        // Relies on the four methods having consecutive numbers, 0x1000 to 0x1003. With sync the
        // manager also sends the current values at once.
        for (UWORD method = tManager::kSignalTypeMethod; method <= tManager::kMuteMethod; ++method)
        {
            Subscribe(Manager(), kLocalConnection, mPage->GetHandle(), method, method, sync);
        }
    }

    UWORD Address(UBYTE generator, tDriver::eSigGenParameter parameter) const
    {
        // Taken from the monitor's own list, so the tests hold no fixed addresses. For a biquad it
        // is the first of five consecutive words.
        return mMonitor.GetSigGenParameterList(generator)->mAddress[parameter];
    }
    // The words last written to a parameter of every generator: one word, or a biquad's five.
    std::vector<std::vector<ULONG>> Last(tDriver::eSigGenParameter parameter, int words = 1) const
    {
        std::vector<std::vector<ULONG>> result;
        for (UBYTE generator = 0; generator < kGenerators; ++generator)
        {
            std::vector<ULONG> values;
            for (int i = 0; i < words; ++i)
            {
                // 0xBAD stands for "never written". Its low four bits are 0xD, while expected
                // words end in 0 or 1, so a missing write cannot match by accident.
                values.push_back(mDSP.GetLastValueOr(kMonitor, UWORD(Address(generator, parameter) + i), 0xBAD));
            }
            result.push_back(values);
        }
        return result;
    }
    static std::vector<std::vector<ULONG>> Every(const std::vector<ULONG>& values)
    {
        // Compared with Last, it demands the same words of all the generators at once.
        return std::vector<std::vector<ULONG>>(kGenerators, values);
    }
    size_t WritesTo(tDriver::eSigGenParameter parameter, int words = 1) const
    {
        // Adds up all generators and words, so a sum of 0 proves that none of them was touched.
        size_t count = 0;
        for (UBYTE generator = 0; generator < kGenerators; ++generator)
        {
            for (int i = 0; i < words; ++i)
            {
                count += mDSP.GetWritesTo(kMonitor, UWORD(Address(generator, parameter) + i)).size();
            }
        }
        return count;
    }
    std::vector<std::pair<UWORD, ULONG>> Writes() const
    {
        // Keeps the order and the repeats, which Last loses; use it where the sequence of writes
        // matters.
        std::vector<std::pair<UWORD, ULONG>> result;
        for (const sDSPWrite& write : mDSP.GetWrites(kMonitor))
        {
            result.emplace_back(write.mAddress, write.mValue);
        }
        return result;
    }
    void ExpectMutedAndCleared()
    {
        // Reads the last recorded values, so the muting has to have happened since the last Clear;
        // otherwise Last returns 0xBAD and the check fails.
        EXPECT_EQ(Every({0}), Last(tDriver::SIG_GEN_SINE_LEVEL));
        EXPECT_EQ(Every({0}), Last(tDriver::SIG_GEN_NOISE_LEVEL));
        EXPECT_EQ(Every({1, 0, 0, 0, 0}), Last(tDriver::SIG_GEN_FILTER_BIQUAD_1, 5));
        EXPECT_EQ(Every({1, 0, 0, 0, 0}), Last(tDriver::SIG_GEN_FILTER_BIQUAD_2, 5));
    }

    // Order matters from here on: each of the next two members points to the one before it, and
    // the driver uses the monitor and the storage. Members are destroyed in reverse, so users go
    // before what they use.
    cUSBManager mUSB{"/dev/jv_mix_rack", "Version 1.2"};
    cUSBDriverFDSP mFDSP{&mUSB};
    cFPGAMonitorProc mMonitor{&mFDSP};
    cDSPWriteRecorder mDSP;
    QTemporaryDir mFolder;
    QString mStoragePath;
    std::unique_ptr<cNonVolatileStorageManager> mStorage;
    std::unique_ptr<tDriver> mDriver;
    std::unique_ptr<cRecordingObject> mPage;
    std::unique_ptr<cRecordingObject> mArchiver;
};

// ---------------------------------------------------------------- start and the change sequence

TEST_F(SignalGenerator, StartsMutedAndComesUpThroughTheChangeSequence)
{
    // Construction: every generator's levels, then every generator's filters.
    std::vector<std::pair<UWORD, ULONG>> expected;
    for (UBYTE g = 0; g < kGenerators; ++g)
    {
        expected.emplace_back(Address(g, tDriver::SIG_GEN_SINE_LEVEL), 0);
        expected.emplace_back(Address(g, tDriver::SIG_GEN_NOISE_LEVEL), 0);
    }
    // A separate loop on purpose: the levels of all generators are zero before the first filter is
    // touched. One merged loop would expect another order.
    for (UBYTE g = 0; g < kGenerators; ++g)
    {
        for (tDriver::eSigGenParameter biquad : {tDriver::SIG_GEN_FILTER_BIQUAD_1, tDriver::SIG_GEN_FILTER_BIQUAD_2})
        {
            for (UWORD i = 0; i < 5; ++i)
            {
                expected.emplace_back(UWORD(Address(g, biquad) + i), i == 0 ? 1 : 0);
            }
        }
    }
    EXPECT_EQ(expected, Writes());
    EXPECT_TRUE(Manager().IsChangeSequenceRunning());

    mDSP.Clear();
    // Nine ticks and no write: the outputs stay silent before the set-up.
    Ticks(9);
    EXPECT_TRUE(Writes().empty());

    // The tenth tick sets the sine up: B before A, generator by generator.
    Tick();
    const std::pair<ULONG, ULONG> osc = OscillatorWords(tManager::kDefaultFrequency);
    expected.clear();
    for (UBYTE g = 0; g < kGenerators; ++g)
    {
        expected.emplace_back(Address(g, tDriver::SIG_GEN_OSC_COEFF_B), AsCoefficient(osc.second));
        expected.emplace_back(Address(g, tDriver::SIG_GEN_OSC_COEFF_A), AsCoefficient(osc.first));
    }
    EXPECT_EQ(expected, Writes());

    mDSP.Clear();
    // Ticks 11 to 18.
    Ticks(8);
    EXPECT_TRUE(Writes().empty());
    EXPECT_TRUE(Manager().IsChangeSequenceRunning());

    // The nineteenth restores the level of 0 dB, which the processor gets 7690/256 dB down.
    Tick();
    EXPECT_FALSE(Manager().IsChangeSequenceRunning());
    EXPECT_EQ(0, Manager().GetChangeSequenceCount());
    EXPECT_EQ(Every({AsCoefficient(Level(-7690))}), Last(tDriver::SIG_GEN_SINE_LEVEL));
    EXPECT_EQ(Every({0}), Last(tDriver::SIG_GEN_NOISE_LEVEL));
    // 7690 / 256 is 30.04 dB. Dividing by 5120, which is 20 * 256, gives the exponent of the
    // ratio: 10^-1.502 = 0.0315.
    EXPECT_NEAR(std::pow(10.0, -7690.0 / 5120.0), double(Level(-7690)) / 1073741824.0, 0.002);
    // Both levels are written for each generator, the unused one as 0.
    EXPECT_EQ(size_t(2 * kGenerators), Writes().size());

    mDSP.Clear();
    Ticks(30);
    EXPECT_TRUE(Writes().empty());
}

TEST_F(SignalGenerator, DefaultsAre440HzAtZeroDecibelsUnmuted)
{
    // Within one code of 440 Hz.
    EXPECT_NEAR(440.0, UWORDToFreq(tManager::kDefaultFrequency), 440.0 * (std::exp2(1.0 / 4608.0) - 1.0));
    EXPECT_EQ(StatusBytes(1, 0, 31249, -7690, 0), Status());

    // What a newly linked page is sent: the level shows as 0 dB, not as its stored form.
    SubscribePage(true);
    const std::vector<sReceivedMessage> values = Parameters(*mPage);
    EXPECT_EQ(Bytes({0}), ValueOf(values, tManager::kSignalTypeMethod));
    EXPECT_EQ(Word(31249), ValueOf(values, tManager::kFrequencyMethod));
    // The shown level is 0x8000 + stored + 7690, so the stored -7690 comes out as 0x8000.
    EXPECT_EQ(Word(0x8000), ValueOf(values, tManager::kLevelMethod));
    EXPECT_EQ(Bytes({0}), ValueOf(values, tManager::kMuteMethod));
    EXPECT_EQ(4u, values.size());
}

// ---------------------------------------------------------------- signal types

struct sSignalCase
{
    const char* mName;
    UBYTE mType;
    std::vector<ULONG> (*mFilterWords)(UWORD code); // null for the sine
};

// GoogleTest finds this by argument-dependent lookup and prints the name where it would otherwise
// dump the bytes of the struct.
void PrintTo(const sSignalCase& signal, std::ostream* stream)
{
    *stream << signal.mName;
}

class SignalGeneratorType : public SignalGenerator, public ::testing::WithParamInterface<sSignalCase>
{
};

TEST_P(SignalGeneratorType, ChangeMutesAtOnceSetsUpOnTheTenthTickAndRestoresTheLevelOnTheNineteenth)
{
    const sSignalCase& signal = GetParam();
    const UWORD frequency = FrequencyCode(1000.0);
    // A frequency other than the default, so the words below prove that the set-up uses the
    // current setting. It is sent before Settle, which keeps its own writes out of the record.
    SendFromPage(tManager::kFrequencyMethod, Word(frequency));
    // From another type, so that every type is really a change.
    SendFromPage(tManager::kSignalTypeMethod, Bytes({signal.mType == 0 ? 2 : 0}));
    Settle();

    SendFromPage(tManager::kSignalTypeMethod, Bytes({signal.mType}));
    ExpectMutedAndCleared();
    EXPECT_EQ(signal.mType, Manager().GetSignalType());

    mDSP.Clear();
    Ticks(10);
    if (signal.mFilterWords == nullptr)
    {
        const std::pair<ULONG, ULONG> osc = OscillatorWords(frequency);
        EXPECT_EQ(Every({AsCoefficient(osc.first)}), Last(tDriver::SIG_GEN_OSC_COEFF_A));
        EXPECT_EQ(Every({AsCoefficient(osc.second)}), Last(tDriver::SIG_GEN_OSC_COEFF_B));
        // A sine leaves the filters as the muting cleared them; in the other branch the noises
        // leave the oscillators alone.
        EXPECT_EQ(0u, WritesTo(tDriver::SIG_GEN_FILTER_BIQUAD_1, 5) + WritesTo(tDriver::SIG_GEN_FILTER_BIQUAD_2, 5));
    }
    else
    {
        const std::vector<ULONG> words = signal.mFilterWords(frequency);
        EXPECT_EQ(Every(AsBiquad(&words[0])), Last(tDriver::SIG_GEN_FILTER_BIQUAD_1, 5));
        EXPECT_EQ(Every(AsBiquad(&words[5])), Last(tDriver::SIG_GEN_FILTER_BIQUAD_2, 5));
        EXPECT_EQ(0u, WritesTo(tDriver::SIG_GEN_OSC_COEFF_A) + WritesTo(tDriver::SIG_GEN_OSC_COEFF_B));
    }
    EXPECT_EQ(0u, WritesTo(tDriver::SIG_GEN_SINE_LEVEL) + WritesTo(tDriver::SIG_GEN_NOISE_LEVEL));

    Ticks(8);
    // Eighteen ticks after the change the levels are still untouched, so the new set-up has had
    // eight ticks in silence.
    EXPECT_EQ(0u, WritesTo(tDriver::SIG_GEN_SINE_LEVEL) + WritesTo(tDriver::SIG_GEN_NOISE_LEVEL));
    Tick();
    const ULONG level = AsCoefficient(Level(tManager::kDefaultStoredLevel));
    const bool sine = signal.mFilterWords == nullptr;
    // The level goes to the output the type uses, and the other one is set to 0.
    EXPECT_EQ(Every({sine ? level : 0}), Last(tDriver::SIG_GEN_SINE_LEVEL));
    EXPECT_EQ(Every({sine ? 0 : level}), Last(tDriver::SIG_GEN_NOISE_LEVEL));
    EXPECT_FALSE(Manager().IsChangeSequenceRunning());
    EXPECT_EQ("", mErrors.Take());
}

INSTANTIATE_TEST_SUITE_P(Types, SignalGeneratorType,
                         ::testing::Values(sSignalCase{"Sine", 0, nullptr},
                                           sSignalCase{"WhiteNoise", 1, WhiteNoiseWords},
                                           sSignalCase{"PinkNoise", 2, PinkNoiseWords},
                                           sSignalCase{"BandPassNoise", 3, BandPassNoiseWords}),
                         [](const ::testing::TestParamInfo<sSignalCase>& info) { return info.param.mName; });

TEST_F(SignalGenerator, BandPassNoisePeaksAtItsFrequencyAndFallsThreeDecibelsAnOctave)
{
    SendFromPage(tManager::kSignalTypeMethod, Bytes({3}));
    Settle();
    for (double hertz : {50.0, 440.0, 1000.0, 8000.0})
    {
        SendFromPage(tManager::kFrequencyMethod, Word(FrequencyCode(hertz)));
        // The frequency is read back from its code because the filter is centred on the coded
        // value, which can differ slightly from hertz.
        const double f = UWORDToFreq(FrequencyCode(hertz));
        // The words read back as fixed point, 2^30 = 1.0, in the processor's order b2, b1, b0, -a2, -a1.
        double c[5];
        for (int i = 0; i < 5; ++i)
        {
            c[i] = double(SLONG(Last(tDriver::SIG_GEN_FILTER_BIQUAD_1, 5)[0][i])) / 1073741824.0;
        }
        const auto response = [&c](double at) {
            // One sample of delay at 96 kHz. The feedback words are stored negated, so both are
            // subtracted in the denominator.
            const std::complex<double> z1 = std::polar(1.0, -6.283185307179586 * at / 96000.0);
            return std::abs((c[2] + c[1] * z1 + c[0] * z1 * z1) / (1.0 - c[4] * z1 - c[3] * z1 * z1));
        };
        EXPECT_NEAR(1.0, response(f), 0.01) << hertz;
        EXPECT_LT(response(2.0 * f), 0.2) << hertz;
        EXPECT_LT(response(0.5 * f), 0.2) << hertz;

        const double gain = double(SLONG(Last(tDriver::SIG_GEN_FILTER_BIQUAD_2, 5)[0][2])) / 1073741824.0;
        // At 1 kHz the expected gain is 0.0625 * 89.1 / 31.6 = 0.176. The tolerance covers the 127
        // added to the word and its cleared low bits, together about 1e-7.
        EXPECT_NEAR(0.0625 * std::pow(10.0, 1.95) / std::sqrt(f), gain, 1e-6) << hertz;
    }
}

TEST_F(SignalGenerator, BandPassGainHoldsAtFullScaleWhereItWouldWrapNegative)
{
    // Below about 7.8 Hz the gain word passes 2.0; it must not come out as a negative coefficient.
    SendFromPage(tManager::kFrequencyMethod, Word(0));
    SendFromPage(tManager::kSignalTypeMethod, Bytes({3}));
    Ticks(10);
    // Code 0 is 4 Hz, where the gain would be 5.57 / 2 = 2.79. The word holds at 0x7FFFFFFF, and
    // clearing its low four bits leaves 0x7FFFFFF0.
    EXPECT_EQ(Every({1, 0, 0x7FFFFFF0, 0, 0}), Last(tDriver::SIG_GEN_FILTER_BIQUAD_2, 5));

    SendFromPage(tManager::kFrequencyMethod, Word(FrequencyCode(8.0)));
    const ULONG word = Last(tDriver::SIG_GEN_FILTER_BIQUAD_2, 5)[0][2];
    EXPECT_LT(word, 0x80000000u);
    // At 8 Hz the gain is 5.57 / 2.83 = 1.97, just under full scale; 0x78000000 is 1.875.
    EXPECT_GT(word, 0x78000000u);
}

// ---------------------------------------------------------------- frequency, level and mute

TEST_F(SignalGenerator, SineFrequencyIsWrittenAtOnceWithoutMuting)
{
    Settle();
    SubscribePage();
    mPage->mReceived.clear();
    const UWORD frequency = FrequencyCode(1000.0);
    SendFromPage(tManager::kFrequencyMethod, Word(frequency));

    const std::pair<ULONG, ULONG> osc = OscillatorWords(frequency);
    EXPECT_EQ(Every({AsCoefficient(osc.first)}), Last(tDriver::SIG_GEN_OSC_COEFF_A));
    EXPECT_EQ(Every({AsCoefficient(osc.second)}), Last(tDriver::SIG_GEN_OSC_COEFF_B));
    EXPECT_EQ(size_t(2 * kGenerators), Writes().size()) << "nothing but the oscillators";
    EXPECT_FALSE(Manager().IsChangeSequenceRunning());
    EXPECT_EQ(frequency, Manager().GetFrequency());

    const std::vector<sReceivedMessage> informed = Parameters(*mPage);
    ASSERT_EQ(1u, informed.size());
    EXPECT_EQ(tManager::kFrequencyMethod, informed[0].mMethod);
    // Subscribers see the manager as the source and not the control that sent the change.
    EXPECT_EQ(Handle(), informed[0].mSource);
    EXPECT_EQ(Word(frequency), informed[0].mData);
}

TEST_F(SignalGenerator, NoiseFrequencyRewritesTheFilterAtOnce)
{
    SendFromPage(tManager::kSignalTypeMethod, Bytes({3}));
    Settle();
    const UWORD frequency = FrequencyCode(2000.0);
    SendFromPage(tManager::kFrequencyMethod, Word(frequency));
    const std::vector<ULONG> words = BandPassNoiseWords(frequency);
    EXPECT_EQ(Every(AsBiquad(&words[0])), Last(tDriver::SIG_GEN_FILTER_BIQUAD_1, 5));
    EXPECT_EQ(Every(AsBiquad(&words[5])), Last(tDriver::SIG_GEN_FILTER_BIQUAD_2, 5));
    // The filter is rewritten while the noise is sounding; the levels are not touched.
    EXPECT_EQ(0u, WritesTo(tDriver::SIG_GEN_SINE_LEVEL) + WritesTo(tDriver::SIG_GEN_NOISE_LEVEL));
}

TEST_F(SignalGenerator, LevelDuringTheSequenceIsInformedButReachesTheProcessorAtItsEnd)
{
    SubscribePage();
    SendFromPage(tManager::kSignalTypeMethod, Bytes({1}));
    Ticks(3);
    mDSP.Clear();
    mPage->mReceived.clear();

    const UWORD plusSix = 0x8000 + 6 * 256;
    SendFromPage(tManager::kLevelMethod, Word(plusSix));
    // 1536 - 7690 = -6154: the setting is stored at once, although the processor has to wait for
    // it.
    EXPECT_EQ(6 * 256 - 7690, Manager().GetStoredLevel());
    EXPECT_TRUE(Writes().empty());
    ASSERT_EQ(1u, Parameters(*mPage).size());
    EXPECT_EQ(Word(plusSix), Parameters(*mPage)[0].mData);

    // With the three ticks above these make 18 since the type change, so the next one is the
    // nineteenth.
    Ticks(15);
    EXPECT_EQ(0u, WritesTo(tDriver::SIG_GEN_SINE_LEVEL) + WritesTo(tDriver::SIG_GEN_NOISE_LEVEL));
    Tick();
    EXPECT_EQ(Every({0}), Last(tDriver::SIG_GEN_SINE_LEVEL));
    EXPECT_EQ(Every({AsCoefficient(Level(6 * 256 - 7690))}), Last(tDriver::SIG_GEN_NOISE_LEVEL));
}

TEST_F(SignalGenerator, LevelAndMuteAfterTheSequenceAreWrittenAtOnce)
{
    Settle();
    SendFromPage(tManager::kLevelMethod, Word(0x8000 - 10 * 256));
    EXPECT_EQ(Every({AsCoefficient(Level(-10 * 256 - 7690))}), Last(tDriver::SIG_GEN_SINE_LEVEL));
    EXPECT_EQ(Every({0}), Last(tDriver::SIG_GEN_NOISE_LEVEL));

    SendFromPage(tManager::kMuteMethod, Bytes({1}));
    EXPECT_TRUE(Manager().GetMute());
    EXPECT_EQ(Every({0}), Last(tDriver::SIG_GEN_SINE_LEVEL));
    EXPECT_EQ(Every({0}), Last(tDriver::SIG_GEN_NOISE_LEVEL));

    // A level change while muted keeps the output silent.
    SendFromPage(tManager::kLevelMethod, Word(0x8000));
    EXPECT_EQ(Every({0}), Last(tDriver::SIG_GEN_SINE_LEVEL));

    SendFromPage(tManager::kMuteMethod, Bytes({0}));
    // The level set during the mute was kept: unmuting brings 0 dB and not the -10 dB from before.
    EXPECT_EQ(Every({AsCoefficient(Level(-7690))}), Last(tDriver::SIG_GEN_SINE_LEVEL));
    EXPECT_FALSE(Manager().IsChangeSequenceRunning());
}

TEST_F(SignalGenerator, LevelsAreStoredOffsetAndNeverWrapRound)
{
    struct sLevelCase
    {
        UWORD mWire;        // as the level message carries it
        SWORD mStored;      // as it is kept
        UWORD mShown;       // as a newly linked page is sent it
    };
    // Stored is wire - 0x8000 - 7690, so 0xFFFF gives 32767 - 7690 = 25077. Wire 2 would give
    // -40456, which wraps to 25080 in an SWORD, close to the loudest level; hence it has to become
    // off.
    const sLevelCase cases[] = {
        {0x8000, -7690, 0x8000},          // 0 dB
        {0x8000 + 7690, 0, 0x8000 + 7690}, // the processor's 0 dB
        {0xFFFF, 25077, 0xFFFF},           // the highest level a message carries
        {0, kGainOff, 0},                  // off
        {1, kGainOff, 0},                  // reads as off
        {2, kGainOff, 0},                  // too low to store: off, not a loud level
        {0x8000 - 25077, -32767, 0},       // lands on off exactly
        {0x8000 - 25076, -32766, 0x8000 - 25076},
    };
    Settle();
    for (const sLevelCase& c : cases)
    {
        SendFromPage(tManager::kLevelMethod, Word(c.mWire));
        EXPECT_EQ(c.mStored, Manager().GetStoredLevel()) << c.mWire;
        EXPECT_EQ(Every({AsCoefficient(Level(c.mStored))}), Last(tDriver::SIG_GEN_SINE_LEVEL)) << c.mWire;
        mPage->mReceived.clear();
        Subscribe(Manager(), kLocalConnection, mPage->GetHandle(), tManager::kLevelMethod, tManager::kLevelMethod,
                  true);
        EXPECT_EQ(Word(c.mShown), ValueOf(mPage->mReceived, tManager::kLevelMethod)) << c.mWire;
        // Takes the page off the list again, so that the next case is once more a new link and
        // gets its value on subscribing.
        Deliver(kLocalConnection, mPage->GetHandle(), Handle(), M_OBJECT_REMOVE_FROM_INFORM_LIST,
                SubscribePayload(kLocalConnection, mPage->GetHandle(), tManager::kLevelMethod,
                                 tManager::kLevelMethod));
    }
    EXPECT_EQ(0u, Level(kGainOff));
    EXPECT_GT(Level(25077), Level(0));
}

TEST_F(SignalGenerator, ChangesAreInformedToEverySubscriberButTheSender)
{
    // The page both sends and listens; a second control only listens.
    cRecordingObject other("Signal Generator Strip");
    other.mPassToBase = false;
    SubscribePage();
    // The remote control listens to the level alone, so exactly one message may go out over the
    // transport.
    Subscribe(Manager(), kRemote, kTouchScreen, tManager::kLevelMethod, tManager::kLevelMethod);
    for (UWORD method = tManager::kSignalTypeMethod; method <= tManager::kMuteMethod; ++method)
    {
        Subscribe(Manager(), kLocalConnection, other.GetHandle(), method, method);
    }
    mTransport.mSent.clear();

    const std::pair<UWORD, QByteArray> changes[] = {
        {tManager::kSignalTypeMethod, Bytes({2})},
        {tManager::kFrequencyMethod, Word(12345)},
        {tManager::kLevelMethod, Word(0x7000)},
        {tManager::kMuteMethod, Bytes({1})},
    };
    for (const auto& change : changes)
    {
        // Sent from mPage itself and not with SendFromPage, whose sender is the remote subscriber
        // and would be left out.
        Deliver(kLocalConnection, mPage->GetHandle(), Handle(), change.first, change.second);
        EXPECT_EQ(change.second, ValueOf(other.mReceived, change.first)) << change.first;
    }
    EXPECT_TRUE(Parameters(*mPage).empty());
    EXPECT_EQ(4u, Parameters(other).size());
    ASSERT_EQ(1u, mTransport.mSent.size());
    EXPECT_EQ(kRemote, mTransport.mSent[0].mConnectionId);
    EXPECT_EQ(Word(0x7000), mTransport.mSent[0].mData);
}

// ---------------------------------------------------------------- status

TEST_F(SignalGenerator, StatusIsAppliedInformedAndComesUpThroughTheSequence)
{
    Settle();
    SubscribePage();
    for (UWORD method : {M_ALL_SET_CURRENT_STORE, M_ALL_SET_CURRENT_STORE_IF_NOT_SAFED})
    {
        mPage->mReceived.clear();
        mDSP.Clear();
        // The second round differs from the first in frequency alone. Still all four parameters
        // are told and the sequence starts, so a status is applied as a whole and not by comparing
        // values.
        const UWORD frequency = method == M_ALL_SET_CURRENT_STORE ? FrequencyCode(100.0) : FrequencyCode(5000.0);
        const std::string errors = CaptureErrors(
            [&] { SendStatus(method, StatusBytes(1, 3, frequency, SWORD(-1000), 0)); });
        // The warning belongs to the second method and does not stop the status from being
        // applied.
        EXPECT_EQ(method == M_ALL_SET_CURRENT_STORE_IF_NOT_SAFED ? 1u : 0u,
                  CountOf(errors, "Signal Generator should not be store in a patch (because it's not mix config "
                                  "aware)"))
            << errors;

        EXPECT_EQ(StatusBytes(1, 3, frequency, -1000, 0), Status());
        const std::vector<sReceivedMessage> informed = Parameters(*mPage);
        EXPECT_EQ((std::vector<UWORD>{0x1000, 0x1001, 0x1002, 0x1003}), Methods(informed));
        EXPECT_EQ(Bytes({3}), ValueOf(informed, tManager::kSignalTypeMethod));
        EXPECT_EQ(Word(frequency), ValueOf(informed, tManager::kFrequencyMethod));
        EXPECT_EQ(Word(0x8000 - 1000 + 7690), ValueOf(informed, tManager::kLevelMethod));
        EXPECT_EQ(Bytes({0}), ValueOf(informed, tManager::kMuteMethod));

        ExpectMutedAndCleared();
        EXPECT_TRUE(Manager().IsChangeSequenceRunning());
        Ticks(kSequenceTicks);
        const std::vector<ULONG> words = BandPassNoiseWords(frequency);
        EXPECT_EQ(Every(AsBiquad(&words[0])), Last(tDriver::SIG_GEN_FILTER_BIQUAD_1, 5));
        EXPECT_EQ(Every({AsCoefficient(Level(-1000))}), Last(tDriver::SIG_GEN_NOISE_LEVEL));
    }
}

TEST_F(SignalGenerator, OffLevelInAStatusIsShownAsOff)
{
    SubscribePage();
    SendStatus(M_ALL_SET_CURRENT_STORE, StatusBytes(1, 0, 31249, kGainOff, 1));
    // Off is shown as 0; the usual offset is not added to it.
    EXPECT_EQ(Word(0), ValueOf(Parameters(*mPage), tManager::kLevelMethod));
    EXPECT_EQ(Bytes({1}), ValueOf(Parameters(*mPage), tManager::kMuteMethod));
    EXPECT_EQ(kGainOff, Manager().GetStoredLevel());
    EXPECT_TRUE(Manager().GetMute());
}

TEST_F(SignalGenerator, RefusesBadStatusesAndKeepsItsSettings)
{
    struct sStatusCase
    {
        const char* mName;
        QByteArray mStatus;
        const char* mError;
    };
    // 25078 is one more than the highest wire level can store. Shown, it would be 0x8000 + 25078 +
    // 7690 = 65536, which wraps to 0 and reads as off.
    const sStatusCase cases[] = {
        {"other version", StatusBytes(2, 1, 1000, 0, 1), "Mismatched version numbers"},
        {"version 0", StatusBytes(0, 1, 1000, 0, 1), "Mismatched version numbers"},
        {"short", StatusBytes(1, 1, 1000, 0, 1).left(6), "Signal generator status of 6 bytes"},
        {"empty", QByteArray(), "Signal generator status of 0 bytes"},
        {"unknown type", StatusBytes(1, 4, 1000, 0, 1), "Unknown SignalType = 4"},
        {"level beyond any message", StatusBytes(1, 1, 1000, 25078, 1),
         "Signal generator stored level 25078 out of range"},
    };
    // Not a default value, so falling back to the defaults would be noticed as well.
    SendFromPage(tManager::kFrequencyMethod, Word(20000));
    Settle();
    SubscribePage();
    const QByteArray before = Status();
    for (const sStatusCase& c : cases)
    {
        for (UWORD method : {M_ALL_SET_CURRENT_STORE, M_ALL_SET_CURRENT_STORE_IF_NOT_SAFED})
        {
            mPage->mReceived.clear();
            mDSP.Clear();
            const std::string errors = CaptureErrors([&] { SendStatus(method, c.mStatus); });
            EXPECT_TRUE(Contains(errors, c.mError)) << c.mName << ": " << errors;
            EXPECT_EQ(before, Status()) << c.mName;
            EXPECT_TRUE(Parameters(*mPage).empty()) << c.mName;
            EXPECT_TRUE(Writes().empty()) << c.mName;
            EXPECT_FALSE(Manager().IsChangeSequenceRunning()) << c.mName;
        }
    }
}

TEST_F(SignalGenerator, RefusesShortOrUnknownParametersAndPassesNothingOn)
{
    struct sParameterCase
    {
        UWORD mMethod;
        QByteArray mData;
        const char* mError;
    };
    const sParameterCase cases[] = {
        {tManager::kSignalTypeMethod, QByteArray(), "method 0x1000 of 0 bytes"},
        {tManager::kSignalTypeMethod, Bytes({4}), "Unknown SignalType = 4"},
        {tManager::kSignalTypeMethod, Bytes({255}), "Unknown SignalType = 255"},
        {tManager::kFrequencyMethod, Bytes({0x40}), "method 0x1001 of 1 bytes"},
        {tManager::kLevelMethod, Bytes({0x80}), "method 0x1002 of 1 bytes"},
        {tManager::kMuteMethod, QByteArray(), "method 0x1003 of 0 bytes"},
    };
    Settle();
    cRecordingObject listener("Signal Generator Strip");
    listener.mPassToBase = false;
    for (UWORD method = tManager::kSignalTypeMethod; method <= tManager::kMuteMethod; ++method)
    {
        Subscribe(Manager(), kLocalConnection, listener.GetHandle(), method, method);
    }
    const QByteArray before = Status();
    for (const sParameterCase& c : cases)
    {
        mDSP.Clear();
        const std::string errors = CaptureErrors([&] { SendFromPage(c.mMethod, c.mData); });
        EXPECT_TRUE(Contains(errors, c.mError)) << errors;
        EXPECT_EQ(before, Status()) << c.mError;
        EXPECT_TRUE(Writes().empty()) << c.mError;
        EXPECT_FALSE(Manager().IsChangeSequenceRunning()) << c.mError;
    }
    // The listener is not cleared in the loop, so one check at the end covers all the cases.
    EXPECT_TRUE(Parameters(listener).empty());
}

// ---------------------------------------------------------------- storage

TEST_F(SignalGenerator, SettingsSurviveARestartAndComeUpMuted)
{
    SendFromPage(tManager::kSignalTypeMethod, Bytes({2}));
    SendFromPage(tManager::kFrequencyMethod, Word(FrequencyCode(250.0)));
    SendFromPage(tManager::kLevelMethod, Word(0x8000 - 512));
    SendFromPage(tManager::kMuteMethod, Bytes({1}));
    // Muted and unmuted again: the later value has to replace the stored one.
    SendFromPage(tManager::kMuteMethod, Bytes({0}));
    const QByteArray before = Status();
    EXPECT_EQ(StatusBytes(1, 2, FrequencyCode(250.0), -512 - 7690, 0), before);

    const std::string errors = CaptureErrors([&] { Restart(); });
    EXPECT_FALSE(Contains(errors, "should have been unregistered")) << errors;
    EXPECT_EQ(before, Status());
    // Start cleared the record, so these writes come from the new driver's construction.
    ExpectMutedAndCleared();
    Ticks(kSequenceTicks);
    // Pink noise ignores its argument, so 0 will do here.
    EXPECT_EQ(Every(AsBiquad(&PinkNoiseWords(0)[0])), Last(tDriver::SIG_GEN_FILTER_BIQUAD_1, 5));
    EXPECT_EQ(Every({AsCoefficient(Level(-512 - 7690))}), Last(tDriver::SIG_GEN_NOISE_LEVEL));
    EXPECT_EQ(Every({0}), Last(tDriver::SIG_GEN_SINE_LEVEL));

    // So does a status, and a mute.
    SendStatus(M_ALL_SET_CURRENT_STORE, StatusBytes(1, 3, 40000, 100, 1));
    Restart();
    EXPECT_EQ(StatusBytes(1, 3, 40000, 100, 1), Status());
    Ticks(kSequenceTicks);
    // The sequence ends, but the restored mute keeps the level at 0.
    EXPECT_EQ(Every({0}), Last(tDriver::SIG_GEN_NOISE_LEVEL));
}

TEST_F(SignalGenerator, StorageBlockHoldsGuardsAndSettingsInItsOrder)
{
    SendStatus(M_ALL_SET_CURRENT_STORE, StatusBytes(1, 3, 0x1234, -2000, 1));
    Stop();

    QFile file(mStoragePath);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray area = file.read(16);
    ASSERT_EQ(16, area.size());
    const auto read = [&area](int offset, auto value) {
        // The second argument only supplies the type. The bytes are copied because the block is
        // packed and offset 11 is odd, where a UWORD may not be read directly on each machine.
        memcpy(&value, area.constData() + offset, sizeof(value));
        return value;
    };
    EXPECT_EQ(tManager::kBeginGuard, read(0, UWORD()));
    EXPECT_EQ(3u, read(2, ULONG()));
    EXPECT_EQ(0x1234, read(6, UWORD()));
    EXPECT_EQ(-2000, read(8, SWORD()));
    EXPECT_EQ(1, read(10, UBYTE()));
    // The block is 13 bytes without padding: guard 2, type 4, frequency 2, level 2, mute 1, guard
    // 2.
    EXPECT_EQ(tManager::kEndGuard, read(11, UWORD()));
    EXPECT_EQ(0, read(13, UBYTE())) << "nothing past the end guard";
    Start();
}

TEST_F(SignalGenerator, BrokenGuardBringsBackTheDefaults)
{
    SendStatus(M_ALL_SET_CURRENT_STORE, StatusBytes(1, 1, 0x1234, -2000, 1));
    Stop();
    {
        QFile file(mStoragePath);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        // Offset 11 is the first byte of the end guard. The settings before it stay intact, yet
        // none of them may be used.
        ASSERT_TRUE(file.seek(11));
        ASSERT_EQ(1, file.write("\x00", 1));
    }
    Start();
    EXPECT_EQ(StatusBytes(1, 0, 31249, -7690, 0), Status());

    // The defaults are kept, guards and all.
    Restart();
    EXPECT_EQ(StatusBytes(1, 0, 31249, -7690, 0), Status());
}

TEST_F(SignalGenerator, UnknownTypeFoundInStorageIsTracedAndStaysSilent)
{
    Stop();
    {
        // Guards intact, a type no message could have set.
        QFile file(mStoragePath);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        // The type is the four bytes after the 2-byte begin guard.
        ASSERT_TRUE(file.seek(2));
        const ULONG type = 7;
        ASSERT_EQ(4, file.write(reinterpret_cast<const char*>(&type), sizeof(type)));
    }
    Start();
    // Loading keeps the unknown type as it is; the trace comes later, while the sequence runs.
    EXPECT_EQ(7u, Manager().GetSignalType());
    mDSP.Clear();
    const std::string errors = CaptureErrors([&] { Ticks(kSequenceTicks); });
    // Traced once in the whole sequence and not again at its end.
    EXPECT_EQ(1u, CountOf(errors, "Unknown SignalType = 7")) << errors;
    EXPECT_TRUE(Writes().empty()) << "no set-up and no level for a signal that is not there";

    // A message puts it right.
    SendFromPage(tManager::kSignalTypeMethod, Bytes({0}));
    Ticks(kSequenceTicks);
    EXPECT_EQ(Every({AsCoefficient(Level(-7690))}), Last(tDriver::SIG_GEN_SINE_LEVEL));
}

TEST_F(SignalGenerator, WorksOnWithDefaultsWhenNoStorageCanBeHad)
{
    Stop();
    // A folder where the file should be: nothing can be mapped.
    mStoragePath = mFolder.filePath("Folder");
    ASSERT_TRUE(QDir().mkpath(mStoragePath));
    // The traces are caught but not examined; what counts is the state checked below.
    CaptureErrors([&] { Start(); });
    EXPECT_FALSE(mStorage->IsMapped());
    EXPECT_EQ(StatusBytes(1, 0, 31249, -7690, 0), Status());
    SendFromPage(tManager::kSignalTypeMethod, Bytes({1}));
    Ticks(kSequenceTicks);
    // The change sequence and the settings work from memory, without a mapped file behind them.
    EXPECT_EQ(Every({AsCoefficient(Level(-7690))}), Last(tDriver::SIG_GEN_NOISE_LEVEL));
}
} // namespace
