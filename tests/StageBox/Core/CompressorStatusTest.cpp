/*
 * Drives compressors, and the intermediate that stands for one or two of them, by messages, then
 * checks what they hold, answer and tell a watching control. In the status tests, Status asks for
 * a current block, AsVersion cuts it down to an older layout, and sending it back shows what a
 * recall takes, fills in, limits or refuses. The intermediate tests first make the compressors,
 * then a cCompressorIntermediate that is given their names, and call DeliverAll so that its copy
 * of their values is filled before a control is moved.
 */
#include "StageBox/Core/Compressor.h"

#include "JVNet/Core/Convert.h"
#include "StageBox/Core/CompressorDriver.h"
#include "StageBox/Core/CompressorIntermediate.h"
#include "StageBox/Core/CompressorModel.h"
#include "tests/StageBox/Core/ProcessingBlockFixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
using namespace nCompressor;

// Counts from zero, so it goes with the name "Input Channel 12". MakeCompressor passes it whatever
// name it is given.
constexpr UWORD kInput = 11;
// Offset of the side-chain bands in a version 6 status. They take 58 bytes, 29 for each of the two
// bands.
constexpr int kBandsAtV6 = 57;

class cCompressorStatusTest : public cProcessingBlockFixture
{
protected:
    // The compressor is not made directly: its driver is, and the compressor is fetched from it.
    cCompressor& MakeCompressor(const char* name = "Compressor, Input Channel 12")
    {
        auto& driver = Make<cCompressorDriver>(name, *mStorage, mInputProcessor.get(),
                                               mInputProcessor->GetCompParameterList(kInput),
                                               mInputProcessor->GetCompSideChainPEQAddress(kInput), kInput, false);
        return *driver.GetCompressor();
    }
    // Checks the reply and the 119 bytes of a version 6 block on each call, so the tests can index
    // into the result.
    QByteArray Status(const cCompressor& compressor)
    {
        const sReceivedMessage reply = Ask(compressor, M_ALL_GET_CURRENT_STORE);
        EXPECT_EQ(M_REPLY_OK, reply.mMethod);
        EXPECT_EQ(119, reply.mData.size());
        return reply.mData;
    }
    // A current status cut down to what an older version holds.
    static QByteArray AsVersion(QByteArray status, int version)
    {
        // The cuts go from the back of the block to the front, so each offset is still the version
        // 6 one when it is used. For version 1 the length goes 119, 111, 104, 101, 96, 82. Cutting
        // at 23 first would shift the offsets after it.
        if (version <= 5)
        {
            status.remove(49, 8); // Bus
        }
        if (version <= 4)
        {
            status.remove(42, 7); // LevelAmp
            status.chop(3);       // band-pass
        }
        if (version <= 2)
        {
            status.remove(37, 5); // Mighty
        }
        if (version <= 1)
        {
            status.remove(23, 14); // Ducker, Amp76, A/B
        }
        // The first byte carries the version. Versions 3 and 4 have the same length and differ in
        // this byte alone.
        status[0] = char(version);
        return status;
    }
    void SetModel(const cCompressor& compressor, ULONG type) { Send(compressor, COMP_TYPE, Bytes({int(type)})); }
};

TEST_F(cCompressorStatusTest, EveryVersionHasItsLengthAndBandOffset)
{
    const cCompressor& compressor = MakeCompressor();
    const QByteArray current = Status(compressor);
    // Entry 0 is a filler so that the version itself is the index.
    const int lengths[] = {0, 82, 96, 101, 101, 111, 119};
    const int bands[] = {0, 23, 37, 42, 42, 49, 57};
    for (int version = 1; version <= 6; ++version)
    {
        const QByteArray status = AsVersion(current, version);
        EXPECT_EQ(lengths[version], status.size()) << version;
        // Confirms that the cuts left the bands whole and moved them to the offset of that
        // version, for example 23 in version 1.
        EXPECT_EQ(current.mid(kBandsAtV6, 58), status.mid(bands[version], 58)) << version;
        Send(compressor, M_ALL_SET_CURRENT_STORE, status);
        // The recall must find the bands at the older offset; reading them from 57 would bring
        // back other bytes.
        EXPECT_EQ(current.mid(kBandsAtV6, 58), Status(compressor).mid(kBandsAtV6, 58)) << version;
    }
}

TEST_F(cCompressorStatusTest, OlderVersionsFillInWhatTheyLack)
{
    const cCompressor& compressor = MakeCompressor();
    SetModel(compressor, DUCKER);
    Send(compressor, M_ALL_COPY_DEFAULT_TO_CURRENT_STORE);
    // 20 dB at 256 to the dB, a value unlike the 0 that the version 1 recall must leave.
    EXPECT_EQ(5120, compressor.Gain(ITEM_DEPTH));
    // Version 1 has no Ducker bytes. The missing values are set by the recall and do not stay as
    // they were: depth goes from 5120 to 0.
    Send(compressor, M_ALL_SET_CURRENT_STORE, AsVersion(Status(compressor), 1));
    EXPECT_EQ(0, compressor.Gain(ITEM_DEPTH));
    EXPECT_EQ(31374u, compressor.Get(ITEM_HOLD));

    // Band types come from the block only from version 4.
    Send(compressor, UWORD(cCompressor::kSideChainBandGain + 6), Bytes({nPEQ::LOW_CONTOUR}));
    // The band messages alternate between the bands: +6 is the type of band 0 and +7 that of band
    // 1, as +2 and +3 are their frequencies.
    Send(compressor, UWORD(cCompressor::kSideChainBandGain + 7), Bytes({nPEQ::HIGH_CONTOUR}));
    const QByteArray withContours = Status(compressor);
    // The block holds the contour types, but its version byte says 3, so the recall passes over
    // them and sets types 4 and 3. The same bytes marked as version 4 bring the contours back.
    Send(compressor, M_ALL_SET_CURRENT_STORE, AsVersion(withContours, 3));
    EXPECT_EQ(4u, compressor.GetSideChainUnit().GetBand(0).mType);
    EXPECT_EQ(3u, compressor.GetSideChainUnit().GetBand(1).mType);
    Send(compressor, M_ALL_SET_CURRENT_STORE, AsVersion(withContours, 4));
    EXPECT_EQ(ULONG(nPEQ::LOW_CONTOUR), compressor.GetSideChainUnit().GetBand(0).mType);
    EXPECT_EQ(ULONG(nPEQ::HIGH_CONTOUR), compressor.GetSideChainUnit().GetBand(1).mType);
}

TEST_F(cCompressorStatusTest, AVersion5StatusTakesLevelAmpsR37FromOffset42)
{
    const cCompressor& compressor = MakeCompressor();
    SetModel(compressor, LEVEL_AMP);
    QByteArray status = AsVersion(Status(compressor), 5);
    // In version 5 the LevelAmp bytes begin at 42, where the bands begin in version 4. Values are
    // stored high byte first, so 0 and 5 make 5.
    status[42] = 0;
    status[43] = 5;
    Send(compressor, M_ALL_SET_CURRENT_STORE, status);
    EXPECT_EQ(5u, compressor.Get(ITEM_LEVELAMP_R37));
    // Out of its table, a recalled index is held to its last row as a message's is.
    status[43] = 40;
    Send(compressor, M_ALL_SET_CURRENT_STORE, status);
    // The R37 table has positions 0 to 31, so 40 becomes 31.
    EXPECT_EQ(31u, compressor.Get(ITEM_LEVELAMP_R37));
}

TEST_F(cCompressorStatusTest, ARecallKeepsOnlyWhatItsModelUses)
{
    const cCompressor& compressor = MakeCompressor();
    SetModel(compressor, MANUAL_PEAK);
    // Attack and ratio are set to values that must be gone after the recall, so a value left over
    // from the old model would show.
    Send(compressor, COMP_ATTACK, Word(1234));
    Send(compressor, COMP_RATIO, Word(33));
    QByteArray status = Status(compressor);
    // Byte 1 is the model. The rest of the block still comes from MANUAL_PEAK, apart from the
    // ratio index in bytes 14 and 15.
    status[1] = SIXTEEN_T;
    status[14] = 0;
    status[15] = 45; // ratio index above 40
    Send(compressor, M_ALL_SET_CURRENT_STORE, status);
    EXPECT_EQ(ULONG(SIXTEEN_T), compressor.GetCompressType());
    // The block carries an attack of 1234, yet the compressor ends with another one, set for the
    // recalled model.
    EXPECT_EQ(18923u, compressor.Get(ITEM_ATTACK));
    EXPECT_EQ(30468u, compressor.Get(ITEM_RELEASE));
    // Neither the recalled 45 nor the 33 sent before it stays.
    EXPECT_EQ(20u, compressor.Get(ITEM_RATIO));
    EXPECT_EQ(47661u, compressor.Get(ITEM_AMP76_ATTACK));
}

// Recalling a compressor's own status changes no value, so watchers of the single parameters hear
// nothing. The makeup range is told all the same, and a control must expect it after a recall.
TEST_F(cCompressorStatusTest, AnEqualStatusTellsOnlyTheMakeupRange)
{
    const cCompressor& compressor = MakeCompressor();
    const QByteArray status = Status(compressor);
    for (UWORD parameter = 0x1000; parameter <= 0x102E; ++parameter)
    {
        // Leaves out 0x1008 to 0x100F, so 39 of the 47 parameters are watched.
        if (parameter < 0x1008 || parameter >= 0x1010)
        {
            Watch(compressor, parameter);
        }
    }
    Send(compressor, M_ALL_SET_CURRENT_STORE, status);
    const std::vector<sReceivedMessage> told = Received();
    ASSERT_EQ(1u, told.size());
    EXPECT_EQ(cCompressor::kMakeupRange, told[0].mMethod);
    // Lowest gain, highest gain and one more byte: 0 to 4608 is 0 to 18 dB.
    EXPECT_EQ(Word(GainToUWORD(0)) + Word(GainToUWORD(4608)) + Bytes({0}), told[0].mData);
}

TEST_F(cCompressorStatusTest, BadStatusesAreTracedAndChangeNothing)
{
    const cCompressor& compressor = MakeCompressor();
    const QByteArray before = Status(compressor);
    QByteArray other = before;
    // Makes the blocks differ from the compressor's state. A recall that wrote some values before
    // it refused the block would then show in the comparison below; with an equal block it would
    // go unseen.
    other[2] = 1; // enable
    struct sCase
    {
        QByteArray mStatus;
        const char* mTrace;
    };
    QByteArray version7 = other;
    version7[0] = 7;
    QByteArray model10 = other;
    model10[1] = 10;
    // The length needed depends on the version: 118 bytes are one too few for version 6, and 95
    // one too few for version 2. The empty block has not even a version byte.
    const sCase cases[] = {
        {version7, "Mismatched version numbers: 7"},
        {model10, "Cant change to CompressType: 10"},
        {other.left(118), "Short message"},
        {AsVersion(other, 2).left(95), "Short message"},
        {QByteArray(), "Short message"},
    };
    for (const sCase& c : cases)
    {
        const std::string errors = CaptureErrors([&] { Send(compressor, M_ALL_SET_CURRENT_STORE, c.mStatus); });
        EXPECT_NE(std::string::npos, errors.find(c.mTrace)) << errors;
        // Compared after each case, so a change is pinned to the block that caused it.
        EXPECT_EQ(before, Status(compressor));
    }
}

// ---------------------------------------------------------------- the intermediate

class cCompressorIntermediateTest : public cCompressorStatusTest
{
protected:
    void SetUp() override
    {
        cCompressorStatusTest::SetUp();
        mFirst = &MakeCompressor("Compressor, Input Channel 12");
        mSecond = &MakeCompressor("Compressor, Input Channel 13");
        // Given the names of both compressors and no pointers to them.
        mIntermediate = &Make<cCompressorIntermediate>("Compressor, Input Channel 12 - Intermediate",
                                                       "Compressor, Input Channel 12", "Compressor, Input Channel 13");
        // Delivers the waiting messages, so that the intermediate holds the first compressor's
        // values before a test begins.
        DeliverAll();
    }
    cCompressor* mFirst = nullptr;
    cCompressor* mSecond = nullptr;
    cCompressorIntermediate* mIntermediate = nullptr;
};

TEST_F(cCompressorIntermediateTest, ControlsOnTheIntermediateReachBothCompressors)
{
    EXPECT_EQ(ULONG(MANUAL_RMS), mIntermediate->GetValue(cCompressorIntermediate::kModel));
    EXPECT_EQ(20u, mIntermediate->GetValue(0x1002)); // the first compressor's, not the starting 256
    Send(*mIntermediate, cCompressorIntermediate::kModel, Bytes({OPTO}));
    Send(*mIntermediate, 0x100B, Bytes({2})); // Opto recovery
    EXPECT_EQ(ULONG(OPTO), mFirst->GetCompressType());
    EXPECT_EQ(ULONG(OPTO), mSecond->GetCompressType());
    EXPECT_EQ(2u, mFirst->Get(ITEM_OPTO_RECOVERY));
    EXPECT_EQ(2u, mSecond->Get(ITEM_OPTO_RECOVERY));
    // Side-chain single values reach the first compressor, and its package the second.
    Send(*mIntermediate, cCompressorIntermediate::kSideChainBandGain + 2, Word(50000)); // band 0 frequency
    // The word 50000 is compared as it was sent, with no conversion to Hz.
    EXPECT_EQ(50000, mFirst->GetSideChainUnit().GetBand(0).mFrequency);
    EXPECT_EQ(50000, mSecond->GetSideChainUnit().GetBand(0).mFrequency);
}

TEST_F(cCompressorIntermediateTest, APackageDifferingInOneValueTellsOnlyThatValue)
{
    // 0x102D is the frequency of band 1. The other two parameters are watched to show that they
    // stay silent when the package arrives.
    Watch(*mIntermediate, 0x102D);
    Watch(*mIntermediate, 0x102C);
    Watch(*mIntermediate, cCompressorIntermediate::kSideChainBypassed);
    Send(*mFirst, cCompressor::kSideChainBandGain + 3, Word(45000)); // band 1 frequency on the compressor
    const std::vector<sReceivedMessage> told = Received();
    ASSERT_EQ(1u, told.size());
    EXPECT_EQ(0x102D, told[0].mMethod);
    EXPECT_EQ(Word(45000), told[0].mData);
    // A control's own package, equal but for band 1's frequency, tells the control nothing back; the
    // one changed value goes on to the compressor.
    Watch(*mFirst, cCompressor::kSideChainFullData, true);
    // Watching with true brings the present value at once, which gives a real package to alter.
    // Each band takes 29 bytes after the first 4, with its frequency 2 bytes in, so band 1's lies
    // at 35 and 36. The bytes 0x9C and 0x40 make 40000 in place of 45000.
    QByteArray package = Received().at(0).mData;
    package[4 + 29 + 2] = char(0x9C);
    package[4 + 29 + 3] = char(0x40);
    Watch(*mIntermediate, 0x102D);
    // Sent in the name of the control that is itself watching 0x102D; from another sender the
    // change would have to be told to it.
    Deliver(kLocalConnection, mControl->GetHandle(), mIntermediate->GetHandle(),
            cCompressorIntermediate::kSideChainPackage, package);
    EXPECT_TRUE(Received().empty());
    EXPECT_EQ(0x9C40, mFirst->GetSideChainUnit().GetBand(1).mFrequency);
}

TEST_F(cCompressorIntermediateTest, RepeatedValuesAreToldAgainButRepeatedSideChainValuesAreNot)
{
    // The values come from a second control because a sender is not told of its own change, and
    // the watching one would then count nothing.
    auto other = MakeRecorder("Other Control", 0x300);
    Watch(*mIntermediate, 0x1000);
    Watch(*mIntermediate, cCompressorIntermediate::kSideChainBypassed);
    for (int i = 0; i < 2; ++i)
    {
        Deliver(kLocalConnection, other->GetHandle(), mIntermediate->GetHandle(), 0x1000, Word(GainToUWORD(-512)));
        Deliver(kLocalConnection, other->GetHandle(), mIntermediate->GetHandle(),
                cCompressorIntermediate::kSideChainBypassed, Bytes({0}));
    }
    int thresholds = 0;
    int bypasses = 0;
    for (const sReceivedMessage& message : Received())
    {
        thresholds += message.mMethod == 0x1000 ? 1 : 0;
        bypasses += message.mMethod == cCompressorIntermediate::kSideChainBypassed ? 1 : 0;
    }
    // Both sends of the threshold are told, though the second repeats the first. The bypass is
    // told once, for the change, and its repeat is dropped.
    EXPECT_EQ(2, thresholds);
    EXPECT_EQ(1, bypasses);
}

// The two objects answer the same question differently for a Ducker: the intermediate gives 0 to
// 18 dB, the compressor 0 to 0. Code that reads the range must know which of them it asks.
TEST_F(cCompressorIntermediateTest, ADuckersRangeIsZeroToEighteenOnTheIntermediateButZeroOnTheCompressor)
{
    Send(*mFirst, COMP_TYPE, Bytes({DUCKER}));
    Watch(*mIntermediate, cCompressorIntermediate::kMakeupRange, true);
    const std::vector<sReceivedMessage> fromIntermediate = Received();
    ASSERT_EQ(1u, fromIntermediate.size());
    EXPECT_EQ(Word(GainToUWORD(0)) + Word(GainToUWORD(4608)) + Bytes({0}), fromIntermediate[0].mData);
    Watch(*mFirst, cCompressor::kMakeupRange, true);
    const std::vector<sReceivedMessage> fromCompressor = Received();
    ASSERT_EQ(1u, fromCompressor.size());
    EXPECT_EQ(Word(GainToUWORD(0)) + Word(GainToUWORD(0)) + Bytes({0}), fromCompressor[0].mData);
}
TEST_F(cCompressorStatusTest, AMonoIntermediateDrivesItsOneCompressorAndItsSideChain)
{
    const cCompressor& compressor = MakeCompressor("Compressor, Input Channel 12");
    // Not named to the intermediate. It is here to show that the model change does not reach a
    // compressor outside the pair.
    const cCompressor& other = MakeCompressor("Compressor, Input Channel 13");
    // A null second name makes the intermediate a mono one, with the first compressor alone behind
    // it.
    auto& intermediate = Make<cCompressorIntermediate>("Compressor, Input Channel 12 - Intermediate",
                                                       "Compressor, Input Channel 12", nullptr);
    DeliverAll();
    EXPECT_FALSE(intermediate.HasSecondObject());
    Send(intermediate, cCompressorIntermediate::kModel, Bytes({BUS}));
    Send(intermediate, cCompressorIntermediate::kSideChainBypassed, Bytes({0}));
    EXPECT_EQ(ULONG(BUS), compressor.GetCompressType());
    EXPECT_FALSE(compressor.GetSideChainUnit().IsBypassed());
    EXPECT_EQ(ULONG(MANUAL_RMS), other.GetCompressType());
    // The compressor's own change comes back to the intermediate's copy.
    Send(compressor, COMP_BUS_THRESHOLD, Word(77));
    EXPECT_EQ(77u, intermediate.GetValue(0x101D));
}
TEST_F(cCompressorStatusTest, TrackingAnswersOnlyChangesAndTheRecallFilterKeepsScenesOut)
{
    cCompressor& compressor = MakeCompressor();
    Send(compressor, M_CURRENT_STORE_TRACKING_CHANGES, Bytes({1}));
    // With tracking on, a failure reply is the normal answer when nothing has changed since.
    EXPECT_EQ(M_REPLY_FAIL, Ask(compressor, M_ALL_ABSOLUTE_UPDATE_CURRENT_STORE).mMethod);
    // A side-chain change alone counts.
    Send(compressor, UWORD(cCompressor::kSideChainBandGain), Word(GainToUWORD(-256)));
    EXPECT_EQ(M_REPLY_OK, Ask(compressor, M_ALL_ABSOLUTE_UPDATE_CURRENT_STORE).mMethod);

    QByteArray status = Status(compressor);
    status[1] = BUS;
    // The filter holds back only the recall that asks to respect it. The plain recall of the same
    // block, further down, still changes the model to BUS.
    compressor.GetDriver()->SetRecallFilter(true);
    Send(compressor, M_ALL_SET_CURRENT_STORE_IF_NOT_SAFED, status);
    EXPECT_EQ(ULONG(MANUAL_RMS), compressor.GetCompressType());
    Send(compressor, M_ALL_SET_CURRENT_STORE, status);
    EXPECT_EQ(ULONG(BUS), compressor.GetCompressType());
}
} // namespace

