// The direct outputs: the trim word by follow mode, the pick-off point,
// preamp tracking, statuses, and the links from "Global Direct Outputs" and
// the input mixer, for mono inputs and stereo pairs.
#include "Common/Misc/CoeffLookup.h"
#include "Common/StageBox/InputStereoConfiguration.h"
#include "JVNet/Core/Convert.h"
#include "JVNet/Core/MethodNumbers.h"
#include "StageBox/Core/DirectOutput.h"
#include "StageBox/Core/DirectOutputDriver.h"
#include "StageBox/Core/DirectOutputGlobal.h"
#include "StageBox/Core/InputMixer.h"
#include "StageBox/Core/VXIdentification.h"
#include "tests/StageBox/Core/ProcessingBlockFixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
// Sends settings, fader, mute and preamp values to direct outputs and compares the trim and source
// words recorded for the input processor. Most tests send straight to an output, while the global
// and pair tests let values arrive through links, which need a delivery before they carry
// anything. An output writes no further trim until its first follow-mute value arrives, so tests
// enable it before they look at trim words. Gains count 256 to the decibel.
constexpr UWORD kSource = 0x1000;
constexpr UWORD kTrim = 0x1001;
constexpr UWORD kFollowFader = 0x1002;
constexpr UWORD kFollowMute = 0x1003;
constexpr UWORD kPreampTracking = 0x1004;
constexpr UWORD kFollowTotal = 0x1005;
constexpr UWORD kTotal = 0x1006;
// From here on these are numbers of messages that bring the input's own values, not settings of
// the output. That this one is 256 has nothing to do with the scale of a gain.
constexpr UWORD kFader = 256;
constexpr UWORD kMainMute = 257;
constexpr UWORD kPreamp = 258;
constexpr SWORD kOff = -32767;
// One address serves whichever output is made, while each input has a trim address of its own.
constexpr UWORD kSourceAddress = 0xE03A;

ULONG TrimWord(int gain)
{
    // The lookup is used at full scale, without the shift by two that the digital attenuator's
    // words have, and with the low four bits cleared.
    return ULONG(COEFF_LOOKUP.GetCoeffS3d24(SWORD(gain), 0, 0)) & ~0xFu;
}

QByteArray Gain(int gain)
{
    return Word(GainToUWORD(SWORD(gain)));
}

class cDirectOutputTest : public cProcessingBlockFixture
{
protected:
    // Everything made goes and the storage starts empty, as for the next case of a table.
    void Fresh()
    {
        Restart([this] { QFile::remove(StoragePath()); });
    }

    cDirectOutputDriver& MakeOutput(UBYTE input)
    {
        return Make<cDirectOutputDriver>(Numbered("Direct Output, Input Channel %02d", input).c_str(), input,
                                         *mStorage, mInputProcessor.get(),
                                         mInputProcessor->GetDirectOutTrimAddress(input));
    }
    // An enabled direct output following neither fader nor mute.
    cDirectOutput& Enabled(UBYTE input)
    {
        // The first follow-mute value is what enables the output. It is sent last, so that
        // following the fader is already off by then.
        cDirectOutput& output = *MakeOutput(input).GetDirectOutput();
        Send(output, kFollowFader, Bytes({0}));
        Send(output, kFollowMute, Bytes({0}));
        return output;
    }
    ULONG TrimOf(UBYTE input) const
    {
        return mDSP.GetLastValueOr(FPGA_INPUT_PROCESSOR, mInputProcessor->GetDirectOutTrimAddress(input), 0xDEADBEEF);
    }
    ULONG SourceWord() const { return mDSP.GetLastValueOr(FPGA_INPUT_PROCESSOR, kSourceAddress, 0xDEADBEEF); }

    void Tell(UWORD parameter, const QByteArray& data)
    {
        // The message goes out from the mixer to whoever is linked to the parameter, so it reaches
        // an output only through its links. Sending to the output directly would not show which
        // input it is linked to.
        cJVNetMessage inform = MakeMessage(kLocalConnection, mInputMixer->GetHandle(), kNoHandle, parameter, data);
        mInputMixer->InformOtherObjects(inform);
        DeliverAll();
    }
};

TEST_F(cDirectOutputTest, ConstructionWritesTheOffTrimAndThePostGateSourceThenNothingUntilEnabled)
{
    cDirectOutput& output = *MakeOutput(3).GetDirectOutput();
    EXPECT_EQ(0u, TrimOf(3));
    // 992 is the word of source point 2 in the table of the source test.
    EXPECT_EQ(992u, SourceWord());
    mDSP.Clear();
    Watch(output, kTrim);
    // The trim is held but not written. Clearing the record first is what lets the fallback value
    // show that, and enabling then writes the -600.
    Send(output, kTrim, Gain(-600));
    Send(output, kFader, Gain(0));
    EXPECT_EQ(-600, output.GetTrim());
    EXPECT_EQ(0xDEADBEEFu, TrimOf(3)) << "no trim written before the first follow-mute value";
    EXPECT_FALSE(output.IsEnabled());
    Send(output, kFollowMute, Bytes({0}));
    EXPECT_TRUE(output.IsEnabled());
    EXPECT_EQ(TrimWord(-600), TrimOf(3));
}

struct sTrimCase
{
    const char* mLabel;
    bool mFollowFader;
    bool mFollowMute;
    bool mFollowTotal;
    bool mMuted;
    int mTrim;
    int mFader;
    int mTotal;
    int mExpected; // gain whose word is written
};

TEST_F(cDirectOutputTest, TrimWordFollowsFaderMuteOrTotalGain)
{
    // Trim and fader add up: 600 - 2560 = -1960. A fader that is off keeps the sum off however far
    // the trim is raised. With total gain the fader is ignored, 256 - 512 = -256, and mute counts
    // even when it is not followed. A sum of 40 falls in the dead zone, and -40000, too low for an
    // SWORD, must end as off and not wrap round.
    const sTrimCase cases[] = {
        {"trim alone", false, false, false, true, -1000, 0, 0, -1000},
        {"follow mute, muted", true, true, false, true, 600, 0, 0, kOff},
        {"follow mute, unmuted, fader", true, true, false, false, 600, -2560, 0, -1960},
        {"follow mute, unmuted, no fader", false, true, false, false, 600, -2560, 0, 600},
        {"+6 dB with the fader at -inf", true, false, false, false, 1536, kOff, 0, kOff},
        {"+6 dB with the fader at -10 dB", true, false, false, false, 1536, -2560, 0, -1024},
        {"total gain, mute not followed, muted", false, false, true, true, 0, 0, -512, kOff},
        {"total gain, unmuted", true, false, true, false, 256, -5000, -512, -256},
        {"sum in the dead zone", true, false, false, false, 100, -60, 0, 0},
        {"sum to off", true, false, false, false, -20000, -20000, 0, kOff},
    };
    for (const sTrimCase& c : cases)
    {
        cDirectOutput& output = Enabled(5);
        Send(output, kTrim, Gain(c.mTrim));
        Send(output, kFader, Gain(c.mFader));
        Send(output, kTotal, Gain(c.mTotal));
        Send(output, kMainMute, Bytes({c.mMuted ? 1 : 0}));
        Send(output, kFollowTotal, Bytes({c.mFollowTotal ? 1 : 0}));
        Send(output, kFollowFader, Bytes({c.mFollowFader ? 1 : 0}));
        // Only the last word is compared, so the words written while the settings are still being
        // sent do not matter.
        Send(output, kFollowMute, Bytes({c.mFollowMute ? 1 : 0}));
        EXPECT_EQ(TrimWord(c.mExpected), TrimOf(5)) << c.mLabel;
        Fresh();
    }
}

TEST_F(cDirectOutputTest, PreampTrackingKeepsTheLevelAndStopsAtPlusTenDecibels)
{
    cDirectOutput& output = Enabled(8);
    Send(output, kPreampTracking, Bytes({1}));
    Watch(output, kTrim);
    // There is nothing to compare the first preamp value with, so it moves no trim and informs
    // nobody.
    Send(output, kPreamp, Gain(1000));
    EXPECT_EQ(0, output.GetTrim()) << "the first value is only the reference";
    EXPECT_TRUE(Received().empty());
    Send(output, kPreamp, Gain(1000 + 1536));
    EXPECT_EQ(-1536, output.GetTrim());
    EXPECT_EQ((std::vector<QByteArray>{Gain(-1536)}), DataOf(Received(), kTrim));
    EXPECT_EQ(TrimWord(-1536), TrimOf(8));
    // The preamp falls from 2536 to -4000, by 6536. The trim would rise from -1536 to 5000 and is
    // held at 2560.
    Send(output, kPreamp, Gain(1000 - 5000));
    EXPECT_EQ(2560, output.GetTrim()) << "+10 dB at most";

    Send(output, kPreampTracking, Bytes({0}));
    // With tracking off, a further move of the preamp leaves the trim where the limit had put it.
    Send(output, kPreamp, Gain(0));
    EXPECT_EQ(2560, output.GetTrim());
}

TEST_F(cDirectOutputTest, SourcePointWritesItsWordAndAnUnknownOneWordZeroWithATrace)
{
    cDirectOutput& output = *MakeOutput(0).GetDirectOutput();
    const struct
    {
        UBYTE mPoint;
        ULONG mWord;
    } cases[] = {{0, 96}, {1, 528}, {2, 992}, {3, 1008}, {4, 1040}, {5, 1712}, {6, 1760}, {7, 16}};
    for (const auto& c : cases)
    {
        Send(output, kSource, Bytes({c.mPoint}));
        EXPECT_EQ(c.mWord, SourceWord()) << int(c.mPoint);
    }
    const std::string errors = CaptureErrors([&] { Send(output, kSource, Bytes({8})); });
    EXPECT_TRUE(Contains(errors, "Unknown Direct Output Source")) << errors;
    EXPECT_EQ(0u, SourceWord());
    // The unknown point is still kept as the source; only the word written for it falls back to 0.
    EXPECT_EQ(8, output.GetSource());
}

TEST_F(cDirectOutputTest, StatusAndRestart)
{
    cDirectOutput& output = Enabled(2);
    // Three bytes: version 1 and the trim as a plain signed word, without GainToUWORD.
    Send(output, M_ALL_SET_CURRENT_STORE, Bytes({1}) + Word(UWORD(SWORD(-768))));
    EXPECT_EQ(-768, output.GetTrim());
    EXPECT_EQ(TrimWord(-768), TrimOf(2));
    EXPECT_EQ(Bytes({1}) + Word(UWORD(SWORD(-768))), Ask(output, M_ALL_GET_CURRENT_STORE).mData);

    const std::string errors = CaptureErrors([&] {
        Send(output, M_ALL_SET_CURRENT_STORE, Bytes({2}) + Word(0));
        Send(output, M_ALL_SET_CURRENT_STORE, Bytes({1, 0}));
        Send(output, kTrim, Bytes({0x80}));
    });
    EXPECT_TRUE(Contains(errors, "Direct output version mismatch")) << errors;
    // Only the two short messages are traced with the output's name; the version mismatch has its
    // own text, so the count is two and not three.
    EXPECT_EQ(2u, CountOf(errors, "Direct Output, Input Channel 03")) << errors;
    EXPECT_EQ(-768, output.GetTrim());

    Send(output, M_CURRENT_STORE_TRACKING_CHANGES, Bytes({1}));
    // Nothing changed after tracking was switched on, so there is no update to give.
    EXPECT_EQ(M_REPLY_FAIL, Ask(output, M_ALL_ABSOLUTE_UPDATE_CURRENT_STORE).mMethod);
    Restart();
    cDirectOutputDriver& again = MakeOutput(2);
    EXPECT_EQ(-768, again.GetDirectOutput()->GetTrim());
    // Reset puts the trim back to 0, also when it has just been read from storage.
    again.Reset();
    EXPECT_EQ(0, again.GetDirectOutput()->GetTrim());
}

TEST_F(cDirectOutputTest, GlobalSettingsReachEveryDirectOutputAndSurviveARestart)
{
    std::vector<cDirectOutput*> outputs;
    for (UBYTE input = 0; input < cDirectOutputGlobal::kNumberOfInputs; ++input)
    {
        outputs.push_back(MakeOutput(input).GetDirectOutput());
    }
    auto& global = Make<cDirectOutputGlobal>(*mStorage);
    // The links from the global settings deliver the first follow-mute value, which enables every
    // output without a message sent to it directly.
    DeliverAll();
    for (cDirectOutput* output : outputs)
    {
        EXPECT_TRUE(output->IsEnabled()) << output->GetName();
    }
    mDSP.Clear();
    Send(global, 0x1000, Bytes({7}));
    EXPECT_EQ(16u, SourceWord());
    for (cDirectOutput* output : outputs)
    {
        EXPECT_EQ(7, output->GetSource()) << output->GetName();
    }
    Send(global, 0x1002, Bytes({1}));
    // Version 2, then the five values in the order of their numbers from 0x1000, so GetValue(2)
    // below is the one set through 0x1002.
    EXPECT_EQ(Bytes({2, 7, 0, 1, 0, 0}), Ask(global, M_ALL_GET_CURRENT_STORE).mData);
    Restart();
    for (UBYTE input = 0; input < cDirectOutputGlobal::kNumberOfInputs; ++input)
    {
        MakeOutput(input);
    }
    auto& again = Make<cDirectOutputGlobal>(*mStorage);
    EXPECT_EQ(7, again.GetValue(0));
    EXPECT_EQ(1, again.GetValue(2));
}

TEST_F(cDirectOutputTest, GlobalStatusVersionsAndChangeOnlyInforms)
{
    for (UBYTE input = 0; input < cDirectOutputGlobal::kNumberOfInputs; ++input)
    {
        MakeOutput(input);
    }
    auto& global = Make<cDirectOutputGlobal>(*mStorage);
    std::unique_ptr<cRecordingObject> menu = MakeRecorder("Direct Out Menu", 6);
    for (UWORD method = 0x1000; method <= 0x1004; ++method)
    {
        Subscribe(global, kLocalConnection, menu->GetHandle(), method, method);
    }
    // Set to 1 beforehand, because a version-1 status has only four values and must leave this
    // fifth one as it is.
    Send(global, 0x1004, Bytes({1}));
    TakeParameters(*menu);
    Send(global, M_ALL_SET_CURRENT_STORE, Bytes({1, 4, 1, 0, 0}));
    // The status also carries 0 for 0x1002 and 0x1003, which they held already, so these two are
    // not told.
    EXPECT_EQ(Methods(TakeParameters(*menu)), (std::vector<UWORD>{0x1000, 0x1001}));
    EXPECT_EQ(1, global.GetValue(4)) << "a version-1 status leaves follow total main gain";
    Send(global, 0x1001, Bytes({1}));
    EXPECT_TRUE(TakeParameters(*menu).empty()) << "an unchanged value is not told";
    const std::string errors = CaptureErrors([&] {
        Send(global, M_ALL_SET_CURRENT_STORE, Bytes({3, 0, 0, 0, 0, 0}));
        // Version 2 needs six bytes and this has five, so it is refused by its length, with the
        // object's name in the trace.
        Send(global, M_ALL_SET_CURRENT_STORE, Bytes({2, 0, 0, 0, 0}));
    });
    EXPECT_TRUE(Contains(errors, "Version number mismatch")) << errors;
    EXPECT_TRUE(Contains(errors, "Global Direct Outputs")) << errors;
    EXPECT_EQ(4, global.GetValue(0));
}

TEST_F(cDirectOutputTest, PairFollowsItsFirstInputAndRelinksWhenTheConfigurationChanges)
{
    // Pair 2 is inputs 4 and 5, so output 5 is the second side and takes its fader from input 4.
    StereoPairs({2});
    cDirectOutputDriver& second = MakeOutput(5);
    cDirectOutput& output = *second.GetDirectOutput();
    DeliverAll();
    Send(output, kFollowFader, Bytes({1}));
    // Mute is not followed, so the words below depend on the fader alone. This value also enables
    // the output.
    Send(output, kFollowMute, Bytes({0}));
    EXPECT_TRUE(output.IsPairStereo());
    Tell(UWORD(cInputMixer::MAIN_GAIN + 4), Gain(-512));
    EXPECT_EQ(TrimWord(-512), TrimOf(5)) << "the pair's first input's fader";
    Tell(UWORD(cInputMixer::MAIN_GAIN + 5), Gain(-1024));
    EXPECT_EQ(TrimWord(-512), TrimOf(5)) << "not its own";

    StereoPairs({});
    // The driver has to be told of the new configuration, and the delivery after it carries the
    // relinking through before the mixer informs again.
    second.NewInputStereoConfiguration();
    DeliverAll();
    EXPECT_FALSE(output.IsPairStereo());
    Tell(UWORD(cInputMixer::MAIN_GAIN + 5), Gain(-2048));
    EXPECT_EQ(TrimWord(-2048), TrimOf(5));
    // The old link is tried with 0 dB: if it were still there, the word would jump up from that of
    // -2048.
    Tell(UWORD(cInputMixer::MAIN_GAIN + 4), Gain(0));
    EXPECT_EQ(TrimWord(-2048), TrimOf(5)) << "the old link is gone";
}
} // namespace
