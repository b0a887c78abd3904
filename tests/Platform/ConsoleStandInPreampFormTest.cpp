// The preamp page's back end against the console stand-in's engine over TCP 51321, once: this
// process is a second unit on 127.0.0.1 whose stage-box discovery object finds the stand-in, so
// the page's drivers link to "127.0.0.1/Control Surface Channel Selector 01". A control moves the
// selected input's trim on the stand-in; another selection there shows that input's value
// without a relink.
#include "Common/ApplicationStageboxInterface.h"
#include "Common/Discovery.h"
#include "Common/TouchScreen/UIManagers/DiscoveryPrefixes.h"
#include "TouchScreen/Forms/Processing/Preamp/PreampFormBackend.h"
#include "tests/Platform/ConsoleStandInHarness.h"
#include "tests/Platform/QuietStageBoxReports.h"

#include <gtest/gtest.h>

#include <QCoreApplication>

#include <atomic>
#include <memory>

namespace
{
bool Settled()
{
    const bool idle = BuilderIdle();
    QCoreApplication::processEvents();
    return idle;
}

class cConsoleStandInPreampFormTest : public cConsoleStandInHarness
{
protected:
    void SetUp() override
    {
        cConsoleStandInHarness::SetUp();
        ASSERT_TRUE(StartStandIn());
        StartTicks();
        cDiscovery::Instance()->Connect(DONT_FORCE_LOCAL_CONNECTION, "127.0.0.1", &mReports, false,
                                        DISABLE_LOCAL_OBJECTS);
        ASSERT_TRUE(WaitUntil([&] { return mReports.mComplete.load(); })) << mStandIn.Dump();
        ASSERT_EQ(nDiscoveryPrefixes::StageBox(), "127.0.0.1/");
    }
    void TearDown() override
    {
        if (mBackend != nullptr)
        {
            mBackend->DestroyDrivers();
            mBackend.reset();
        }
        Settled();
        cDiscovery::DeleteInstance();
        mData.DestroyControlData();
        cConsoleStandInHarness::TearDown();
    }

    cQuietStageBoxReports mReports;
    cControlData mData{new cControlData::cControlDataInternal(nullptr, {}, nTouchScreen::Left, nullptr, nullptr)};
    std::unique_ptr<cPreampFormBackend> mBackend;
};

TEST_F(cConsoleStandInPreampFormTest, AControlMovesTheSelectedInputOnTheStandInAndASelectionShowsAnother)
{
    const sRemote selector = Find("127.0.0.1/Control Surface Channel Selector 01");
    const sRemote fourth = Find("127.0.0.1/Digital Attenuator Input Channel 04");
    ASSERT_NE(selector.mHandle, kNoHandle);
    ASSERT_NE(fourth.mHandle, kNoHandle);
    Send(selector, 0x10DA, Bytes({1, 0, 3}));
    const QByteArray initial = Subscribe(fourth, 0x1000);
    ASSERT_EQ(initial.size(), 2);
    ASSERT_NE(initial, Word(0x8A00));

    mBackend = std::make_unique<cPreampFormBackend>(mData, nullptr);
    ASSERT_TRUE(Settled());
    // The page's links bring the selector's values; the selection is made again after them.
    Send(selector, 0x10DA, Bytes({1, 0, 3}));
    EXPECT_EQ(Subscribe(selector, 0x10DA), Bytes({1, 0, 3}));
    const size_t before = mRecorder->From(fourth.mHandle, 0x1000).size();
    mBackend->GetTrimDriver()->setNetworkValue(0x8A00);
    EXPECT_EQ(Next(fourth, 0x1000, before), Word(0x8A00)) << mStandIn.Dump();

    // Input 8 selected on the stand-in: the same driver shows its trim, then input 4's again.
    Send(selector, 0x10DA, Bytes({1, 0, 7}));
    EXPECT_TRUE(WaitUntil([&] {
        QCoreApplication::processEvents();
        return mBackend->GetTrimDriver()->GetNetworkValue() == ((UBYTE(initial[0]) << 8) | UBYTE(initial[1]));
    })) << mBackend->GetTrimDriver()->GetNetworkValue();
    Send(selector, 0x10DA, Bytes({1, 0, 3}));
    EXPECT_TRUE(WaitUntil([&] {
        QCoreApplication::processEvents();
        return mBackend->GetTrimDriver()->GetNetworkValue() == 0x8A00;
    }));
    EXPECT_FALSE(Contains(mStandIn.Errors(), "Can't find")) << mStandIn.Dump();
}
} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
