/*
 * Tests a two-section high-pass filter through the messages it takes and the coefficient words it
 * writes, then the intermediate objects that stand between a control and one or two such filters
 * or parametric EQs. Most tests build an object through its driver, send it parameter or status
 * messages, and compare three things: the status it reports, the words recorded as written, and
 * what watchers were told. The fixture supplies the input processor, the storage, the recorder of
 * writes and the message delivery that all tests use. Where intermediates are involved, pending
 * messages are delivered before the getters are read, because their copies follow the filters by
 * message.
 */
#include "StageBox/Core/HighPassFilter.h"

#include "StageBox/Core/HighPassFilterDriver.h"
#include "StageBox/Core/HighPassFilterIntermediate.h"
#include "StageBox/Core/ParametricEQDriver.h"
#include "StageBox/Core/ParametricEQIntermediate.h"
#include "StageBox/Core/ParametricEQUnit.h"
#include "tests/StageBox/Core/ProcessingBlockFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
using namespace nReference;

// The filter and its intermediate both take the bypass, frequency and type numbers. Bypass and
// type carry one byte, frequency carries one word, and a bypass byte of 1 means bypassed.
constexpr UWORD kBypass = 0x1000;
constexpr UWORD kFrequencyParameter = 0x1001;
constexpr UWORD kTypeParameter = 0x1002;
// The payload is the status without its leading version byte: 40 bytes of coefficient words, two
// of frequency, one of type and one of bypass, 44 in all.
constexpr UWORD kFullData = 0x1003;

class cHighPassFilterTest : public cProcessingBlockFixture
{
protected:
    // Builds the driver for one input and hands out the filter the driver holds. The coefficient
    // base and the flag address list both come from the input processor, so the tests can ask it
    // for the same addresses when they check results.
    cHighPassFilter& MakeFilter(UBYTE input = 6)
    {
        auto& driver = Make<cHighPassFilterDriver>(Numbered("Highpass Filter Input Channel %02d", input).c_str(),
                                                   *mStorage, mInputProcessor.get(),
                                                   mInputProcessor->GetHPFCoeffBase(input),
                                                   mInputProcessor->GetInputFlagAddressList(), input);
        return *driver.GetHighPassFilter();
    }
    // The ten words of the status: biquad 0, then biquad 1.
    std::pair<sWords, sWords> StatusWords(const cHighPassFilter& filter)
    {
        // Checks the common shape of a status on the way: 45 bytes, version 2. EXPECT is used
        // because gtest's ASSERT macros need a function that returns void.
        const sReceivedMessage status = Ask(filter, M_ALL_GET_CURRENT_STORE);
        EXPECT_EQ(status.mMethod, M_REPLY_OK);
        EXPECT_EQ(status.mData.size(), 45);
        EXPECT_EQ(status.mData[0], char(2));
        // Byte 0 is the version and a biquad is five 4-byte words, so the first starts at 1 and
        // the second at 1 + 20 = 21.
        return {WordsAt(status.mData, 1), WordsAt(status.mData, 21)};
    }
    bool BypassBit(UBYTE input) const
    {
        // The first entry of the flag list is the bypass flag. Its address is reduced modulo 32 to
        // a bit position in the input's own flag shadow, so an address of 37 would test bit 5.
        const UWORD bit = mInputProcessor->GetInputFlagAddressList()->mAddress[0];
        return (mInputProcessor->GetFlagShadow(input) & (1u << (bit % 32))) != 0;
    }
};

TEST_F(cHighPassFilterTest, DefaultsAreATwelveDBFilterAt100HzBypassedWithAFlatSecondSection)
{
    cHighPassFilter& filter = MakeFilter();
    EXPECT_EQ(filter.GetFrequency(), 21398);
    EXPECT_EQ(filter.GetType(), nPEQ::HPF_BUTTERWORTH_12_DB);
    EXPECT_TRUE(filter.IsBypassed());
    EXPECT_TRUE(BypassBit(6));
    const auto words = StatusWords(filter);
    EXPECT_EQ(words.first, Words(HPF(0.707106781187, Hz(21398))));
    // A bell with 0 dB gain passes the signal unchanged, so a 12 dB slope needs only the first
    // section while the second still holds valid words.
    EXPECT_EQ(words.second, Words(Bell(0, Hz(21398), 0.707106781187)));
    const UWORD base = mInputProcessor->GetHPFCoeffBase(6);
    EXPECT_EQ(Written(FPGA_INPUT_PROCESSOR, base), AsWritten(words.first));
    // The sections lie one after the other, five words each, so the second starts at base + 5.
    EXPECT_EQ(Written(FPGA_INPUT_PROCESSOR, UWORD(base + 5)), AsWritten(words.second));
    // Its changed flag starts set: a store update before any tracking request gets the full status.
    Send(filter, M_CURRENT_STORE_TRACKING_CHANGES, Bytes({1}));
    // Turning tracking on clears the initial changed state and nothing has changed since, so the
    // update has nothing to report and answers with a failure reply.
    EXPECT_EQ(Ask(filter, M_ALL_ABSOLUTE_UPDATE_CURRENT_STORE).mMethod, M_REPLY_FAIL);
}

TEST_F(cHighPassFilterTest, AStoreUpdateRightAfterConstructionGivesTheFullStatus)
{
    cHighPassFilter& filter = MakeFilter();
    const sReceivedMessage reply = Ask(filter, M_ALL_ABSOLUTE_UPDATE_CURRENT_STORE);
    EXPECT_EQ(reply.mMethod, M_REPLY_OK);
    EXPECT_EQ(reply.mData.size(), 45);
}

// One slope with the frequency code to send and the two sections expected from it. The function
// pointers take the frequency in Hz, and captureless lambdas convert to them.
struct sSlopeCase
{
    UBYTE mType;
    UWORD mFrequency;
    sBiquad (*mFirst)(double f);
    sBiquad (*mSecond)(double f);
};

const sSlopeCase kSlopes[] = {
    {nPEQ::HPF_BUTTERWORTH_12_DB, 30000, [](double f) { return HPF(0.707106781187, f); },
     [](double f) { return Bell(0, f, 0.707106781187); }},
    {nPEQ::HPF_BUTTERWORTH_18_DB, 25000, [](double f) { return HPRC(f); }, [](double f) { return HPF(1.0, f); }},
    {nPEQ::HPF_BUTTERWORTH_24_DB, 10699, [](double f) { return HPF(0.541196100146, f); },
     [](double f) { return HPF(1.306562964876, f); }},
    {nPEQ::HPF_BESSEL_18_DB, 21398, [](double f) { return HPRC(f / 1.32267579991); },
     [](double f) { return HPF(0.691046625825, f / 1.44761713315); }},
};

TEST_F(cHighPassFilterTest, EverySlopeGivesItsTwoSectionsAndTellsTheFullData)
{
    cHighPassFilter& filter = MakeFilter();
    Watch(filter, kFullData);
    for (const sSlopeCase& c : kSlopes)
    {
        Send(filter, kTypeParameter, Bytes({c.mType}));
        Send(filter, kFrequencyParameter, Word(c.mFrequency));
        // The first row's type is already the default, so there only the frequency message causes
        // a report. The checks below use the last report, which reflects both settings.
        const std::vector<QByteArray> told = DataOf(Received(), kFullData);
        const auto words = StatusWords(filter);
        EXPECT_EQ(words.first, Words(c.mFirst(Hz(c.mFrequency)))) << int(c.mType);
        EXPECT_EQ(words.second, Words(c.mSecond(Hz(c.mFrequency)))) << int(c.mType);
        ASSERT_FALSE(told.empty());
        EXPECT_EQ(told.back().size(), 44);
        // Without the version byte everything sits one byte earlier than in the status: the second
        // biquad at 20 and the type at 40 + 2 = 42.
        EXPECT_EQ(WordsAt(told.back(), 20), words.second);
        EXPECT_EQ(told.back()[42], char(c.mType));
    }
}

TEST_F(cHighPassFilterTest, AnUnhandledSlopeKeepsThePreviousWords)
{
    cHighPassFilter& filter = MakeFilter();
    Send(filter, kTypeParameter, Bytes({nPEQ::HPF_BUTTERWORTH_24_DB}));
    const auto before = StatusWords(filter);
    // One type has a name in the enumeration and the other is an arbitrary number; the filter
    // computes sections for neither.
    for (UBYTE type : {UBYTE(nPEQ::HPF_BUTTERWORTH_48_DB), UBYTE(0x7F)})
    {
        const std::string errors = CaptureErrors([&] {
            Send(filter, kTypeParameter, Bytes({type}));
            // Adding the type gives each pass its own frequency, so the message is never a repeat
            // of the stored value and really asks for a new computation.
            Send(filter, kFrequencyParameter, Word(UWORD(30000 + type)));
        });
        EXPECT_TRUE(Contains(errors, "Unknown filter type! ")) << errors;
        const auto words = StatusWords(filter);
        EXPECT_EQ(words.first, before.first) << int(type);
        EXPECT_EQ(words.second, before.second) << int(type);
    }
}

TEST_F(cHighPassFilterTest, AStoredValueAgainIsNeitherComputedNorTold)
{
    cHighPassFilter& filter = MakeFilter();
    Watch(filter, kFullData);
    Watch(filter, kBypass);
    // Construction has already written coefficients, so the record is emptied to count only what
    // the three messages below cause. They repeat the values a new filter holds.
    mDSP.Clear();
    Send(filter, kFrequencyParameter, Word(21398));
    Send(filter, kTypeParameter, Bytes({0}));
    Send(filter, kBypass, Bytes({1}));
    EXPECT_TRUE(Received().empty());
    EXPECT_EQ(mDSP.GetWriteCount(), 0u);
}

TEST_F(cHighPassFilterTest, AVersionOneStatusGivesTheSameWordsInItsOwnOrder)
{
    cHighPassFilter& filter = MakeFilter();
    // Ten different words, so that any swap within or between the biquads shows up in the
    // comparison. They do not match the frequency and type in the tail, which also shows that a
    // received status is taken with its words as given, not recomputed.
    const ULONG w[10] = {0x10000010, 0x20000020, 0x30000030, 0x40000040, 0x50000050,
                         0x60000060, 0x70000070, 0x01000080, 0x02000090, 0x030000A0};
    QByteArray version2 = Bytes({2});
    QByteArray version1 = Bytes({1});
    // Version 1 stores the first three words of a biquad in reverse and swaps the last two: its
    // first word is version 2's word 2, its fourth is word 4.
    const int order[5] = {2, 1, 0, 4, 3};
    for (int biquad = 0; biquad < 2; ++biquad)
    {
        for (int i = 0; i < 5; ++i)
        {
            version2 += Long(w[biquad * 5 + i]);
            version1 += Long(w[biquad * 5 + order[i]]);
        }
    }
    const QByteArray tail = Word(26007) + Bytes({nPEQ::HPF_BUTTERWORTH_18_DB, 0});
    Send(filter, M_ALL_SET_CURRENT_STORE, version1 + tail);
    const QByteArray fromVersion1 = Ask(filter, M_ALL_GET_CURRENT_STORE).mData;
    // Overwrites the state with zeros in between, so the second status cannot pass merely because
    // the first one's values are still there.
    Send(filter, M_ALL_SET_CURRENT_STORE, Bytes({2}) + QByteArray(44, '\0'));
    Send(filter, M_ALL_SET_CURRENT_STORE, version2 + tail);
    EXPECT_EQ(Ask(filter, M_ALL_GET_CURRENT_STORE).mData, fromVersion1);
    EXPECT_EQ(fromVersion1, version2 + tail);
    EXPECT_FALSE(BypassBit(6));
    EXPECT_EQ(Written(FPGA_INPUT_PROCESSOR, mInputProcessor->GetHPFCoeffBase(6)),
              AsWritten(sWords{{SLONG(w[0]), SLONG(w[1]), SLONG(w[2]), SLONG(w[3]), SLONG(w[4])}}));
}

TEST_F(cHighPassFilterTest, BadStatusAndFullDataAreTracedAndChangeNothing)
{
    cHighPassFilter& filter = MakeFilter();
    const QByteArray stored = Ask(filter, M_ALL_GET_CURRENT_STORE).mData;
    Watch(filter, kFullData);
    QByteArray version3 = stored;
    version3[0] = char(3);
    // Each payload is wrong in one way: an unknown version, a status of 44 bytes instead of 45, an
    // empty status, full data of 43 bytes instead of 44, and a frequency of one byte instead of
    // two.
    const std::pair<UWORD, QByteArray> cases[] = {
        {M_ALL_SET_CURRENT_STORE, version3},
        {M_ALL_SET_CURRENT_STORE, stored.left(44)},
        {M_ALL_SET_CURRENT_STORE_IF_NOT_SAFED, QByteArray()},
        {kFullData, stored.mid(1, 43)},
        {kFrequencyParameter, Bytes({0x55})},
    };
    for (const auto& c : cases)
    {
        // Cleared for each case, so the write count below belongs to this message alone.
        mDSP.Clear();
        const std::string errors = CaptureErrors([&] { Send(filter, c.first, c.second); });
        EXPECT_FALSE(errors.empty()) << c.first;
        EXPECT_TRUE(Received().empty());
        EXPECT_EQ(mDSP.GetWriteCount(), 0u);
        EXPECT_EQ(Ask(filter, M_ALL_GET_CURRENT_STORE).mData, stored);
    }
    EXPECT_TRUE(Contains(CaptureErrors([&] { Send(filter, M_ALL_SET_CURRENT_STORE, version3); }),
                         "HPF - Mismatch version numbers: 3"));
}

TEST_F(cHighPassFilterTest, SettingsComeBackAfterARestart)
{
    {
        // The inner scope ends this reference before the restart, so the checks can only use the
        // filter built afterwards.
        cHighPassFilter& filter = MakeFilter();
        Send(filter, kTypeParameter, Bytes({nPEQ::HPF_BESSEL_18_DB}));
        Send(filter, kBypass, Bytes({0}));
    }
    Restart();
    cHighPassFilter& filter = MakeFilter();
    EXPECT_EQ(filter.GetType(), nPEQ::HPF_BESSEL_18_DB);
    EXPECT_FALSE(filter.IsBypassed());
    EXPECT_FALSE(BypassBit(6));
    // The frequency was never sent, so the default 21398 must combine with the restored Bessel
    // type.
    EXPECT_EQ(StatusWords(filter).first, Words(HPRC(Hz(21398) / 1.32267579991)));
}

// ---------------------------------------------------------------- the intermediates of a stereo pair

// A stereo pair's two filters and its intermediate over them, linked by the system builder.
TEST_F(cHighPassFilterTest, AStereoPairsRightFilterHoldsExactlyTheLeftFiltersWords)
{
    cHighPassFilter& left = MakeFilter(0);
    cHighPassFilter& right = MakeFilter(1);
    // The right filter is kept from informing others, so the intermediate's reports come from the
    // left one.
    right.mInformOthersEnabled = false;
    auto& intermediate = Make<cHighPassFilterIntermediate>("Highpass Filter Input Channel 01 - Intermediate",
                                                           left.GetName(), right.GetName());
    DeliverAll();
    EXPECT_EQ(intermediate.GetFrequency(), 21398);
    EXPECT_TRUE(intermediate.IsBypassed());
    Watch(intermediate, kFrequencyParameter);
    Watch(intermediate, kBypass);

    Send(intermediate, kTypeParameter, Bytes({nPEQ::HPF_BUTTERWORTH_24_DB}));
    Send(intermediate, kFrequencyParameter, Word(30615));
    Send(intermediate, kBypass, Bytes({0}));
    EXPECT_EQ(left.GetType(), nPEQ::HPF_BUTTERWORTH_24_DB);
    EXPECT_EQ(left.GetFrequency(), 30615);
    // Comparing whole statuses covers words, frequency, type and bypass in one step.
    EXPECT_EQ(Ask(right, M_ALL_GET_CURRENT_STORE).mData, Ask(left, M_ALL_GET_CURRENT_STORE).mData);
    EXPECT_FALSE(right.IsBypassed());
    EXPECT_FALSE(BypassBit(1));
    // The control that set them is not told its own values back.
    EXPECT_TRUE(Received().empty());
}

TEST_F(cHighPassFilterTest, AStereoPairsRightEQFollowsTheLeftThroughTheIntermediate)
{
    // Builds a four-band EQ for one input, the same way for both sides, so that the two differ
    // only in name and coefficient base.
    const auto makeEQ = [&](UBYTE input) -> cParametricEQUnit& {
        auto& driver = Make<cParametricEQDriver>(Numbered("Parametric EQ, Input Channel %02d", input).c_str(), 4,
                                                 *mStorage, 1.0, T, Fs, 0x10000000u,
                                                 mInputProcessor->GetPEQCoeffBase(input), mInputProcessor.get(),
                                                 false, false, nullptr, nullptr, 0, false, true);
        return *driver.GetParametricEQUnit();
    };
    cParametricEQUnit& left = makeEQ(0);
    cParametricEQUnit& right = makeEQ(1);
    right.mInformOthersEnabled = false;
    auto& intermediate = Make<cParametricEQIntermediate>("Parametric EQ, Input Channel 01 - Intermediate", 4,
                                                         left.GetName(), right.GetName());
    DeliverAll();
    EXPECT_EQ(intermediate.GetBand(3).mFrequency, 52014);
    EXPECT_EQ(intermediate.GetBand(0).mRangeUpper, 26007);
    // Band 2's gain (intermediate 0x1002 + 4 + 2) and frequency (0x1002 + 8 + 2).
    const UWORD gain2 = 0x1008;
    const UWORD frequency2 = 0x100C;
    Watch(intermediate, gain2);
    // The last argument asks for the present value at once, which is why the next line already
    // finds one report.
    Watch(intermediate, frequency2, true);
    EXPECT_EQ(DataOf(Received(), frequency2), std::vector<QByteArray>{Word(42798)});
    std::unique_ptr<cRecordingObject> display = MakeRecorder("Gain Display", 0x100);
    Subscribe(intermediate, kLocalConnection, display->GetHandle(), gain2, gain2, true);
    EXPECT_EQ(DataOf(TakeParameters(*display), gain2), std::vector<QByteArray>{Word(0x8000)});

    // Gains travel with an offset of 0x8000 and 256 steps per dB, so +6 dB is 0x8000 + 1536 =
    // 0x8600, while GetGain returns 1536 without the offset.
    Send(intermediate, gain2, Word(0x8000 + 6 * 256));
    EXPECT_EQ(left.GetGain(2), 6 * 256);
    const QByteArray leftStatus = Ask(left, M_ALL_GET_CURRENT_STORE).mData;
    EXPECT_EQ(Ask(right, M_ALL_GET_CURRENT_STORE).mData, leftStatus);
    // After the version byte a band takes 29 bytes, so band 2 starts at 1 + 58 = 59.
    EXPECT_EQ(WordsAt(leftStatus, 1 + 29 * 2), Words(Bell(6, Hz(42798), 2.388)));
    // The display hears of it, the control that set it does not, and nothing else moved.
    EXPECT_EQ(DataOf(TakeParameters(*display), gain2), std::vector<QByteArray>{Word(0x8000 + 6 * 256)});
    EXPECT_TRUE(Received().empty());
    // A value equal to the copy leaves the intermediate as it is.
    Send(intermediate, gain2, Word(0x8000 + 6 * 256));
    EXPECT_TRUE(TakeParameters(*display).empty());
}

TEST_F(cHighPassFilterTest, AnIntermediateTellsOnlyTheParametersTheFullDataChanged)
{
    auto& driver = Make<cParametricEQDriver>("Parametric EQ, FX Channel 01", 4, *mStorage, 1.0, T, Fs, 0x10000000u,
                                             cFPGAFxChannelProc::GetPEQCoeffBase(0), mFXChannelProcessor.get(), false,
                                             false, nullptr, nullptr, 0, false, true);
    cParametricEQUnit& unit = *driver.GetParametricEQUnit();
    // With no second name the intermediate stands over a single unit.
    auto& intermediate =
        Make<cParametricEQIntermediate>("Parametric EQ, FX Return 01 - Intermediate", 4, unit.GetName(), nullptr);
    DeliverAll();
    for (UWORD method = 0x1000; method < 0x1022; ++method)
    {
        if (method != 0x1001)
        {
            Watch(intermediate, method);
        }
    }
    // The unit's band 3 frequency, sent by someone else: the unit tells its band data, the intermediate
    // only band 3's frequency.
    std::unique_ptr<cRecordingObject> other = MakeRecorder("Other Control", 0x100);
    // The unit and the intermediate number their parameters differently: band 3's frequency is
    // 0x100E here on the unit but 0x100D on the intermediate.
    Deliver(kLocalConnection, other->GetHandle(), unit.GetHandle(), 0x100B + 3, Word(50000));
    const std::vector<sReceivedMessage> told = Received();
    ASSERT_EQ(told.size(), 2u);
    EXPECT_EQ(told[0].mMethod, 0x1002 + 3); // band 3 data, passed on
    EXPECT_EQ(told[1].mMethod, 0x1002 + 8 + 3);
    EXPECT_EQ(told[1].mData, Word(50000));
    // Band 3's five words follow those of three bands, hence the offset of 15.
    EXPECT_EQ(Written(FPGA_FX_CHANNEL_PROCESSOR, UWORD(cFPGAFxChannelProc::GetPEQCoeffBase(0) + 15)),
              AsWritten(Words(Bell(0, Hz(50000), 2.388))));
}
// A control's changes sent one right after another, all queued before any is delivered, as a peer's
// arrive over TCP: whatever their order, the filter ends with every one of them, and so does the
// intermediate that a page and the Bank strip read it through.
TEST_F(cHighPassFilterTest, ChangesQueuedBackToBackThroughTheIntermediateAllTakeHold)
{
    // One order of changes, kept as method and payload pairs in the order they are queued.
    struct sCase
    {
        const char* mName;
        std::vector<std::pair<UWORD, QByteArray>> mSent;
    };
    const sCase cases[] = {
        {"frequency then in", {{kFrequencyParameter, Word(30615)}, {kBypass, Bytes({0})}}},
        {"in then frequency", {{kBypass, Bytes({0})}, {kFrequencyParameter, Word(30615)}}},
        {"type, frequency, in",
         {{kTypeParameter, Bytes({nPEQ::HPF_BUTTERWORTH_24_DB})}, {kFrequencyParameter, Word(30615)}, {kBypass, Bytes({0})}}},
    };
    // Each case moves on to the next input, so it starts from a new filter that is bypassed and at
    // the default frequency.
    UBYTE input = 0;
    for (const sCase& test : cases)
    {
        SCOPED_TRACE(test.mName);
        cHighPassFilter& filter = MakeFilter(input);
        auto& intermediate = Make<cHighPassFilterIntermediate>(
            Numbered("Highpass Filter Input Channel %02d - Intermediate", UBYTE(input + 1)).c_str(), filter.GetName(),
            nullptr);
        DeliverAll();
        ASSERT_TRUE(intermediate.IsBypassed());
        for (const auto& [method, data] : test.mSent)
        {
            // Only queues the message. Delivering inside this loop would let each change settle
            // before the next one is sent, and the test would no longer cover changes that
            // overlap.
            gRegistryRouter->AddMessageToMessageBuffer(
                MakeMessage(kLocalConnection, mControl->GetHandle(), intermediate.GetHandle(), method, data));
        }
        // The second delivery after the tick lets anything sent during it arrive before the values
        // are read.
        DeliverAll();
        Tick();
        DeliverAll();
        EXPECT_FALSE(filter.IsBypassed());
        EXPECT_FALSE(BypassBit(input));
        EXPECT_EQ(filter.GetFrequency(), 30615);
        // The intermediate is checked as well as the filter, since an out-of-date report could
        // leave its copy behind even when the filter itself is right.
        EXPECT_FALSE(intermediate.IsBypassed());
        EXPECT_EQ(intermediate.GetFrequency(), 30615);
        input = UBYTE(input + 1);
    }
}
} // namespace
