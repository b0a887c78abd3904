// The MADI page's status net object in a fresh registry: a recorder subscribed to its receiver
// configuration stands for the card's set-up object. Status and configuration messages are kept and
// signalled per link only where they change; bad lengths and arguments are traced and change
// nothing; a flag set by the page sends the whole ten-byte configuration once.
#include "TouchScreen/Forms/Setup/Audio/IOPort/MADIOptionCardStatusNetObject.h"
#include "tests/Support/JVNetTestHelpers.h"
#include "tests/Support/RecordedMessages.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace
{
using tStatus = cMADIOptionCardStatusNetObject;
using tSignal = void (tStatus::*)(UBYTE);

// Pairs a signal with the text it is recorded under. The signals share one signature, a link
// index, so a single table and loop can connect them.
struct sNamedSignal
{
    const char* mName;
    tSignal mSignal;
};
constexpr sNamedSignal kSignals[] = {
    {"StatusChannelCount", &tStatus::StatusChannelCountChanged},
    {"StatusSymbolError", &tStatus::StatusSymbolErrorChanged},
    {"StatusSignalOK", &tStatus::StatusSignalOKChanged},
    {"StatusClockOK", &tStatus::StatusClockOKChanged},
    {"StatusStreamLock", &tStatus::StatusStreamLockChanged},
    {"StatusStreamOK", &tStatus::StatusStreamOKChanged},
    {"StatusParityError", &tStatus::StatusParityErrorChanged},
    {"StatusParityInverted", &tStatus::StatusParityInvertedChanged},
    {"StatusParityStuckLow", &tStatus::StatusParityStuckLowChanged},
    {"StatusParityStuckHigh", &tStatus::StatusParityStuckHighChanged},
    {"StatusValidInverted", &tStatus::StatusValidInvertedChanged},
    {"StatusActiveInverted", &tStatus::StatusActiveInvertedChanged},
    {"IgnoreParity", &tStatus::IgnoreParityChanged},
    {"IgnoreValid", &tStatus::IgnoreValidChanged},
    {"IgnoreActive", &tStatus::IgnoreActiveChanged},
    {"IgnoreSymbolErrors", &tStatus::IgnoreSymbolErrorsChanged},
};

// Puts the status object between two observers: mSetup, a recorder standing where the card's
// set-up object would, and mHeard, the list of signals. Receive() plays the card, Sent() shows
// what left for it, and Heard() shows what the page would be told. Heard() and Sent() empty what
// they return, so a check covers just the steps since the one before.
class cMADIOptionCardStatusNetObjectTest : public cRegistryWithBuilderFixture
{
protected:
    void SetUp() override
    {
        // The base goes first because the objects made below register with what it sets up.
        cRegistryWithBuilderFixture::SetUp();
        mStatus = std::make_unique<tStatus>("MADI Option Card Status Net Object, Port 1", "MADI Set-up Option Card, 01",
                                            nullptr);
        mSetup = MakeRecorder("Setup", 6);
        // From here on, configurations sent by the status object reach the recorder under 0x1005,
        // the number Sent() filters on.
        Subscribe(*mStatus, kLocalConnection, mSetup->GetHandle(), 0x1005, tStatus::kConfigParameter);
        for (const sNamedSignal& row : kSignals)
        {
            // Copied into a string that the lambda captures by value, since the lambda lives on
            // after the loop. The status object is also the connection's context, so the
            // connection ends with it.
            const std::string name = row.mName;
            QObject::connect(mStatus.get(), row.mSignal, mStatus.get(),
                             [this, name](UBYTE link) { mHeard.push_back(name + "(" + std::to_string(link) + ")"); });
        }
        // Drops anything traced during set-up, so that a test starts with an empty log.
        mErrors.Take();
    }
    void TearDown() override
    {
        // Both net objects must go while the registry still stands, so the base is torn down last.
        mStatus.reset();
        mSetup.reset();
        cRegistryWithBuilderFixture::TearDown();
    }
    void Receive(UWORD parameter, const QByteArray& data)
    {
        // The recorder's handle is given as the sender, so the message arrives as if from the
        // set-up object.
        Deliver(kLocalConnection, mSetup->GetHandle(), mStatus->GetHandle(), parameter, data);
    }
    std::vector<std::string> Heard()
    {
        std::vector<std::string> heard;
        // The swap hands over the list and leaves mHeard empty in one step.
        heard.swap(mHeard);
        return heard;
    }
    std::vector<QByteArray> Sent() { return DataOf(TakeParameters(*mSetup), 0x1005); }

    std::unique_ptr<tStatus> mStatus;
    std::unique_ptr<cRecordingObject> mSetup;
    std::vector<std::string> mHeard;
};

TEST_F(cMADIOptionCardStatusNetObjectTest, StatusIsKeptAndOnlyChangesAreSignalled)
{
    // Byte 0 is followed by twelve bytes for each link: link 0 has 1 to 12, link 1 has 13 to 24.
    // Within a link the offsets follow the order of kSignals, so 0 is the channel count, 2 is
    // signal OK and 11 is active inverted.
    QByteArray status(tStatus::kStatusLength, '\0');
    // Set to something other than zero to show that this byte raises no signal.
    status[0] = char(0x77);
    status[1 + 0] = char(64);
    status[1 + 12 + 2] = 1;
    status[1 + 12 + 11] = 1;
    // One byte too short and one too long. The payload is full of ones, so applying even part of
    // it would raise signals.
    for (const int length : {24, 26})
    {
        Receive(tStatus::kStatusParameter, QByteArray(length, '\1'));
        EXPECT_NE(mErrors.Take().find("Unexpected message length"), std::string::npos) << length;
        EXPECT_TRUE(Heard().empty());
    }
    Receive(tStatus::kStatusParameter, status);
    // The order counts too: link 0 is worked through before link 1.
    EXPECT_EQ(Heard(), (std::vector<std::string>{"StatusChannelCount(0)", "StatusSignalOK(1)", "StatusActiveInverted(1)"}));
    EXPECT_EQ(mStatus->GetStatusChannelCount(0), 64);
    EXPECT_TRUE(mStatus->GetStatusSignalOK(1));
    EXPECT_TRUE(mStatus->GetStatusActiveInverted(1));
    // Link 1's flag must not show up on link 0.
    EXPECT_FALSE(mStatus->GetStatusSignalOK(0));
    // The same values, byte 0 aside: nothing.
    status[0] = 0;
    Receive(tStatus::kStatusParameter, status);
    EXPECT_TRUE(Heard().empty());
    EXPECT_TRUE(Sent().empty());
}

TEST_F(cMADIOptionCardStatusNetObjectTest, AConfigurationFromTheCardSetsTheFlagsAndIsNeverEchoed)
{
    // Five bytes a link: ignore parity, valid, active and symbol errors, then the rate mode. Link
    // 0 has bytes 0 to 4 and link 1 has 5 to 9, so byte 6 is link 1's ignore valid, and the modes
    // are 2 and 1.
    Receive(tStatus::kConfigParameter, Bytes({1, 0, 0, 1, 2, 0, 1, 0, 0, 1}));
    EXPECT_EQ(Heard(), (std::vector<std::string>{"IgnoreParity(0)", "IgnoreSymbolErrors(0)", "IgnoreValid(1)"}));
    EXPECT_TRUE(mStatus->GetIgnoreParity(0));
    EXPECT_TRUE(mStatus->GetIgnoreValid(1));
    EXPECT_EQ(mStatus->GetRateMode(0), RATE_MODE_96K_SMUX);
    EXPECT_EQ(mStatus->GetRateMode(1), RATE_MODE_96K_HIGH_SPEED);
    // A changed rate mode alone signals nothing.
    Receive(tStatus::kConfigParameter, Bytes({1, 0, 0, 1, 0, 0, 1, 0, 0, 0}));
    EXPECT_TRUE(Heard().empty());
    EXPECT_EQ(mStatus->GetRateMode(0), RATE_MODE_48K);
    EXPECT_TRUE(Sent().empty());

    // Of another length than ten bytes: traced and dropped, the flags kept.
    for (const int length : {0, 5, 9, 11})
    {
        // Zeros would clear both flags if they were applied, which is what the checks after the
        // loop would catch.
        Receive(tStatus::kConfigParameter, QByteArray(length, '\0'));
        EXPECT_NE(mErrors.Take().find("Unexpected message length"), std::string::npos) << length;
    }
    EXPECT_TRUE(Heard().empty());
    EXPECT_TRUE(mStatus->GetIgnoreParity(0));
    EXPECT_TRUE(mStatus->GetIgnoreValid(1));
}

TEST_F(cMADIOptionCardStatusNetObjectTest, ThePagesChangesSendTheWholeConfigurationOnce)
{
    // Ignoring link 2's symbol errors: byte 8.
    mStatus->SetIgnoreSymbolErrors(1, true);
    // Comparing the whole list checks both the bytes and that there was exactly one message.
    EXPECT_EQ(Sent(), (std::vector<QByteArray>{Bytes({0, 0, 0, 0, 0, 0, 0, 0, 1, 0})}));
    // Setting a flag to the value it already has sends nothing.
    mStatus->SetIgnoreSymbolErrors(1, true);
    EXPECT_TRUE(Sent().empty());
    mStatus->SetRateMode(0, RATE_MODE_96K_HIGH_SPEED);
    // The rate mode belongs to the pair of links, so one call writes bytes 4 and 9. Byte 8 is
    // still 1 from the earlier call, because the message carries the complete state and not just
    // the change.
    EXPECT_EQ(Sent(), (std::vector<QByteArray>{Bytes({0, 0, 0, 0, 1, 0, 0, 0, 1, 1})}));
    // The page's own setters raise no signals; those are for changes that come from the card.
    EXPECT_TRUE(Heard().empty());

    struct sBad
    {
        // The getter rows check their return value inside the action: out of range they give 0 or
        // false.
        std::function<void(tStatus&)> mAction;
        const char* mTrace;
    };
    const sBad bad[] = {
        {[](tStatus& s) { s.SetRateMode(1, RATE_MODE_48K); }, "Link pair index out of range"},
        {[](tStatus& s) { s.SetRateMode(0, eRateMode(3)); }, "Uknown rate mode"},
        {[](tStatus& s) { s.SetIgnoreParity(2, true); }, "Link index out of range"},
        {[](tStatus& s) { EXPECT_EQ(s.GetStatusChannelCount(2), 0); }, "Link index out of range"},
        {[](tStatus& s) { EXPECT_FALSE(s.GetStatusClockOK(2)); }, "Link index out of range"},
        {[](tStatus& s) { EXPECT_FALSE(s.GetIgnoreActive(2)); }, "Link index out of range"},
    };
    for (const sBad& b : bad)
    {
        // SetRateMode counts link pairs, so 1 is already out of range, while the flags count links
        // and first fail at 2. Rate mode 3 is one past the highest mode used above.
        b.mAction(*mStatus);
        EXPECT_NE(mErrors.Take().find(b.mTrace), std::string::npos) << b.mTrace;
        EXPECT_TRUE(Sent().empty()) << b.mTrace;
    }
    // The refused calls must leave the last good rate mode in place.
    EXPECT_EQ(mStatus->GetRateMode(0), RATE_MODE_96K_HIGH_SPEED);
}
} // namespace
