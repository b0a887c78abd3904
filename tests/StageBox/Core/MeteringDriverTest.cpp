/*
 * Runs the metering driver against a fake board and checks both ends of the path. Expected
 * requests are built from the table in Banks(), and matching replies are queued with a distinct
 * raw level for each value index. The driver stores those raw levels in its value table; the
 * metering sources then convert them to decibels and post them as frames to a listener and as one
 * record to the RTA object. The expected payloads are rebuilt here from the same raw levels, so a
 * mistake in a request, an index, a conversion rule or a position shows up as a byte difference.
 * Further tests cover the cycle's steps, the forwarding switch and failed writes.
 */
#include "Common/USBManager.h"
#include "JVNet/Core/Convert.h"
#include "StageBox/Core/MeterLevelTodBConvertLookup.h"
#include "StageBox/Core/MeteringDriver.h"
#include "StageBox/Core/MeteringSources.h"
#include "tests/Support/FakeDeviceStream.h"
#include "tests/Support/JVNetTestHelpers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace
{
constexpr UWORD kRTAMethod = 0x1000;

// A raw 24-bit level for each value-table index, so that every index can be told apart after
// conversion: a spread of levels from silence to beyond full scale.
ULONG RawLevel(int index)
{
    // Keeps bits 8 to 31 of the product, so the result is the same whether ULONG has 32 bits or
    // more. Index 1 gives 0x9E3779, beyond the range of both conversion rules; index 2 gives
    // 0x3C6EF3, beyond the 21-bit rule only.
    return ULONG((ULONG(index) * 2654435761u) >> 8) & 0xFFFFFF;
}

struct sExpectedBank
{
    const char* mWhat;
    UBYTE mToggle;      // byte 10 of the toggle
    bool mFX;
    // Length of a read request, which grows with the reply: 6 bytes per value, 2 leading bytes and
    // 14 more, so 48 values give 6 * 48 + 2 + 14 = 304.
    UWORD mReadLength;
    std::vector<std::pair<UBYTE, UBYTE>> mBlocks;
    // Index of the bank's first value in the driver's table. Inputs fill 0 to 863 and mixes 864 to
    // 1367; 1368 to 1623 belong to the FX units, which are read last.
    UWORD mFirstValue;
    UBYTE mValuesPerBlock;
};

// Builds evenly spaced block addresses: the code goes up after every perCode blocks and the offset
// starts again at 0. With (18, 4, 0x40), block 5 becomes {0xE1, 0x40}. The largest offset, step *
// (perCode - 1), must fit in a byte.
std::vector<std::pair<UBYTE, UBYTE>> Regular(int count, int perCode, int step)
{
    std::vector<std::pair<UBYTE, UBYTE>> blocks;
    for (int k = 0; k < count; ++k)
    {
        blocks.emplace_back(UBYTE(0xE0 + k / perCode), UBYTE(step * (k % perCode)));
    }
    return blocks;
}

// The banks in cycle order: inputs, mixes, dynamics, monitor, FX channels.
const std::vector<sExpectedBank>& Banks()
{
    // The order of the blocks is the order of the requests and also fixes where values are stored:
    // block n fills the indexes from mFirstValue + n * mValuesPerBlock. The input blocks come in
    // pairs 0x30 = 48 apart, two for each run of 96 inputs.
    static const std::vector<sExpectedBank> banks = {
        {"inputs", 0x6D, false, 304,
         {{0xE1, 0x00}, {0xE1, 0x30}, {0xE0, 0x80}, {0xE0, 0xB0}, {0xE4, 0x80}, {0xE4, 0xB0}, {0xE5, 0x00},
          {0xE5, 0x30}, {0xE0, 0x00}, {0xE0, 0x30}, {0xE1, 0x80}, {0xE1, 0xB0}, {0xE3, 0x80}, {0xE3, 0xB0},
          {0xE3, 0x00}, {0xE3, 0x30}, {0xE4, 0x00}, {0xE4, 0x30}},
         0, 48},
        {"mixes", 0x8D, false, 352,
         {{0xE0, 0x00}, {0xE0, 0x80}, {0xE1, 0x80}, {0xE2, 0x00}, {0xE3, 0x80}, {0xE4, 0x00}, {0xE1, 0x00},
          {0xE2, 0x80}, {0xE3, 0x00}},
         864, 56},
        {"dynamics", 0xAD, false, 208, Regular(18, 4, 0x40), 1624, 32},
        {"monitor", 0xCD, false, 64, Regular(25, 8, 0x20), 2200, 8},
        {"FX channels", 0x0D, true, 112, Regular(7, 7, 0x20), 2400, 16},
    };
    return banks;
}

tBytes Header(UWORD length, UBYTE target)
{
    // The length stands in bytes 0 and 1 and the length less 10 in bytes 5 and 6, high byte first.
    // A length of 304 gives 01 30 and 01 26.
    tBytes bytes(length, 0);
    bytes[0] = UBYTE(length >> 8);
    bytes[1] = UBYTE(length);
    bytes[2] = 0x02;
    bytes[5] = UBYTE((length - 10) >> 8);
    bytes[6] = UBYTE(length - 10);
    bytes[7] = target;
    return bytes;
}

tBytes Frame(UWORD length, UBYTE target, std::vector<UBYTE> from8)
{
    tBytes bytes = Header(length, target);
    // The third byte of from8 lands on byte 10, the toggle position. from8 must not be longer than
    // length - 8; what it does not cover stays zero.
    for (size_t i = 0; i < from8.size(); ++i)
    {
        bytes[8 + i] = from8[i];
    }
    return bytes;
}

// Every request of one cycle, as the board must see them.
std::vector<tBytes> ExpectedCycle()
{
    std::vector<tBytes> requests;
    for (const sExpectedBank& bank : Banks())
    {
        // One toggle opens a bank and one read per block follows. That makes 5 + 77 requests for
        // the banks, and with 8 for the FX units a cycle has 90.
        requests.push_back(Frame(18, 0x3E, {0x01, 0x00, bank.mToggle, UBYTE(bank.mFX ? 0xFF : 0x00), 0xE3, 0x00}));
        for (const auto& block : bank.mBlocks)
        {
            // A read keeps the high half of the toggle byte and sets the low half to 8, so 0x6D
            // becomes 0x68.
            requests.push_back(Frame(bank.mReadLength, 0x3E,
                                     {0x00, 0x00, UBYTE((bank.mToggle & 0xF0) | 0x08),
                                      UBYTE(bank.mFX ? 0xFF : 0x00), block.first, block.second}));
        }
    }
    // The FX units have no entry in Banks(): each of the four DSPs gets a short request and then a
    // read 10 bytes longer than its 391-byte reply.
    for (UBYTE dsp = 0; dsp < 4; ++dsp)
    {
        requests.push_back(Frame(22, 0x11, {0x01, 0x00, dsp, 0x09, 0x00, 0xE3}));
        requests.push_back(Frame(401, 0x11, {0x10, 0x00, dsp, 0x08, 0x00, 0xE0}));
    }
    return requests;
}

void PutRecord(tBytes& reply, size_t at, ULONG value)
{
    // The first three bytes of a record carry nothing the driver reads.
    reply[at] = 0xA5;
    reply[at + 1] = 0x5A;
    reply[at + 2] = 0xC3;
    reply[at + 3] = UBYTE(value >> 16);
    reply[at + 4] = UBYTE(value >> 8);
    reply[at + 5] = UBYTE(value);
}

// The board's answers for one whole cycle, in the order the driver reads them.
void QueueCycleReplies(cFakeDeviceStream& board)
{
    // Replies are queued for reads only. A toggle or a short FX unit request has none, so a driver
    // that read after one of them would take the next block's data.
    for (const sExpectedBank& bank : Banks())
    {
        for (size_t block = 0; block < bank.mBlocks.size(); ++block)
        {
            // The filler is not zero, so that leading bytes wrongly taken as part of a level
            // change the stored value.
            tBytes reply(2 + 6 * bank.mValuesPerBlock, 0x77);
            for (int k = 0; k < bank.mValuesPerBlock; ++k)
            {
                PutRecord(reply, 2 + 6 * k, RawLevel(bank.mFirstValue + int(block) * bank.mValuesPerBlock + k));
            }
            board.QueueReply(reply);
        }
    }
    for (int dsp = 0; dsp < 4; ++dsp)
    {
        // This reply has 7 leading bytes instead of 2, hence 7 + 6 * 64 = 391. DSP n fills the 64
        // indexes from 1368 + 64 * n.
        tBytes reply(391, 0x77);
        for (int k = 0; k < 64; ++k)
        {
            PutRecord(reply, 7 + 6 * k, RawLevel(1368 + 64 * dsp + k));
        }
        board.QueueReply(reply);
    }
}

SWORD Rule21(ULONG value)
{
    // The shift brings the largest 21-bit value, 0x1FFFFF, to the last table index, 16383;
    // anything above gives 0. The raw level 0x3C6EF3 therefore gives 0 here but entry 7735 under
    // Rule23.
    return value > 0x1FFFFF ? 0 : gMeterTodBLookup->GetEntry(int(value >> 7));
}
SWORD Rule23(ULONG value)
{
    return value > 0x7FFFFF ? 0 : gMeterTodBLookup->GetEntry(int(value >> 9));
}

QByteArray Words(const std::vector<SWORD>& values)
{
    QByteArray bytes;
    for (SWORD value : values)
    {
        // High byte first, as in the frames: -1000 becomes FC 18.
        bytes.append(char(UWORD(value) >> 8));
        bytes.append(char(UWORD(value) & 0xFF));
    }
    return bytes;
}

struct sExpectedFrame
{
    UWORD mMethod;
    int mRecords;
    int mPositions;
    // The table index and the rule (21 or 23) of record r, position p.
    std::function<std::pair<int, int>(int, int)> mSource;
};

// The frames, in the order they are posted.
std::vector<sExpectedFrame> ExpectedFrames()
{
    // The value table is grouped by position and a frame by record, so record 2, position 1 of
    // 0x1001 comes from index 96 * 1 + 2 = 98. Frame 0x1007 starts at 2336 = 2200 + 17 * 8,
    // because the first 17 monitor blocks go into the RTA record instead.
    return {
        {0x1001, 96, 5, [](int r, int p) { return std::make_pair(96 * p + r, 21); }},
        {0x1002, 96, 4, [](int r, int p) { return std::make_pair(96 * (5 + p) + r, p < 2 ? 21 : 23); }},
        {0x1003, 56, 9, [](int r, int p) { return std::make_pair(864 + 56 * p + r, p < 8 ? 21 : 23); }},
        {0x1005, 32, 10,
         [](int r, int p) { return std::make_pair(1624 + 32 * p + r, p >= 4 && p <= 7 ? 23 : 21); }},
        {0x1006, 32, 8,
         [](int r, int p) { return std::make_pair(1624 + 32 * (10 + p) + r, p >= 2 && p <= 5 ? 23 : 21); }},
        {0x1007, 8, 8, [](int r, int p) { return std::make_pair(2336 + 8 * p + r, p == 0 ? 23 : 21); }},
        {0x1008, 16, 7, [](int r, int p) { return std::make_pair(2400 + 16 * p + r, p <= 4 ? 21 : 23); }},
        {0x1009, 256, 1, [](int r, int) { return std::make_pair(1368 + r, 21); }},
    };
}

QByteArray ExpectedPayload(const sExpectedFrame& frame)
{
    std::vector<SWORD> values;
    for (int r = 0; r < frame.mRecords; ++r)
    {
        for (int p = 0; p < frame.mPositions; ++p)
        {
            const auto source = frame.mSource(r, p);
            const ULONG raw = RawLevel(source.first);
            values.push_back(source.second == 21 ? Rule21(raw) : Rule23(raw));
        }
    }
    return Words(values);
}

QByteArray ExpectedRTARecord()
{
    // Only values 0 to 3 of each monitor block enter the record: block 0 holds the four levels,
    // blocks 1 to 16 the bands.
    const auto monitor = [](int block, int value) { return Rule21(RawLevel(2200 + 8 * block + value)); };
    std::vector<SWORD> bands(61);
    for (int k = 0; k < 4; ++k)
    {
        bands[2 * k] = monitor(1, k);
        bands[2 * k + 1] = monitor(2, k);
        // The last group is three bands shorter, which makes 8 + 3 * 14 + 11 = 61. Band 22, with k
        // = 1 and j = 0, is value 1 of block 3.
        for (int j = 0; j < (k == 3 ? 11 : 14); ++j)
        {
            bands[8 + 14 * k + j] = monitor(3 + j, k);
        }
    }
    // One zero byte, 4 level words and 61 band words make 131 bytes.
    QByteArray bytes(1, char(0));
    for (int level = 0; level < 4; ++level)
    {
        bytes += Words({SWORD(GainToUWORD(monitor(0, level)))});
    }
    for (SWORD band : bands)
    {
        bytes += Words({SWORD(GainToUWORD(band))});
    }
    return bytes;
}

class MeteringDriverTest : public cRegistryWithBuilderFixture
{
protected:
    void SetUp() override
    {
        cRegistryWithBuilderFixture::SetUp();
        // The conversion rules read this global, both in Rule21 and Rule23 here and behind the
        // expected frames, so it must be set before a test converts a level.
        gMeterTodBLookup = &mLookup;
        mRTA = std::make_unique<cRecordingObject>("RTA Meter Data");
        mListener = std::make_unique<cRecordingObject>("Meter Listener");
        mManager = std::make_unique<cUSBManager>("/dev/jv_mix_rack", "Version 1.2", mBoard.File());
        mDriver = std::make_unique<cMeteringDriver>("Metering Sources", mManager.get(), mRTA->GetHandle());
        // Method 0x1004 is subscribed as well, although no frame is expected on it, so that a
        // stray one would upset the frame count.
        for (UWORD method = 0x1001; method <= 0x1009; ++method)
        {
            Subscribe(*mDriver->GetSources(), kLocalConnection, mListener->GetHandle(), method, method);
        }
        mListener->mReceived.clear();
        // Frames and records are only recorded.
        mListener->mPassToBase = false;
        mRTA->mPassToBase = false;
    }
    void TearDown() override
    {
        // The driver goes before the manager it was given, because its destruction takes its entry
        // out of the manager's list.
        mDriver.reset();
        mManager.reset();
        mListener.reset();
        mRTA.reset();
        // mLookup dies with the fixture, so the global must not go on pointing at it.
        gMeterTodBLookup = nullptr;
        cRegistryWithBuilderFixture::TearDown();
    }

    void SetForwarding(UBYTE on)
    {
        Deliver(kLocalConnection, mListener->GetHandle(), mDriver->GetSources()->GetHandle(), 0x1000,
                QByteArray(1, char(on)));
    }

    cMeterLevelTodBConvertLookup mLookup;
    cFakeDeviceStream mBoard;
    std::unique_ptr<cRecordingObject> mRTA;
    std::unique_ptr<cRecordingObject> mListener;
    std::unique_ptr<cUSBManager> mManager;
    std::unique_ptr<cMeteringDriver> mDriver;
};
} // namespace

TEST_F(MeteringDriverTest, RegistersAsTheMeteringDriverAndStartsAtTheInputs)
{
    ASSERT_EQ(1, mManager->GetDriverCount());
    const sUSBDriverEntry entry = mManager->GetDriverEntry(0);
    EXPECT_EQ(mDriver.get(), entry.mDriver);
    EXPECT_EQ(17, entry.mPriority);
    EXPECT_EQ(1, entry.mKickPeriod);
    EXPECT_EQ(USB_DRIVER_METERING, entry.mIdentifier);
    EXPECT_EQ(cMeteringDriver::STEP_INPUTS, mDriver->GetStep());
    EXPECT_EQ(10, mDriver->GetSources()->GetNumberOfParameters());
    // Destroying the driver must undo both registrations, the one with the manager and the name of
    // its sources in the router.
    mDriver.reset();
    EXPECT_EQ(0, mManager->GetDriverCount());
    EXPECT_EQ(kNoHandle, gRegistryRouter->GetHandle("Metering Sources"));
}

TEST_F(MeteringDriverTest, OneKickedCycleWritesEveryRequestAndPostsEveryBankByteForByte)
{
    SetForwarding(1);
    QueueCycleReplies(mBoard);
    // A single tick has to carry the driver through all six steps and back to the inputs, using up
    // the kick on the way.
    mManager->KickerTick();

    const std::vector<tBytes> expected = ExpectedCycle();
    const std::vector<tBytes> written = mBoard.Requests();
    ASSERT_EQ(expected.size(), written.size());
    for (size_t i = 0; i < expected.size(); ++i)
    {
        ASSERT_EQ(expected[i], written[i]) << "request " << i;
    }
    EXPECT_EQ(0u, mBoard.UnreadReplyBytes());
    EXPECT_EQ(cMeteringDriver::STEP_INPUTS, mDriver->GetStep());
    EXPECT_FALSE(mDriver->GetKick());
    // The raw values are compared before any conversion, so an error in reading shows here and not
    // as a wrong decibel value further down.
    for (int index = 0; index < cMeteringDriver::kNumberOfValues; ++index)
    {
        ASSERT_EQ(RawLevel(index), mDriver->GetValue(UWORD(index))) << index;
    }

    DeliverAll();
    // Each post goes to the front of the buffer, so the last posted arrives first.
    const std::vector<sExpectedFrame> frames = ExpectedFrames();
    ASSERT_EQ(frames.size(), mListener->mReceived.size());
    for (size_t i = 0; i < frames.size(); ++i)
    {
        // Frame 0, method 0x1001, is therefore looked up at index 7, the last one received.
        const sReceivedMessage& received = mListener->mReceived[frames.size() - 1 - i];
        SCOPED_TRACE(frames[i].mMethod);
        EXPECT_EQ(frames[i].mMethod, received.mMethod);
        EXPECT_EQ(ExpectedPayload(frames[i]).toHex().toStdString(), received.mData.toHex().toStdString());
    }
    ASSERT_EQ(1u, mRTA->mReceived.size());
    EXPECT_EQ(kRTAMethod, mRTA->mReceived[0].mMethod);
    EXPECT_EQ(mDriver->GetSources()->GetHandle(), mRTA->mReceived[0].mSource);
    EXPECT_EQ(ExpectedRTARecord().toHex().toStdString(), mRTA->mReceived[0].mData.toHex().toStdString());
    EXPECT_EQ("", mErrors.Take());
}

TEST_F(MeteringDriverTest, TheCycleWaitsForTheKickerAfterTheFXUnits)
{
    // One kick is good for one cycle: the five steps after the inputs go on without another, and
    // only the return to the inputs waits.
    mDriver->Kick();
    EXPECT_TRUE(mDriver->USBSetup());
    mDriver->USBReturn();
    EXPECT_EQ(cMeteringDriver::STEP_MIXES, mDriver->GetStep());
    const cMeteringDriver::eBankStep order[] = {cMeteringDriver::STEP_DYNAMICS, cMeteringDriver::STEP_MONITOR,
                                                cMeteringDriver::STEP_FX_CHANNELS, cMeteringDriver::STEP_FX_UNITS,
                                                cMeteringDriver::STEP_INPUTS};
    for (cMeteringDriver::eBankStep next : order)
    {
        EXPECT_TRUE(mDriver->USBSetup());
        mDriver->USBReturn();
        EXPECT_EQ(next, mDriver->GetStep());
    }
    // Clears the earlier requests so that the check below sees only what the refused setup wrote.
    mBoard.ClearWritten();
    EXPECT_FALSE(mDriver->USBSetup());
    EXPECT_TRUE(mBoard.Written().empty());
    mErrors.Take(); // the board had no replies queued: short reads
}

TEST_F(MeteringDriverTest, FramesReachSubscribersOnlyWhileForwardingIsOn)
{
    struct sCase
    {
        const char* mWhat;
        int mSwitch; // -1: no switch message
        size_t mFrames;
    };
    // The cases share one driver and depend on their order: the first has to run before a switch
    // message was sent. Six calls give 8 frames because inputs and dynamics have two each.
    const sCase cases[] = {
        {"off at construction", -1, 0}, {"turned on", 1, 8}, {"any non-zero byte", 0x80, 8}, {"turned off", 0, 0}};
    for (const sCase& c : cases)
    {
        SCOPED_TRACE(c.mWhat);
        if (c.mSwitch >= 0)
        {
            SetForwarding(UBYTE(c.mSwitch));
        }
        mListener->mReceived.clear();
        cMeteringSources& sources = *mDriver->GetSources();
        sources.PostInputProcessingMeters();
        sources.PostMixProcessingMeters();
        sources.PostDynamicsProcessingMeters();
        sources.PostMonitorProcessingMeters();
        sources.PostFXChannelProcessingMeters();
        sources.PostFXUnitProcessingMeters();
        DeliverAll();
        EXPECT_EQ(c.mFrames, mListener->mReceived.size());
    }
    // The switch itself and parameter 0x1004 carry nothing to the subscribers.
    mListener->mPassToBase = true;
    Subscribe(*mDriver->GetSources(), kLocalConnection, mListener->GetHandle(), 0x1000, 0x1000);
    Subscribe(*mDriver->GetSources(), kLocalConnection, mListener->GetHandle(), 0x1004, 0x1004);
    mListener->mPassToBase = false;
    mListener->mReceived.clear();
    SetForwarding(1);
    Deliver(kLocalConnection, mRTA->GetHandle(), mDriver->GetSources()->GetHandle(), 0x1004, QByteArray(2, 0));
    EXPECT_TRUE(mListener->mReceived.empty());
    EXPECT_TRUE(mDriver->GetSources()->GetForwarding());
    // 0x1004 is left to the net object, which knows no such method.
    EXPECT_EQ(1, mErrors.Count("Unknown Method: 4100"));
    mErrors.Take();
}

TEST_F(MeteringDriverTest, ConversionRulesSaturateToFullScaleBeyondTheirRange)
{
    // Values sit on both sides of each border. 127 >> 7 is still index 0, the floor, while 128 >>
    // 7 is index 1 and gives -21551. 0x1FFFFF reaches the last entry under the narrow rule but
    // only entry 4095 under the wide one.
    const struct
    {
        ULONG mValue;
        bool mWide;
        SWORD mLevel;
    } cases[] = {
        {0, false, -32767},       {0x200000, false, 0}, {0x1FFFFF, false, 14}, {0x7FFFFF, true, 14},
        {0x800000, true, 0},      {0x1FFFFF, true, mLookup.GetEntry(0x1FFFFF / 512)},
        {127, false, -32767},     {128, false, -21551},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.mValue);
        EXPECT_EQ(c.mLevel, c.mWide ? cMeteringSources::Convert23(c.mValue) : cMeteringSources::Convert21(c.mValue));
    }
    // The three results fit a 15-bit level halved to an index: 0x7FFF gives 16383 and so 14, 1
    // gives index 0 and so the floor, and 0x8000 is out of range and gives 0.
    EXPECT_EQ(0, mLookup.GetdBFromMeter(0x8000));
    EXPECT_EQ(14, mLookup.GetdBFromMeter(0x7FFF));
    EXPECT_EQ(-32767, mLookup.GetdBFromMeter(1));
}

TEST_F(MeteringDriverTest, AFailedWriteIsTracedAndTheCycleGoesOn)
{
    mBoard.SetFailWrites(true);
    mDriver->Kick();
    EXPECT_TRUE(mDriver->USBSetup());
    // One toggle and 18 block reads make the 19 writes of the input step. Each is attempted and
    // traced even though the ones before it failed.
    EXPECT_EQ(19, mErrors.Count("Error Tx File"));
    mDriver->USBReturn();
    EXPECT_EQ(cMeteringDriver::STEP_MIXES, mDriver->GetStep());
    mErrors.Take();
}

TEST(MeteringDriverWithoutBoardTest, WithoutADeviceNothingIsWrittenAndNoFrameIsPosted)
{
    // Qt's test mode sends standard paths to separate locations, away from the user's own files.
    // This test has no fixture, so it also starts and ends the message system itself.
    QStandardPaths::setTestModeEnabled(true);
    InitialiseSyscall();
    {
        // No device file is passed here. The manager and the driver live in an inner block so that
        // both are gone before the message system is taken down.
        cUSBManager manager("/dev/jv_mix_rack", "Version 1.2");
        cMeteringDriver driver("Metering Sources", &manager, kNoHandle);
        driver.Kick();
        manager.USBStart();
        EXPECT_FALSE(driver.USBSetup());
        EXPECT_EQ(cMeteringDriver::STEP_INPUTS, driver.GetStep());
        EXPECT_EQ(0u, SyscallGetNumberOfMessagesInBuffer());
    }
    UninitialiseSyscall();
}
