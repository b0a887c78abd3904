// The DCA, monitor and unused strips on a real registry and system builder:
// the DCA's mix key flashing counted in action ticks, its mix key spilling or
// going back to the default mix, the monitors refusing PAFL, and the unused
// strip putting every touched control back to rest.
#include "Common/Qt/NonVolatileStorageManager.h"
#include "Surface/Core/BankSwitcherManager.h"
#include "Surface/Core/SpillManager.h"
#include "Surface/Core/Strips/BankControls.h"
#include "Surface/Core/Strips/StripDCAChannel.h"
#include "Surface/Core/Strips/StripMonitorChannel.h"
#include "Surface/Core/Strips/StripUnusedChannel.h"
#include "Surface/Core/SurfaceChannels.h"
#include "tests/Support/JVNetTestHelpers.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <memory>
#include <string>
#include <vector>

namespace
{
class cSmallStripsTest : public cRegistryWithBuilderFixture
{
protected:
    void SetUp() override
    {
        cRegistryWithBuilderFixture::SetUp();
        gSystemBuilder->SetRetryTimeLimit(0);
        mRecorder = std::make_unique<cRecordingObject>("Strip Test Recorder", 64);
    }
    void TearDown() override
    {
        mStrips.clear();
        mManager.reset();
        mRecorder.reset();
        mStorage.reset();
        cRegistryWithBuilderFixture::TearDown();
    }
    void Listen(cNetObject& strip, UWORD method) { Subscribe(strip, kLocalConnection, mRecorder->GetHandle(), method, method); }
    std::vector<QByteArray> Heard(UWORD method)
    {
        std::vector<QByteArray> data;
        for (const sReceivedMessage& m : mRecorder->mReceived)
        {
            if (m.mMethod == method)
            {
                data.push_back(m.mData);
            }
        }
        return data;
    }
    template <typename tStrip, typename... tMore> tStrip& Make(const char* name, sChannelStripKey key, tMore... more)
    {
        mStrips.push_back(std::make_unique<tStrip>(name, key, mManager.get(), sStripEngine(nullptr), more...));
        return *static_cast<tStrip*>(mStrips.back().get());
    }

    std::unique_ptr<cRecordingObject> mRecorder;
    QTemporaryDir mFolder;
    std::unique_ptr<cNonVolatileStorageManager> mStorage;
    std::unique_ptr<cBankSwitcherManager> mManager;
    std::vector<std::unique_ptr<cChannelStripControl>> mStrips;
};

TEST_F(cSmallStripsTest, ASpilledDCAsMixLEDFlashesCountedInTicks)
{
    mManager = std::make_unique<cBankSwitcherManager>();
    cStripDCAChannel& dca = Make<cStripDCAChannel>("Surface Strip, DCA Group 05", sChannelStripKey{DCA_CHANNEL, 4});
    EXPECT_STREQ(dca.GetStripClassName(), "cStripDCAChannel");
    Listen(dca, cChannelStripControl::MIX_LED);
    mRecorder->mReceived.clear();

    dca.SetMixFlashing(true);
    DeliverAll();
    EXPECT_TRUE(dca.GetMixLEDOn());
    EXPECT_EQ(dca.GetFlashCounter(), cStripDCAChannel::kFlashStart);
    // Tick by tick over two periods: on for 25 ticks, off for 26.
    std::string lit;
    for (int tick = 1; tick <= 102; ++tick)
    {
        Tick();
        lit += dca.GetMixLEDOn() ? '1' : '0';
    }
    const std::string period = std::string(25, '1') + std::string(26, '0');
    EXPECT_EQ(lit, period + period);
    // Informed at each switch: on, on again at the first wrap, off, on, off.
    std::vector<QByteArray> expected = {Bytes({1}), Bytes({1}), Bytes({0}), Bytes({1}), Bytes({0})};
    EXPECT_EQ(Heard(cChannelStripControl::MIX_LED), expected);

    dca.SetMixFlashing(false);
    EXPECT_FALSE(dca.GetMixLEDOn());
    for (int tick = 0; tick < 60; ++tick)
    {
        Tick();
        EXPECT_FALSE(dca.GetMixLEDOn());
    }
    EXPECT_EQ(Heard(cChannelStripControl::MIX_LED).back(), Bytes({0}));
}

TEST_F(cSmallStripsTest, ADCAsMixKeyGoesBackToTheDefaultWhenItIsTheSelectedMixAndSpillsOtherwise)
{
    ASSERT_TRUE(mFolder.isValid());
    mStorage = std::make_unique<cNonVolatileStorageManager>(mFolder.filePath("NV.bin"), 0x10000, false, true);
    mManager = std::make_unique<cBankSwitcherManager>(nullptr, nullptr, nullptr, nullptr, nullptr, *mStorage, nullptr, "");
    mManager->InitialEnquiryComplete(nullptr);
    cChannelStripControl* dca = mManager->GetSurfaceChannels()->GetChannel(DCA_CHANNEL, 1);
    ASSERT_NE(dca, nullptr);

    // Spill mode off: the bank's report of the press makes the DCA the selected mix like any mix key;
    // a press of the selected DCA goes back to the default.
    mManager->SpillDCA({DCA_CHANNEL, 1}, 1, LEFT_BANK, 0, 3);
    EXPECT_TRUE(mManager->GetSelectedMixChannel().mChannelStripType == DCA_CHANNEL);
    dca->SurfaceMix(true, nullptr);
    EXPECT_TRUE(mManager->GetSelectedMixChannel().mChannelStripType == mManager->GetDefaultMixChannel().mChannelStripType);

    // Spill mode on: the press spills the DCA and selects no mix.
    Deliver(kLocalConnection, mRecorder->GetHandle(), mManager->GetHandle(), 0x1015, Bytes({1}));
    mManager->SpillDCA({DCA_CHANNEL, 1}, 1, cSpillManager::kNoBank, 0, 0);
    EXPECT_TRUE(mManager->GetSpillManager()->CurrentlySpilling());
    EXPECT_TRUE(static_cast<cStripDCAChannel*>(dca)->IsFlashing());
    EXPECT_FALSE(mManager->GetSelectedMixChannel().mChannelStripType == DCA_CHANNEL);
    // A new input configuration ends it.
    mManager->NewInputConfiguration();
    EXPECT_FALSE(mManager->GetSpillManager()->CurrentlySpilling());
}

TEST_F(cSmallStripsTest, MonitorsRefusePAFLAndReportTheMainMix)
{
    mManager = std::make_unique<cBankSwitcherManager>();
    cStripMonitorChannel& iem = Make<cStripMonitorChannel>("Surface Strip, Mix Channel Stereo IEM 01",
                                                           sChannelStripKey{STEREO_IEM_CHANNEL, 0}, nullptr);
    cStripMonitorChannel& wedge = Make<cStripMonitorChannel>("Surface Strip, Mix Channel Mono Wedge 01",
                                                             sChannelStripKey{MONO_WEDGE_CHANNEL, 0}, nullptr);
    EXPECT_TRUE(iem.IsStereo());
    EXPECT_FALSE(wedge.IsStereo());
    Listen(iem, cChannelStripControl::PAFL);
    mRecorder->mReceived.clear();
    iem.SurfacePAFL(true, nullptr);
    DeliverAll();
    EXPECT_FALSE(iem.IsPAFLd());
    EXPECT_TRUE(Heard(cChannelStripControl::PAFL).empty()) << "the engine hears nothing";
    EXPECT_EQ(iem.GetMixChannelStrip().mChannelStripType, MAIN_CHANNEL);
    EXPECT_EQ(iem.GetMixChannelStrip().mChannelStripTypeNumber, 0);

    // Level only: on the channel fader and the channel-level rows.
    EXPECT_FALSE(wedge.GetFaderState(SENDS_ON_FADER).has_value());
    ASSERT_TRUE(wedge.GetFaderState(CHANNEL_FADER).has_value());
    EXPECT_EQ(wedge.GetFaderState(CHANNEL_FADER)->mHigh, 0x8A00);
    EXPECT_TRUE(wedge.GetRotaryState(5).has_value()) << "row 6 is the channel level";
    EXPECT_FALSE(wedge.GetRotaryState(0).has_value());

    const std::string errors = CaptureErrors([&] {
        Make<cStripMonitorChannel>("Surface Strip, Not A Monitor", sChannelStripKey{DCA_CHANNEL, 0}, nullptr);
    });
    EXPECT_NE(errors.find("Invalid mChannelStripType"), std::string::npos) << errors;
}

TEST_F(cSmallStripsTest, TheUnusedStripPutsTouchedControlsBackToRest)
{
    mManager = std::make_unique<cBankSwitcherManager>();
    cSurfaceChannels channels(mManager.get(), nullptr, 0, nullptr, nullptr);
    cChannelStripControl& unused = *channels.GetUnusedChannel();
    EXPECT_STREQ(unused.GetStripClassName(), "cStripUnusedChannel");
    for (UWORD method : {cChannelStripControl::MAIN_MUTE, cChannelStripControl::PAFL, cChannelStripControl::MAIN_GAIN})
    {
        Listen(unused, method);
    }
    mRecorder->mReceived.clear();
    unused.SurfaceMute(true, nullptr);
    unused.SurfacePAFL(true, nullptr);
    unused.SurfaceMix(true, nullptr);
    unused.SurfaceFader(CHANNEL_FADER, 0x8000, 196, nullptr);
    DeliverAll();
    EXPECT_FALSE(unused.IsMuted());
    EXPECT_FALSE(unused.IsPAFLd());
    EXPECT_FALSE(unused.GetMixLEDOn());
    EXPECT_TRUE(mRecorder->mReceived.empty()) << "nothing is informed";

    // A bank fader bound to it has no active fader: it goes to the bottom, and a move stays there.
    cDummyFaderController dummy;
    cBankFader bank("Unused Strip Test Fader", LEFT_BANK, &dummy, nullptr, 1, 0, 1, nullptr);
    bank.SetController(0, &unused);
    EXPECT_FALSE(bank.GetBinding(0)->HasActiveFader());
    EXPECT_EQ(bank.GetCurrentFaderValue(0), 0);
    bank.GetBinding(0)->SurfaceFader(200, 200);
    EXPECT_EQ(bank.GetCurrentFaderValue(0), 0);
    EXPECT_EQ(unused.GetMainGain(), 0);
}
} // namespace
