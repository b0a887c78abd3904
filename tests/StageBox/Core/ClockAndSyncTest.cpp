// The clock and sync settings: defaults from a fresh storage and values kept
// across a restart, status and parameter messages with their informs, the
// select lines and PLL polling on a fake board, and the lock indicator that
// follows the PLL.
#include "tests/StageBox/Core/EngineNeighbourFixture.h"
#include "tests/Support/FakeDeviceStream.h"

#include "JVNet/Core/SwitchObject.h"
#include "JVNet/Core/SystemBuilder.h"
#include "StageBox/Core/AESConfigurator.h"
#include "StageBox/Core/AESConfiguratorDriver.h"
#include "StageBox/Core/ClockSourceSelector.h"
#include "StageBox/Core/ClockSourceSelectorDriver.h"
#include "StageBox/Core/PLLStatusDriver.h"
#include "StageBox/Core/WordClockBNCController.h"
#include "StageBox/Core/WordClockOutSelector.h"
#include "StageBox/Core/WordClockOutSelectorDriver.h"

using namespace nEngineNeighbourTest;

namespace
{
// Builds the frame a test expects on the board for one pin write: three fixed bytes, the pin
// number, then 1 for on or 0 for off. Pin(55, true) gives 00 05 0B 37 01.
tBytes Pin(UBYTE pin, bool on)
{
    return tBytes({0x00, 0x05, 0x0B, pin, UBYTE(on ? 1 : 0)});
}

// Two USB managers are in play: mUSB from the base fixture, and mBoardUSB on top of the fake
// stream. A test gives mBoardUSB to the drivers whose frames it compares and mUSB to those whose
// output it ignores. The peer sends messages and collects replies, while the listener collects
// informs, so the two kinds of traffic never mix in one record.
class ClockAndSyncTest : public cEngineNeighbourFixture
{
protected:
    // The base fixture goes first because the objects below are created through its Make. The
    // stream must also exist before mBoardUSB, which is constructed with the stream's File().
    void SetUp() override
    {
        cEngineNeighbourFixture::SetUp();
        mBoard = std::make_unique<cFakeDeviceStream>();
        mBoardUSB = std::make_unique<cUSBManager>("/dev/jv_mix_rack", "Version 1.2", mBoard->File());
        mPeer = &Make<cRecordingObject>("Clock Peer", 0);
        mPeer->mPassToBase = false;
        mListener = &Make<cRecordingObject>("Clock Listener", 0x200);
        mListener->mPassToBase = false;
        // Made under the name constant that the AES configurator itself publishes, so the two can
        // be linked by name.
        mDigitalInput = &Make<cFakeSwitchDriver>(cAESConfigurator::kDigitalInputName, true);
    }
    // Tears down in the order of dependence: drivers hold a raw pointer to mBoardUSB, and
    // mBoardUSB works on the file of mBoard. Resetting either one before DeleteObjects would leave
    // live objects with a dangling pointer.
    void TearDown() override
    {
        DeleteObjects();
        mBoardUSB.reset();
        mBoard.reset();
        cEngineNeighbourFixture::TearDown();
    }

    // The object's status as method 11 replies it.
    QByteArray StatusOf(const cNetObject& object)
    {
        // Old messages are dropped first, so the count of one covers just this reply. If nothing
        // arrives, the method returns an empty array, which fails the caller's comparison instead
        // of calling back() on an empty vector.
        mPeer->mReceived.clear();
        Deliver(kLocalConnection, mPeer->GetHandle(), object.GetHandle(), M_ALL_GET_CURRENT_STORE);
        EXPECT_EQ(1u, mPeer->mReceived.size()) << object.GetName();
        return mPeer->mReceived.empty() ? QByteArray() : mPeer->mReceived.back().mData;
    }
    // Sends as the peer, so an object's direct answer goes to the peer and leaves the listener's
    // record alone.
    void Send(const cNetObject& object, UWORD method, const QByteArray& data)
    {
        Deliver(kLocalConnection, mPeer->GetHandle(), object.GetHandle(), method, data);
    }
    // Subscribes the listener to parameter at 0x1100 + its offset and takes the sync-up.
    QByteArray Listen(const cNetObject& object, UWORD parameter)
    {
        // Parameter 0x1001 is delivered as method 0x1101. The mapping ignores which object sent
        // it, so 0x1000 of the clock selector and 0x1000 of the BNC controller both arrive as
        // 0x1100. A test that listens to several objects has to provoke them one at a time.
        Subscribe(object, kLocalConnection, mListener->GetHandle(), UWORD(0x1100 + parameter - 0x1000), parameter,
                  true);
        const std::vector<QByteArray> data = DataOf(TakeParameters(*mListener), UWORD(0x1100 + parameter - 0x1000));
        // With several matching messages the latest value wins; with none the result is empty and
        // cannot equal an expected one-byte value.
        return data.empty() ? QByteArray() : data.back();
    }
    // Deletes every object, reopens the storage as a restart would and makes the peer and listener again.
    void Restart()
    {
        CloseStorage();
        OpenStorage();
        mPeer = &Make<cRecordingObject>("Clock Peer", 0);
        mPeer->mPassToBase = false;
        mListener = &Make<cRecordingObject>("Clock Listener", 0x200);
        mListener->mPassToBase = false;
        mDigitalInput = &Make<cFakeSwitchDriver>(cAESConfigurator::kDigitalInputName, true);
    }
    // Lets the system builder make every link queued so far.
    void MakeLinks()
    {
        // The limit of 100 rounds keeps a builder that never becomes idle from hanging the test;
        // the expectation at the end reports that case as a failure.
        for (int i = 0; i < 100 && gSystemBuilder->IsBusy(); ++i)
        {
            DeliverAll();
        }
        // One more delivery handles messages that the last link may have queued.
        DeliverAll();
        EXPECT_FALSE(gSystemBuilder->IsBusy());
    }
    // Returns the informs of one parameter since the last take. Taking also empties the record, so
    // informs of other parameters that arrived in the same span are lost to a later call.
    std::vector<QByteArray> Informs(UWORD parameter)
    {
        return DataOf(TakeParameters(*mListener), UWORD(0x1100 + parameter - 0x1000));
    }

    // Declared before mBoardUSB so that implicit destruction, which runs in reverse order, also
    // destroys the manager before the stream it uses.
    std::unique_ptr<cFakeDeviceStream> mBoard;
    std::unique_ptr<cUSBManager> mBoardUSB;
    // These pointers do not own their objects; they are valid from SetUp or Restart until the next
    // deletion of all objects.
    cRecordingObject* mPeer = nullptr;
    cRecordingObject* mListener = nullptr;
    // The digital input object whose converter bypass switch drives the AES configurator's.
    cFakeSwitchDriver* mDigitalInput = nullptr;
};

// In a status, the first byte is the version and the rest are the values: {2, 2, 0} from the AES
// configurator means version 2, rate 2, bypass 0. The sync-up on subscribing must carry the same
// values without the version.
TEST_F(ClockAndSyncTest, AFreshStorageGivesTheDefaults)
{
    auto& clock = Make<cClockSourceSelectorDriver>(mUSB.get(), *mStorage);
    auto& wordClock = Make<cWordClockOutSelectorDriver>(mUSB.get(), *mStorage);
    auto& bnc = Make<cWordClockBNCController>(mUSB.get(), cWordClockBNCController::kStageBoxName,
                                              cWordClockBNCController::kStageBoxPin, *mStorage);
    auto& aes = Make<cAESConfiguratorDriver>(mUSB.get(), *mStorage);

    EXPECT_EQ(Bytes({1, 0}), StatusOf(*clock.GetSelector()));
    EXPECT_EQ(Bytes({1, 3}), StatusOf(*wordClock.GetSelector()));
    EXPECT_EQ(Bytes({1, 1}), StatusOf(bnc));
    EXPECT_EQ(Bytes({2, 2, 0}), StatusOf(*aes.GetConfigurator()));
    EXPECT_EQ(Bytes({0}), Listen(*clock.GetSelector(), 0x1000));
    EXPECT_EQ(Bytes({3}), Listen(*wordClock.GetSelector(), 0x1000));
    EXPECT_EQ(Bytes({1}), Listen(bnc, 0x1000));
    EXPECT_EQ(Bytes({2}), Listen(*aes.GetConfigurator(), 0x1000));
    EXPECT_EQ(Bytes({0}), Listen(*aes.GetConfigurator(), 0x1001));
    EXPECT_EQ(0x00, wordClock.GetConfigurationByte());
    // The default rate 2 gives the pair 0x00 and 0x01, the same pair the parameter test expects
    // after sending rate 2.
    EXPECT_EQ(0x00, aes.GetFirstConfigurationByte());
    EXPECT_EQ(0x01, aes.GetSecondConfigurationByte());
    EXPECT_TRUE(clock.GetPLLLocked()) << "the internal clock needs no lock";
}

// Each value sent differs from its default (clock 3 against 0, word clock 1 against 3, BNC 0
// against 1, AES rate 1 against 2), so a setting that was not stored would show up as its default
// after the restart.
TEST_F(ClockAndSyncTest, SettingsAreKeptAcrossARestartAndAppliedAtStart)
{
    {
        // The inner scope ends these references before Restart deletes the objects behind them.
        auto& clock = Make<cClockSourceSelectorDriver>(mUSB.get(), *mStorage);
        auto& wordClock = Make<cWordClockOutSelectorDriver>(mUSB.get(), *mStorage);
        auto& bnc = Make<cWordClockBNCController>(mUSB.get(), cWordClockBNCController::kStageBoxName,
                                                  cWordClockBNCController::kStageBoxPin, *mStorage);
        auto& aes = Make<cAESConfiguratorDriver>(mUSB.get(), *mStorage);
        Send(*clock.GetSelector(), 0x1000, Bytes({3}));
        Send(*wordClock.GetSelector(), 0x1000, Bytes({1}));
        Send(bnc, 0x1000, Bytes({0}));
        Send(*aes.GetConfigurator(), 0x1000, Bytes({1}));
        Send(*aes.GetConfigurator(), 0x1001, Bytes({7}));
    }
    Restart();
    // The digital input's switch is sent to the AES bypass as soon as their link is made.
    mDigitalInput->mSwitch = 1;
    // Only the clock driver gets the board here, so the recorded frames are its own. No message
    // has been sent yet: the three frames for the stored source 3 come from creating the driver.
    auto& clock = Make<cClockSourceSelectorDriver>(mBoardUSB.get(), *mStorage);
    EXPECT_EQ(std::vector<tBytes>({Pin(55, true), Pin(56, false), Pin(57, true)}), mBoard->Requests());
    auto& wordClock = Make<cWordClockOutSelectorDriver>(mUSB.get(), *mStorage);
    auto& bnc = Make<cWordClockBNCController>(mUSB.get(), cWordClockBNCController::kStageBoxName,
                                              cWordClockBNCController::kStageBoxPin, *mStorage);
    auto& aes = Make<cAESConfiguratorDriver>(mUSB.get(), *mStorage);
    EXPECT_EQ(Bytes({1, 3}), StatusOf(*clock.GetSelector()));
    EXPECT_EQ(Bytes({1, 1}), StatusOf(*wordClock.GetSelector()));
    EXPECT_EQ(0x01, wordClock.GetConfigurationByte());
    EXPECT_EQ(Bytes({1, 0}), StatusOf(bnc));
    // The bypass was sent as 7 and reads back as 1. The linked switch is also 1, so the result is
    // the same whether or not the link has already been made.
    EXPECT_EQ(Bytes({2, 1, 1}), StatusOf(*aes.GetConfigurator()));
    EXPECT_EQ(0x04, aes.GetFirstConfigurationByte());
    EXPECT_EQ(1, aes.GetInputSRCBypassByte());
}

// Runs every source through one driver and checks the frames, the error trace, the inform, the
// sync source number and, for the internal clock, the lock.
TEST_F(ClockAndSyncTest, EachClockSourceSetsItsSelectLines)
{
    struct sCase
    {
        UBYTE mSource;
        bool mPins[3];
        UBYTE mSyncSource;
        bool mInternal;
    };
    // Source 9 is out of range: it is traced as invalid and told to listeners as 9, yet it sets
    // the pins and sync source of source 0. Sources 1, 0 and 9 share the same pin levels and
    // follow each other, so the table also requires all three frames to be written when no level
    // changes.
    const sCase cases[] = {
        {4, {true, true, false}, 3, false}, {3, {true, false, true}, 4, false}, {2, {true, false, false}, 2, false},
        {1, {false, false, false}, 1, false}, {0, {false, false, false}, 0, true}, {9, {false, false, false}, 0, true},
    };
    auto& clock = Make<cClockSourceSelectorDriver>(mBoardUSB.get(), *mStorage);
    // Without this subscription Informs would find nothing. It also takes the sync-up, leaving the
    // first case with just its own inform.
    const QByteArray initial = Listen(*clock.GetSelector(), 0x1000);
    EXPECT_EQ(Bytes({0}), initial);
    for (const sCase& entry : cases)
    {
        mBoard->ClearWritten();
        const std::string errors = CaptureErrors([&] { Send(*clock.GetSelector(), 0x1000, Bytes({entry.mSource})); });
        EXPECT_EQ(std::vector<tBytes>({Pin(55, entry.mPins[0]), Pin(56, entry.mPins[1]), Pin(57, entry.mPins[2])}),
                  mBoard->Requests())
            << int(entry.mSource);
        EXPECT_EQ(entry.mSource > 4, Contains(errors, "Invalid eClockSource")) << errors;
        EXPECT_EQ(std::vector<QByteArray>{Bytes({entry.mSource})}, Informs(0x1000)) << int(entry.mSource);
        // The sync source is not always the source's own number: 3 maps to 4 and 4 maps to 3,
        // while 0, 1 and 2 map to themselves.
        EXPECT_EQ(entry.mSyncSource,
                  cClockSourceSelectorDriver::GetStageBoxClockSourceFromeClockSource(eClockSource(entry.mSource)));
        // The lock is checked just for the internal clock, because for the other sources it
        // depends on a PLL answer, and this test queues none.
        if (entry.mInternal)
        {
            EXPECT_TRUE(clock.GetPLLLocked()) << int(entry.mSource);
        }
    }
}

// Follows the lock from the polled answer to the pin frame, GetPLLLocked and the indicator. Each
// poll is a Kick followed by USBStart, and frames are compared after both.
TEST_F(ClockAndSyncTest, ThePLLIsPolledAndItsLockShownOnPinAndIndicator)
{
    auto& clock = Make<cClockSourceSelectorDriver>(mBoardUSB.get(), *mStorage);
    cSwitchObject& indicator = *clock.GetPLLStatusDriver()->GetSwitchObject();
    EXPECT_STREQ("PLL Locked Source", indicator.GetName());
    EXPECT_EQ(Bytes({1}), Listen(indicator, 0x1000)) << "the internal clock is locked";

    // Internal: the next kick turns the lock pin on without a query.
    mBoardUSB->USBStart(); // ends the configuration
    mBoard->ClearWritten();
    clock.Kick();
    mBoardUSB->USBStart();
    EXPECT_EQ(std::vector<tBytes>({Pin(22, true)}), mBoard->Requests());

    Send(*clock.GetSelector(), 0x1000, Bytes({3}));
    // The new source is configured before polling starts, as after creation; its frames are then
    // discarded by the first ClearWritten in the loop.
    mBoardUSB->USBStart();
    struct sCase
    {
        UBYTE mAnswer;
        bool mLocked;
    };
    // The order makes the lock change in every case: it starts true from the internal clock, then
    // 2 clears it, 3 sets it and 0 clears it again. Each case therefore has a new value for the
    // indicator to report.
    for (const sCase& entry : {sCase{2, false}, sCase{3, true}, sCase{0, false}})
    {
        mBoard->ClearWritten();
        // The answer has to be waiting before the poll, since the pin frame that follows the query
        // in the same run depends on it.
        mBoard->QueueReply({entry.mAnswer});
        clock.Kick();
        mBoardUSB->USBStart();
        EXPECT_EQ(std::vector<tBytes>({tBytes({0x00, 0x03, 0x0E}), Pin(22, entry.mLocked)}), mBoard->Requests())
            << int(entry.mAnswer);
        EXPECT_EQ(entry.mLocked, clock.GetPLLLocked());
        // Empties the listener so that the value read below comes from the indicator's update
        // during Tick.
        TakeParameters(*mListener);
        Tick();
        const std::vector<QByteArray> shown = Informs(0x1000);
        // 0xFF stands for no inform at all; it matches neither 0 nor 1, so a silent indicator
        // fails the case.
        EXPECT_EQ(UBYTE(entry.mLocked ? 1 : 0), shown.empty() ? 0xFF : UBYTE(shown.back()[0])) << int(entry.mAnswer);
    }
}

// Sends whole statuses and checks informs, frames and the resulting status. The clock, word clock
// and AES objects tell just the values that changed, whereas the BNC controller informs and writes
// its pin even for the direction it already has.
TEST_F(ClockAndSyncTest, StatusesChangeOnlyWhatDiffersAndTheBNCAlwaysTells)
{
    auto& clock = Make<cClockSourceSelectorDriver>(mBoardUSB.get(), *mStorage);
    auto& wordClock = Make<cWordClockOutSelectorDriver>(mBoardUSB.get(), *mStorage);
    auto& bnc = Make<cWordClockBNCController>(mBoardUSB.get(), cWordClockBNCController::kStageBoxName,
                                              cWordClockBNCController::kStageBoxPin, *mStorage);
    auto& aes = Make<cAESConfiguratorDriver>(mBoardUSB.get(), *mStorage);
    Listen(*clock.GetSelector(), 0x1000);
    Listen(*wordClock.GetSelector(), 0x1000);
    Listen(bnc, 0x1000);
    Listen(*aes.GetConfigurator(), 0x1000);
    Listen(*aes.GetConfigurator(), 0x1001);

    struct sCase
    {
        const char* mWhat;
        const cNetObject* mObject;
        QByteArray mStatus;
        std::vector<std::pair<UWORD, QByteArray>> mInforms;
        QByteArray mAfter;
        std::vector<tBytes> mWrites;
    };
    // The cases build on each other and must stay in this order. For AES, version 1 {1, 0, 1}
    // takes the rate and ignores the last byte, giving {2, 0, 0}. Next, {2, 0, 9} keeps the rate
    // and stores the bypass as 1, so one inform is sent. Finally, {2, 1} lacks its bypass byte and
    // changes nothing, not even the rate. Word clock 0 becomes 3, which is already set, hence no
    // inform.
    const sCase cases[] = {
        {"same clock source", clock.GetSelector(), Bytes({1, 0}), {}, Bytes({1, 0}), {}},
        {"new clock source", clock.GetSelector(), Bytes({1, 2}), {{0x1000, Bytes({2})}}, Bytes({1, 2}),
         {Pin(55, true), Pin(56, false), Pin(57, false)}},
        {"word clock off is 96 kHz", wordClock.GetSelector(), Bytes({1, 0}), {}, Bytes({1, 3}), {}},
        {"word clock 48 kHz", wordClock.GetSelector(), Bytes({1, 2}), {{0x1000, Bytes({2})}}, Bytes({1, 2}), {}},
        {"same BNC direction", &bnc, Bytes({1, 1}), {{0x1000, Bytes({1})}}, Bytes({1, 1}), {Pin(44, false)}},
        {"BNC any non-zero is input", &bnc, Bytes({1, 5}), {{0x1000, Bytes({1})}}, Bytes({1, 1}), {Pin(44, false)}},
        {"BNC out", &bnc, Bytes({1, 0}), {{0x1000, Bytes({0})}}, Bytes({1, 0}), {Pin(44, true)}},
        {"AES version 1 rate", aes.GetConfigurator(), Bytes({1, 0, 1}), {{0x1000, Bytes({0})}}, Bytes({2, 0, 0}), {}},
        {"AES same rate new bypass", aes.GetConfigurator(), Bytes({2, 0, 9}), {{0x1001, Bytes({1})}},
         Bytes({2, 0, 1}), {}},
        {"AES version 2 cut short", aes.GetConfigurator(), Bytes({2, 1}), {}, Bytes({2, 0, 1}), {}},
    };
    for (const sCase& entry : cases)
    {
        mBoard->ClearWritten();
        Send(*entry.mObject, M_ALL_SET_CURRENT_STORE, entry.mStatus);
        std::vector<std::pair<UWORD, QByteArray>> informs;
        for (const sReceivedMessage& inform : TakeParameters(*mListener))
        {
            // Undoes the offset added by Listen, so method 0x1101 is compared as parameter 0x1001.
            informs.emplace_back(UWORD(inform.mMethod - 0x100), inform.mData);
        }
        EXPECT_EQ(entry.mInforms, informs) << entry.mWhat;
        EXPECT_EQ(entry.mWrites, mBoard->Requests()) << entry.mWhat;
        EXPECT_EQ(entry.mAfter, StatusOf(*entry.mObject)) << entry.mWhat;
    }
}

// A refused message must leave its trace and change no object's status. Most payloads carry values
// other than the defaults, such as clock source 3 or BNC direction 0, so a partly applied message
// would be noticed.
TEST_F(ClockAndSyncTest, ForeignVersionsAndShortPayloadsAreRefused)
{
    auto& clock = Make<cClockSourceSelectorDriver>(mUSB.get(), *mStorage);
    auto& wordClock = Make<cWordClockOutSelectorDriver>(mUSB.get(), *mStorage);
    auto& bnc = Make<cWordClockBNCController>(mUSB.get(), cWordClockBNCController::kStageBoxName,
                                              cWordClockBNCController::kStageBoxPin, *mStorage);
    auto& aes = Make<cAESConfiguratorDriver>(mUSB.get(), *mStorage);
    struct sCase
    {
        const cNetObject* mObject;
        UWORD mMethod;
        QByteArray mData;
        const char* mTrace;
    };
    const sCase cases[] = {
        {clock.GetSelector(), M_ALL_SET_CURRENT_STORE, Bytes({2, 3}), "cClockSourceSelector - Mismatch version numbers"},
        {wordClock.GetSelector(), M_ALL_SET_CURRENT_STORE, Bytes({0, 1}),
         "cWordClockOutSelector - Mismatch version numbers"},
        {&bnc, M_ALL_SET_CURRENT_STORE, Bytes({2, 0}), "cWordClockBNCController - Mismatch version numbers"},
        {aes.GetConfigurator(), M_ALL_SET_CURRENT_STORE, Bytes({3, 0, 1}), "cAESConfigurator - unsupported version"},
        {clock.GetSelector(), M_ALL_SET_CURRENT_STORE, Bytes({1}), "Short message"},
        {&bnc, 0x1000, QByteArray(), "Short message"},
        {aes.GetConfigurator(), 0x1001, QByteArray(), "Short message"},
    };
    // Both arrays list the objects in the same order because they are compared by index. One
    // comparison after all the cases is enough, as none of them may change anything.
    const QByteArray before[] = {StatusOf(*clock.GetSelector()), StatusOf(*wordClock.GetSelector()), StatusOf(bnc),
                                 StatusOf(*aes.GetConfigurator())};
    for (const sCase& entry : cases)
    {
        const std::string errors = CaptureErrors([&] { Send(*entry.mObject, entry.mMethod, entry.mData); });
        EXPECT_TRUE(Contains(errors, entry.mTrace)) << entry.mTrace << ": " << errors;
    }
    const QByteArray after[] = {StatusOf(*clock.GetSelector()), StatusOf(*wordClock.GetSelector()), StatusOf(bnc),
                                StatusOf(*aes.GetConfigurator())};
    for (size_t i = 0; i < 4; ++i)
    {
        EXPECT_EQ(before[i], after[i]) << i;
    }
}

// Unlike a status, a parameter message is not corrected: word clock 0 is traced as unhandled but
// stored and told as 0, where the status path would turn it into 3.
TEST_F(ClockAndSyncTest, ParameterMessagesAreStoredUncheckedAndToldAsSent)
{
    auto& wordClock = Make<cWordClockOutSelectorDriver>(mBoardUSB.get(), *mStorage);
    auto& aes = Make<cAESConfiguratorDriver>(mBoardUSB.get(), *mStorage);
    Listen(*wordClock.GetSelector(), 0x1000);

    std::string errors = CaptureErrors([&] { Send(*wordClock.GetSelector(), 0x1000, Bytes({0})); });
    EXPECT_TRUE(Contains(errors, "Unhandled eWordClockOut 0")) << errors;
    EXPECT_EQ(std::vector<QByteArray>{Bytes({0})}, Informs(0x1000));
    EXPECT_EQ(Bytes({1, 0}), StatusOf(*wordClock.GetSelector()));
    EXPECT_EQ(0x00, wordClock.GetConfigurationByte());
    // The change is only marked as pending by the message; the next USBStart clears the mark.
    EXPECT_TRUE(wordClock.IsConfigurationPending());
    mBoardUSB->USBStart();
    EXPECT_FALSE(wordClock.IsConfigurationPending());

    // Each rate is listed with its two expected configuration bytes. The unknown rate 7 is traced
    // and gets the same bytes as rate 2.
    const std::pair<UBYTE, std::pair<UBYTE, UBYTE>> rates[] = {
        {0, {0x01, 0x00}}, {1, {0x04, 0x00}}, {2, {0x00, 0x01}}, {7, {0x00, 0x01}}};
    for (const auto& rate : rates)
    {
        errors = CaptureErrors([&] { Send(*aes.GetConfigurator(), 0x1000, Bytes({rate.first})); });
        EXPECT_EQ(rate.first > 2, Contains(errors, "Unhandled eAESSampleRate")) << errors;
        EXPECT_EQ(rate.second.first, aes.GetFirstConfigurationByte()) << int(rate.first);
        EXPECT_EQ(rate.second.second, aes.GetSecondConfigurationByte()) << int(rate.first);
    }
    // The board has not been cleared in this test, so this covers creating both drivers as well as
    // every message above.
    EXPECT_TRUE(mBoard->Written().empty()) << "neither driver writes a frame";

    // The next start turns a stored "off" into 96 kHz.
    Restart();
    auto& again = Make<cWordClockOutSelectorDriver>(mUSB.get(), *mStorage);
    EXPECT_EQ(Bytes({1, 3}), StatusOf(*again.GetSelector()));
}
} // namespace

namespace
{
// Covers both ways the bypass follows the switch: the value present when the link is made, and a
// later change.
TEST_F(ClockAndSyncTest, TheDigitalInputsBypassSwitchDrivesTheAESBypass)
{
    mDigitalInput->mSwitch = 1;
    auto& aes = Make<cAESConfiguratorDriver>(mBoardUSB.get(), *mStorage);
    // The configurator's link is made through the system builder, so the switch's value cannot be
    // expected before the builder is idle.
    MakeLinks();
    EXPECT_EQ(Bytes({2, 2, 1}), StatusOf(*aes.GetConfigurator())) << "the switch's value is sent at once";
    EXPECT_EQ(1, aes.GetInputSRCBypassByte());

    // The field is set directly, without a message, so the new value reaches the configurator
    // through the ticks that follow.
    mDigitalInput->mSwitch = 0;
    Tick();
    Tick();
    EXPECT_EQ(Bytes({2, 2, 0}), StatusOf(*aes.GetConfigurator()));
    EXPECT_EQ(0, aes.GetInputSRCBypassByte());
    // The bypass shows up in the driver's byte alone; neither the start nor the two switch values
    // may write a frame to the board.
    EXPECT_TRUE(mBoard->Written().empty());
}
} // namespace
