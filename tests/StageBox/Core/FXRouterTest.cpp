// The FX router's fixed table and the words it writes to the routing FPGA,
// and the FX board's system-control FPGA reading its GPIO word, both over the
// stand-in FX board.
#include "Common/USBManager.h"
#include "Platform/FDSP/FDSPBoardStandIn.h"
#include "StageBox/Core/FPGASystemControl.h"
#include "StageBox/Core/FXRouterDriver.h"
#include "tests/Support/JVNetTestHelpers.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
using tEntry = cFXRouterDriver::sRoutingEntry;
constexpr int kUnassigned = -1;

class FXRouterTest : public cErrorRecorderFixture
{
protected:
    cFDSPBoardStandIn mBoard;
    cUSBManager mUSB{"/dev/jv_fx", "Version 1.0", mBoard.File()};
};

TEST_F(FXRouterTest, EachSlotTakesItsSourceAndDestination)
{
    const cFXRouterDriver router(&mUSB);
    struct sCase
    {
        UWORD mSlot;
        int mSourceType; // kUnassigned: source off
        UWORD mSourceNumber;
        UWORD mSequenceWord;
        ULONG mRoutingWord;
    };
    const sCase cases[] = {
        // Main router channels: the FX returns, then the ends of the PAFL chains.
        {0, 0, 64, 0x9000, 0x00081000},
        {31, 0, 96 + 15, 0x901F, 0x000DF000},
        {33, 0, 175, 0x9021, 0x0015F000},
        {35, 0, 239, 0x9023, 0x001DF000},
        {36, kUnassigned, 255, 0x9024, 0xff1fe000},
        // FX channel processor inputs: the FX send pairs, the FX unit outputs, the PAFL chains.
        {130, 2, 4, 0x8002, 0x02009000},
        {128 + 16 + 15, 2, 31, 0x801F, 0x0203F000},
        {128 + 32 + 3, 1, 24, 0x8023, 0x01031000},
        {128 + 80 + 15, 1, 123, 0x805F, 0x010F7000},
        {224, kUnassigned, 255, 0x8060, 0xff1fe000},
        {225, 0, 128, 0x8061, 0x00101000},
        {128 + 144 + 15, 0, 238, 0x809F, 0x001DD000},
        {128 + 160, kUnassigned, 255, 0x80A0, 0xff1fe000},
        // FX unit inputs: the sends, left and right, of each FX channel.
        {384 + 8 * 5, 0, 5, 0x8828, 0x0000B000},
        {384 + 8 * 5 + 1, 0, 37, 0x8829, 0x0004B000},
        {384 + 8 * 5 + 2, kUnassigned, 255, 0x882A, 0xff1fe000},
        {511, kUnassigned, 255, 0x887F, 0xff1fe000},
    };
    for (const sCase& c : cases)
    {
        const tEntry& entry = router.GetEntry(c.mSlot);
        EXPECT_EQ(c.mSourceType == kUnassigned, entry.mSourceOff) << c.mSlot;
        if (c.mSourceType != kUnassigned)
        {
            EXPECT_EQ(c.mSourceType, entry.mSourceType) << c.mSlot;
            EXPECT_EQ(c.mSourceNumber, entry.mSourceNumber) << c.mSlot;
        }
        EXPECT_TRUE(entry.mSequenceUsed) << c.mSlot;
        EXPECT_EQ(c.mSequenceWord, cFXRouterDriver::SequenceWord(entry)) << c.mSlot;
        EXPECT_EQ(c.mRoutingWord, cFXRouterDriver::RoutingWord(entry)) << c.mSlot;
    }

    // 32 sends, 64 unit outputs and 60 chain links into the processor, 36 into the main router, 32 to the units.
    int assigned = 0;
    for (UWORD slot = 0; slot < cFXRouterDriver::kNumberOfEntries; ++slot)
    {
        assigned += router.GetEntry(slot).mSourceOff ? 0 : 1;
        EXPECT_TRUE(router.GetEntry(slot).mChanged);
    }
    EXPECT_EQ(224, assigned);
    EXPECT_EQ(0, mRecorder.Total());
}

TEST_F(FXRouterTest, TheTableIsWrittenOnceAsSequenceWordsThenRoutingWords)
{
    cFXRouterDriver router(&mUSB);
    ASSERT_EQ(2u, mBoard.Transfers().size());
    const sFDSPBoardTransfer& sequence = mBoard.Transfers()[0];
    const sFDSPBoardTransfer& routing = mBoard.Transfers()[1];
    EXPECT_EQ(cFXRouterDriver::kBusDevice, sequence.mBusDevice);
    EXPECT_EQ(0x1900, sequence.mBusRegister);
    EXPECT_EQ(4u + 512 * 2, sequence.mFrame.size());
    EXPECT_EQ(4u + 512 * 4, routing.mFrame.size());
    // Chip select 1, the slave's flag set.
    EXPECT_EQ(0x25, sequence.mFrame[0]);
    EXPECT_EQ(0xFF, sequence.mFrame[1]);

    const auto word = [&](UWORD address) { return mBoard.Word(62, cFDSPBoardStandIn::kNoSelector, 1, address); };
    EXPECT_EQ(0x8002u, word(0x8000 + 130));
    EXPECT_EQ(0x02009000u, word(130));
    EXPECT_EQ(0xff1fe000u, word(224));
    EXPECT_EQ(0x8060u, word(0x8000 + 224));
    EXPECT_EQ(0x887Fu, word(0x8000 + 511));

    EXPECT_FALSE(router.TransactionsPending(true));
    EXPECT_FALSE(router.DoNextTransaction());
    EXPECT_EQ(2u, mBoard.Transfers().size());
    EXPECT_EQ(0u, mBoard.Unreadable());
}

TEST_F(FXRouterTest, WithoutABoardTheRouterStillBuildsItsTable)
{
    cUSBManager none("/dev/jv_fx", "Version 1.0");
    const cFXRouterDriver router(&none);
    EXPECT_EQ(0x02009000u, cFXRouterDriver::RoutingWord(router.GetEntry(130)));
    EXPECT_EQ(3, router.GetNumberOfSequenceDefinitions());
    EXPECT_EQ(0, mRecorder.Total());
}

TEST_F(FXRouterTest, SystemControlReadsTheGPIOWordAfterItsSetupByte)
{
    mBoard.SetPrefixLength(cFPGASystemControl::kBusDevice, 1);
    mBoard.SetWord(17, 2, 1, 0, 0x89ABCDEF);
    cFPGASystemControl control(3, &mUSB, 1, true, 2);
    EXPECT_EQ(3, control.GetIdentity());
    EXPECT_EQ(0x89ABCDEFu, control.ReadGPIO());
    ASSERT_EQ(1u, mBoard.Transfers().size());
    EXPECT_EQ((std::vector<UBYTE>{2}), mBoard.Transfers()[0].mPrefix);
    // A read: the register's write-only bit is clear.
    EXPECT_EQ(0x1800, mBoard.Transfers()[0].mBusRegister);
    EXPECT_FALSE(control.TransactionsPending(true));
    EXPECT_TRUE(control.DoNextTransaction());

    cUSBManager none("/dev/jv_fx", "Version 1.0");
    cFPGASystemControl alone(1, &none, 1, false, 0);
    EXPECT_EQ(0u, alone.ReadGPIO());
    EXPECT_EQ(0, mRecorder.Total());
}
} // namespace
