// The SPI slave driver's frames and the USB SPI transport's bus transfer
// requests, read back byte by byte from a stand-in board, and what both do
// with no device at all.
#include "Common/USBManager.h"
#include "StageBox/Core/FPGACoreBase.h"
#include "StageBox/Core/FPGASPISlaveDriver.h"
#include "StageBox/Core/GenericUSBSPIDriver.h"
#include "tests/Support/FakeDeviceStream.h"
#include "tests/Support/JVNetTestHelpers.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using FPGAControlBus::sAddressDataPair;
using FPGAControlBus::sDataWord;

namespace
{
// A core that says whether it has work and counts what it is asked to do.
class cCountingCore : public cFPGACoreBase
{
public:
    bool TransactionsPending(bool kicked) override
    {
        // Keeps the kicked flag of every query in order, so a test can see that the slave passes
        // it on unchanged.
        mAskedKicked.push_back(kicked);
        return mPending;
    }
    bool DoNextTransaction() override
    {
        ++mTransactions;
        return true;
    }

    bool mPending = false;
    std::vector<bool> mAskedKicked;
    int mTransactions = 0;
};

// Takes ints so that computed values such as int(c.length >> 8) can stand in the braces, where a
// byte list would reject them as narrowing. Each value is cut to its low eight bits.
tBytes Frame(std::initializer_list<int> bytes)
{
    return tBytes(bytes.begin(), bytes.end());
}

// Fills byte i with the low eight bits of i * 7 + 1, so byte 37 (260) becomes 4. Neighbouring
// bytes differ, but the pattern repeats after 256 bytes, so a loss of exactly 256 or 512 bytes
// shows only in the lengths, which the tests compare as well.
tBytes Ramp(size_t count)
{
    tBytes bytes(count);
    for (size_t i = 0; i < count; ++i)
    {
        bytes[i] = UBYTE(i * 7 + 1);
    }
    return bytes;
}

// One chip select over its own transport, as the FX router or an FPGA system control builds them.
class SPIBoardTest : public cErrorRecorderFixture
{
protected:
    // Builds the slave first because the transport is given its pointer, then joins the slave to
    // the core and the transport. A second call within one test replaces both objects. The prefix
    // is often a temporary in the caller's braces, so its address holds good only while Build
    // runs.
    void Build(UBYTE chipSelect, bool flag, UWORD busRegister, UBYTE busDevice, const tBytes& prefix,
               cUSBManager* manager)
    {
        mSlave.reset(new cFPGASPISlaveDriver(chipSelect, flag));
        mTransport.reset(new cGenericUSBSPIDriver(USB_DRIVER_FX_ROUTER_SPI, manager, mSlave.get(), busRegister,
                                                  busDevice, 16, 0, UBYTE(prefix.size()),
                                                  prefix.empty() ? nullptr : prefix.data(), true));
        mSlave->SetCore(&mCore);
        mSlave->SetTransport(mTransport.get());
    }
    // The transport goes first because it points to the slave and is registered with the manager.
    // The error recorder is closed last, when neither object is left to report to it.
    void TearDown() override
    {
        mTransport.reset();
        mSlave.reset();
        cErrorRecorderFixture::TearDown();
    }
    // The frame bytes the board saw: each request without its header, put together again.
    tBytes FrameBytes() const
    {
        tBytes frame;
        const std::vector<tBytes> requests = mBoard.Requests();
        for (size_t i = 0; i < requests.size(); ++i)
        {
            // The first request has 10 header bytes and then the prefix, a continuation only 4. A
            // 600-byte write without a prefix gives 522 - 10 = 512 and 92 - 4 = 88 bytes, together
            // the 600 that were sent.
            const size_t header = i == 0 ? 10 + mTransport->GetPrefixLength() : 4;
            frame.insert(frame.end(), requests[i].begin() + long(header), requests[i].end());
        }
        return frame;
    }

    cFakeDeviceStream mBoard;
    cUSBManager mManager{"/dev/jv_mix_rack", "Version 1.2", mBoard.File()};
    cCountingCore mCore;
    std::unique_ptr<cFPGASPISlaveDriver> mSlave;
    // Declared after the manager, so it would also be destroyed before it if a test ended without
    // TearDown.
    std::unique_ptr<cGenericUSBSPIDriver> mTransport;
};
} // namespace

// ---------------------------------------------------------------- frames

TEST(FPGASPIFrames, BurstWriteCarriesTheLowBytesOfEachWordMostSignificantFirst)
{
    const sDataWord word{0x12345678};
    // The first byte holds the chip select in its top three bits, bytes per word minus 1 in the
    // next three and the kind of frame in the low two: 1 for a burst write, 3 for a pattern write,
    // 0 for a burst read. Four bytes per word on chip select 0 gives 3 << 2 | 1 = 0x0D. The
    // address follows in bytes 2 and 3, high byte first.
    EXPECT_EQ(Frame({0x0D, 0x00, 0xE0, 0x00, 0x12, 0x34, 0x56, 0x78}),
              cFPGASPISlaveDriver::BurstWriteFrame(0, false, 0xE000, 1, 4, &word));

    struct sCase
    {
        UBYTE chipSelect;
        bool flag;
        UBYTE bytesPerWord;
        tBytes frame;
    };
    const sDataWord words[2] = {{0x0102030405060708ull}, {0xA1A2A3A4A5A6A7A8ull}};
    // Chip select 2 with two bytes per word gives 0x40 + 0x04 + 0x01 = 0x45. Only the low two
    // bytes of each word are sent then, 0x0708 and 0xA7A8. The flag turns the second byte from
    // 0x00 into 0xFF.
    const sCase cases[] = {
        {7, true, 1, Frame({0xE1, 0xFF, 0x80, 0x00, 0x08, 0xA8})},
        {2, false, 2, Frame({0x45, 0x00, 0x80, 0x00, 0x07, 0x08, 0xA7, 0xA8})},
        {1, false, 8, Frame({0x3D, 0x00, 0x80, 0x00, 1, 2, 3, 4, 5, 6, 7, 8, 0xA1, 0xA2, 0xA3, 0xA4, 0xA5, 0xA6,
                             0xA7, 0xA8})},
    };
    for (const sCase& c : cases)
    {
        EXPECT_EQ(c.frame, cFPGASPISlaveDriver::BurstWriteFrame(c.chipSelect, c.flag, 0x8000, 2, c.bytesPerWord,
                                                                words))
            << int(c.chipSelect);
        EXPECT_EQ(4u + 2 * c.bytesPerWord, c.frame.size());
    }
}

TEST(FPGASPIFrames, PatternWriteCarriesEachAddressWithItsWord)
{
    // A pair lists its word before its address, but the frame sends the address first. Each pair
    // repeats its own address, so the addresses need not follow one another.
    const sAddressDataPair pairs[2] = {{{5}, 0xE080}, {{6}, 0xE081}};
    EXPECT_EQ(Frame({0x0F, 0x01, 0xE0, 0x80, 0x00, 0x00, 0x00, 0x05, 0xE0, 0x81, 0x00, 0x00, 0x00, 0x06}),
              cFPGASPISlaveDriver::PatternWriteFrame(0, true, 2, 4, pairs));
    EXPECT_EQ(Frame({0x0F, 0x00, 0xE0, 0x80, 0x00, 0x00, 0x00, 0x05}),
              cFPGASPISlaveDriver::PatternWriteFrame(0, false, 1, 4, pairs));
    // The same words as a burst carry 0xFF as their second byte.
    const sDataWord words[2] = {{5}, {6}};
    EXPECT_EQ(0xFF, cFPGASPISlaveDriver::BurstWriteFrame(0, true, 0xE080, 2, 4, words)[1]);
}

TEST(FPGASPIFrames, BurstReadIsPaddedToItsReplyLengthAndWordsComeFromTheirPlaces)
{
    // A read frame is as long as its reply, count * (bytes per word + 3) + 7. One word of four
    // bytes needs 7 + 7 = 14, and three words of two bytes need 15 + 7 = 22. Everything after the
    // four header bytes is zero.
    const tBytes frame = cFPGASPISlaveDriver::BurstReadFrame(1, false, 0, 1, 4);
    EXPECT_EQ(Frame({0x2C, 0x00, 0x00, 0x00, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}), frame);
    const tBytes flagged = cFPGASPISlaveDriver::BurstReadFrame(5, true, 0x1234, 3, 2);
    EXPECT_EQ(3u * (2 + 3) + 7, flagged.size());
    EXPECT_EQ(Frame({0xA4, 0xFF, 0x12, 0x34}), tBytes(flagged.begin(), flagged.begin() + 4));
    EXPECT_EQ(tBytes(flagged.size() - 4, 0), tBytes(flagged.begin() + 4, flagged.end()));

    tBytes reply(2 * 7 + 7, 0);
    const UBYTE second[4] = {0xDE, 0xAD, 0xBE, 0xEF};
    // Word i starts at 9 + i * (bytes per word + 3), so the second four-byte word is at 9 + 7 =
    // 16.
    std::copy(second, second + 4, reply.begin() + 9 + 7);
    EXPECT_EQ(0u, cFPGASPISlaveDriver::BurstReadReplyWord(reply.data(), 0, 4));
    EXPECT_EQ(0xDEADBEEFull, cFPGASPISlaveDriver::BurstReadReplyWord(reply.data(), 1, 4));
}

// ---------------------------------------------------------------- the slave through its transport

TEST_F(SPIBoardTest, SlaveFramesReachTheBoardAfterTheRequestHeader)
{
    // A write sets bit 8 of the bus register, so 0x1800 appears in the request as 0x19 0x00, right
    // after the bus device 0x3E.
    Build(0, false, 0x1800, 0x3E, {}, &mManager);
    const sDataWord word{0x12345678};
    ASSERT_TRUE(mSlave->BurstWrite(0xE000, 1, 4, &word));
    EXPECT_EQ(Frame({0x00, 0x12, 0x02, 0x00, 0x00, 0x00, 0x08, 0x3E, 0x19, 0x00, 0x0D, 0x00, 0xE0, 0x00, 0x12, 0x34,
                     0x56, 0x78}),
              mBoard.Written());

    mBoard.ClearWritten();
    const sAddressDataPair pairs[2] = {{{5}, 0xE080}, {{6}, 0xE081}};
    ASSERT_TRUE(mSlave->PatternWrite(2, 4, pairs));
    // The second byte stays 0 with the flag clear, even though two pairs are sent.
    EXPECT_EQ(Frame({0x0F, 0x00, 0xE0, 0x80, 0x00, 0x00, 0x00, 0x05, 0xE0, 0x81, 0x00, 0x00, 0x00, 0x06}),
              FrameBytes());
    EXPECT_TRUE(mRecorder.Take().empty());
}

TEST_F(SPIBoardTest, BurstReadSendsItsFrameAsAReadAndTakesTheWordsFromTheReply)
{
    Build(1, false, 0x0800, 17, {}, &mManager);
    tBytes reply(14, 0);
    // The first word of a reply starts at byte 9, behind nine bytes that are not part of the data.
    reply[9] = 0x11;
    reply[10] = 0x22;
    reply[11] = 0x33;
    reply[12] = 0x44;
    mBoard.QueueReply(reply);
    // Starts with all bits set, so the result also proves that the upper four bytes are cleared
    // and not just the lower four filled.
    sDataWord out{0xFFFFFFFFFFFFFFFFull};
    ASSERT_TRUE(mSlave->BurstRead(0, 1, 4, &out));
    EXPECT_EQ(0x11223344ull, out.mValue);
    // Register bit 8 clear for a read; 14 frame bytes.
    EXPECT_EQ(Frame({0x00, 0x18, 0x02, 0x00, 0x00, 0x00, 0x0E, 0x11, 0x08, 0x00, 0x2C, 0x00, 0x00, 0x00, 0, 0, 0,
                     0, 0, 0, 0, 0, 0, 0}),
              mBoard.Written());
}

TEST_F(SPIBoardTest, ShortReplyFailsTheReadAndLeavesTheWordsAsTheyWere)
{
    Build(1, false, 0x0800, 17, {}, &mManager);
    // Two words of four bytes need 2 * 7 + 7 = 21 bytes. The length is checked before any word is
    // stored, so the caller keeps both old values and no half-filled result.
    mBoard.QueueReply(tBytes(5, 0xAB));
    sDataWord out[2] = {{7}, {8}};
    EXPECT_FALSE(mSlave->BurstRead(0, 2, 4, out));
    EXPECT_EQ(7u, out[0].mValue);
    EXPECT_EQ(8u, out[1].mValue);
    EXPECT_EQ(1, mRecorder.Count("SPI reply of 5 bytes, 21 expected"));
}

TEST_F(SPIBoardTest, BytesPerWordOutsideOneToEightSendsNothing)
{
    Build(0, false, 0x1800, 17, {}, &mManager);
    sDataWord words[1] = {{1}};
    const sAddressDataPair pairs[1] = {{{1}, 2}};
    // Bytes per word minus 1 has three bits in the frame's first byte, so only 1 to 8 can be
    // expressed. A value of 9 would give 8 << 2 = 0x20 and change the chip select. All three kinds
    // of frame are refused at 0 before anything is sent.
    EXPECT_FALSE(mSlave->BurstWrite(0, 1, 0, words));
    EXPECT_FALSE(mSlave->PatternWrite(1, 0, pairs));
    EXPECT_FALSE(mSlave->BurstRead(0, 1, 0, words));
    EXPECT_EQ(3, mRecorder.Count("ERROR: BytesPerWord must be at least 1.\t"));
    EXPECT_FALSE(mSlave->BurstWrite(0, 1, 9, words));
    EXPECT_EQ(1, mRecorder.Count("ERROR: BytesPerWord must be at most 8.\t"));
    EXPECT_TRUE(mBoard.Written().empty());
}

TEST_F(SPIBoardTest, SlaveAsksItsCoreAndNothingWithoutOne)
{
    Build(0, false, 0x1800, 17, {}, &mManager);
    mCore.mPending = true;
    EXPECT_TRUE(mSlave->TransactionsPending(true));
    mSlave->DoNextTransaction();
    EXPECT_EQ((std::vector<bool>{true}), mCore.mAskedKicked);
    EXPECT_EQ(1, mCore.mTransactions);

    // Has neither core nor transport. The missing core counts as no work and is passed over
    // silently, while a transfer without a transport fails and logs the chip select, 3.
    cFPGASPISlaveDriver alone(3, false);
    EXPECT_FALSE(alone.TransactionsPending(false));
    alone.DoNextTransaction();
    const sDataWord word{1};
    EXPECT_FALSE(alone.BurstWrite(0, 1, 4, &word));
    EXPECT_EQ(1, mRecorder.Count("SPI slave 3 has no transport"));
}

// ---------------------------------------------------------------- the transport's requests

TEST_F(SPIBoardTest, LongWriteIsCutIntoAFirstAndContinuationRequests)
{
    struct sCase
    {
        size_t length;
        std::vector<size_t> requestLengths;
    };
    // Each request carries up to 512 payload bytes, behind 10 header bytes in the first and 4 in
    // each continuation. 1500 is split into 512 + 512 + 476, giving 522, 516 and 480. A length of
    // exactly 512 must not cause an empty second request, and 513 sends one byte alone in a
    // request of 5.
    const sCase cases[] = {
        {600, {522, 92}},
        {512, {522}},
        {513, {522, 5}},
        {1500, {522, 516, 480}},
        {1, {11}},
    };
    Build(0, false, 0x1800, 0x3E, {}, &mManager);
    for (const sCase& c : cases)
    {
        mBoard.ClearWritten();
        const tBytes data = Ramp(c.length);
        ASSERT_TRUE(mTransport->Write(data.data(), ULONG(data.size())));
        const std::vector<tBytes> requests = mBoard.Requests();
        std::vector<size_t> lengths;
        for (const tBytes& request : requests)
        {
            lengths.push_back(request.size());
        }
        EXPECT_EQ(c.requestLengths, lengths) << c.length;
        EXPECT_EQ(data, FrameBytes()) << c.length;
        // The first request gives the whole payload in bytes 4 to 6; continuations are command 3.
        EXPECT_EQ(Frame({0x02, 0x00, 0x00, int(c.length >> 8), int(c.length & 0xFF), 0x3E, 0x19, 0x00}),
                  tBytes(requests[0].begin() + 2, requests[0].begin() + 10))
            << c.length;
        for (size_t i = 1; i < requests.size(); ++i)
        {
            EXPECT_EQ(Frame({0x03, 0x00}), tBytes(requests[i].begin() + 2, requests[i].begin() + 4));
        }
    }
}

TEST_F(SPIBoardTest, SixHundredByteWriteBeginsAsTheBoardExpects)
{
    Build(0, false, 0x1800, 0x3E, {}, &mManager);
    const tBytes data = Ramp(600);
    ASSERT_TRUE(mTransport->Write(data.data(), 600));
    const std::vector<tBytes> requests = mBoard.Requests();
    ASSERT_EQ(2u, requests.size());
    // The first two bytes count the whole request, header included: 0x020A is 522 and 0x5C in the
    // continuation is 92. The payload length 0x0258 is the full 600, not the 512 bytes carried by
    // this request.
    EXPECT_EQ(Frame({0x02, 0x0A, 0x02, 0x00, 0x00, 0x02, 0x58}),
              tBytes(requests[0].begin(), requests[0].begin() + 7));
    EXPECT_EQ(Frame({0x00, 0x5C, 0x03, 0x00}), tBytes(requests[1].begin(), requests[1].begin() + 4));
    EXPECT_EQ(tBytes(data.begin() + 512, data.end()), tBytes(requests[1].begin() + 4, requests[1].end()));
}

TEST_F(SPIBoardTest, PrefixGoesBeforeTheFrameAndCountsInThePayload)
{
    Build(0, false, 0x0800, 17, {0x4B}, &mManager);
    const tBytes data = {1, 2, 3, 4};
    ASSERT_TRUE(mTransport->Write(data.data(), 4));
    // The payload length is 5, one prefix byte plus four of data, and the total is 15.
    EXPECT_EQ(Frame({0x00, 0x0F, 0x02, 0x00, 0x00, 0x00, 0x05, 0x11, 0x09, 0x00, 0x4B, 1, 2, 3, 4}),
              mBoard.Written());

    // A prefix takes room from the first request's 512 payload bytes.
    Build(0, false, 0x0800, 17, {0x4B, 0x4C}, &mManager);
    mBoard.ClearWritten();
    // 511 data bytes and two prefix bytes make 513, so the first request takes 510 of them and the
    // last byte travels alone.
    const tBytes long_ = Ramp(511);
    ASSERT_TRUE(mTransport->Write(long_.data(), 511));
    const std::vector<tBytes> requests = mBoard.Requests();
    ASSERT_EQ(2u, requests.size());
    EXPECT_EQ(522u, requests[0].size());
    EXPECT_EQ(Frame({0x00, 0x05, 0x03, 0x00, long_[510]}), requests[1]);
}

TEST_F(SPIBoardTest, ReadsAreLimitedToFiveHundredAndTwelveBytesWithThePrefix)
{
    Build(0, false, 0x0800, 17, {0x01, 0x02}, &mManager);
    tBytes frame(511, 0);
    mBoard.QueueReply(tBytes(510, 0x5A));
    // Two prefix bytes and 510 of data reach the limit of 512 exactly. The same buffer is sent and
    // then overwritten by the reply, so a transaction can work in place.
    EXPECT_TRUE(mTransport->Transaction(frame.data(), 510, true, frame.data()));
    EXPECT_EQ(tBytes(510, 0x5A), tBytes(frame.begin(), frame.begin() + 510));
    EXPECT_TRUE(mRecorder.Take().empty());

    mBoard.ClearWritten();
    // One byte more makes 513 with the prefix. Reads are not cut into continuations as writes are,
    // so this one is refused before anything reaches the board.
    EXPECT_FALSE(mTransport->Transaction(frame.data(), 511, true, frame.data()));
    EXPECT_EQ(1, mRecorder.Count("ERROR: Read transactions must have a `Length` no greater than 512.\t"));
    EXPECT_TRUE(mBoard.Written().empty());
}

TEST_F(SPIBoardTest, TransactionsAboveSixtyFiveThousandBytesAreRefused)
{
    Build(0, false, 0x0800, 17, {0x01}, &mManager);
    const tBytes data(65535, 0);
    EXPECT_FALSE(mTransport->Write(data.data(), 65535)); // 65536 with the prefix
    EXPECT_EQ(1, mRecorder.Count("ERROR: Transaction length exceeds maximum of 65535\t"));
    EXPECT_TRUE(mBoard.Written().empty());
    EXPECT_TRUE(mTransport->Write(data.data(), 65534));
    // With the prefix the payload is 65535 bytes: 127 full pieces of 512 and one of 511. That
    // makes one first request with 10 header bytes and 127 continuations with 4 each.
    EXPECT_EQ(65534u + 1 + 10 + 127 * 4, mBoard.Written().size());
}

TEST_F(SPIBoardTest, FailingBoardFailsTheTransaction)
{
    Build(0, false, 0x1800, 17, {}, &mManager);
    mBoard.SetFailWrites(true);
    const tBytes data = Ramp(4);
    // A board that fails a write makes the transaction fail and logs the device path. Having no
    // device at all is treated differently and counts as success.
    EXPECT_FALSE(mTransport->Write(data.data(), 4));
    EXPECT_EQ(1, mRecorder.Count("ERROR: /dev/jv_mix_rack - Error Tx File\t"));
}

TEST_F(SPIBoardTest, TransportRegistersAsItsCreatorSaysAndRunsNoCycleOfItsOwn)
{
    Build(0, false, 0x1800, 17, {}, &mManager);
    ASSERT_EQ(1, mManager.GetDriverCount());
    const sUSBDriverEntry entry = mManager.GetDriverEntry(0);
    EXPECT_EQ(mTransport.get(), entry.mDriver);
    EXPECT_EQ(16, entry.mPriority);
    EXPECT_EQ(USB_DRIVER_FX_ROUTER_SPI, entry.mIdentifier);
    EXPECT_EQ(mSlave.get(), mTransport->GetDevice());
    EXPECT_TRUE(mTransport->GetOption());
    // The core has work waiting, yet starting the manager neither runs a transaction nor writes a
    // byte. Transfers happen only when the slave or a caller asks for them.
    mCore.mPending = true;
    mManager.USBStart();
    EXPECT_EQ(0, mCore.mTransactions);
    EXPECT_TRUE(mBoard.Written().empty());
    mTransport.reset();
    // Destroying the transport removes its entry, so the manager holds no pointer to a driver that
    // is gone.
    EXPECT_EQ(0, mManager.GetDriverCount());
}

// ---------------------------------------------------------------- no device

TEST_F(SPIBoardTest, WithoutADeviceEveryTransactionSucceedsAndReadsGiveZeroWords)
{
    // A local manager, so it ends with this test body while mTransport would live on until
    // TearDown.
    cUSBManager noBoard("/dev/jv_mix_rack", "Version 1.2");
    Build(1, false, 0x0800, 17, {0x03}, &noBoard);
    const sDataWord words[2] = {{0x1234}, {0x5678}};
    EXPECT_TRUE(mSlave->BurstWrite(0xE000, 2, 4, words));
    const sAddressDataPair pairs[1] = {{{9}, 0xE080}};
    EXPECT_TRUE(mSlave->PatternWrite(1, 4, pairs));

    // The stale values differ from zero in every word, so a read that merely left the buffer alone
    // would be caught.
    sDataWord out[3] = {{0xFFFFFFFFFFFFFFFFull}, {0x1}, {0xABCDEF}};
    EXPECT_TRUE(mSlave->BurstRead(0x100, 3, 8, out));
    for (const sDataWord& word : out)
    {
        EXPECT_EQ(0u, word.mValue);
    }
    // A caller's reply buffer with stale bytes reads as zero too.
    tBytes frame(20, 0xEE);
    EXPECT_TRUE(mTransport->Transaction(frame.data(), 20, true, frame.data()));
    EXPECT_EQ(tBytes(20, 0), frame);
    // Running without a device is a normal state, so none of these calls may log an error.
    EXPECT_TRUE(mRecorder.Take().empty());
    // The transport must be destroyed while noBoard still exists, since its destructor takes it
    // off that manager's list. Leaving this to TearDown would be too late.
    mTransport.reset();
}
