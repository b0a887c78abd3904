// The graphic-EQ band controls on a real registry and system builder: the two
// conversions between band gain and raw fader position, the links to the GEQ
// channel's intermediate as that channel moves (and as its strip goes), the
// band shown on bank faders both ways, the manager's 28 named controls, and
// the refusal of short gains.
#include "Surface/Core/Bands/GEQBandControl.h"
#include "Surface/Core/BankSwitcherManager.h"
#include "Surface/Core/Strips/BankControls.h"
#include "Surface/Core/Strips/StripAuxChannel.h"
#include "Surface/Core/Strips/StripGroupChannel.h"
#include "tests/Surface/Core/FullSurfaceBanks.h"
#include "tests/Support/RecordedMessages.h"
#include "tests/Support/SilentPublisher.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
constexpr UWORD kDriverPosition = 0x1000;
// Band n uses method 4130 + n on the intermediate, so band 27 is on 4157.
constexpr UWORD kFirstBandMethod = 4130;
constexpr UWORD kIntermediateParameters = 62;

// One mono group (mix 0), one mono FX send (mix 1) and one mono aux (mix 2), mains LR.
sMixerConfigurationSettings Configuration()
{
    sMixerConfigurationSettings c;
    c.mNumberOfMonoGroups = 1;
    c.mNumberOfMonoFXSends = 1;
    c.mNumberOfMonoAuxes = 1;
    c.mMainMixMode = nMixerConfig::LR;
    c.mStereoLRChannels = true;
    // Comes after the last field is set, so that what it works out from them is up to date.
    c.UpdateCache();
    return c;
}

TEST(cGEQBandConversionTest, EveryFaderPositionComesBackFromItsGainAndTheGainsRiseEvenly)
{
    UWORD previous = 0;
    // Covers all 256 positions. A position is about 24 gain steps wide, so rounding the gain to a
    // whole number moves it far less than half a position and the way back finds the same fader
    // value.
    for (UWORD fader = 0; fader <= 255; ++fader)
    {
        const UWORD gain = FaderValueToGEQValue(fader);
        EXPECT_EQ(GEQValueToFaderValue(gain), fader) << "fader " << fader;
        EXPECT_GE(gain, 0x7400) << "fader " << fader;
        EXPECT_LE(gain, 0x8C00) << "fader " << fader;
        if (fader > 0)
        {
            // 6144 / 255 is between 24 and 25 steps a position.
            EXPECT_TRUE(gain - previous == 24 || gain - previous == 25) << "fader " << fader;
        }
        previous = gain;
    }
}

TEST(cGEQBandConversionTest, EdgeValuesRoundHalvesAwayFromZeroAndGainsOutsideTheRangeStopAtTheEnds)
{
    struct sCase
    {
        UWORD mFader;
        UWORD mGain;
    };
    // The gain is 0x7400 + fader * 6144 / 255, rounded. For 127 that is 3059.95, so 3060 steps and
    // 0x7FF4; for 128 it is 3084.05, so 0x800C. No position gives the flat gain 0x8000 exactly.
    const sCase faderToGain[] = {{0, 0x7400},   {1, 0x7418},   {127, 0x7FF4}, {128, 0x800C},
                                 {129, 0x8024}, {254, 0x8BE8}, {255, 0x8C00},
                                 // A position past the top is the top, not a wrapped gain.
                                 {256, 0x8C00}, {0xFFFF, 0x8C00}};
    for (const sCase& c : faderToGain)
    {
        EXPECT_EQ(FaderValueToGEQValue(c.mFader), c.mGain) << "fader " << c.mFader;
    }
    // 0x8000 lies 3072 steps up, which is position 127.5, and the half rounds up to 128. The round
    // trip is therefore exact from a position but not from a gain: 0x8000 goes to 128 and comes
    // back as 0x800C.
    const sCase gainToFader[] = {{0, 0x7400},   {128, 0x8000}, {128, 0x800C}, {255, 0x8C00},
                                 // Half a step is 12.05: 0x740C is below it, 0x740D above.
                                 {0, 0x740C},   {1, 0x740D},
                                 // Outside the band's range: the nearer end, never a wrapped position.
                                 {0, 0x73FF},   {0, 0x0000},   {255, 0x8C01}, {255, 0x9000}, {255, 0xFFFF}};
    for (const sCase& c : gainToFader)
    {
        EXPECT_EQ(GEQValueToFaderValue(c.mGain), c.mFader) << "gain 0x" << std::hex << c.mGain;
    }
}

class cGEQBandControlTest : public cRegistryWithBuilderFixture
{
protected:
    void SetUp() override
    {
        cRegistryWithBuilderFixture::SetUp();
        // The strips' own engine links find nothing here and are given up at once.
        gSystemBuilder->SetRetryTimeLimit(0);
        mManager = std::make_unique<cBankSwitcherManager>();
        mManager->SetMixerConfiguration(Configuration());
        // The names count mixes from 1 while the vector counts from 0, so mix 1, the group's, is
        // mIntermediates[0].
        for (int mix = 1; mix <= 3; ++mix)
        {
            const std::string name = "Graphic EQ, Mix Channel 0" + std::to_string(mix) + " - Intermediate";
            mIntermediates.push_back(std::make_unique<cSilentPublisher>(name.c_str(), kIntermediateParameters));
        }
        // These are the drivers of the first fader of each bank below: bank A starts at offset 0,
        // which is fader 01, and bank B at offset 12, which is fader 13.
        for (const char* name : {"Control Surface Motor Fader 01", "Control Surface Motor Fader 13"})
        {
            mDrivers.push_back(MakeRecorder(name, 1));
        }
        mBankA = std::make_unique<cBankFader>("Test Left Bank Faders", LEFT_BANK, &mDummyFader, nullptr, 1, 0, 6,
                                              nullptr);
        mBankB = std::make_unique<cBankFader>("Test Right Bank Faders", RIGHT_BANK, &mDummyFader, nullptr, 1, 12,
                                              6, nullptr);
        mBankA->CreateAssignments();
        mBankB->CreateAssignments();
        mGroup = MakeStrip({MONO_GROUP_CHANNEL, 0}, false);
        mFXSend = MakeStrip({MONO_FX_SEND_CHANNEL, 0}, true);
        mAux = MakeStrip({MONO_AUX_CHANNEL, 0}, false);
        DeliverAll();
        // Throws away the positions sent while the banks and strips were set up, so a test sees
        // only what its own steps cause.
        for (auto& driver : mDrivers)
        {
            TakeParameters(*driver);
        }
    }
    void TearDown() override
    {
        // Users go before what they point at: the banks show bands, the bands follow strips, and
        // the strips were given the manager. The drivers and intermediates outlive them all, so
        // links can still be taken down at both ends.
        mBankA.reset();
        mBankB.reset();
        mBands.clear();
        mStrips.clear();
        mManager.reset();
        mDrivers.clear();
        mIntermediates.clear();
        cRegistryWithBuilderFixture::TearDown();
    }
    // The strip belongs to mStrips and the returned pointer is valid until it is removed from
    // there. A null manager means the fixture's own. The number in the name is the count of strips
    // so far, which keeps the names of strips alive together distinct.
    cChannelStripControl* MakeStrip(sChannelStripKey key, bool fxSend, cBankSwitcherManager* manager = nullptr)
    {
        manager = manager != nullptr ? manager : mManager.get();
        const std::string name = "Surface Strip, GEQ Test " + std::to_string(mStrips.size());
        const sStripEngine engine("", Configuration(), sInputConfigurationSettings());
        if (key.mChannelStripType == MONO_GROUP_CHANNEL)
        {
            mStrips.push_back(std::make_unique<cStripGroupChannel>(name.c_str(), key, manager, engine,
                                                                   nullptr, nullptr, nullptr));
        }
        else
        {
            // FX sends and auxes share this class, and fxSend tells them apart.
            mStrips.push_back(std::make_unique<cStripAuxChannel>(name.c_str(), key, manager, engine, nullptr,
                                                                 fxSend, nullptr, nullptr));
        }
        return mStrips.back().get();
    }
    cGEQBandControl& Band(UBYTE band)
    {
        // The vector holds pointers, so the returned reference stays valid when later bands make
        // it grow.
        mBands.push_back(std::make_unique<cGEQBandControl>(
            ("GEQ Band " + std::to_string(band) + " Control").c_str(), band));
        return *mBands.back();
    }
    // Whether the band's link from a mix's intermediate is made (mix 1 is "Mix Channel 01").
    bool Linked(const cGEQBandControl& band, int mix)
    {
        // Link requests are still messages in the queue until this point; counting earlier would
        // see the old state.
        DeliverAll();
        // Tests for exactly one entry, so a link made twice also reads as not linked.
        return mIntermediates[size_t(mix - 1)]->GetNumberOfInformListItems(
                   UWORD(kFirstBandMethod + band.GetBand())) == 1;
    }
    // How many intermediates the band's own gain reaches: the links' reverse halves.
    static UWORD ReverseLinks(const cGEQBandControl& band)
    {
        DeliverAll();
        return band.GetNumberOfInformListItems(cGEQBandControl::GAIN_PARAMETER);
    }
    // Returns the positions sent to this driver since the last call and uses them up, so a second
    // call in a row gives an empty list. Some tests call it just to discard earlier positions.
    std::vector<UWORD> PositionsAt(size_t driver)
    {
        std::vector<UWORD> positions;
        for (const QByteArray& data : DataOf(TakeParameters(*mDrivers[driver]), kDriverPosition))
        {
            // The position arrives high byte first: 0x00, 0x81 is 129.
            positions.push_back(UWORD((UBYTE(data[0]) << 8) | UBYTE(data[1])));
        }
        return positions;
    }
    void SendGain(cGEQBandControl& band, const QByteArray& data)
    {
        // The sender is mix 1's intermediate, whichever mix the band follows at the time.
        Deliver(kLocalConnection, mIntermediates[0]->GetHandle(), band.GetHandle(), cGEQBandControl::GAIN_PARAMETER,
                data);
    }

    std::unique_ptr<cBankSwitcherManager> mManager;
    // Stand in for the mixes' graphic-EQ intermediates.
    std::vector<std::unique_ptr<cSilentPublisher>> mIntermediates;
    std::vector<std::unique_ptr<cRecordingObject>> mDrivers;
    cDummyFaderController mDummyFader;
    std::unique_ptr<cBankFader> mBankA;
    std::unique_ptr<cBankFader> mBankB;
    std::vector<std::unique_ptr<cChannelStripControl>> mStrips;
    std::vector<std::unique_ptr<cGEQBandControl>> mBands;
    // These three point into mStrips and own nothing.
    cChannelStripControl* mGroup = nullptr;
    cChannelStripControl* mFXSend = nullptr;
    cChannelStripControl* mAux = nullptr;
};

TEST_F(cGEQBandControlTest, ANewBandShowsTheFlatGainOnAChannelFaderOnlyAndResetsToTheCentre)
{
    cGEQBandControl& band = Band(5);
    const tFaderState state = band.GetFaderState(CHANNEL_FADER);
    ASSERT_TRUE(state.has_value());
    EXPECT_EQ(state->mLow, 0);
    EXPECT_EQ(state->mHigh, 255);
    // The flat gain falls at 127.5 and rounds up to 128.
    EXPECT_EQ(state->mValue, 128);
    EXPECT_FALSE(state->mLevelType);
    EXPECT_FALSE(state->mFaderLaw);
    EXPECT_FALSE(band.GetFaderState(SENDS_ON_FADER).has_value()) << "sends on faders never take a band fader";
    EXPECT_EQ(band.GetGEQBand(), 5);
    ASSERT_TRUE(band.ResetValues().has_value());
    EXPECT_EQ(band.ResetValues()->mUp, 128);
    EXPECT_EQ(band.ResetValues()->mDown, 128);
    // Still 0x8000 and not the 0x800C that position 128 converts to: asking for the fader state or
    // the reset values does not write a gain back.
    EXPECT_EQ(band.GetGEQValue(), 0x8000);
}

TEST_F(cGEQBandControlTest, TheLinkFollowsTheGEQChannelAndAnFXSendOrAGoneStripLeavesNone)
{
    // The lowest and highest bands, to check both ends of the method range.
    cGEQBandControl& first = Band(0);
    cGEQBandControl& last = Band(27);
    first.SetGEQChannel(mGroup);
    last.SetGEQChannel(mGroup);
    EXPECT_TRUE(Linked(first, 1));
    EXPECT_TRUE(Linked(last, 1)) << "band 27 on method 4157 of the same intermediate";

    EXPECT_EQ(ReverseLinks(first), 1);
    first.SetGEQChannel(mAux);
    EXPECT_FALSE(Linked(first, 1)) << "the old mix's link is removed";
    EXPECT_TRUE(Linked(first, 3));
    EXPECT_EQ(ReverseLinks(first), 1) << "both ways, to the new mix only";

    // A gain other than the flat one, so the check after the move to the FX send can tell a kept
    // value from a reset one.
    SendGain(first, Word(0x8400));
    first.SetGEQChannel(mFXSend);
    EXPECT_FALSE(Linked(first, 3));
    EXPECT_FALSE(Linked(first, 2)) << "an FX send has no graphic EQ";
    EXPECT_EQ(ReverseLinks(first), 0);
    EXPECT_EQ(first.GetGEQChannel(), mFXSend);
    EXPECT_EQ(first.GetGEQValue(), 0x8400) << "the band keeps showing the previous gain";

    // Having followed a channel without a graphic EQ must not stop the band from linking again.
    first.SetGEQChannel(mGroup);
    EXPECT_TRUE(Linked(first, 1));
}

TEST_F(cGEQBandControlTest, GainsFromTheEngineAndFaderMovesReachEveryFaderShowingTheBand)
{
    cGEQBandControl& band = Band(3);
    band.SetGEQChannel(mGroup);
    ASSERT_TRUE(Linked(band, 1));
    // Empties the intermediate's record, so that the check at the end sees only what the band
    // sends from here on.
    mIntermediates[0]->mReceived.clear();
    mBankA->SetController(0, &band);
    mBankB->SetController(0, &band);
    // Putting the band on a fader drives that fader to the band's position at once, without
    // waiting for a new gain.
    EXPECT_EQ(PositionsAt(0), std::vector<UWORD>{128});
    EXPECT_EQ(PositionsAt(1), std::vector<UWORD>{128});

    struct sCase
    {
        UWORD mGain;
        UWORD mPosition;
    };
    // In range, and outside it at either end: the nearer end, not a wrapped position.
    for (const sCase c : {sCase{0x8C00, 255}, sCase{0x7418, 1}, sCase{0x9000, 255}, sCase{0x7000, 0}})
    {
        SendGain(band, Word(c.mGain));
        // The band keeps the gain as received, even outside the range: 0x9000 is stored unchanged
        // while the faders stop at 255.
        EXPECT_EQ(band.GetGEQValue(), c.mGain);
        EXPECT_EQ(PositionsAt(0), std::vector<UWORD>{c.mPosition}) << std::hex << c.mGain;
        EXPECT_EQ(PositionsAt(1), std::vector<UWORD>{c.mPosition}) << std::hex << c.mGain;
    }

    // A move as the driver reports it: position 129 on bank A becomes gain 0x8024.
    Deliver(kLocalConnection, mDrivers[0]->GetHandle(), mBankA->GetHandle(), kDriverPosition, Word(129));
    EXPECT_EQ(band.GetGEQValue(), 0x8024);
    EXPECT_EQ(PositionsAt(1), std::vector<UWORD>{129}) << "the other bank follows";
    EXPECT_TRUE(PositionsAt(0).empty()) << "the moved fader is not driven back";
    const std::vector<QByteArray> told = DataOf(TakeParameters(*mIntermediates[0]), UWORD(kFirstBandMethod + 3));
    // Exactly one value is expected, so this also fails if the four gains above were echoed to the
    // intermediate they came from.
    EXPECT_EQ(told, std::vector<QByteArray>{Word(0x8024)}) << "the intermediate takes the band's gain";
}

TEST_F(cGEQBandControlTest, AMoveWithNoGEQChannelIsKeptAndAShortGainChangesNothing)
{
    cGEQBandControl& band = Band(0);
    mBankA->SetController(0, &band);
    // Discards the position sent when the band was put on the fader.
    PositionsAt(0);
    band.SurfaceFader(CHANNEL_FADER, 0, 255, nullptr);
    EXPECT_EQ(band.GetGEQValue(), 0x8C00);
    EXPECT_EQ(PositionsAt(0), std::vector<UWORD>{255});

    // One byte of a two-byte gain. The message must be traced and dropped whole, leaving the gain
    // and the fader where the move put them.
    const std::string errors = CaptureErrors([&] { SendGain(band, Bytes({0x80})); });
    EXPECT_TRUE(Contains(errors, "Short message 0x1000")) << errors;
    EXPECT_EQ(band.GetGEQValue(), 0x8C00);
    EXPECT_TRUE(PositionsAt(0).empty());
}

TEST_F(cGEQBandControlTest, TheSurfaceManagerMakesTwentyEightNamedBandsAndPointsThemAllAtOneStrip)
{
    cFullSurfaceBanks surface;
    ASSERT_TRUE(surface.mFolder.isValid());
    // Refers to the surface's own pointer, so the reset at the end destroys that manager while the
    // fixture's strips and intermediates still exist.
    std::unique_ptr<cBankSwitcherManager>& manager = surface.mManager;
    ASSERT_EQ(manager->GetNumberOfGEQBandControls(), 28);
    for (UBYTE band = 0; band < 28; ++band)
    {
        EXPECT_EQ(std::string(manager->GetGEQBandControl(band)->GetName()),
                  "GEQ Band " + std::to_string(band) + " Control");
        EXPECT_EQ(manager->GetGEQBandControl(band)->GetBand(), band);
    }
    // One past the last band gives null, not a read beyond the end.
    EXPECT_EQ(manager->GetGEQBandControl(28), nullptr);
    manager->InitialEnquiryComplete(nullptr);
    DeliverAll();

    // The aux is mix 3, so each band must appear on its own method of the third intermediate.
    manager->SelectGEQChannel(mAux);
    for (UBYTE band = 0; band < 28; ++band)
    {
        EXPECT_TRUE(Linked(*manager->GetGEQBandControl(band), 3)) << int(band);
    }
    const std::string errors = CaptureErrors([&] { manager->SelectGEQChannel(nullptr); });
    EXPECT_TRUE(Contains(errors, "Attempt to select non-existant channel")) << errors;
    EXPECT_EQ(manager->GetGEQChannel(), mAux) << "the GEQ channel stays";
    EXPECT_TRUE(Linked(*manager->GetGEQBandControl(0), 3));

    // A new configuration leaves the mix: no band stays linked.
    manager->NewMixerConfiguration(false);
    for (UBYTE band = 0; band < 28; ++band)
    {
        EXPECT_FALSE(Linked(*manager->GetGEQBandControl(band), 3)) << int(band);
    }

    // The strip the bands follow goes (a rebuild): its links go with it and nothing points at it.
    cChannelStripControl* group = MakeStrip({MONO_GROUP_CHANNEL, 0}, false, manager.get());
    // This strip was made on the surface's manager, not the fixture's, so it is that manager which
    // has to let go when the strip is destroyed.
    manager->SelectGEQChannel(group);
    ASSERT_TRUE(Linked(*manager->GetGEQBandControl(27), 1));
    // Destroys the group strip just made, as it is the last in the list. mGroup, with the same
    // key, lives on, so the bands must not move over to it.
    mStrips.pop_back();
    EXPECT_EQ(manager->GetGEQChannel(), nullptr);
    for (UBYTE band = 0; band < 28; ++band)
    {
        EXPECT_FALSE(Linked(*manager->GetGEQBandControl(band), 1)) << int(band);
        EXPECT_EQ(manager->GetGEQBandControl(band)->GetGEQChannel(), nullptr) << int(band);
    }
    manager.reset();
}
} // namespace
