// One media-control device against a UDP peer on loopback: the bytes of its
// commands, the "Push" sequence, suppression and the send queue, the receive
// path's framing and its error-stream lines, and silence and renewal on the
// real monotonic clock.
#include "MediaControlProtocol/ExternalProtocolUDPSocketPosixServer.h"
#include "MediaControlProtocol/SennheiserMediaControlCombinedDevice.h"
#include "tests/MediaControlProtocol/MediaControlTestSupport.h"

#include <gtest/gtest.h>

#include <memory>

using namespace nMediaControlTest;

namespace
{
class MediaControlDeviceTest : public testing::Test
{
public:
    void SetUp() override { ASSERT_GE(mServer.OpenInterface(true), 0); }

    std::unique_ptr<cSennheiserMediaControlCombinedDevice> MakeDevice(eSennheiserMCDeviceType type)
    {
        auto device = std::make_unique<cSennheiserMediaControlCombinedDevice>(type, "test device", &mServer, nullptr);
        const sockaddr_storage address = mPeer.Storage();
        device->StoreDeviceNetworkAddress("127.0.0.1", mPeer.PortText(), address, sizeof(sockaddr_in), "127.0.0.1",
                                          AF_INET);
        return device;
    }
    void Feed(cSennheiserMediaControlCombinedDevice& device, const std::string& bytes)
    {
        device.HandleSennheiserMessage(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), 0);
    }

    cExternalProtocolUDPSocketPosixServer mServer{std::vector<std::string>{"0"}};
    cUdpPeer mPeer;
};

TEST_F(MediaControlDeviceTest, CommandsLeaveAsTheirKeywordAndValuesEachInADatagram)
{
    auto em = MakeDevice(SENNHEISER_MC_EM_MIC_RECEIVER);
    auto sr = MakeDevice(SENNHEISER_MC_SR_IEM_TRANSMITTER);
    struct sCase
    {
        std::function<bool()> mCommand;
        std::string mSent;
    };
    const sCase cases[] = {
        {[&] { em->SetMute(true); return true; }, "Mute 1\r"},
        {[&] { sr->SetMute(false); return true; }, "Mute 0\r"},
        {[&] { return em->SetEMRelativeGain(-3); }, "AfOut #-3\r"},
        {[&] { return em->SetEMAudioGain(-12); }, "AfOut -12\r"},
        {[&] { return em->SetEMSquelch(4000000000u); }, "Squelch 4000000000\r"},
        {[&] { return em->SetEMEqualiserSetting(EQUALISER_HIGH_BOOST); }, "Equalizer 3\r"},
        {[&] { return sr->SetSREqualiserSetting(false, 1, 2, 3, 4, 5); }, "Equalizer 0 1 2 3 4 5\r"},
        {[&] { return sr->SetSREqualiser(true); }, "Equalizer 1\r"},
        {[&] { return sr->SetSRRelativeSensitivity(2); }, "Sensitivity #2\r"},
        {[&] { return sr->SetSRSensitivity(-30); }, "Sensitivity -30\r"},
        {[&] { return sr->SetSRStereoMode(true); }, "Mode 1\r"},
        {[&] { return em->SetDeviceName(""); }, "Name \r"},
        {[&] { return em->SetDeviceName("Lead Vox 2"); }, "Name Lead Vox 2\r"},
        {[&] { em->SendMessage("Mute\r"); return true; }, "Mute\r"},
        {[&] { em->SendMessage("Frequency"); return true; }, "Frequency\r"},
        {[&] { em->SendMessage(""); return true; }, "\r"},
    };
    for (const sCase& c : cases)
    {
        EXPECT_TRUE(c.mCommand()) << c.mSent;
        EXPECT_EQ(c.mSent, mPeer.Receive());
    }
    // The other type's commands, an equaliser preset above 3 and names with control bytes send nothing.
    EXPECT_FALSE(sr->SetEMRelativeGain(-3));
    EXPECT_FALSE(em->SetSRStereoMode(true));
    EXPECT_FALSE(em->SetEMEqualiserSetting(eEqualiserSettings(4)));
    testing::internal::CaptureStdout();
    EXPECT_FALSE(em->SetDeviceName("Vox\rMute 1"));
    EXPECT_FALSE(em->SetDeviceName(std::string("Vox\x7F", 4)));
    EXPECT_NE(std::string::npos, testing::internal::GetCapturedStdout().find("ERROR: "));
    EXPECT_EQ("<none>", mPeer.Receive(200));
    EXPECT_FALSE(em->IsAwaitingReply());
}

TEST_F(MediaControlDeviceTest, TheSubscriptionAsksForPilotOrBatteryOnlyFromAValidReceiver)
{
    auto em = MakeDevice(SENNHEISER_MC_EM_MIC_RECEIVER);
    auto sr = MakeDevice(SENNHEISER_MC_SR_IEM_TRANSMITTER);
    em->SetAttributeUpdateSettings(0, 0, true, true, true);
    EXPECT_EQ("Push 0 0 7\r", mPeer.Receive());
    EXPECT_TRUE(em->IsAwaitingReply());
    em->SetAttributeUpdateSettings(0, 100, true, true, true);
    EXPECT_EQ("Push 0 100 7\r", mPeer.Receive());
    sr->SetAttributeUpdateSettings(0, 0, true, true, true);
    EXPECT_EQ("Push 0 0 3\r", mPeer.Receive());
    // A receiver whose type check failed (no receiver-only message between two "Config") leaves bit 2 out.
    Feed(*em, "Config 1\r");
    EXPECT_FALSE(em->IsDeviceTypeValid());
    em->SetAttributeUpdateSettings(0, 0, true, true, true);
    EXPECT_EQ("Push 0 0 3\r", mPeer.Receive());
    // With no time-out the configuration request is a "Push" for warnings only.
    em->RequestConfigurationAttributeStateUpdate();
    EXPECT_EQ("Push 0 0 2\r", mPeer.Receive());
    // With one, the queries; a transmitter gets three datagrams, each repeating the one before.
    sr->SetAttributeUpdateSettings(10, 100, true, true, true);
    EXPECT_EQ("Push 10 100 3\r", mPeer.Receive());
    sr->RequestConfigurationAttributeStateUpdate();
    const std::string common = "Name\rFrequency\rRfConfig\rMute\rFirmwareRevision\r";
    EXPECT_EQ(common + "Sensitivity\r", mPeer.Receive());
    EXPECT_EQ(common + "Sensitivity\rEqualizer\r", mPeer.Receive());
    EXPECT_EQ(common + "Sensitivity\rEqualizer\rMode\r", mPeer.Receive());
}

TEST_F(MediaControlDeviceTest, SuppressionAndAClosedSocketSendNothingButAPushStillAwaitsItsAnswer)
{
    auto em = MakeDevice(SENNHEISER_MC_EM_MIC_RECEIVER);
    em->SetSuppressSennheiserUpdates(true);
    em->SetMute(true);
    em->SetAttributeUpdateSettings(0, 100, true, true, true);
    EXPECT_TRUE(em->IsAwaitingReply());
    EXPECT_FALSE(em->ProcessMessageForNetwork());
    EXPECT_EQ("<none>", mPeer.Receive(200));
    em->SetSuppressSennheiserUpdates(false);
    Feed(*em, "Push 0 100 7\r");
    EXPECT_FALSE(em->IsAwaitingReply());
    mServer.CloseInterface();
    em->SetMute(true);
    EXPECT_FALSE(em->ProcessMessageForNetwork());
    EXPECT_EQ("<none>", mPeer.Receive(200));
}

TEST_F(MediaControlDeviceTest, ADatagramIsCutIntoMessagesAtCarriageReturns)
{
    auto em = MakeDevice(SENNHEISER_MC_EM_MIC_RECEIVER);
    testing::internal::CaptureStderr();
    Feed(*em, "Mute 1\r\nName Lead  Vox\r");
    EXPECT_EQ("", testing::internal::GetCapturedStderr());
    EXPECT_TRUE(em->GetDeviceState().mMute);
    // Two blanks give an empty word: the name keeps it as a doubled blank.
    EXPECT_EQ("Lead  Vox", em->GetDeviceState().mDeviceName);
    EXPECT_FALSE(em->IsNoReply());

    testing::internal::CaptureStderr();
    Feed(*em, "Mute 0");
    EXPECT_EQ("Message from device missing termination character\n", testing::internal::GetCapturedStderr());
    EXPECT_TRUE(em->GetDeviceState().mMute);

    testing::internal::CaptureStderr();
    Feed(*em, "\rBogus 1 2\rMute 0\rtail");
    EXPECT_EQ("SennheiserMediaControlDeviceCombined: Received unrecognised message:  \n"
              "SennheiserMediaControlDeviceCombined: Received unrecognised message: Bogus 1 2 \n"
              "Message from device missing termination character\n",
              testing::internal::GetCapturedStderr());
    EXPECT_FALSE(em->GetDeviceState().mMute);
}

TEST_F(MediaControlDeviceTest, TokensFollowTheSkipAndSeparatorRules)
{
    typedef cSennheiserMediaControlCombinedDevice tDevice;
    auto tokens = [](const std::string& text) {
        return tDevice::AsciiTokeniser(reinterpret_cast<const uint8_t*>(text.data()),
                                       reinterpret_cast<const uint8_t*>(text.data()) + text.size(), ' ', true);
    };
    EXPECT_EQ((std::vector<std::string>{"Mute", "1"}), tokens("Mute 1"));
    EXPECT_EQ((std::vector<std::string>{"Mute", "1"}), tokens("\nMute 1"));
    EXPECT_EQ((std::vector<std::string>{"Mute", "", "1"}), tokens("Mute  1"));
    EXPECT_EQ((std::vector<std::string>{"Mute", "1", ""}), tokens("Mute 1 "));
    EXPECT_EQ((std::vector<std::string>{""}), tokens(""));
    EXPECT_EQ((std::vector<std::string>{""}), tokens("\t\n "));
    EXPECT_EQ((std::vector<std::string>{"\xC3\xA9t\x01", "x"}), tokens("\xC3\xA9t\x01 x"));
}

TEST_F(MediaControlDeviceTest, SilenceIsToldOnTheRealClockFromTheFirstUnansweredPush)
{
    auto em = MakeDevice(SENNHEISER_MC_EM_MIC_RECEIVER);
    // New and never answering: it starts silent, so no change is found.
    em->SetAttributeUpdateSettings(0, 0, true, true, true);
    mPeer.Receive();
    em->CheckAttributeTimeout();
    EXPECT_TRUE(em->IsNoReply());
    Feed(*em, "Push 0 0 7\r");
    EXPECT_FALSE(em->IsNoReply());
    const int64_t firstPush = cSennheiserMediaControlCombinedDevice::NowMilliseconds();
    em->CheckAttributeTimeout();
    EXPECT_TRUE(em->IsConnected());
    EXPECT_EQ("Push 0 0 2\r", mPeer.Receive()) << "answering again asks for the configuration";

    em->SetAttributeUpdateSettings(0, 0, true, true, true);
    mPeer.Receive();
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    em->SetAttributeUpdateSettings(0, 0, true, true, true);
    mPeer.Receive();
    // Silent more than 2000 ms after the first unanswered "Push", not after the last one.
    ASSERT_TRUE(WaitFor(
        [&] {
            em->CheckAttributeTimeout();
            return em->IsNoReply();
        },
        4000));
    const int64_t silentAfter = cSennheiserMediaControlCombinedDevice::NowMilliseconds() - firstPush;
    EXPECT_GE(silentAfter, 2000);
    EXPECT_LT(silentAfter, 2400);
    EXPECT_FALSE(em->IsConnected());
}

TEST_F(MediaControlDeviceTest, WithoutATimeOutALateConfigurationIndexRenewsThePush)
{
    auto em = MakeDevice(SENNHEISER_MC_EM_MIC_RECEIVER);
    em->SetAttributeUpdateSettings(0, 100, true, true, true);
    EXPECT_EQ("Push 0 100 7\r", mPeer.Receive());
    Feed(*em, "RF 1 1 1\rConfig 3\r");
    em->CheckAttributeTimeout();
    EXPECT_EQ("Push 0 0 2\r", mPeer.Receive()) << "its first answer asks for the configuration";
    Feed(*em, "RF 1 1 1\rConfig 3\r");
    // On time: no renewal.
    em->CheckAttributeTimeout();
    EXPECT_EQ("<none>", mPeer.Receive(50));
    ASSERT_TRUE(WaitFor([&] {
        em->CheckAttributeTimeout();
        return mPeer.Receive(1) == "Push 0 100 7\r";
    }));
    // The renewal restarts the supervision: not again at once.
    em->CheckAttributeTimeout();
    EXPECT_EQ("<none>", mPeer.Receive(50));
}
} // namespace
