// The FX DSP driver over a stand-in FX board: where each write lands and with
// which bits, flags and the program-run mask, the command queue and its
// transactions with and without a device, meter reads, and the program images
// as the FX engine's loader hands them over.
#include "Common/USBManager.h"
#include "Platform/FDSP/FDSPBoardStandIn.h"
#include "StageBox/Core/FDSPCommandQueue.h"
#include "StageBox/Core/FXProgramImages.h"
#include "StageBox/Core/TrelonFDSPFx.h"
#include "tests/Support/JVNetTestHelpers.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <thread>
#include <vector>

using FPGAControlBus::sDataWord;

namespace
{
// Bus-level device number under which the board files its words; every lookup through Word() uses
// it together with kDevice and kChipSelect.
constexpr UBYTE kBusDevice = 17;
// Handed to the driver as its last constructor argument and expected back as mSelector on each
// recorded write.
constexpr UBYTE kDevice = 3;
constexpr UBYTE kChipSelect = 0;
// Operation code the board records for a single address and value pair; a program block is
// recorded with kBurstWrite instead, which is how the tests tell the two apart.
constexpr UBYTE kPatternWrite = 3;
constexpr UBYTE kBurstWrite = 1;

// One FX DSP of two devices (8 channels, 4 FX units) behind the stand-in board, device byte 3.
class FXDSPTest : public cErrorRecorderFixture
{
protected:
    void SetUp() override
    {
        cErrorRecorderFixture::SetUp();
        mBoard.SetPrefixLength(kBusDevice, 1);
        mUSB = std::make_unique<cUSBManager>("/dev/jv_fx", "Version 1.0", mBoard.File());
    }
    void TearDown() override
    {
        // The driver was built with the raw pointer held by mUSB, so it is destroyed before the
        // manager it points to.
        mDSP.reset();
        mUSB.reset();
        cErrorRecorderFixture::TearDown();
    }
    // Builds the driver for one test. The defaults give a device and a queue far larger than most
    // tests fill; the full-queue test passes a capacity of 2, and the test without a device passes
    // false.
    cTrelonFDSPFx& Make(FDSP::eTransactionMode mode, ULONG capacity = 0x8000, bool withDevice = true)
    {
        if (!withDevice)
        {
            // A manager built without the board's file stands for the missing device. It has to be
            // replaced before the driver is built, because the driver is given the raw pointer.
            mUSB = std::make_unique<cUSBManager>("/dev/jv_fx", "Version 1.0");
        }
        mDSP = std::make_unique<cTrelonFDSPFx>(2, 2, mode, 512, capacity, mUSB.get(), true, kDevice);
        return *mDSP;
    }
    // Reads what the board now holds at an address, so it shows only the last value; use
    // WritesTo() where the sequence of values matters.
    ULONGLONG Word(UWORD address) const { return mBoard.Word(kBusDevice, kDevice, kChipSelect, address); }
    // The values written to one address, in order.
    std::vector<ULONGLONG> WritesTo(UWORD address) const
    {
        std::vector<ULONGLONG> values;
        for (const sFDSPBoardWrite& write : mBoard.Writes())
        {
            if (write.mAddress == address)
            {
                values.push_back(write.mValue);
            }
        }
        return values;
    }

    cFDSPBoardStandIn mBoard;
    std::unique_ptr<cUSBManager> mUSB;
    std::unique_ptr<cTrelonFDSPFx> mDSP;
};

// ---------------------------------------------------------------- writes

TEST_F(FXDSPTest, EachWriteLandsAtItsAddressWithItsLowBitsCleared)
{
    cTrelonFDSPFx& dsp = Make(FDSP::TRANSACTION_POLLED);
    // Channels are numbered FX unit times two plus sub-channel, so unit 3, sub-channel 1 is 3 * 2
    // + 1 = 7, the last of the eight.
    EXPECT_EQ(7, dsp.GetChannelNumber(3, 1));
    EXPECT_EQ(4, dsp.GetFxUnitCount());

    struct sCase
    {
        const char* mWhat;
        void (*mWrite)(cTrelonFDSPFx&);
        UWORD mAddress;
        ULONGLONG mValue;
        UBYTE mBytesPerWord;
    };
    // Coefficients lie 512 words apart per channel: channel 7, index 10 is 7 * 512 + 10 = 3594.
    // They lose their low two bits and travel as six bytes, while constants, table entries and
    // biquad words lose four bits and travel as four bytes. The wrapping constant is 0xE000 +
    // 0x2001 = 0x10001, which leaves 0x0001 in a 16-bit address.
    const sCase cases[] = {
        {"coefficient of FX 3 sub 1", [](cTrelonFDSPFx& d) { d.WriteFxCoef(3, 1, 10, 0xFFFFFFFF, false, false); },
         3594, 0xFFFFFFFC, 6},
        {"constant", [](cTrelonFDSPFx& d) { d.WriteConstant(5, 0xFFFFFFFF); }, 0xE005, 0xFFFFFFF0, 4},
        {"constant index wraps", [](cTrelonFDSPFx& d) { d.WriteConstant(0x2001, 0x1F); }, 0x0001, 0x10, 4},
        {"maths table entry", [](cTrelonFDSPFx& d) { d.WriteMathTableEntry(2, 0x1234567F); }, 0xE102, 0x12345670, 4},
        {"one biquad, last word", [](cTrelonFDSPFx& d) { d.WriteOneFxBiquad(0, 1, 40, 1, 2, 3, 4, 0xABCDEF1F); },
         512 + 44, 0xABCDEF10, 4},
        {"generic write unchanged", [](cTrelonFDSPFx& d) { d.GenericWrite({{0x1234567F}, 0x4321}); }, 0x4321,
         0x1234567F, 4},
    };
    for (const sCase& c : cases)
    {
        // Dropping the earlier records makes back() below belong to this case alone.
        mBoard.ClearRecords();
        c.mWrite(dsp);
        // An assertion that ends the test, since back() on an empty list is undefined.
        ASSERT_FALSE(mBoard.Writes().empty()) << c.mWhat;
        // The last write is the one checked because a biquad sends five words; its fifth value
        // lands at 512 + 40 + 4.
        const sFDSPBoardWrite& write = mBoard.Writes().back();
        EXPECT_EQ(c.mAddress, write.mAddress) << c.mWhat;
        EXPECT_EQ(c.mValue, write.mValue) << c.mWhat;
        EXPECT_EQ(c.mBytesPerWord, write.mBytesPerWord) << c.mWhat;
        EXPECT_EQ(kPatternWrite, write.mOperation) << c.mWhat;
        EXPECT_EQ(int(kDevice), write.mSelector) << c.mWhat;
    }
    EXPECT_EQ(0u, mBoard.Unreadable());
}

TEST_F(FXDSPTest, MultipleBiquadsWriteFiveWordsEachAndNoneForACountOfZero)
{
    cTrelonFDSPFx& dsp = Make(FDSP::TRANSACTION_POLLED);
    ULONG values[10];
    for (ULONG i = 0; i < 10; ++i)
    {
        // The low digit starts at F so that the masking shows: the first value goes out as
        // 0x10000000, and the next, 0x10000010, goes out unchanged.
        values[i] = 0x1000000F + i;
    }
    dsp.WriteMultipleBiquadCoefs(2, 100, 2, values);
    ASSERT_EQ(10u, mBoard.Writes().size());
    for (UWORD i = 0; i < 10; ++i)
    {
        // This call takes the channel number itself: channel 2, offset 100 starts at 2 * 512 + 100
        // = 1124, and the ten words follow without gaps.
        EXPECT_EQ(1124 + i, mBoard.Writes()[i].mAddress);
        EXPECT_EQ((values[i] & ~0xFu), mBoard.Writes()[i].mValue);
    }
    mBoard.ClearRecords();
    dsp.WriteMultipleBiquadCoefs(2, 100, 0, values);
    EXPECT_TRUE(mBoard.Writes().empty());
}

TEST_F(FXDSPTest, FlagsKeepAShadowWordPerChannelAndRefuseANumberBeyondTheWord)
{
    cTrelonFDSPFx& dsp = Make(FDSP::TRANSACTION_POLLED);
    // A channel's flags share one 32-bit word, so 31 is the highest number. The refusal comes
    // before the shadow or the board is touched.
    dsp.WriteFxFlag(0, 0, 32, true);
    EXPECT_EQ(1, mRecorder.Count("FlagNumber 32 out of range for this processor"));
    EXPECT_EQ(0u, dsp.GetFlagShadow(0));
    EXPECT_TRUE(mBoard.Writes().empty());

    dsp.WriteFxFlag(2, 1, 0, true);
    dsp.WriteFxFlag(2, 1, 31, true);
    dsp.WriteFxFlag(2, 1, 0, false);
    // Unit 2, sub-channel 1 is channel 5. Each call changes one bit in the shadow and sends the
    // whole word, so setting bit 31 sends 0x80000001 with bit 0 still in it, and clearing bit 0
    // leaves 0x80000000.
    EXPECT_EQ((std::vector<ULONGLONG>{0x1, 0x80000001, 0x80000000}), WritesTo(0xE080 + 5));
    dsp.ClearFxFlags(2, 1);
    EXPECT_EQ(0u, dsp.GetFlagShadow(5));
    EXPECT_EQ(0u, Word(0xE080 + 5));
    // Another channel's shadow is its own.
    EXPECT_EQ(0u, dsp.GetFlagShadow(4));
}

TEST_F(FXDSPTest, AChannelPastTheLastIsRefusedWhereItWouldLeaveTheTables)
{
    cTrelonFDSPFx& dsp = Make(FDSP::TRANSACTION_POLLED);
    // A valid image, so that the load can be refused only for its channel.
    const sDataWord* image = nFXProgramImages::GetImagePair(6, true).mSubChannel0;
    const struct
    {
        const char* mWhat;
        void (*mCall)(cTrelonFDSPFx&, const sDataWord*);
    } cases[] = {
        {"flag", [](cTrelonFDSPFx& d, const sDataWord*) { d.WriteFxFlag(4, 0, 1, true); }},
        {"clear flags", [](cTrelonFDSPFx& d, const sDataWord*) { d.ClearFlags(8); }},
        {"program run", [](cTrelonFDSPFx& d, const sDataWord*) { d.SetProgramRun(3, 2, true); }},
        {"program load", [](cTrelonFDSPFx& d, const sDataWord* i) { d.LoadFxProgramCode(200, 1, i); }},
    };
    for (const auto& c : cases)
    {
        // Empties the recorder, because the cases share the same message text and each must count
        // exactly one.
        mRecorder.Take();
        c.mCall(dsp, image);
        EXPECT_EQ(1, mRecorder.Count("out of range for this processor")) << c.mWhat;
    }
    EXPECT_TRUE(mBoard.Writes().empty());
    EXPECT_EQ(0u, dsp.GetRunMask());
    // Asking for the run flag of a channel that does not exist answers false.
    EXPECT_FALSE(dsp.GetRunFlag(8));
}

TEST_F(FXDSPTest, LoadingAProgramStopsTheChannelSendsTheImageAndRunsItAgain)
{
    cTrelonFDSPFx& dsp = Make(FDSP::TRANSACTION_POLLED);
    const nFXProgramImages::sImagePair pair = nFXProgramImages::GetImagePair(7, true);
    dsp.LoadFxProgramCode(1, 0, pair.mSubChannel0);
    // The run mask has one bit per channel. Channel 2 is stopped first with 0x0 and started with
    // 0x4 only after the image has gone out, so it does not run while its memory is being
    // replaced.
    EXPECT_EQ((std::vector<ULONGLONG>{0x0, 0x4}), WritesTo(0xE180));
    // All 1024 words of channel 2's program memory, the zero tail included.
    size_t programWords = 0;
    for (const sFDSPBoardWrite& write : mBoard.Writes())
    {
        if (write.mOperation == kBurstWrite)
        {
            EXPECT_EQ(6, write.mBytesPerWord);
            ++programWords;
        }
    }
    EXPECT_EQ(1024u, programWords);
    EXPECT_EQ(pair.mSubChannel0[0].mValue, Word(0x8000 + 2 * 1024));
    // Program memory gives each channel 1024 words from 0x8000. This image has its last
    // instruction at word 498, so 499 is the first word of the zero tail.
    EXPECT_NE(0u, Word(0x8000 + 2 * 1024 + 498));
    EXPECT_EQ(0u, Word(0x8000 + 2 * 1024 + 499));

    dsp.SetProgramRun(0, 1, true);
    // Each change keeps the other channels' bits: starting channel 1 turns 0x4 into 0x6, and
    // stopping channel 2 then leaves 0x2.
    EXPECT_EQ(0x6u, Word(0xE180));
    dsp.SetProgramRun(1, 0, false);
    EXPECT_EQ(0x2u, Word(0xE180));
}

TEST_F(FXDSPTest, ImmediateTransfersReachTheirFixedAddresses)
{
    // Queued mode is chosen on purpose: a word that is on the board without a call to
    // DoNextTransaction() was written directly.
    cTrelonFDSPFx& dsp = Make(FDSP::TRANSACTION_QUEUED);
    dsp.WriteOneFxProgramLocation(1, 1, 10, 0xAAAA, 0xBBBB);
    // The two values land in reverse order of the arguments: the second goes to the given location
    // and the first to the one after it.
    EXPECT_EQ(0xBBBBu, Word(0x8000 + 3 * 1024 + 10));
    EXPECT_EQ(0xAAAAu, Word(0x8000 + 3 * 1024 + 11));
    dsp.WriteOneProgramLocation(0x0010, 0x123456789ABCull);
    dsp.WriteOneProgramLocation(0x8020, 0x42);
    EXPECT_EQ(0x123456789ABCull, Word(0x8010));
    // The location is added to 0x8000 and kept to 16 bits, so 0x8020 becomes 0x10020 and lands at
    // 0x0020.
    EXPECT_EQ(0x42u, Word(0x0020));
    dsp.WriteDebugReadAddress(0x1234);
    EXPECT_EQ(0x1234u, Word(0xE200));
    dsp.ToggleMeteringBank();
    ASSERT_FALSE(mBoard.Writes().empty());
    EXPECT_EQ(0xE300, mBoard.Writes().back().mAddress);
    // Only the address and the one-byte width of the toggle are checked here, not the value sent.
    EXPECT_EQ(1, mBoard.Writes().back().mBytesPerWord);
    // None of them went through the queue.
    EXPECT_TRUE(dsp.IsCommandQueueEmpty());
}

TEST_F(FXDSPTest, MetersAndTheDebugLocationAreReadFromTheBoard)
{
    cTrelonFDSPFx& dsp = Make(FDSP::TRANSACTION_QUEUED);
    // FX 1 sub-channel 1 is channel 3: its meters start at 0xE000 + 3 * 32.
    mBoard.SetWord(kBusDevice, kDevice, kChipSelect, 0xE000 + 3 * 32 + 5, 0xCAFEBABE);
    mBoard.SetWord(kBusDevice, kDevice, kChipSelect, 0xE000 + 3 * 32 + 6, 0x01020304);
    EXPECT_EQ(0xCAFEBABEu, dsp.ReadSingleFxMeter(1, 1, 5));
    sDataWord meters[2];
    EXPECT_TRUE(dsp.ReadMultipleFxMeters(1, 1, 5, 2, meters));
    EXPECT_EQ(0x01020304u, meters[1].mValue);
    // Past the meters of (2 + 1) devices of 4 channels.
    mBoard.SetWord(kBusDevice, kDevice, kChipSelect, 0xE000 + 3 * 4 * 32, 0x123456789ABCull);
    EXPECT_EQ(0x123456789ABCull, dsp.ReadDebugLocation());
    EXPECT_EQ(0, mRecorder.Total());
}

TEST_F(FXDSPTest, MathsTableIsTheLogarithmOfEachPowerOfTwoOverSixteen)
{
    cTrelonFDSPFx& dsp = Make(FDSP::TRANSACTION_QUEUED);
    // Init() writes the table directly even in queued mode, since the words are checked without
    // running a transaction.
    dsp.Init();
    EXPECT_EQ(0x0u, Word(0xE100));
    // Entry i is i * ln(2) / 16 with 28 fraction bits and the low four bits cleared. For i = 1
    // that is about 0.0433217 * 2^28, or 0x00B17217, kept as 0x00B17210; entry 31 is 31 times the
    // unmasked value, then masked.
    EXPECT_EQ(0x00B17210u, Word(0xE101));
    EXPECT_EQ(0x157CD0E0u, Word(0xE11F));
    for (UWORD i = 0; i < 32; ++i)
    {
        EXPECT_EQ(0u, Word(UWORD(0xE100 + i)) & 0xF) << i;
    }
}

// ---------------------------------------------------------------- the queue

TEST_F(FXDSPTest, WithoutADeviceQueuedWritesGoNowhere)
{
    cTrelonFDSPFx& dsp = Make(FDSP::TRANSACTION_QUEUED, 0x8000, false);
    EXPECT_EQ(51, dsp.GetMaximumPairsPerTransaction());
    for (int i = 0; i < 100; ++i)
    {
        dsp.WriteFxCoef(0, 0, ULONG(i), 1, false, false);
    }
    dsp.LoadFxProgramCode(0, 0, nFXProgramImages::GetImagePair(8, true).mSubChannel0);
    EXPECT_TRUE(dsp.IsCommandQueueEmpty());
    // The longest length seen stays at zero, which shows that the writes were dropped on the way
    // in and not queued and discarded later.
    EXPECT_EQ(0, dsp.LongestCommandQueueSeen());
    EXPECT_FALSE(dsp.DoNextTransaction());
    EXPECT_FALSE(dsp.TransactionsPending(true));
    // A missing device is not reported as an error.
    EXPECT_EQ(0, mRecorder.Total());
}

TEST_F(FXDSPTest, TransactionsTakeAtMostFiftyOnePairsAndWaitForAWholeBlock)
{
    cTrelonFDSPFx& dsp = Make(FDSP::TRANSACTION_QUEUED);
    for (ULONG i = 0; i < 60; ++i)
    {
        // The values are multiples of four, so clearing the low two bits leaves them as they are
        // and the last can be compared directly.
        dsp.WriteFxCoef(0, 1, i, 0x100 + 4 * i, false, false);
    }
    EXPECT_TRUE(mBoard.Writes().empty());
    EXPECT_EQ(60, dsp.LongestCommandQueueSeen());
    EXPECT_TRUE(dsp.DoNextTransaction());
    // 60 pairs split into 51 and 9, and a third call finds nothing and returns false.
    EXPECT_EQ(51u, mBoard.Writes().size());
    EXPECT_TRUE(dsp.DoNextTransaction());
    EXPECT_EQ(60u, mBoard.Writes().size());
    EXPECT_EQ(0x100u + 4 * 59, Word(512 + 59));
    EXPECT_FALSE(dsp.DoNextTransaction());

    mBoard.ClearRecords();
    // Queues three commands for channel 5: the mask with its bit cleared, the block of 1024 words,
    // and the mask with its bit set.
    dsp.LoadFxProgramCode(2, 1, nFXProgramImages::GetImagePair(13, true).mSubChannel1);
    // The mask alone, since the block does not fit beside it; then the block; then the mask again.
    EXPECT_TRUE(dsp.DoNextTransaction());
    EXPECT_EQ((std::vector<ULONGLONG>{0x0}), WritesTo(0xE180));
    EXPECT_TRUE(dsp.DoNextTransaction());
    EXPECT_EQ(1u + 1024, mBoard.Writes().size());
    EXPECT_EQ(kBurstWrite, mBoard.Writes().back().mOperation);
    // Sub-channel 1 of this pair has 72 instructions, so word 71 is the last that is not zero.
    EXPECT_NE(0u, Word(0x8000 + 5 * 1024 + 71));
    EXPECT_EQ(0u, Word(0x8000 + 5 * 1024 + 72));
    EXPECT_TRUE(dsp.DoNextTransaction());
    // Channel 5 is bit 5 of the mask, 0x20.
    EXPECT_EQ(0x20u, Word(0xE180));
    EXPECT_TRUE(dsp.IsCommandQueueEmpty());
    dsp.ResetLongestCommandQueueSeen();
    EXPECT_EQ(0, dsp.LongestCommandQueueSeen());
}

TEST_F(FXDSPTest, AGroupOfFiveTravelsInOneTransactionOrWaits)
{
    cTrelonFDSPFx& dsp = Make(FDSP::TRANSACTION_QUEUED);
    for (ULONG i = 0; i < 48; ++i)
    {
        // 48 ordinary pairs leave 51 - 48 = 3 places in the first transaction, too few for the
        // group of five queued next.
        dsp.WriteFxCoef(0, 0, i, 4, false, false);
    }
    // A group whose first write finds only three pairs free goes in the next transaction.
    dsp.WriteFxCoef(1, 0, 0, 8, true, false);
    for (ULONG i = 1; i < 5; ++i)
    {
        // Only the first write of a group carries the true flag; the four that follow are passed
        // as ordinary writes and are counted into the group by their position.
        dsp.WriteFxCoef(1, 0, i, 8, false, false);
    }
    EXPECT_TRUE(dsp.DoNextTransaction());
    EXPECT_EQ(48u, mBoard.Writes().size());
    EXPECT_TRUE(dsp.DoNextTransaction());
    EXPECT_EQ(53u, mBoard.Writes().size());

    // A group of which only three writes are queued yet sends nothing until it is whole.
    dsp.WriteFxCoef(2, 0, 0, 8, true, false);
    dsp.WriteFxCoef(2, 0, 1, 8, false, false);
    dsp.WriteFxCoef(2, 0, 2, 8, false, false);
    // False here means "not yet": the three writes stay queued, and the same call succeeds once
    // the fifth has arrived.
    EXPECT_FALSE(dsp.DoNextTransaction());
    EXPECT_EQ(53u, mBoard.Writes().size());
    dsp.WriteFxCoef(2, 0, 3, 8, false, false);
    dsp.WriteFxCoef(2, 0, 4, 8, false, false);
    EXPECT_TRUE(dsp.DoNextTransaction());
    EXPECT_EQ(58u, mBoard.Writes().size());
    EXPECT_EQ(0, mRecorder.Total());
}

TEST_F(FXDSPTest, ATransactionHoldsNoLockWhileTheDeviceIsWritten)
{
    cTrelonFDSPFx& dsp = Make(FDSP::TRANSACTION_QUEUED);
    dsp.WriteConstant(0, 0x10);
    std::vector<bool> lockFree;
    // Another thread (the FX engine's) must be able to queue while the transfer is under way.
    mBoard.SetOnTransfer([&] {
        bool free = false;
        // The lock is tried from a second thread because a try from the thread that may already
        // own it would prove nothing, and is undefined for a plain mutex.
        std::thread other([&] {
            free = dsp.GetLock().try_lock();
            if (free)
            {
                dsp.GetLock().unlock();
            }
        });
        // Joining first makes it safe to read the flag the other thread has set.
        other.join();
        lockFree.push_back(free);
    });
    EXPECT_TRUE(dsp.DoNextTransaction());
    dsp.LoadFxProgramCode(0, 0, nFXProgramImages::GetImagePair(6, true).mSubChannel0);
    while (dsp.DoNextTransaction())
    {
    }
    // One transfer for the constant and three for the program load (mask, block, mask), each of
    // which found the lock free.
    EXPECT_EQ((std::vector<bool>{true, true, true, true}), lockFree);
    // The callback refers to lockFree and dsp by reference, so it is removed before those locals
    // go out of scope.
    mBoard.SetOnTransfer(nullptr);
}

TEST_F(FXDSPTest, AFullQueueTracesAndDropsWhatDoesNotFit)
{
    cTrelonFDSPFx& dsp = Make(FDSP::TRANSACTION_QUEUED, 2);
    dsp.WriteConstant(0, 0x10);
    dsp.WriteConstant(1, 0x20);
    dsp.WriteConstant(2, 0x30);
    EXPECT_EQ(1, mRecorder.Count("Command queue full with 2 entries."));
    EXPECT_EQ(2, dsp.LongestCommandQueueSeen());
    // Both queued constants fit in one transaction, which empties the queue for the load that
    // follows.
    EXPECT_TRUE(dsp.DoNextTransaction());
    EXPECT_EQ(0x20u, Word(0xE001));
    EXPECT_EQ(0u, Word(0xE002));
    // A block that cannot fit whole is not queued in part.
    dsp.LoadFxProgramCode(0, 0, nFXProgramImages::GetImagePair(2, true).mSubChannel0);
    // One message is left over from the third constant, so a count of two or more shows that the
    // block was reported as well.
    EXPECT_GE(mRecorder.Count("Command queue full with 2 entries."), 2);
    while (dsp.DoNextTransaction())
    {
    }
    // Word 0 of this image is not zero, so a zero here shows that no part of the block was sent.
    // The two mask writes do fit in the two entries, which is why the mask ends at 0x1.
    EXPECT_EQ(0u, Word(0x8000));
    EXPECT_EQ(0x1u, Word(0xE180));
}

TEST_F(FXDSPTest, AnEmptyQueueAndPolledModeRefuseTheirOperations)
{
    cTrelonFDSPFx& polled = Make(FDSP::TRANSACTION_POLLED);
    EXPECT_FALSE(polled.DoNextTransaction());
    EXPECT_EQ(1, mRecorder.Count("Cannot DoNextTransaction() when in POLLED mode."));
    EXPECT_FALSE(polled.TransactionsPending(true));
    EXPECT_TRUE(polled.IsCommandQueueEmpty());

    cFDSPCommandQueue queue(4, true, &polled);
    // Taking from an empty queue records an error and still returns a command, with a block length
    // of zero, and the queue stays usable.
    const FDSP::sCommand command = queue.Get();
    EXPECT_EQ(1, mRecorder.Count("Attempted to get item from empty queue."));
    EXPECT_EQ(0, command.mBlockLength);
    EXPECT_TRUE(queue.IsEmpty());
}

TEST_F(FXDSPTest, AForcedAskIsFollowedByFifteenThatReportTheQueue)
{
    cTrelonFDSPFx& dsp = Make(FDSP::TRANSACTION_QUEUED);
    // A forced ask reports the real state of the queue, which is still empty at this point.
    EXPECT_FALSE(dsp.TransactionsPending(true));
    dsp.WriteConstant(0, 0x10);
    EXPECT_TRUE(dsp.TransactionsPending(true));
    for (int ask = 1; ask <= 15; ++ask)
    {
        EXPECT_TRUE(dsp.TransactionsPending(false)) << ask;
    }
    // No transaction has run, so the constant is still queued, yet the sixteenth unforced ask
    // answers false. Unforced asks report the queue only for fifteen calls after a forced one; the
    // next forced ask sees the entry again.
    EXPECT_FALSE(dsp.TransactionsPending(false));
    EXPECT_FALSE(dsp.TransactionsPending(false));
    EXPECT_TRUE(dsp.TransactionsPending(true));
}

// ---------------------------------------------------------------- the program images

TEST(FXProgramImages, EachProgramTypeGetsItsPairOfRunLengths)
{
    struct sCase
    {
        UBYTE mType;
        bool mOption;
        UWORD mRun0;
        UWORD mRun1;
    };
    // The option matters for some types: type 10 has 709 instructions in both halves with it, and
    // 23 in the first half alone without it.
    const sCase cases[] = {
        {0, true, 0, 0},      {1, true, 0, 0},     {3, true, 1024, 0},   {6, true, 441, 0},  {8, true, 461, 461},
        {10, true, 709, 709}, {10, false, 23, 0},  {11, true, 613, 390}, {13, true, 989, 72}, {15, true, 0, 0},
        {16, true, 0, 0},     {17, true, 321, 704}, {19, false, 273, 604}, {20, true, 1024, 0}, {20, false, 23, 0},
        {24, true, 395, 0},   {25, true, 295, 295}, {26, true, 1024, 1024}, {27, true, 209, 210}, {28, true, 0, 0},
    };
    // Measures the leading run of words that are not zero and checks that only zeros follow, so an
    // image with a gap in its code fails here.
    const auto run = [](const sDataWord* image) {
        UWORD length = 0;
        // The bound is tested before the word is read, so a full image ends at 1024 without
        // reading past its end.
        while (length < nFXProgramImages::kImageWords && image[length].mValue != 0)
        {
            ++length;
        }
        for (UWORD word = length; word < nFXProgramImages::kImageWords; ++word)
        {
            EXPECT_EQ(0u, image[word].mValue) << word;
        }
        return length;
    };
    for (const sCase& c : cases)
    {
        const nFXProgramImages::sImagePair pair = nFXProgramImages::GetImagePair(c.mType, c.mOption);
        EXPECT_EQ(c.mRun0, run(pair.mSubChannel0)) << int(c.mType) << c.mOption;
        EXPECT_EQ(c.mRun1, run(pair.mSubChannel1)) << int(c.mType) << c.mOption;
    }
}

TEST(FXProgramImages, FiftyImagesServeEveryPairBySharing)
{
    // The sets hold pointers, so two images with equal contents at different addresses count as
    // two.
    std::set<const sDataWord*> images;
    std::set<const sDataWord*> withInstructions;
    const auto note = [&](const nFXProgramImages::sImagePair& pair) {
        for (const sDataWord* image : {pair.mSubChannel0, pair.mSubChannel1})
        {
            images.insert(image);
            // An image whose first word is zero counts as empty, which leaves 50 - 32 = 18 empty
            // ones.
            if (image[0].mValue != 0)
            {
                withInstructions.insert(image);
            }
            for (UWORD word = 0; word < nFXProgramImages::kImageWords; ++word)
            {
                // The instructions must fit in 48 bits, matching the six bytes per word in which
                // program blocks are sent.
                EXPECT_EQ(0u, image[word].mValue >> 48);
            }
        }
    };
    for (UBYTE type = 0; type < nFXProgramImages::kNumberOfProgramTypes; ++type)
    {
        note(nFXProgramImages::GetImagePair(type, true));
        note(nFXProgramImages::GetImagePair(type, false));
    }
    EXPECT_EQ(50u, images.size());
    EXPECT_EQ(32u, withInstructions.size());

    const auto same = [](const nFXProgramImages::sImagePair& a, const nFXProgramImages::sImagePair& b) {
        // Compares addresses and not contents: a shared pair must be the very same arrays.
        return a.mSubChannel0 == b.mSubChannel0 && a.mSubChannel1 == b.mSubChannel1;
    };
    for (UBYTE reverb = 3; reverb <= 5; ++reverb)
    {
        EXPECT_TRUE(same(nFXProgramImages::GetImagePair(2, true), nFXProgramImages::GetImagePair(reverb, true)));
    }
    EXPECT_TRUE(same(nFXProgramImages::GetImagePair(0, true), nFXProgramImages::GetImagePair(1, true)));
    EXPECT_TRUE(same(nFXProgramImages::GetImagePair(10, false), nFXProgramImages::GetImagePair(20, false)));
    // The number 200 is answered with the "no program" pair of type 0.
    EXPECT_TRUE(same(nFXProgramImages::GetImagePair(0, true), nFXProgramImages::GetImagePair(200, true)));
    EXPECT_TRUE(same(nFXProgramImages::GetMemoryScrubPair(), nFXProgramImages::GetImagePair(25, true)));
    EXPECT_TRUE(same(nFXProgramImages::GetIntermediateScrubPair(), nFXProgramImages::GetImagePair(26, true)));
    // The two empty images of "no program" are two, and not the empty half of another pair.
    EXPECT_NE(nFXProgramImages::GetImagePair(0, true).mSubChannel0, nFXProgramImages::GetImagePair(0, true).mSubChannel1);
    EXPECT_NE(nFXProgramImages::GetImagePair(15, true).mSubChannel0, nFXProgramImages::GetImagePair(0, true).mSubChannel0);
}

TEST_F(FXDSPTest, LoadingAReverbSendsTheSharedImageAndAnEmptyOne)
{
    cTrelonFDSPFx& dsp = Make(FDSP::TRANSACTION_POLLED);
    const nFXProgramImages::sImagePair pair = nFXProgramImages::GetImagePair(3, true);
    dsp.LoadFxProgramCode(1, 0, pair.mSubChannel0);
    dsp.LoadFxProgramCode(1, 1, pair.mSubChannel1);
    for (UWORD word = 0; word < 1024; ++word)
    {
        ASSERT_EQ(pair.mSubChannel0[word].mValue, Word(UWORD(0x8000 + 2 * 1024 + word))) << word;
        // No word of the reverb image is zero, so the comparison above cannot pass on memory that
        // was never written.
        ASSERT_NE(0u, Word(UWORD(0x8000 + 2 * 1024 + word))) << word;
    }
    // Each load sends 1024 words and two masks, and the empty image is sent in full like any
    // other.
    EXPECT_EQ(2u * (1024 + 2), mBoard.Writes().size());
    // Channels 2 and 3 both end up running, 0x4 + 0x8 = 0xC, although the second holds only zeros.
    EXPECT_EQ(0xCu, Word(0xE180));
    EXPECT_EQ(0u, Word(0x8000 + 3 * 1024 + 0));
}
} // namespace
