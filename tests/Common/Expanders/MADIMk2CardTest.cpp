// The port-B MADI Mk2 card: its redundancy and routing rules, the router's channel map, and its status
// object's storage, status messages, recall filter and tracking over a real registry.
#include "Common/PortBNetworkCards.h"
#include "Common/PortBPlusMADIMk2.h"
#include "tests/Common/Expanders/PortBCardFixture.h"

#include <array>

namespace
{
// Exercises the MADI Mk2 driver both through direct calls and through messages to its status
// object. A routing or receive setting is checked against the driver's rules, then reaches the
// configuration bytes and channel map, and the router receives changed map entries as USB cycles
// run. The status object passes values to the driver and stores and reports what the driver then
// holds, so a refused value must not appear in either place. Cases about the rules alone build
// only the driver; those about messages, storage and naming also create the net objects.
constexpr const char* kName = "Port B MADI Mk2 Status - Port 1";

class cMADIMk2CardTest : public cPortBCardFixture
{
protected:
    // The card is destroyed before the USB manager and the storage it was built on.
    void TearDown() override
    {
        mCard.reset();
        cPortBCardFixture::TearDown();
    }
    // Builds the driver without its status object, so no stored or default configuration is
    // applied and the pairs start out not redundant.
    void MakeDriver()
    {
        mCard = std::make_unique<cPortBPlusMADIMk2Driver>(mUSB.get(), kProgrammingDevice, kCardDevice, 0, kName);
    }
    void MakeCard()
    {
        MakeDriver();
        mCard->CreateNetObjects(*mStorage, 0);
    }
    // Needs MakeCard first, because MakeDriver creates no net object to cast.
    cPortBPlusMADIMk2Status& Status() { return *static_cast<cPortBPlusMADIMk2Status*>(mCard->GetNetObject()); }
    // A status message: version, sync source, then the configuration.
    static QByteArray StatusMessage(UBYTE sync, std::array<UBYTE, 4> redundant, std::array<UBYTE, 4> inputs,
                                    std::array<UBYTE, 8> outputs, UBYTE rateOfLink3 = 0)
    {
        // Byte 0 is the version, byte 1 the sync source, 2 to 5 the redundancy flags, 6 to 9 the
        // input routing, 10 to 17 the output routing and 18 to 57 the receive settings, five bytes
        // for each of eight links: 58 bytes in all. The configuration parameter is the same data
        // from byte 2 on, 56 bytes.
        QByteArray message = Bytes({1, sync});
        for (UBYTE value : redundant)
        {
            message.append(char(value));
        }
        for (UBYTE value : inputs)
        {
            message.append(char(value));
        }
        for (UBYTE value : outputs)
        {
            message.append(char(value));
        }
        // Link 1 has its first byte set, which is ignore parity, and link 3 can carry a rate mode
        // in its last byte. Using different links and positions makes a mixed-up order show.
        for (int link = 0; link < 8; ++link)
        {
            message.append(Bytes({link == 1 ? 1 : 0, 0, 0, 0, link == 3 ? rateOfLink3 : 0}));
        }
        return message;
    }

    std::unique_ptr<cPortBPlusMADIMk2Driver> mCard;
};

TEST_F(cMADIMk2CardTest, AFreshCardTakesTheDefaultsAndFillsTheChannelMap)
{
    MakeCard();
    EXPECT_EQ(Status().GetName(), std::string(kName));
    EXPECT_EQ(mCard->GetSyncSourceLinkNumber(), 0);
    for (UBYTE pair = 0; pair < 4; ++pair)
    {
        EXPECT_TRUE(mCard->GetEnableRedundant(pair));
    }
    EXPECT_EQ(mCard->GetInputRouting(), (std::array<UBYTE, 4>{{0, 0, 2, 2}}));
    EXPECT_EQ(mCard->GetOutputRouting(), (std::array<UBYTE, 8>{{0, 0, 2, 2, 0, 0, 2, 2}}));
    // Pairs 0 and 1 feed the inputs; every pair is redundant.
    EXPECT_EQ(mCard->GetConfigByte(0), 0x04);
    // 0x04 marks the pair as redundant. 0x20 and 0x40 in byte 1 say that pairs 0 and 1 feed
    // inputs, so 0x60 + 0x04 gives 0x64.
    EXPECT_EQ(mCard->GetConfigByte(1), 0x64);
    EXPECT_EQ(mCard->GetConfigByte(2), 0x04);
    EXPECT_EQ(mCard->GetConfigByte(3), 0x04);

    struct sEntry
    {
        UWORD mIndex;
        UBYTE mSourceDevice;
        UWORD mSourceChannel;
        UBYTE mDestinationDevice;
        UWORD mDestinationChannel;
    };
    // Entries 0 to 127 are the four input blocks of 32 channels, 128 to 383 the 64 output channels
    // of each pair, and 384 to 639 the 32 channels of each link. Device 12 is the side the blocks
    // are on. Pair p uses device 3p for its inputs and 64-channel outputs, and 3p + 1 and 3p + 2
    // for its two links. Entry 639 is thus channel 31 of link 7, on device 11, fed by block 2: 2 *
    // 32 + 31 = 95.
    const sEntry entries[] = {
        {0, 0, 0, 12, 0},          {32, 0, 32, 12, 32},       {64, 3, 0, 12, 64},      {127, 3, 63, 12, 127},
        {128, 12, 0, 0, 0},        {160, 12, 32, 0, 32},      {192, 12, 64, 3, 0},     {224 + 31, 12, 127, 3, 63},
        {384, 12, 0, 1, 0},        {384 + 32, 12, 0, 2, 0},   {384 + 64, 12, 64, 4, 0}, {639, 12, 95, 11, 31},
    };
    for (const sEntry& entry : entries)
    {
        const sMADIMk2ChannelMapEntry got = mCard->GetChannelMapEntry(entry.mIndex);
        EXPECT_EQ(got.mSourceDevice, entry.mSourceDevice) << entry.mIndex;
        EXPECT_EQ(got.mSourceChannel, entry.mSourceChannel) << entry.mIndex;
        EXPECT_EQ(got.mDestinationDevice, entry.mDestinationDevice) << entry.mIndex;
        EXPECT_EQ(got.mDestinationChannel, entry.mDestinationChannel) << entry.mIndex;
        EXPECT_TRUE(got.mInUse) << entry.mIndex;
    }
    // 640 is the first entry past the eight links.
    EXPECT_FALSE(mCard->GetChannelMapEntry(640).mInUse);
    // One cycle writes every entry through the router, the next takes the configuration; nothing is
    // written to the device itself.
    mUSB->USBStart();
    mUSB->USBStart();
    // The first pass writes the whole map, including the entries not in use: 640 in use plus 256
    // more.
    EXPECT_EQ(mCard->GetRouter().GetChannelMapWrites(), 896u);
    // A value holds the source device from bit 24 and the source channel from bit 13, plus 0x1000.
    // Entry 32 comes from device 0, so only its channel, 32, shows; the destination is not part of
    // the value.
    EXPECT_EQ(mCard->GetRouter().GetChannelMapValue(32), (32u << 13) + 0x1000u);
    EXPECT_EQ(mCard->GetRouter().GetChannelMapValue(192), (12u << 24) + (64u << 13) + 0x1000u);
    EXPECT_FALSE(mCard->IsConfigUpdatePending());
    EXPECT_TRUE(Transactions().empty());
    // Only entries that change are written again.
    const UBYTE inputs[] = {0, 0, 0, 0};
    ASSERT_TRUE(mCard->SetInputRouting(inputs, true));
    mUSB->USBStart();
    // Blocks 0 and 1 already came from link 0. Only blocks 2 and 3 move there from link 2, which
    // is 2 * 32 = 64 entries.
    EXPECT_EQ(mCard->GetRouter().GetChannelMapWrites(), 896u + 64u);
}

TEST_F(cMADIMk2CardTest, TheRedundancyAndRangeRulesRefuseRoutingsWhole)
{
    struct sCase
    {
        const char* mName;
        std::array<bool, 4> mRedundant;
        bool mInput;
        std::array<UBYTE, 8> mRouting;
        const char* mTrace;
    };
    // Link 1 is the second link of pair 0. Sources run from 0 to 7, so 8 is too high. Links 2 and
    // 3 form pair 1 and ask for blocks 1 and 2, which redundancy forbids. Output blocks run from 0
    // to 3, so 4 is too high. Input cases use only the first four routing values.
    const sCase cases[] = {
        {"second link of a redundant pair", {{true, false, false, false}}, true, {{1, 0, 2, 2}},
         "Input block 0, cannot route from second link of pair 0 that is in redundant mode."},
        {"input source beyond the links", {{false, false, false, false}}, true, {{0, 0, 8, 2}},
         "Input block 2, source 8 out of range."},
        {"unequal outputs of a redundant pair", {{false, true, false, false}}, false, {{0, 0, 1, 2, 0, 0, 0, 0}},
         "Link 3, outputs in a pair must have the same output routing when in redundant mode."},
        {"output block beyond the blocks", {{false, false, false, false}}, false, {{0, 0, 0, 0, 0, 4, 0, 0}},
         "Link 5, output channel 4 out of range."},
    };
    for (const sCase& test : cases)
    {
        MakeDriver();
        for (UBYTE pair = 0; pair < 4; ++pair)
        {
            // Redundancy is set before the routing, because the routing is checked against the
            // flags in force at that moment.
            mCard->SetEnableRedundant(pair, test.mRedundant[pair]);
        }
        // Copies of both routings show that one bad value rejects the whole array, valid blocks
        // included, and leaves the other direction alone.
        const auto inputsBefore = mCard->GetInputRouting();
        const auto outputsBefore = mCard->GetOutputRouting();
        // Starts as true, so the check below fails unless the call really returns false.
        bool accepted = true;
        const std::string errors = CaptureErrors([&] {
            accepted = test.mInput ? mCard->SetInputRouting(test.mRouting.data(), true)
                                   : mCard->SetOutputRouting(test.mRouting.data(), true);
        });
        EXPECT_FALSE(accepted) << test.mName;
        EXPECT_TRUE(Contains(errors, test.mTrace)) << test.mName << ": " << errors;
        EXPECT_EQ(mCard->GetInputRouting(), inputsBefore) << test.mName;
        EXPECT_EQ(mCard->GetOutputRouting(), outputsBefore) << test.mName;
        mCard.reset();
    }
}

TEST_F(cMADIMk2CardTest, TheConfigurationBytesFollowSyncRedundancyAndInputUse)
{
    MakeDriver();
    // Links 0 and 4 lie in pairs 0 and 2.
    const UBYTE inputs[] = {0, 0, 4, 4};
    ASSERT_TRUE(mCard->SetInputRouting(inputs, false));
    EXPECT_TRUE(mCard->GetInputPairUsed(0));
    EXPECT_FALSE(mCard->GetInputPairUsed(1));
    EXPECT_TRUE(mCard->GetInputPairUsed(2));
    EXPECT_FALSE(mCard->GetInputPairUsed(3));
    // Byte 1 reports pairs 0 and 1, byte 2 pairs 2 and 3, with 0x20 for the lower pair and 0x40
    // for the upper. Pairs 0 and 2 therefore give 0x20 in each byte.
    EXPECT_EQ(mCard->GetConfigByte(1), 0x20);
    EXPECT_EQ(mCard->GetConfigByte(2), 0x20);
    // Links 6 and 7 both lie in pair 3, so only 0x40 in byte 2 remains. Link 7 is accepted as a
    // source because pair 3 is not redundant here.
    const UBYTE lastPair[] = {7, 6, 7, 6};
    ASSERT_TRUE(mCard->SetInputRouting(lastPair, false));
    EXPECT_EQ(mCard->GetConfigByte(1), 0x00);
    EXPECT_EQ(mCard->GetConfigByte(2), 0x40);
    mCard->SetEnableRedundant(0, true);
    ASSERT_TRUE(mCard->SetSyncSourceLinkNumber(5));
    // The sync source takes the top three bits: 5 << 5 is 0xA0, and the redundancy of pair 0 adds
    // 0x04.
    EXPECT_EQ(mCard->GetConfigByte(0), 0xA4);

    struct sBad
    {
        // Held as a function so that the call runs inside CaptureErrors and its trace is caught.
        std::function<bool()> mCall;
        const char* mTrace;
    };
    // The indices are the first past the end: 8 for links, 4 for pairs.
    const sBad bad[] = {
        {[&] { return mCard->SetSyncSourceLinkNumber(8); }, "Invalid MADI Sync Source Link Number"},
        {[&] { return mCard->SetEnableRedundant(4, true); }, "Invalid LinkPair"},
        {[&] { return mCard->UpdateConfigByte(4); }, "Invalid LinkPair"},
        {[&] { return mCard->SetMADIRxConfig(8, sMADIRxConfig()); }, "Invalid Link"},
    };
    for (const sBad& call : bad)
    {
        bool accepted = true;
        EXPECT_TRUE(Contains(CaptureErrors([&] { accepted = call.mCall(); }), call.mTrace)) << call.mTrace;
        EXPECT_FALSE(accepted) << call.mTrace;
    }
    EXPECT_EQ(mCard->GetConfigByte(0), 0xA4);
    // A bad link does not fail here: the caller gets the status of link 0 along with the trace.
    EXPECT_TRUE(Contains(CaptureErrors([&] { mCard->GetMADIStatus(9); }), "Invalid Link, returning status for Link 0"));
}

TEST_F(cMADIMk2CardTest, AFastRateOnAnOddLinkTakesTheUpperChannelsOnTheNextCycle)
{
    MakeDriver();
    // Link 3 is the odd link of pair 1. It may be a source only while that pair is not redundant,
    // which holds for a driver built without its status object.
    const UBYTE inputs[] = {3, 0, 2, 2};
    ASSERT_TRUE(mCard->SetInputRouting(inputs, true));
    EXPECT_EQ(mCard->GetChannelMapEntry(0).mSourceChannel, 0);
    sMADIRxConfig fast;
    fast.mRateMode = RATE_MODE_96K_SMUX;
    fast.mIgnoreValid = true;
    ASSERT_TRUE(mCard->SetMADIRxConfig(3, fast));
    // The first cycle writes the map of the routing, the second packs the configuration and rebuilds
    // the map for the new rate.
    mUSB->USBStart();
    // The new rate is accepted but not in the map yet, so block 0 still starts at channel 0.
    EXPECT_EQ(mCard->GetChannelMapEntry(0).mSourceChannel, 0);
    mUSB->USBStart();
    EXPECT_EQ(mCard->GetChannelMapEntry(0).mSourceDevice, 3);
    // Both links of pair 1 are read through device 3. At the fast rate the odd link's channels
    // start at 32 there instead of 0.
    EXPECT_EQ(mCard->GetChannelMapEntry(0).mSourceChannel, 32);
    EXPECT_EQ(mCard->GetRouterByte(1), 0xF0);
    EXPECT_EQ(mCard->GetRouterByte(0), 0x00);
    EXPECT_EQ(mCard->GetReceiveConfigByte(3), 0x22);
    // The router has the new entries once the next cycle has run.
    mUSB->USBStart();
    // Device 3 and channel 32, packed as in the router's other map values.
    EXPECT_EQ(mCard->GetRouter().GetChannelMapValue(0), (3u << 24) + (32u << 13) + 0x1000u);
}

TEST_F(cMADIMk2CardTest, AStatusMessageIsStoredAppliedAndAnsweredAndSurvivesARestart)
{
    MakeCard();
    Subscribe(Status(), kLocalConnection, mRecorder->GetHandle(), 0x1001, 0x1001);
    Subscribe(Status(), kLocalConnection, mRecorder->GetHandle(), 0x1002, 0x1002);
    TakeParameters(*mRecorder);
    // Chosen to pass every rule with mixed values. Pairs 0 and 3 are redundant, so links 0 and 6,
    // their first links, may feed inputs, and their outputs are equal: 1, 1 and 3, 3. Pairs 1 and
    // 2 are not, so link 3 may be a source and the outputs 0, 3 and 2, 1 may differ.
    const QByteArray status = StatusMessage(5, {{1, 0, 0, 1}}, {{0, 3, 4, 6}}, {{1, 1, 0, 3, 2, 1, 3, 3}}, 2);
    Deliver(kLocalConnection, 0x4003, Status().GetHandle(), M_ALL_SET_CURRENT_STORE, status);
    EXPECT_EQ(mCard->GetSyncSourceLinkNumber(), 5);
    EXPECT_EQ(mCard->GetInputRouting(), (std::array<UBYTE, 4>{{0, 3, 4, 6}}));
    EXPECT_EQ(mCard->GetOutputRouting(), (std::array<UBYTE, 8>{{1, 1, 0, 3, 2, 1, 3, 3}}));
    EXPECT_EQ(mCard->GetMADIRxConfig(3).mRateMode, 2);
    EXPECT_TRUE(mCard->GetMADIRxConfig(1).mIgnoreParity);
    const std::vector<sReceivedMessage> informs = TakeParameters(*mRecorder);
    EXPECT_EQ(DataOf(informs, 0x1001), std::vector<QByteArray>{Bytes({5})});
    // The configuration goes out without the version and sync source bytes; the sync source has
    // its own parameter, 0x1001.
    EXPECT_EQ(DataOf(informs, 0x1002), std::vector<QByteArray>{status.mid(2)});
    const sReceivedMessage answer = Ask(Status(), M_ALL_GET_CURRENT_STORE);
    EXPECT_EQ(answer.mMethod, M_REPLY_OK);
    EXPECT_EQ(answer.mData, status);
    EXPECT_EQ(Request(Status(), 0x1002), status.mid(2));
    EXPECT_EQ(Request(Status(), 0x1001), Bytes({5}));

    // The card goes before OpenStorage, which destroys the storage its status object was created
    // on. The new card then has only the file to take its values from.
    mCard.reset();
    OpenStorage();
    MakeCard();
    EXPECT_EQ(Ask(Status(), M_ALL_GET_CURRENT_STORE).mData, status);
    // The stored values have to reach the driver as well, not just the answer of the status
    // object.
    EXPECT_EQ(mCard->GetInputRouting(), (std::array<UBYTE, 4>{{0, 3, 4, 6}}));
    EXPECT_EQ(mCard->GetSyncSourceLinkNumber(), 5);
}

TEST_F(cMADIMk2CardTest, ShortLongAndForeignStatusMessages)
{
    MakeCard();
    const QByteArray before = Ask(Status(), M_ALL_GET_CURRENT_STORE).mData;
    const QByteArray status = StatusMessage(3, {{0, 0, 0, 0}}, {{1, 1, 1, 1}}, {{3, 3, 3, 3, 3, 3, 3, 3}});
    struct sCase
    {
        const char* mName;
        QByteArray mMessage;
        const char* mTrace;
        bool mApplied;
    };
    QByteArray foreign = status;
    foreign[0] = 2;
    // 58 bytes is the exact length. A shorter message or another version leaves the store as it
    // was, while an extra byte is traced and the first 58 bytes are applied. That case stands last
    // because it changes what the others compare with.
    const sCase cases[] = {
        {"one byte short", status.left(57), "Problem with message length", false},
        {"empty", QByteArray(), "Problem with message length", false},
        {"another version", foreign, "Mismatched version numbers", false},
        {"one byte long", status + Bytes({9}), "Problem with message length", true},
    };
    for (const sCase& test : cases)
    {
        const std::string errors = CaptureErrors(
            [&] { Deliver(kLocalConnection, 0x4003, Status().GetHandle(), M_ALL_SET_CURRENT_STORE, test.mMessage); });
        EXPECT_TRUE(Contains(errors, test.mTrace)) << test.mName;
        EXPECT_EQ(Ask(Status(), M_ALL_GET_CURRENT_STORE).mData, test.mApplied ? status : before) << test.mName;
    }
    EXPECT_EQ(mCard->GetSyncSourceLinkNumber(), 3);
}

TEST_F(cMADIMk2CardTest, WhatTheDriverRefusesIsNeitherStoredNorReported)
{
    MakeCard();
    Subscribe(Status(), kLocalConnection, mRecorder->GetHandle(), 0x1001, 0x1001);
    Subscribe(Status(), kLocalConnection, mRecorder->GetHandle(), 0x1002, 0x1002);
    TakeParameters(*mRecorder);
    // Pair 0 redundant, and block 0 from its second link: the input routing is refused, the rest goes.
    const QByteArray status = StatusMessage(9, {{1, 0, 0, 0}}, {{1, 0, 2, 2}}, {{1, 1, 0, 0, 0, 0, 0, 0}});
    Deliver(kLocalConnection, 0x4003, Status().GetHandle(), M_ALL_SET_CURRENT_STORE, status);
    // Each part is judged on its own: sync source 9 is beyond link 7 and leaves 0 in force, the
    // input routing keeps its old value as a whole, and the output routing is taken.
    EXPECT_EQ(mCard->GetSyncSourceLinkNumber(), 0);
    EXPECT_EQ(Status().GetStoredSyncSource(), 0);
    EXPECT_EQ(Status().GetStoredInputRouting(), mCard->GetInputRouting());
    EXPECT_EQ(Status().GetStoredInputRouting(), (std::array<UBYTE, 4>{{0, 0, 2, 2}}));
    EXPECT_EQ(Status().GetStoredOutputRouting(), (std::array<UBYTE, 8>{{1, 1, 0, 0, 0, 0, 0, 0}}));
    std::vector<sReceivedMessage> informs = TakeParameters(*mRecorder);
    // No inform goes out for the refused sync source. The configuration is still sent once,
    // carrying the driver's input routing rather than the one in the message.
    EXPECT_TRUE(DataOf(informs, 0x1001).empty());
    ASSERT_EQ(DataOf(informs, 0x1002).size(), 1u);
    // The input routing follows the four redundancy flags, so it sits at bytes 4 to 7 of the
    // configuration.
    EXPECT_EQ(DataOf(informs, 0x1002)[0].mid(4, 4), Bytes({0, 0, 2, 2}));

    // By parameter: a sync source beyond the links is traced and neither stored nor passed on.
    EXPECT_TRUE(Contains(CaptureErrors([&] {
                             Deliver(kLocalConnection, 0x4003, Status().GetHandle(), 0x1001, Bytes({8}));
                         }),
                         "Invalid MADI Sync Source Link Number"));
    EXPECT_EQ(Status().GetStoredSyncSource(), 0);
    EXPECT_TRUE(TakeParameters(*mRecorder).empty());
    // A configuration whose output routing is refused is passed on as stored.
    QByteArray config = status.mid(2);
    // The output routing starts at byte 8 of the configuration, so this sets link 4 to block 7,
    // beyond the last block, 3.
    config[8 + 4] = 7;
    Deliver(kLocalConnection, 0x4003, Status().GetHandle(), 0x1002, config);
    EXPECT_EQ(Status().GetStoredOutputRouting(), mCard->GetOutputRouting());
    informs = TakeParameters(*mRecorder);
    ASSERT_EQ(DataOf(informs, 0x1002).size(), 1u);
    // Link 4 is reported with block 0, the value it had before the refused change.
    EXPECT_EQ(DataOf(informs, 0x1002)[0].at(12), 0);
    // A configuration too short is dropped.
    EXPECT_FALSE(CaptureErrors([&] {
                     // One byte less than the 56 of a full configuration.
                     Deliver(kLocalConnection, 0x4003, Status().GetHandle(), 0x1002, config.left(55));
                 }).empty());
    EXPECT_TRUE(TakeParameters(*mRecorder).empty());
}

TEST_F(cMADIMk2CardTest, RecallFilterAndTracking)
{
    MakeCard();
    const QByteArray status = StatusMessage(2, {{0, 0, 0, 0}}, {{0, 0, 2, 2}}, {{0, 0, 2, 2, 0, 0, 2, 2}});
    mCard->SetRecallFilter(true);
    // With the filter on, this method is ignored and the sync source stays at 0. The same message
    // takes effect once the filter is off.
    Deliver(kLocalConnection, 0x4003, Status().GetHandle(), M_ALL_SET_CURRENT_STORE_IF_NOT_SAFED, status);
    EXPECT_EQ(mCard->GetSyncSourceLinkNumber(), 0);
    mCard->SetRecallFilter(false);
    Deliver(kLocalConnection, 0x4003, Status().GetHandle(), M_ALL_SET_CURRENT_STORE_IF_NOT_SAFED, status);
    EXPECT_EQ(mCard->GetSyncSourceLinkNumber(), 2);

    Deliver(kLocalConnection, 0x4003, Status().GetHandle(), M_CURRENT_STORE_TRACKING_CHANGES, Bytes({1}));
    // Tracking has just begun and nothing has changed since, so there is no update to give and the
    // answer is a failure.
    EXPECT_EQ(Ask(Status(), M_ALL_ABSOLUTE_UPDATE_CURRENT_STORE).mMethod, M_REPLY_FAIL);
    // One changed parameter is enough for the next update, which then brings the full 58-byte
    // status with the new sync source at byte 1.
    Deliver(kLocalConnection, 0x4003, Status().GetHandle(), 0x1001, Bytes({4}));
    const sReceivedMessage full = Ask(Status(), M_ALL_ABSOLUTE_UPDATE_CURRENT_STORE);
    EXPECT_EQ(full.mMethod, M_REPLY_OK);
    EXPECT_EQ(full.mData.size(), 58);
    EXPECT_EQ(full.mData.at(1), 4);
    // Without its data byte the tracking message is reported as an error.
    EXPECT_FALSE(CaptureErrors([&] {
                     Deliver(kLocalConnection, 0x4003, Status().GetHandle(), M_CURRENT_STORE_TRACKING_CHANGES);
                 }).empty());
}

TEST_F(cMADIMk2CardTest, TheCardAnswersByNameAndRegistersWithTheUSBManager)
{
    auto card = CreatePortBNetworkCard(26, mUSB.get(), kProgrammingDevice, kCardDevice, 1, 0, nullptr, nullptr);
    ASSERT_NE(card, nullptr);
    card->CreateNetObjects(*mStorage, 1);
    const UWORD handle = FindByName("Port B MADI Mk2 Status - Port 2");
    ASSERT_NE(handle, 0xFFFF);
    // Here the general getter returns the status object, the same one the registry finds by name.
    EXPECT_EQ(handle, card->GetNetObject()->GetHandle());
    bool madi = false;
    bool router = false;
    // The card brings two drivers, its own and the router's. They are searched for by identifier,
    // so their order in the manager does not matter.
    for (UBYTE entry = 0; entry < mUSB->GetDriverCount(); ++entry)
    {
        madi = madi || mUSB->GetDriverEntry(entry).mIdentifier == USB_DRIVER_PORT_B_PLUS_MADI_MK2;
        router = router || mUSB->GetDriverEntry(entry).mIdentifier == USB_DRIVER_FPGA_ROUTER;
    }
    EXPECT_TRUE(madi);
    EXPECT_TRUE(router);
    // 0x1000 is not a parameter of this object; its sync source and configuration are 0x1001 and
    // 0x1002.
    EXPECT_TRUE(Contains(CaptureErrors([&] { Request(*card->GetNetObject(), 0x1000); }),
                         "No matching method at this level."));
    card.reset();
    // A count of zero shows that the router's driver leaves the manager together with the card's.
    EXPECT_EQ(mUSB->GetDriverCount(), 0);
}
} // namespace
