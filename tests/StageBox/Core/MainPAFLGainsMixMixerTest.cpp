// The real main PAFL gains and the real mix mixer together, linked by the
// system builder from the links that the mix mixer queues as it is made.
#include "StageBox/Core/MainPAFLGains.h"

#include "StageBox/Core/MixMixer.h"
#include "tests/StageBox/Core/MixMixerTestFixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace nMixMixerTest
{
namespace
{
class MainPAFLGainsMixMixerTest : public cMixMixerFixture
{
protected:
    void SetUp() override
    {
        cMixMixerFixture::SetUp();
        mWithMainPAFLGains = true;
        // Two PAFL buses; the main target has six buses.
        Build(nMixerTest::SurroundConfiguration().mConfiguration);
        for (int i = 0; i < 100 && gSystemBuilder->IsBusy(); ++i)
        {
            DeliverAll();
        }
        ASSERT_FALSE(gSystemBuilder->IsBusy());
        mMain = mMixer->GetFirstMain();
        mPAFL = mMixer->GetFirstPAFL();
        for (int bus = 0; bus < kMainBuses; ++bus)
        {
            Send(UWORD(cMixMixer::MAIN_GAIN + mMain + bus), Level(0));
        }
        // Nothing is listened to, so both PAFL buses fall back to the default main PAFL.
        mDCA->SetPAFLActiveLEDS();
    }

    // Every raw gain from the main buses into the buses of both PAFL buses.
    std::vector<SWORD> MainToPAFLGains() const
    {
        std::vector<SWORD> gains;
        for (int bus = 0; bus < kMainBuses; ++bus)
        {
            for (int side = 0; side < 4; ++side)
            {
                gains.push_back(Raw(mMain + bus, mPAFL + side));
            }
        }
        return gains;
    }

    // Every raw gain of the mixer, source by source.
    std::vector<SWORD> AllRawGains() const
    {
        std::vector<SWORD> gains;
        for (int source = 0; source < cMixMixer::kNumberOfMixes; ++source)
        {
            for (int destination = 0; destination < cMixMixer::kNumberOfMixes; ++destination)
            {
                gains.push_back(Raw(source, destination));
            }
        }
        return gains;
    }

    static constexpr int kMainBuses = 6;
    int mMain = 0;
    int mPAFL = 0;
};
} // namespace

TEST_F(MainPAFLGainsMixMixerTest, FreshStartLinksEveryParameterAndLeavesTheDefaultMainPAFLSilent)
{
    for (UWORD p = 0; p < cMainPAFLGains::kNumberOfParameters; ++p)
    {
        EXPECT_EQ(1, mRealMainPAFLGains->GetNumberOfInformListItems(UWORD(PARAMETER_BASE + p))) << p;
    }
    ASSERT_TRUE(mMixer->GetDefaultMainPAFL(0));
    ASSERT_TRUE(mMixer->GetDefaultMainPAFL(1));
    EXPECT_EQ(std::vector<SWORD>(kMainBuses * 4, kOff), MainToPAFLGains());
}

TEST_F(MainPAFLGainsMixMixerTest, LeftGainOfTargetBusThreeOnPAFLBusOneReachesOnlyThatSend)
{
    std::vector<SWORD> expected = AllRawGains();
    cSendRecorder sent;
    SetSyscallSendMessageCallback(&sent);
    Forget();

    Deliver(kLocalConnection, mSender->GetHandle(), mRealMainPAFLGains->GetHandle(), UWORD(PARAMETER_BASE + 9),
            Level(dB(-6)));
    SetSyscallSendMessageCallback(nullptr);

    const std::vector<sReceivedMessage> told = sent.From(mRealMainPAFLGains->GetHandle());
    ASSERT_EQ(1u, told.size());
    EXPECT_EQ(mMixer->GetHandle(), told[0].mDestination);
    EXPECT_EQ(0x8699, told[0].mMethod);
    EXPECT_EQ(Level(dB(-6)), told[0].mData);

    // The fourth main bus into the left side of PAFL bus 1, and nothing else.
    const int source = mMain + 3;
    const int destination = mPAFL + 2;
    expected[size_t(source * cMixMixer::kNumberOfMixes + destination)] = dB(-6);
    EXPECT_EQ(expected, AllRawGains());
    const std::vector<sSendWrite> writes = SendCoefficients();
    ASSERT_EQ(1u, writes.size());
    EXPECT_EQ(source, writes[0].mSource);
    EXPECT_EQ(destination, writes[0].mDestination);
    EXPECT_EQ(cMixMixerDriver::SendGainToCoefficient(dB(-6)), writes[0].mCoefficient);
    EXPECT_EQ(0, mErrors.Total());
}
} // namespace nMixMixerTest
