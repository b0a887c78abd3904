// A strip display publishes what it shows: which setters send only on a
// change, what a new reader is told, and the meters that pass through
// unkept. Also the event-log echo's relay and sync request.
#include "Surface/Core/DisplayADriver.h"
#include "Surface/Core/FaderCalibrationManager.h"
#include "tests/Support/JVNetTestHelpers.h"
#include "tests/Support/RecordedMessages.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace
{
using tDisplay = cDisplayADriver;

class cDisplayADriverTest : public cRegistryWithBuilderFixture
{
protected:
    void SetUp() override
    {
        cRegistryWithBuilderFixture::SetUp();
        // Held to the end of SetUp, so that both the display and its reader are created under the
        // poll lock.
        cSyscallMessagesPollLocker pollLock;
        mDisplay = std::make_unique<tDisplay>("LCD Driver NetObject 0");
        mReader = MakeRecorder("Strip display");
    }
    void TearDown() override
    {
        {
            // The inner scope covers the destruction of both objects and ends the lock before the
            // base fixture tears down.
            cSyscallMessagesPollLocker pollLock;
            mDisplay.reset();
            mReader.reset();
        }
        cRegistryWithBuilderFixture::TearDown();
    }
    // A reader linking with the current value asked for; what it is told at once.
    std::vector<QByteArray> Link(UWORD parameter)
    {
        // The reader's method and the display's parameter are the same number here, which is why
        // the answer can be picked out by the parameter. The final true asks for the current
        // value.
        Subscribe(*mDisplay, kLocalConnection, mReader->GetHandle(), parameter, parameter, true);
        return DataOf(TakeParameters(*mReader), parameter);
    }

    std::unique_ptr<tDisplay> mDisplay;
    std::unique_ptr<cRecordingObject> mReader;
};

TEST_F(cDisplayADriverTest, ANewReaderIsToldWhatTheDisplayShows)
{
    // What a display that was never set reports. The seven range bytes are the type, then the low
    // end, the high end and the value as words with the high byte first, so the range starts as 0
    // to 0xFFFF with value 0.
    struct sCase
    {
        UWORD mParameter;
        QByteArray mFirst;
    } const cases[] = {
        {tDisplay::CHANNEL_STRIP, Bytes({0, 0})},
        {tDisplay::ROTARY_TYPE_AND_RANGE, Bytes({0, 0, 0, 0xFF, 0xFF, 0, 0})},
        {tDisplay::ROTARY_COLOUR, Bytes({0})},
        {tDisplay::PEAK_LEFT, Bytes({0})},
        {tDisplay::GEQ_BAND, Bytes({28})},
        {tDisplay::FADER_VALUE, Word(0)},
    };
    for (const sCase& c : cases)
    {
        EXPECT_EQ(Link(c.mParameter), (std::vector<QByteArray>{c.mFirst})) << std::hex << c.mParameter;
    }
    // The meters are kept out of the table because linking to them with the current value asked
    // for gives no data and reports an error.
    const std::string errors = CaptureErrors([&] {
        EXPECT_TRUE(Link(tDisplay::LEFT_METER).empty());
        EXPECT_TRUE(Link(tDisplay::RIGHT_METER).empty());
    });
    EXPECT_FALSE(errors.empty()) << "the meters have no value to give";

    mDisplay->SetChannelPeakLEDLeft(true);
    mDisplay->SetRotaryValue(0x1234);
    TakeParameters(*mReader);
    mReader->mReceived.clear();
    cRecordingObject late("Late display");
    late.mPassToBase = false;
    Subscribe(*mDisplay, kLocalConnection, late.GetHandle(), tDisplay::PEAK_LEFT, tDisplay::PEAK_LEFT, true);
    Subscribe(*mDisplay, kLocalConnection, late.GetHandle(), tDisplay::ROTARY_TYPE_AND_RANGE,
              tDisplay::ROTARY_TYPE_AND_RANGE, true);
    const std::vector<sReceivedMessage> told = TakeParameters(late);
    EXPECT_EQ(DataOf(told, tDisplay::PEAK_LEFT), (std::vector<QByteArray>{Bytes({1})}));
    // The value was set on its own, yet the range message carries it: 0x1234 fills its last two
    // bytes.
    EXPECT_EQ(DataOf(told, tDisplay::ROTARY_TYPE_AND_RANGE),
              (std::vector<QByteArray>{Bytes({0, 0, 0, 0xFF, 0xFF, 0x12, 0x34})}));
}

TEST_F(cDisplayADriverTest, SomeSettersSendOnlyOnAChangeAndTheRestEveryTime)
{
    // mFirst and mAgain are the messages expected from the first call and from an identical second
    // call. A 0 in mAgain marks a setter that drops a repeat, a 1 one that sends it again.
    const sChannelStripKey input3{INPUT_CHANNEL, 3};
    struct sCase
    {
        const char* mLabel;
        UWORD mParameter;
        std::function<void()> mSet;
        size_t mFirst;
        size_t mAgain;
    } const cases[] = {
        {"strip", tDisplay::CHANNEL_STRIP, [&] { mDisplay->SetChannelStrip(input3); }, 1, 0},
        {"mix strip", tDisplay::MIX_CHANNEL_STRIP, [&] { mDisplay->SetMixChannelStrip(input3); }, 1, 1},
        {"rotary range", tDisplay::ROTARY_TYPE_AND_RANGE,
         [&] { mDisplay->SetRotaryTypeAndRange(nChannelLCD::ROTARY_TYPE_PAN, 0, 100); }, 1, 0},
        {"colour", tDisplay::ROTARY_COLOUR, [&] { mDisplay->SetRotaryColour(RGB_LED_CYAN); }, 1, 0},
        {"on icon", tDisplay::ON_ICON, [&] { mDisplay->SetOnIcon(true); }, 1, 1},
        {"rotary value", tDisplay::ROTARY_VALUE, [&] { mDisplay->SetRotaryValue(7); }, 1, 1},
        {"GEQ band", tDisplay::GEQ_BAND, [&] { mDisplay->SetGEQBand(4); }, 1, 1},
        {"left meter", tDisplay::LEFT_METER, [&] { mDisplay->SetLeftMeter(-3, 5); }, 1, 1},
    };
    for (const sCase& c : cases)
    {
        // Links without asking for the current value and then empties the reader, so that the
        // counts below come from the setter alone.
        Subscribe(*mDisplay, kLocalConnection, mReader->GetHandle(), c.mParameter, c.mParameter);
        TakeParameters(*mReader);
        c.mSet();
        EXPECT_EQ(DataOf(TakeParameters(*mReader), c.mParameter).size(), c.mFirst) << c.mLabel;
        c.mSet();
        EXPECT_EQ(DataOf(TakeParameters(*mReader), c.mParameter).size(), c.mAgain) << c.mLabel << " again";
    }
    // A changed value alone does not resend the range: it goes out on its own parameter.
    Subscribe(*mDisplay, kLocalConnection, mReader->GetHandle(), tDisplay::ROTARY_TYPE_AND_RANGE,
              tDisplay::ROTARY_TYPE_AND_RANGE);
    // The table left the range at pan, 0 to 100, and the value at 7. Setting 90 and then the same
    // range sends the value on its own parameter and no range, since the comparison leaves the
    // value out.
    mDisplay->SetRotaryValue(90);
    mDisplay->SetRotaryTypeAndRange(nChannelLCD::ROTARY_TYPE_PAN, 0, 100);
    const std::vector<sReceivedMessage> heard = TakeParameters(*mReader);
    EXPECT_TRUE(DataOf(heard, tDisplay::ROTARY_TYPE_AND_RANGE).empty());
    EXPECT_EQ(DataOf(heard, tDisplay::ROTARY_VALUE), (std::vector<QByteArray>{Word(90)}));
    mDisplay->SetRotaryTypeAndRange(nChannelLCD::ROTARY_TYPE_PAN, 0, 101);
    // One changed end is enough to send it: type 4, low end 0, high end 101, and the value 90 that
    // was set before.
    EXPECT_EQ(DataOf(TakeParameters(*mReader), tDisplay::ROTARY_TYPE_AND_RANGE),
              (std::vector<QByteArray>{Bytes({4, 0, 0, 0, 101, 0, 90})}));
}

// ---------------------------------------------------------------- event-log echo

TEST_F(cDisplayADriverTest, TheEventLogEchoRelaysTheLogAndAsksForItAgainForANewReader)
{
    cEventLogEcho echo("Test Event Log Echo");
    cRecordingObject source("Event log");
    source.mPassToBase = false;
    // The source plays the event log's side: it listens for the echo's sync requests and sends the
    // log messages that the echo passes on.
    Subscribe(echo, kLocalConnection, source.GetHandle(), cEventLogEcho::kSyncRequest, cEventLogEcho::kSyncRequest);
    Subscribe(echo, kLocalConnection, mReader->GetHandle(), 0x1007, 0x1007);
    Subscribe(echo, kLocalConnection, mReader->GetHandle(), 0x1008, 0x1008);
    Deliver(kLocalConnection, source.GetHandle(), echo.GetHandle(), 0x1007, Bytes({'x'}));
    Deliver(kLocalConnection, source.GetHandle(), echo.GetHandle(), 0x1008, Bytes({'y'}));
    const std::vector<sReceivedMessage> relayed = TakeParameters(*mReader);
    EXPECT_EQ(DataOf(relayed, 0x1007), (std::vector<QByteArray>{Bytes({'x'})}));
    EXPECT_TRUE(DataOf(relayed, 0x1008).empty()) << "0x1008 is not relayed";

    // Empties the source first, so that a request found afterwards was caused by the new link.
    TakeParameters(source);
    // Asking for the current value of 0x1001 makes the echo send an empty sync request to the
    // source, because the log's content has to come from there.
    Subscribe(echo, kLocalConnection, mReader->GetHandle(), 0x1001, 0x1001, true);
    EXPECT_EQ(DataOf(TakeParameters(source), cEventLogEcho::kSyncRequest), (std::vector<QByteArray>{QByteArray()}));
    // For 0x1003 the same question ends in an error and no sync request goes out, so a request is
    // not the answer to just any parameter.
    const std::string errors = CaptureErrors(
        [&] { Subscribe(echo, kLocalConnection, mReader->GetHandle(), 0x1003, 0x1003, true); });
    EXPECT_TRUE(Contains(errors, "UpdateNewObject method undefined")) << errors;
    EXPECT_TRUE(DataOf(TakeParameters(source), cEventLogEcho::kSyncRequest).empty());
}
} // namespace
