// The stereo image: its two gain words by width, mode and side of the pair,
// what a mono channel writes, its statuses, and its intermediate.
#include "Common/Misc/CoeffLookup.h"
#include "Common/StageBox/InputStereoConfiguration.h"
#include "JVNet/Core/MethodNumbers.h"
#include "StageBox/Core/StereoImage.h"
#include "StageBox/Core/StereoImageDriver.h"
#include "StageBox/Core/StereoImageIntermediate.h"
#include "StageBox/Core/VXIdentification.h"
#include "tests/StageBox/Core/ProcessingBlockFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <utility>
#include <vector>

namespace
{
constexpr UWORD kWidth = 0x1000;
constexpr UWORD kMode = 0x1001;
// Stands in for the gain where the cross formula would take the logarithm of zero.
constexpr int kOff = -32767;

// Clears the low four bits, so 0x1234567F becomes 0x12345670; expected words are compared in this
// form.
ULONG Kept(SLONG word)
{
    return ULONG(word) & ~ULONG(0xF);
}

// The word of a gain, inverted or not.
ULONG W(int gain, bool inverted = false)
{
    // The gain is narrowed to SWORD, so it has to fit in 16 bits.
    return Kept(COEFF_LOOKUP.GetCoeffS3d24(SWORD(gain), inverted ? 1 : 0, 0));
}

// The designers' gains.
int Direct(int w)
{
    // Gains count 256 steps to the decibel and are truncated towards zero. Width 100 gives
    // log10(1) = 0; width 0 gives 5120 * log10(0.5) = -1541.3, kept as -1541; width 50 gives -352.
    return int(std::trunc(256 * 20 * std::log10((1 + std::sin(w * 3.14159265358979 / 200)) / 2)));
}
int Cross(int w)
{
    // At width 100 the sine is 1 and the logarithm would be minus infinity, which cannot be
    // converted to int, hence the separate value. At width 50 the formula gives -4271.7, truncated
    // to -4271.
    return w == 100 ? kOff : int(std::trunc(256 * 20 * std::log10((1 - std::sin(w * 3.14159265358979 / 200)) / 2)));
}

class cStereoImageTest : public cProcessingBlockFixture
{
protected:

    // Even inputs are built as the first side of a pair and odd ones as the second. The two
    // coefficient addresses handed over are the same ones Words reads back.
    cStereoImage& MakeImage(UBYTE input)
    {
        auto& driver = Make<cStereoImageDriver>(
            Numbered("Stereo Image Input Channel %02d", input).c_str(), input % 2 == 0, *mStorage, input,
            mInputProcessor.get(), mInputProcessor->GetStereoImageInputCoeffAddress(input),
            mInputProcessor->GetStereoImageStereoContributionCoeffAddress(input));
        return *driver.GetStereoImage();
    }
    // Own word, partner word, as last written.
    std::pair<ULONG, ULONG> Words(UBYTE input) const
    {
        // The fallback differs from every expected word, so an address that was not written cannot
        // pass for the zero that many cases expect.
        return {mDSP.GetLastValueOr(FPGA_INPUT_PROCESSOR, mInputProcessor->GetStereoImageInputCoeffAddress(input),
                                    0xDEADBEEF),
                mDSP.GetLastValueOr(FPGA_INPUT_PROCESSOR,
                                    mInputProcessor->GetStereoImageStereoContributionCoeffAddress(input), 0xDEADBEEF)};
    }
};

struct sWordsCase
{
    const char* mLabel;
    UWORD mWidth;
    UBYTE mMode;
    std::pair<ULONG, ULONG> mFirst;  // own, partner
    std::pair<ULONG, ULONG> mSecond; // own, partner
};

// GoogleTest finds this by argument lookup and prints the label in place of the raw bytes of the
// case.
void PrintTo(const sWordsCase& c, std::ostream* out)
{
    *out << c.mLabel;
}

class cStereoImageWordsTest : public cStereoImageTest, public ::testing::WithParamInterface<sWordsCase>
{
};

TEST_P(cStereoImageWordsTest, WritesTheOwnAndPartnerWordsOfEachSide)
{
    // Pair k covers inputs 2k and 2k + 1, so pair 3 joins inputs 6 and 7.
    StereoPairs({3});
    cStereoImage& first = MakeImage(6);
    cStereoImage& second = MakeImage(7);
    mDSP.Clear();
    // No intermediate exists here to copy settings across, so each image is sent both messages
    // itself.
    for (cStereoImage* image : {&first, &second})
    {
        Send(*image, kWidth, Word(GetParam().mWidth));
        Send(*image, kMode, Bytes({GetParam().mMode}));
    }
    EXPECT_EQ(Words(6), GetParam().mFirst);
    EXPECT_EQ(Words(7), GetParam().mSecond);
}

// The partner word scales what the other side feeds into this output. That is why LeftLeft gives
// the second image {0, W(0)}, and why an inverted left shows up in the first image's own word and
// the second's partner word. Mid-side adds the second input on one side and subtracts it on the
// other. Its side gain is -18432, or -72 dB, at width 1, and -9309 at width 50, which is 50/99 of
// that; width 0 gives a zero word instead.
const sWordsCase kWordsCases[] = {
    {"FullWidth", 100, 0, {0x10000000, 0}, {0x10000000, 0}},
    {"NoWidthIsTheMonoSum", 0, 0, {W(-1541), W(-1541)}, {W(-1541), W(-1541)}},
    {"HalfWidth", 50, 0, {W(-352), W(-4271)}, {W(-352), W(-4271)}},
    {"RightLeft", 30, 1, {W(Cross(30)), W(Direct(30))}, {W(Cross(30)), W(Direct(30))}},
    {"LeftInvertRight", 80, 2, {W(Direct(80), true), W(Cross(80))}, {W(Direct(80)), W(Cross(80), true)}},
    {"RightInvertLeft", 80, 3, {W(Cross(80)), W(Direct(80), true)}, {W(Cross(80), true), W(Direct(80))}},
    {"Mono", 20, 4, {W(-1541), W(-1541)}, {W(-1541), W(-1541)}},
    {"LeftLeft", 20, 5, {W(0), 0}, {0, W(0)}},
    {"RightRight", 20, 6, {0, W(0)}, {W(0), 0}},
    {"MidSideAtWidthOne", 1, 7, {W(0), W(-18432)}, {W(-18432, true), W(0)}},
    {"MidSideAtNoWidthCarriesOnlyTheMid", 0, 7, {W(0), 0}, {0, W(0)}},
    {"MidSideAtHalfWidth", 50, 7, {W(0), W(-9309)}, {W(-9309, true), W(0)}},
    {"UnknownModeSilences", 50, 8, {0, 0}, {0, 0}},
    {"WidthAboveTheMaximumIsWrittenAsIt", 150, 2, {W(0, true), 0}, {W(0), 0}},
};

// The label becomes part of the test name, so it must be unique and made of letters and digits
// only.
INSTANTIATE_TEST_SUITE_P(Modes, cStereoImageWordsTest, ::testing::ValuesIn(kWordsCases),
                         [](const ::testing::TestParamInfo<sWordsCase>& info) { return info.param.mLabel; });

TEST_F(cStereoImageTest, OutOfRangeWidthAndModeAreTracedAndTheWidthIsKept)
{
    StereoPairs({0});
    cStereoImage& image = MakeImage(0);
    std::string errors = CaptureErrors([&] { Send(image, kWidth, Word(150)); });
    EXPECT_TRUE(Contains(errors, "Width is 150, max allowed is 100")) << errors;
    // The stored width stays 150 although it is reported; limiting applies to the words, as the
    // case above with width 150 shows.
    EXPECT_EQ(image.GetWidth(), 150);
    errors = CaptureErrors([&] { Send(image, kMode, Bytes({9})); });
    EXPECT_TRUE(Contains(errors, "Invalid stereo image mode 9")) << errors;
}

TEST_F(cStereoImageTest, MonoChannelKeepsAndRelaysItsSettingsButPassesItsOwnInput)
{
    cStereoImage& image = MakeImage(4);
    std::unique_ptr<cRecordingObject> other = MakeRecorder("Other Control", 0x10);
    Subscribe(image, kLocalConnection, other->GetHandle(), kWidth, kWidth);
    Subscribe(image, kLocalConnection, other->GetHandle(), kMode, kMode);
    mDSP.Clear();
    // On a stereo input, width 30 with mode 1 would swap the sides, so the unchanged words at the
    // end show that a mono channel ignores both settings.
    Send(image, kWidth, Word(30));
    Send(image, kMode, Bytes({1}));
    EXPECT_EQ(image.GetWidth(), 30);
    EXPECT_EQ(image.GetMode(), 1);
    EXPECT_EQ(Methods(TakeParameters(*other)), (std::vector<UWORD>{kWidth, kMode}));
    EXPECT_EQ(mDSP.GetWrites().size(), 4u) << "each message writes both words";
    EXPECT_EQ(Words(4), std::make_pair(ULONG(0x10000000), ULONG(0)));
}

TEST_F(cStereoImageTest, JoiningOrLeavingAPairReturnsToTheDefaults)
{
    cStereoImage& image = MakeImage(3);
    Send(image, kWidth, Word(30));
    Watch(image, kWidth);
    Watch(image, kMode);
    StereoPairs({});
    // A configuration notice that leaves the channel mono must not reset anything, so the width of
    // 30 survives.
    image.GetDriver()->NewInputStereoConfiguration();
    EXPECT_TRUE(Received().empty()) << "still mono: nothing changes";
    EXPECT_EQ(image.GetWidth(), 30);
    StereoPairs({1});
    // Moves the mode off its default as well, so that the reset has two values to change and to
    // tell.
    Send(image, kMode, Bytes({4}));
    mDSP.Clear();
    image.GetDriver()->NewInputStereoConfiguration();
    EXPECT_TRUE(image.IsStereo());
    EXPECT_EQ(image.GetWidth(), 100);
    EXPECT_EQ(image.GetMode(), 0);
    // One message for the width going from 30 to 100 and one for the mode going from 4 to 0.
    EXPECT_EQ(Received().size(), 2u);
    EXPECT_EQ(Words(3), std::make_pair(ULONG(0x10000000), ULONG(0)));
}

TEST_F(cStereoImageTest, StatusOfVersionOneIsAppliedAndOthersAreRefused)
{
    StereoPairs({0});
    cStereoImage& image = MakeImage(1);
    Watch(image, kWidth);
    // The status is four bytes: the version, the width as two bytes with the high one first, and
    // the mode. Here that is version 1, width 50, mode 0.
    Send(image, M_ALL_SET_CURRENT_STORE, Bytes({1, 0, 50, 0}));
    EXPECT_EQ(DataOf(Received(), kWidth), std::vector<QByteArray>{Word(50)});
    EXPECT_EQ(Words(1), std::make_pair(W(-352), W(-4271)));
    EXPECT_EQ(Ask(image, M_ALL_GET_CURRENT_STORE).mData, Bytes({1, 0, 50, 0}));
    // The same again is not told, but counts as a change.
    Send(image, M_CURRENT_STORE_TRACKING_CHANGES, Bytes({1}));
    Send(image, M_ALL_SET_CURRENT_STORE, Bytes({1, 0, 50, 0}));
    EXPECT_TRUE(Received().empty());
    EXPECT_TRUE(image.HasChanged());

    // Starts change tracking afresh, since the repeated status above left the image marked as
    // changed; otherwise the final HasChanged check would say nothing about the refused messages.
    Send(image, M_CURRENT_STORE_TRACKING_CHANGES, Bytes({1}));
    mDSP.Clear();
    // A wrong version, a status one byte short, an empty status, a one-byte width and an empty
    // mode. The complete values differ from the current width of 50, so applying one would show.
    const std::pair<UWORD, QByteArray> refused[] = {{M_ALL_SET_CURRENT_STORE, Bytes({2, 0, 20, 1})},
                                                    {M_ALL_SET_CURRENT_STORE, Bytes({1, 0, 20})},
                                                    {M_ALL_SET_CURRENT_STORE, QByteArray()},
                                                    {kWidth, Bytes({20})},
                                                    {kMode, QByteArray()}};
    for (const auto& message : refused)
    {
        const std::string errors = CaptureErrors([&] { Send(image, message.first, message.second); });
        EXPECT_FALSE(errors.empty()) << message.first;
    }
    EXPECT_TRUE(Contains(CaptureErrors([&] { Send(image, M_ALL_SET_CURRENT_STORE, Bytes({2, 0, 20, 1})); }),
                         "Invalid version 2"));
    EXPECT_TRUE(Received().empty());
    EXPECT_TRUE(mDSP.GetWrites().empty());
    EXPECT_FALSE(image.HasChanged());
    EXPECT_EQ(Ask(image, M_ALL_GET_CURRENT_STORE).mData, Bytes({1, 0, 50, 0}));
}

TEST_F(cStereoImageTest, SettingsSurviveARestart)
{
    {
        // The reference lives in its own block because Restart comes next and the image is made
        // anew after it.
        cStereoImage& image = MakeImage(9);
        Send(image, kWidth, Word(12));
        Send(image, kMode, Bytes({7}));
    }
    Restart();
    cStereoImage& image = MakeImage(9);
    EXPECT_EQ(image.GetWidth(), 12);
    EXPECT_EQ(image.GetMode(), 7);
    // The last argument asks for the current value on subscribing, so the restored width arrives
    // without any change being made.
    Watch(image, kWidth, true);
    EXPECT_EQ(DataOf(Received(), kWidth), std::vector<QByteArray>{Word(12)});
    Send(image, M_ALL_COPY_DEFAULT_TO_CURRENT_STORE);
    EXPECT_EQ(image.GetWidth(), 100);
}

// ---------------------------------------------------------------- intermediate

TEST_F(cStereoImageTest, IntermediateKeepsBothImagesOfThePairOnOneWidthAndMode)
{
    StereoPairs({2});
    cStereoImage& first = MakeImage(4);
    cStereoImage& second = MakeImage(5);
    auto& intermediate = Make<cStereoImageIntermediate>("Stereo Image Input Channel 05 - Intermediate", 4);
    // Lets messages queued during construction arrive before the pair's controls are used.
    DeliverAll();
    Watch(intermediate, cStereoImageIntermediate::kPairWidthParameter);

    Send(intermediate, cStereoImageIntermediate::kPairWidthParameter, Word(70));
    Send(intermediate, cStereoImageIntermediate::kPairModeParameter, Bytes({2}));
    EXPECT_EQ(first.GetWidth(), 70);
    EXPECT_EQ(second.GetWidth(), 70);
    EXPECT_EQ(second.GetMode(), 2);
    // Input 5 is the second side, so in mode 2 its partner word is the inverted one.
    EXPECT_EQ(Words(5), std::make_pair(W(Direct(70)), W(Cross(70), true)));
    EXPECT_TRUE(Received().empty()) << "the sender is not told its own width";

    // The second image strays and is put back.
    Send(second, kWidth, Word(40));
    EXPECT_EQ(second.GetWidth(), 70);
    Send(second, kMode, Bytes({5}));
    EXPECT_EQ(second.GetMode(), 2);
    EXPECT_EQ(Words(5), std::make_pair(W(Direct(70)), W(Cross(70), true)));
    // The first image's own change reaches the pair's controls and the second image.
    Send(first, kWidth, Word(20));
    EXPECT_EQ(second.GetWidth(), 20);
    EXPECT_EQ(intermediate.GetWidth(), 20);
    // Only 20 is told; the stray 40 on the second image did not reach those watching the pair's
    // width.
    EXPECT_EQ(DataOf(Received(), cStereoImageIntermediate::kPairWidthParameter), std::vector<QByteArray>{Word(20)});

    Watch(intermediate, cStereoImageIntermediate::kPairModeParameter, true);
    EXPECT_EQ(DataOf(Received(), cStereoImageIntermediate::kPairModeParameter), std::vector<QByteArray>{Bytes({2})});
    std::unique_ptr<cRecordingObject> other = MakeRecorder("Other Control", 0x10);
    // Delivery happens inside the capture so that an error traced while the queued subscription is
    // handled is caught too.
    const std::string errors = CaptureErrors([&] {
        Subscribe(intermediate, kLocalConnection, other->GetHandle(), 0x1005, 0x1005, true);
        DeliverAll();
    });
    EXPECT_TRUE(Contains(errors, "No one should sync to this parameter")) << errors;
    EXPECT_TRUE(TakeParameters(*other).empty());
}
} // namespace
