// Power supplies, fans and the MAC address: the supply states and their
// sync-up, the fan tables of both variants and the PWM arithmetic, stall and
// recovery reports, and the MAC request and its report on a fake board.
#include "tests/StageBox/Core/EngineNeighbourFixture.h"
#include "tests/Support/FakeDeviceStream.h"
#include "tests/Support/RecordingEventLogger.h"

#include "StageBox/Core/FanManager.h"
#include "StageBox/Core/PSUStatusMonitor.h"
#include "StageBox/Core/PSUStatusMonitorDriver.h"
#include "StageBox/Core/StageBoxMacAddressManager.h"

#include <array>

using namespace nEngineNeighbourTest;

namespace
{
class PowerFansMacTest : public cEngineNeighbourFixture
{
protected:
    void SetUp() override
    {
        cEngineNeighbourFixture::SetUp();
        mPeer = &Make<cRecordingObject>("Power Peer", 0x200);
        mPeer->mPassToBase = false;
        mListener = &Make<cRecordingObject>("Power Listener", 0x200);
        mListener->mPassToBase = false;
    }

    cRecordingObject* mPeer = nullptr;
    cRecordingObject* mListener = nullptr;
};

TEST_F(PowerFansMacTest, ASupplyStateIsSyncedAndPassedOnAsSent)
{
    auto& driver = Make<cPSUStatusMonitorDriver>(mUSB.get());
    cPSUStatusMonitor& monitor = *driver.GetMonitor();
    EXPECT_STREQ("Pendrix PSU Status", monitor.GetName());
    Subscribe(monitor, kLocalConnection, mListener->GetHandle(), 0x1101, cPSUStatusMonitor::PSU_2, true);
    Subscribe(monitor, kLocalConnection, mPeer->GetHandle(), 0x1101, cPSUStatusMonitor::PSU_2, true);
    EXPECT_EQ(std::vector<QByteArray>{Bytes({0})}, DataOf(TakeParameters(*mListener), 0x1101));
    TakeParameters(*mPeer);

    cRecordingObject& sender = Make<cRecordingObject>("Power Sender", 0);
    Deliver(kLocalConnection, sender.GetHandle(), monitor.GetHandle(), cPSUStatusMonitor::PSU_2, Bytes({1}));
    EXPECT_TRUE(monitor.GetPSUState(1));
    EXPECT_FALSE(monitor.GetPSUState(0));
    EXPECT_EQ(std::vector<QByteArray>{Bytes({1})}, DataOf(TakeParameters(*mListener), 0x1101));
    EXPECT_EQ(std::vector<QByteArray>{Bytes({1})}, DataOf(TakeParameters(*mPeer), 0x1101));

    const std::string errors = CaptureErrors(
        [&] { Deliver(kLocalConnection, mPeer->GetHandle(), monitor.GetHandle(), cPSUStatusMonitor::PSU_1); });
    EXPECT_TRUE(Contains(errors, "Short message")) << errors;
    EXPECT_TRUE(TakeParameters(*mListener).empty());
}

TEST_F(PowerFansMacTest, TheFanTablesFollowTheVariant)
{
    struct sCase
    {
        char mVariant;
        std::array<std::array<UBYTE, 15>, 3> mCurves;
        std::array<UBYTE, 10> mThresholds;
        std::array<bool, 3> mPresent;
    };
    const sCase cases[] = {
        {'0',
         {{{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
           {0, 8, 16, 24, 32, 40, 48, 56, 64, 72, 108, 118, 129, 140, 151},
           {0, 8, 16, 24, 32, 40, 48, 56, 64, 72, 108, 118, 129, 140, 151}}},
         {58, 59, 60, 62, 63, 68, 70, 72, 74, 76},
         {false, true, true}},
        {'1',
         {{{0, 25, 51, 76, 102, 127, 153, 178, 204, 229, 255, 255, 255, 255, 255},
           {0, 19, 38, 57, 76, 95, 114, 133, 153, 172, 191, 210, 229, 248, 255},
           {0, 12, 25, 38, 51, 63, 76, 89, 102, 114, 127, 140, 153, 165, 178}}},
         {58, 66, 74, 83, 91, 100, 100, 100, 100, 100},
         {true, true, true}},
    };
    for (const sCase& entry : cases)
    {
        const std::string name = std::string("Fan Manager ") + entry.mVariant;
        auto& fans = Make<cFanManager>(name.c_str(), mUSB.get(), nullptr, entry.mVariant);
        for (int fan = 0; fan < 3; ++fan)
        {
            EXPECT_EQ(entry.mPresent[size_t(fan)], fans.IsFanPresent(fan)) << entry.mVariant << fan;
            for (int step = 0; step < 15; ++step)
            {
                EXPECT_EQ(entry.mCurves[size_t(fan)][size_t(step)], fans.GetSpeedCurve(fan, step))
                    << entry.mVariant << " fan " << fan + 1 << " step " << step;
            }
        }
        for (int j = 0; j < 10; ++j)
        {
            EXPECT_EQ(entry.mThresholds[size_t(j)], fans.GetThreshold(j)) << entry.mVariant << " threshold " << j;
        }
    }
}

TEST_F(PowerFansMacTest, DutyBecomesPWMWithTheFractionDropped)
{
    const std::pair<double, UBYTE> cases[] = {{50.0, 127}, {100.0, 255}, {0.0, 0},    {99.9, 254},
                                              {0.39, 0},   {0.4, 1},     {200.0, 254}, {-10.0, 231}};
    for (const auto& entry : cases)
    {
        EXPECT_EQ(entry.second, cFanManager::DutyToPWM(entry.first)) << entry.first;
    }
}

TEST_F(PowerFansMacTest, AStoppedFanIsReportedOnceAndItsRecoveryOnce)
{
    auto& fans = Make<cFanManager>("Fan Manager", mUSB.get(), nullptr, '0');
    Subscribe(fans, kLocalConnection, mListener->GetHandle(), 0x1100, cFanManager::FAN_STALLED, true);
    EXPECT_EQ(std::vector<QByteArray>({Bytes({0, 0}), Bytes({1, 0}), Bytes({2, 0})}),
              DataOf(TakeParameters(*mListener), 0x1100))
        << "a new subscriber hears every fan";
    cStageBoxFanUSBDriver& driver = fans.GetFanDriver();
    driver.SetTachometerReading(1, 1200);
    driver.SetTachometerReading(2, 1100);

    struct sStep
    {
        int mFan;
        UWORD mReading;
        std::vector<QByteArray> mReports;
    };
    const sStep steps[] = {
        {0, 0, {}},                      // the absent fan never stalls
        {2, 0, {Bytes({2, 1})}},         // fan 3 stops
        {2, 0, {}},                      // and stays stopped
        {1, 0, {Bytes({1, 1})}},         // fan 2 stops too
        {2, 900, {Bytes({2, 0})}},       // fan 3 turns again
        {2, 950, {}},
    };
    for (const sStep& step : steps)
    {
        driver.SetTachometerReading(step.mFan, step.mReading);
        EXPECT_FALSE(fans.StallCheck());
        DeliverAll();
        EXPECT_EQ(step.mReports, DataOf(TakeParameters(*mListener), 0x1100)) << step.mFan << " " << step.mReading;
    }
    EXPECT_TRUE(fans.IsStalled(1));
    EXPECT_FALSE(fans.IsStalled(0));
}

TEST_F(PowerFansMacTest, TheMACAddressIsReadOnceAndReportedMostSignificantFirst)
{
    cRecordingEventLogger events;
    cEventLoggerInterface::SetInstance(&events);
    {
        cFakeDeviceStream board;
        board.QueueReply({0x11, 0x22, 0x33, 0x44, 0x55, 0x66});
        cUSBManager usb("/dev/jv_mix_rack", "Version 1.2", board.File());
        auto& mac = Make<cStageBoxMacAddressManager>(&usb);
        EXPECT_EQ(tBytes({0x00, 0x03, 0x14}), board.Written());
        EXPECT_EQ(0x665544332211ull, mac.GetMacAddress());
        EXPECT_EQ(1u, events.Count("PZ MAC Address: 66:55:44:33:22:11"));

        board.ClearWritten();
        board.QueueReply({0xAA, 0xBB});
        auto& cut = Make<cStageBoxMacAddressManager>(&usb);
        EXPECT_EQ(0u, cut.GetMacAddress()) << "part of an address is none";
        EXPECT_EQ(1u, events.Count("MAC address answer of 2 bytes"));
        DeleteObjects();
    }
    auto& offline = Make<cStageBoxMacAddressManager>(mUSB.get());
    EXPECT_EQ(0u, offline.GetMacAddress());
    EXPECT_EQ(1u, events.Count("PZ MAC Address"));
    cEventLoggerInterface::SetInstance(&mErrors);
}
} // namespace
