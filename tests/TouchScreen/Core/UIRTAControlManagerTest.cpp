// The touch screen's RTA model: frames become band items on the GUI thread,
// the GEQ rows are the RTA rows' own items, the level history and its peak,
// pause, the PEQ overlay's range and the source data the pages change.
#include "Common/TouchScreen/UIManagers/RTABand.h"
#include "Common/TouchScreen/UIManagers/UIRTAControlManager.h"
#include "JVNet/Core/Convert.h"
#include "tests/Support/JVNetTestHelpers.h"
#include "tests/Support/RecordedMessages.h"
#include "tests/Support/SyscallThreadFixture.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QSignalSpy>

#include <memory>

namespace
{
using tUI = cUIRTAControlManager;

// A combined frame as the metering repeater relays it: every band at one level, the signal at another.
QByteArray Frame(GAIN band, GAIN signal, UBYTE dominant)
{
    sRTACombinedMeterData data;
    data.mChannelStripKey = RTAKey(INPUT_CHANNEL, 3);
    for (sRTABandData& b : data.mProcessedData.mBands)
    {
        b.SetAllBandData(band);
    }
    data.mProcessedData.mDominantBand = dominant;
    data.mProcessedData.mDominantGEQBand = dominant == 4 ? 0 : 255;
    data.mProcessedData.mSignalLevel = signal;
    cJVNetMessage message;
    UWORD position = 0;
    data.PackMessage(message, position);
    return QByteArray(reinterpret_cast<const char*>(message.GetDataBuffer()), message.GetLength());
}

class cUIRTAControlManagerTest : public cRegistryWithBuilderFixture
{
protected:
    void SetUp() override
    {
        nSyscallTest::EnsureQtApplication();
        cRegistryWithBuilderFixture::SetUp();
        {
            cSyscallMessagesPollLocker pollLock;
            mUI = new tUI(nullptr);
            mSurface = MakeRecorder("Surface RTA Control");
        }
        DeliverAll();
        Subscribe(*mUI, kLocalConnection, mSurface->GetHandle(), tUI::SOURCE_DATA, tUI::SOURCE_DATA);
    }
    void TearDown() override
    {
        mUI->DestroyDrivers();
        delete mUI;
        {
            cSyscallMessagesPollLocker pollLock;
            mSurface.reset();
        }
        cRegistryWithBuilderFixture::TearDown();
    }
    void Send(UWORD method, const QByteArray& data)
    {
        Deliver(kLocalConnection, mSurface->GetHandle(), mUI->GetHandle(), method, data);
    }
    static void Settle()
    {
        for (int round = 0; round < 4; ++round)
        {
            DeliverAll();
            QCoreApplication::processEvents();
        }
    }

    tUI* mUI = nullptr;
    std::unique_ptr<cRecordingObject> mSurface;
};

TEST_F(cUIRTAControlManagerTest, BandItemsChangeOnTheGUIThreadFromACopyOfTheFrame)
{
    cRTABand* band = mUI->GetBandList()->at(10);
    EXPECT_EQ(band->GetRMS(), cRTABand::kInitialValue);
    Send(tUI::COMBINED_METER_DATA, Frame(-2560, -1024, 10));
    // Taken on the message thread, shown only once the GUI thread runs.
    EXPECT_EQ(band->GetRMS(), cRTABand::kInitialValue);
    sRTACombinedMeterData latest;
    mUI->SetUIMeterDataToLatest(latest);
    EXPECT_EQ(latest.mProcessedData.mBands[10].mRMS, -2560);
    QSignalSpy updated(mUI, &tUI::RTAMeterDataUpdated);
    Settle();
    EXPECT_EQ(updated.count(), 1);
    EXPECT_EQ(band->GetRMS(), -2560);
    EXPECT_TRUE(band->IsPeakBand());
    EXPECT_EQ(mUI->GetPEQBandList()->at(10)->GetMax(), -2560);
    EXPECT_EQ(mUI->GetSignalLevel(), -1024);
}

TEST_F(cUIRTAControlManagerTest, GEQRowsAreTheRTABandsOwnItems)
{
    ASSERT_EQ(mUI->GetGEQBandList()->count(), 28);
    ASSERT_EQ(mUI->GetBandList()->count(), 61);
    ASSERT_EQ(mUI->GetPEQBandList()->count(), 61);
    for (int j = 0; j < 28; ++j)
    {
        EXPECT_EQ(mUI->GetGEQBandList()->at(j), mUI->GetBandList()->at(4 + 2 * j)) << j;
    }
    EXPECT_NE(mUI->GetPEQBandList()->at(4), mUI->GetBandList()->at(4));
    EXPECT_EQ(mUI->GetBandList()->at(34)->GetFrequency(), 1000);
    Send(tUI::COMBINED_METER_DATA, Frame(-2560, -1024, 4));
    Settle();
    EXPECT_TRUE(mUI->GetBandList()->at(4)->IsPeakGEQBand());
}

TEST_F(cUIRTAControlManagerTest, ThePeakHoldsTheHighestOfTheLast25Levels)
{
    Send(tUI::COMBINED_METER_DATA, Frame(-2560, -2560, 255));
    for (int frame = 1; frame < 25; ++frame)
    {
        Send(tUI::COMBINED_METER_DATA, Frame(-2560, -15360, 255));
        EXPECT_EQ(mUI->GetRTASourceMeterPeak(), -2560) << frame;
    }
    Send(tUI::COMBINED_METER_DATA, Frame(-2560, -15360, 255));
    EXPECT_EQ(mUI->GetRTASourceMeterPeak(), -15360);

    // A new current channel starts the history afresh.
    Send(tUI::COMBINED_METER_DATA, Frame(-2560, -2560, 255));
    Send(tUI::ACTIVE_CHANNEL, Bytes({1, 7}));
    Send(tUI::COMBINED_METER_DATA, Frame(-2560, -7680, 255));
    EXPECT_EQ(mUI->GetRTASourceMeterPeak(), -7680);
    Settle();
    EXPECT_EQ(mUI->GetCurrentChannelType(), 1);
    EXPECT_EQ(mUI->GetCurrentChannelNumber(), 7);
}

TEST_F(cUIRTAControlManagerTest, APausedDisplayKeepsItsDataButTheHistoryGrows)
{
    Send(tUI::COMBINED_METER_DATA, Frame(-2560, -2560, 255));
    Send(tUI::PAUSE, Bytes({1}));
    Send(tUI::COMBINED_METER_DATA, Frame(-512, 0, 255));
    sRTACombinedMeterData latest;
    mUI->SetUIMeterDataToLatest(latest);
    EXPECT_EQ(latest.mProcessedData.mBands[0].mRMS, -2560);
    // The last level counts again: the peak stays that of the kept data.
    EXPECT_EQ(mUI->GetRTASourceMeterPeak(), -2560);
    Settle();
    EXPECT_EQ(mUI->GetBandList()->at(0)->GetRMS(), -2560);
}

TEST_F(cUIRTAControlManagerTest, ThePEQOverlayIsDrawn18dBBelowItsRange)
{
    EXPECT_EQ(mUI->GetPEQBandList()->at(0)->GetBottomOfMeter(), -78 * 256);
    EXPECT_EQ(mUI->GetPEQBandList()->at(0)->GetTopOfMeter(), 0);
    mUI->UpdatePEQRTADBRange(GainToUWORD(-40 * 256), GainToUWORD(10 * 256));
    EXPECT_EQ(mUI->GetPEQBandList()->at(60)->GetBottomOfMeter(), -58 * 256);
    EXPECT_EQ(mUI->GetPEQBandList()->at(60)->GetTopOfMeter(), -8 * 256);
    EXPECT_EQ(mUI->GetBandList()->at(60)->GetBottomOfMeter(), -78 * 256) << "the RTA graph keeps its range";
}

TEST_F(cUIRTAControlManagerTest, ThePagesChangesOfTheSourceDataGoToTheSurface)
{
    QSignalSpy updated(mUI, &tUI::rtaSourceDataUpdated);
    mUI->setChannelLocked(true);
    mUI->setChannelLockedKey(STEREO_AUX_CHANNEL, 2);
    mUI->setChannelLockedKey(STEREO_AUX_CHANNEL, 2);
    mUI->setPAFLOverrideNumber(1);
    EXPECT_EQ(updated.count(), 3);
    const std::vector<QByteArray> sent = DataOf(TakeParameters(*mSurface), tUI::SOURCE_DATA);
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_EQ(sent.back(), Bytes({0, 1, 5, 2, 1, 1}));

    // From the surface: stored, not sent back to it.
    Send(tUI::SOURCE_DATA, Bytes({0, 0, 8, 0, 0, 0}));
    EXPECT_FALSE(mUI->IsChannelLocked());
    EXPECT_FALSE(mUI->IsPAFLOverride());
    EXPECT_TRUE(TakeParameters(*mSurface).empty());
    // Of another version: nothing changes.
    Send(tUI::SOURCE_DATA, Bytes({1, 1, 8, 0, 1, 0}));
    EXPECT_FALSE(mUI->IsChannelLocked());
}

TEST_F(cUIRTAControlManagerTest, ShortFramesAreRefusedWhole)
{
    const std::string errors = CaptureErrors([&] {
        Send(tUI::COMBINED_METER_DATA, Frame(-2560, -1024, 10).left(200));
        Send(tUI::ACTIVE_CHANNEL, Bytes({1}));
    });
    EXPECT_TRUE(Contains(errors, "an RTA frame needs 374 bytes, not 200")) << errors;
    EXPECT_TRUE(Contains(errors, "a current channel needs 2 bytes")) << errors;
    EXPECT_EQ(mUI->GetRTASourceMeterPeak(), kGainOff);
}
} // namespace
