// The input and output socket objects over a real storage file, with a driver
// that records what reaches it and a peer that subscribes to every parameter.
// Messages are delivered on the test's own thread; ticks are driven by hand.
#include "Common/AnalogueInput.h"
#include "Common/DigitalInput.h"
#include "Common/DigitalOutput.h"
#include "Common/InputDriverBase.h"
#include "Common/OutputDriverBase.h"
#include "Common/Qt/NonVolatileStorageManager.h"
#include "tests/Support/JVNetFixture.h"
#include "tests/Support/JVNetTestHelpers.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <memory>
#include <string>
#include <vector>

namespace
{
// Records every driver call as text, e.g. "gain 0 6912", "pad 0 1", "mute 0".
class cRecordingDriver : public cInputDriverBase, public cOutputDriverBase
{
public:
    // Gain is a signed count of 1/256 dB, so 27 dB is recorded as 27 * 256 = 6912.
    void SetGain(UWORD input, SWORD gain) override { Add("gain", input, gain); }
    void SetPad(UWORD input, bool pad) override { Add("pad", input, pad); }
    void SetPhPwr(UWORD input, bool on) override { Add("phantom", input, on); }
    void MuteInput(UWORD input) override { mCalls.push_back("mute " + std::to_string(input)); }
    void UnMuteInput(UWORD input) override { mCalls.push_back("unmute " + std::to_string(input)); }
    void SetSRCBypass(UWORD input, bool bypass) override { Add("bypass", input, bypass); }
    // Socket 0 alone can have an object behind it. Calls for another number get null here, which
    // is how the MIDI test reaches the path for a socket that does not exist.
    cAnalogueInput* GetAnalogueInput(UWORD input) const override { return input == 0 ? mAnalogue : nullptr; }
    cDigitalInput* GetDigitalInput(UWORD input) const override { return input == 0 ? mDigital : nullptr; }
    void SetSampleRate(UWORD output, eDigitalOutputSampleRate rate) override { Add("rate", output, int(rate)); }
    void SetMode(UWORD output, eDigitalOutputMode mode) override { Add("mode", output, int(mode)); }
    // A fixed answer that does not follow SetMode. A test that wants the mode has to ask the
    // output object or look at the recorded "mode" calls.
    eDigitalOutputMode GetMode(UWORD) const override { return DIGITAL_OUTPUT_MODE_0; }
    cDigitalOutput* GetDigitalOutput(UWORD) const override { return nullptr; }

    // Swapping with an empty list hands over the calls and clears them in one step, so each
    // expectation sees just what happened since the previous Take.
    std::vector<std::string> Take()
    {
        std::vector<std::string> calls;
        calls.swap(mCalls);
        return calls;
    }

    std::vector<std::string> mCalls;
    // A plain pointer that owns nothing. MakeAnalogue sets it after building an input, because the
    // MIDI functions of the driver base find their target through GetAnalogueInput.
    cAnalogueInput* mAnalogue = nullptr;
    cDigitalInput* mDigital = nullptr;

private:
    // A bool arrives here as an int, so switches are recorded as 0 or 1, as in "pad 0 1".
    void Add(const char* what, UWORD socket, int value)
    {
        mCalls.push_back(std::string(what) + " " + std::to_string(socket) + " " + std::to_string(value));
    }
};

typedef std::vector<std::string> tCalls;

// The fixture keeps one driver and one folder for a whole test, while storage and sockets can be
// torn down and rebuilt on them to play a restart. The peer sends requests and collects the
// replies. The listener collects parameter changes, so the two kinds of traffic do not mix.
class cIOObjectsTest : public cRegistryFixture
{
protected:
    void SetUp() override
    {
        cRegistryFixture::SetUp();
        mPeer = std::make_unique<cRecordingObject>("Peer");
        mListener = std::make_unique<cRecordingObject>("Listener");
        mPeer->mPassToBase = false;
        mListener->mPassToBase = false;
        OpenStorage();
    }
    // The sockets go before the storage they were built on, the recorders follow, and the base
    // fixture is taken down last, after the net objects made here are gone.
    void TearDown() override
    {
        mAnalogue.reset();
        mDigital.reset();
        mOutput.reset();
        mStorage.reset();
        mListener.reset();
        mPeer.reset();
        cRegistryFixture::TearDown();
    }
    // The path is the same on each call, so a manager opened after another was closed finds the
    // values the earlier one left in the file.
    void OpenStorage()
    {
        mStorage = std::make_unique<cNonVolatileStorageManager>(mFolder.filePath("NV.dat"), 0x1000, false, true);
    }
    // Builds the input and subscribes the listener to parameters 0x1000 to 0x1005. The listener's
    // record is emptied before returning, but the driver's is not: the three calls made during
    // construction stay there until a test takes them.
    cAnalogueInput& MakeAnalogue()
    {
        // Assignment alone would build the new input while the old one still existed, with two
        // objects of one name on the same storage. The reset ends the old one first.
        mAnalogue.reset();
        mAnalogue = std::make_unique<cAnalogueInput>(*mStorage, &mDriver, 0, "Test Analogue Input");
        mDriver.mAnalogue = mAnalogue.get();
        for (UWORD method = 0x1000; method <= 0x1005; ++method)
        {
            // The same number is given for both ends of the link, so what Told reports can be read
            // directly as the input's own parameter numbers.
            mAnalogue->AddObjectToInformList(kLocalConnection, mListener->GetHandle(), method, method, 0, 0, false);
        }
        DeliverAll();
        mListener->mReceived.clear();
        return *mAnalogue;
    }
    // The analogue input afresh from the same file, as after a restart.
    cAnalogueInput& RestartAnalogue()
    {
        // The order matters: the input goes before its storage, and the storage is closed before
        // the file is opened again. The driver's record is cleared last, so what it holds
        // afterwards comes from the new input alone.
        mAnalogue.reset();
        mStorage.reset();
        OpenStorage();
        mDriver.mCalls.clear();
        return MakeAnalogue();
    }
    // The message is delivered before this returns, so the target has dealt with it and any reply
    // is already in the peer's record.
    void Send(cNetObject& target, UWORD method, const QByteArray& data = QByteArray())
    {
        mPeer->Send(kLocalConnection, target.GetHandle(), method, data);
        DeliverAll();
    }
    // Calls the tick function directly and delivers no messages, so a test decides exactly how far
    // a timed sequence has run.
    void Ticks(cNetObject& target, int count)
    {
        for (int i = 0; i < count; ++i)
        {
            target.ActionTick();
        }
    }
    // Picks out copies and leaves the peer's record as it is. Tests that count replies clear that
    // record themselves beforehand.
    std::vector<sReceivedMessage> PeerGot(UWORD method) const
    {
        std::vector<sReceivedMessage> found;
        for (const sReceivedMessage& message : mPeer->mReceived)
        {
            if (message.mMethod == method)
            {
                found.push_back(message);
            }
        }
        return found;
    }
    // The parameters the listener was told, in order, as "method:data-hex".
    std::vector<std::string> Told()
    {
        DeliverAll();
        std::vector<std::string> told;
        for (const sReceivedMessage& message : Parameters(*mListener))
        {
            // Eight characters are enough: a 16-bit number takes at most four hex digits, then the
            // colon and the terminating zero.
            char method[8];
            snprintf(method, sizeof(method), "%X:", message.mMethod);
            told.push_back(method + message.mData.toHex().toStdString());
        }
        mListener->mReceived.clear();
        return told;
    }
    // Asks by message, as another net object would, and clears the peer's record first. Replies a
    // test still needs must be examined before this is called. With no OK reply the text "none"
    // comes back, which fails a comparison instead of reading an empty list.
    QByteArray Status(cNetObject& target)
    {
        mPeer->mReceived.clear();
        Send(target, M_ALL_GET_CURRENT_STORE);
        const std::vector<sReceivedMessage> replies = PeerGot(M_REPLY_OK);
        return replies.empty() ? QByteArray("none") : replies.back().mData;
    }
    // The layout is version, gain high byte, gain low byte, pad, phantom power. The default of 27
    // dB gives 01 1B 00 00 00. Masking each half also works for negative gains: -32767 becomes 80
    // 01.
    static QByteArray AnalogueRecord(int gain, bool pad, bool phantom, int version = 1)
    {
        return Bytes({version, (gain >> 8) & 0xFF, gain & 0xFF, pad, phantom});
    }

    // Each test gets its own fixture and so its own folder, which means the first storage of a
    // test starts without a file from another one. The folder is removed when the fixture is
    // destroyed.
    QTemporaryDir mFolder;
    cRecordingDriver mDriver;
    std::unique_ptr<cNonVolatileStorageManager> mStorage;
    std::unique_ptr<cRecordingObject> mPeer;
    std::unique_ptr<cRecordingObject> mListener;
    std::unique_ptr<cAnalogueInput> mAnalogue;
    std::unique_ptr<cDigitalInput> mDigital;
    std::unique_ptr<cDigitalOutput> mOutput;
};

// ---------------------------------------------------------------- analogue input: storage and status

TEST_F(cIOObjectsTest, AFreshAnalogueInputTakesItsDefaultsTellsTheDriverAndKeepsWhatIsSetAcrossARestart)
{
    cAnalogueInput& input = MakeAnalogue();
    // 0x1B00 is 27 * 256, the 6912 that the driver is told below.
    EXPECT_EQ(Status(input), AnalogueRecord(0x1B00, false, false));
    EXPECT_EQ(mDriver.Take(), (tCalls{"gain 0 6912", "pad 0 0", "phantom 0 0"}));

    // A gain travels in a parameter message with 0x8000 added, so that the signed range fits an
    // unsigned word: 40 dB is 0x2800 and is sent as 0xA800. Status records carry the gain without
    // this offset.
    Send(input, 0x1001, Word(0x8000 + 40 * 256));
    // No tick runs between this and the restart, so the pad has not reached the driver yet. That
    // it still comes back shows that a value is stored when it is set, not when the hardware is
    // switched.
    Send(input, 0x1004, Bytes({1}));
    cAnalogueInput& again = RestartAnalogue();
    EXPECT_EQ(Status(again), AnalogueRecord(40 * 256, true, false)) << "the guards were written with the defaults";
    EXPECT_EQ(mDriver.Take(), (tCalls{"gain 0 10240", "pad 0 1", "phantom 0 0"}));
}

TEST_F(cIOObjectsTest, ResetGoesToTheDriverAtOnceAndTellsEveryParameterAndTheDelta)
{
    cAnalogueInput& input = MakeAnalogue();
    Send(input, 0x1002, Word(0x8000 + 30 * 256));
    Send(input, 0x1003, Bytes({1}));
    // The mute sequence started by the phantom power change needs 26 ticks. Thirty let it finish,
    // so the driver calls checked after the reset cannot be left over from it.
    Ticks(input, 30);
    mDriver.Take();
    Told();
    Send(input, M_ALL_COPY_DEFAULT_TO_CURRENT_STORE);
    // No tick has run since the reset, so pad and phantom power went out directly and not through
    // the mute sequence that a normal change takes.
    EXPECT_EQ(mDriver.Take(), (tCalls{"gain 0 6912", "pad 0 0", "phantom 0 0"}));
    // 30 dB back to 27 dB: the delta is +3 dB.
    EXPECT_EQ(Told(), (std::vector<std::string>{"1001:9b00", "1002:9b00", "1004:00", "1003:00", "1005:0300"}));
    EXPECT_EQ(input.GetSequenceState(), cAnalogueInput::SEQUENCE_IDLE);
}

TEST_F(cIOObjectsTest, RefusesStatusRecordsOfAnotherVersionOrShorterThanTheirLayout)
{
    struct sCase
    {
        UWORD mMethod;
        QByteArray mRecord;
        const char* mTrace;
    };
    // The cases cover a wrong version, above and below the right one, records cut short or empty,
    // and parameter messages without enough data. The records that hold a gain ask for 50 dB, far
    // from the 27 dB default, so one that was accepted by mistake would show in the status.
    const sCase kCases[] = {
        {M_ALL_SET_CURRENT_STORE, AnalogueRecord(50 * 256, true, true, 2), "Mismatched version numbers"},
        {M_ALL_SET_CURRENT_STORE, AnalogueRecord(50 * 256, true, true).left(4), "status record of 4 bytes, 5 needed"},
        {M_ALL_SET_CURRENT_STORE, QByteArray(), "no status record"},
        {M_ALL_SET_CURRENT_STORE_IF_NOT_SAFED, AnalogueRecord(50 * 256, true, true, 0), "Mismatched version numbers"},
        {cAnalogueInput::M_SET_STATUS_WITH_GAIN_TRACKING, Bytes({1, 0x32}), "status record of 2 bytes, 5 needed"},
        {0x1001, Bytes({0x80}), "Short message 0x1001"},
        {0x1004, QByteArray(), "Short message 0x1004"},
    };
    cAnalogueInput& input = MakeAnalogue();
    // One input serves all the cases. That works because a refused message must leave everything
    // as it was, so the defaults are still the right expectation on the last pass.
    for (const sCase& test : kCases)
    {
        // Both records are emptied before the message, so the checks for silence below concern
        // this case alone.
        mDriver.Take();
        Told();
        const std::string traces = CaptureJVNetTraces([&] { Send(input, test.mMethod, test.mRecord); });
        EXPECT_TRUE(Contains(traces, test.mTrace)) << test.mMethod << ": " << traces;
        EXPECT_EQ(Status(input), AnalogueRecord(0x1B00, false, false)) << test.mMethod;
        EXPECT_TRUE(mDriver.Take().empty()) << test.mMethod;
        EXPECT_TRUE(Told().empty()) << test.mMethod;
        EXPECT_EQ(input.GetSequenceState(), cAnalogueInput::SEQUENCE_IDLE) << test.mMethod;
    }
}

TEST_F(cIOObjectsTest, ARecalledStatusIsIgnoredWhileTheRecallFilterIsSet)
{
    cAnalogueInput& input = MakeAnalogue();
    input.SetRecallFilter(true);
    // The filter is tried with the message that respects it, M_ALL_SET_CURRENT_STORE_IF_NOT_SAFED.
    // The same record is sent again below with the filter off, so the filter is the one
    // difference.
    Send(input, M_ALL_SET_CURRENT_STORE_IF_NOT_SAFED, AnalogueRecord(45 * 256, true, false));
    EXPECT_EQ(Status(input), AnalogueRecord(0x1B00, false, false));
    input.SetRecallFilter(false);
    Send(input, M_ALL_SET_CURRENT_STORE_IF_NOT_SAFED, AnalogueRecord(45 * 256, true, false));
    // The pad already reads as on although no tick has run: the status reports the stored value,
    // while the driver is switched later by the sequence.
    EXPECT_EQ(Status(input), AnalogueRecord(45 * 256, true, false));
    // A recall moves the reference without a delta; the pad goes through the mute sequence.
    EXPECT_EQ(Told(), (std::vector<std::string>{"1001:ad00", "1002:ad00", "1004:01"}));
    EXPECT_EQ(input.GetSequenceState(), cAnalogueInput::SEQUENCE_MUTING);
}

TEST_F(cIOObjectsTest, ASceneStoreWithTrackingRepliesNothingChangedUntilTheInputIsSet)
{
    cAnalogueInput& input = MakeAnalogue();
    // With tracking on, a scene store gets a record only if the input has been set since.
    // Otherwise the reply is a fail with no data.
    Send(input, M_CURRENT_STORE_TRACKING_CHANGES, Bytes({1}));
    mPeer->mReceived.clear();
    Send(input, M_ALL_ABSOLUTE_UPDATE_CURRENT_STORE);
    // A relative update carries two complete records back to back, ten bytes in all. These are
    // well formed, so the fail reply comes from nothing having changed and not from a bad length.
    Send(input, M_ALL_RELATIVE_UPDATE_CURRENT_STORE, AnalogueRecord(0, 0, 0) + AnalogueRecord(0, 0, 0));
    EXPECT_EQ(Methods(mPeer->mReceived), (std::vector<UWORD>{M_REPLY_FAIL, M_REPLY_FAIL}));
    EXPECT_TRUE(mPeer->mReceived[0].mData.isEmpty());

    Send(input, 0x1003, Bytes({1}));
    mPeer->mReceived.clear();
    Send(input, M_ALL_ABSOLUTE_UPDATE_CURRENT_STORE);
    ASSERT_EQ(Methods(mPeer->mReceived), (std::vector<UWORD>{M_REPLY_OK}));
    // Phantom power alone was set, yet the reply holds the whole record, with the default gain and
    // pad included.
    EXPECT_EQ(mPeer->mReceived[0].mData, AnalogueRecord(0x1B00, false, true));
}

TEST_F(cIOObjectsTest, ARelativeSceneStoreMovesTheCurrentGainByTheRecordsDifferenceWithinFiveToSixtyDecibels)
{
    struct sCase
    {
        // All four are gains in 1/256 dB: the input's own, those in the first and second record,
        // and the one expected in the reply.
        int mCurrent;
        int mFirst;
        int mSecond;
        int mAnswer;
    };
    // The answer is current + second - first, held between 5 and 60 dB. 58 + 33 - 30 is 61 and
    // becomes 60; 20 + 30 - 33 is 17; 10 + 10 - 40 is -20 and becomes 5. With equal records the
    // half decibel in 27.5 is kept.
    const sCase kCases[] = {
        {58 * 256, 30 * 256, 33 * 256, 60 * 256},
        {20 * 256, 33 * 256, 30 * 256, 17 * 256},
        {10 * 256, 40 * 256, 10 * 256, 5 * 256},
        {27 * 256 + 128, 30 * 256, 30 * 256, 27 * 256 + 128},
    };
    cAnalogueInput& input = MakeAnalogue();
    // The input gets pad on and phantom power off, the opposite of both records sent below, so the
    // reply shows whose switches were used.
    Send(input, 0x1004, Bytes({1}));
    for (const sCase& test : kCases)
    {
        Send(input, 0x1002, Word(UWORD(0x8000 + test.mCurrent)));
        mPeer->mReceived.clear();
        Send(input, M_ALL_RELATIVE_UPDATE_CURRENT_STORE,
             AnalogueRecord(test.mFirst, false, true) + AnalogueRecord(test.mSecond, false, true));
        ASSERT_EQ(Methods(mPeer->mReceived), (std::vector<UWORD>{M_REPLY_OK})) << test.mCurrent;
        // The pad and phantom power are the input's own, not the records'.
        EXPECT_EQ(mPeer->mReceived[0].mData, AnalogueRecord(test.mAnswer, true, false)) << test.mCurrent;
        EXPECT_EQ(input.GetGain(), test.mCurrent) << "a store changes nothing";
    }
    // A second record that is cut short is refused with the fail reply.
    mPeer->mReceived.clear();
    Send(input, M_ALL_RELATIVE_UPDATE_CURRENT_STORE, AnalogueRecord(0, 0, 0) + Bytes({1, 0}));
    EXPECT_EQ(Methods(mPeer->mReceived), (std::vector<UWORD>{M_REPLY_FAIL}));
}

// ---------------------------------------------------------------- analogue input: gain tracking

TEST_F(cIOObjectsTest, AGainChangeSendsTheTrackingDeltaOnlyWhenItsWholeDecibelMoves)
{
    struct sCase
    {
        UWORD mMethod;
        int mFrom;
        int mTo;
        const char* mDelta; // told as 0x1005, or empty for none
    };
    // The delta is the old whole decibel minus the new one, times 256. From 27 to 27.5 dB the
    // whole part stays at 27 and nothing is sent. From 27.5 to 28 it is -1, or ff00, and from 27
    // to 30.5 it is -3, or fd00. Parameter 0x1002 and a plain status set change the gain without a
    // delta.
    const sCase kCases[] = {
        {0x1001, 0x1B00, 0x1B80, ""},
        {0x1001, 0x1B80, 0x1C00, "ff00"},
        {0x1001, 0x1B00, 0x1E80, "fd00"},
        {0x1001, 0x1E00, 0x1B00, "0300"},
        {0x1002, 0x1B00, 0x1E80, ""},
        {cAnalogueInput::M_SET_STATUS_WITH_GAIN_TRACKING, 0x1B00, 0x1E80, "fd00"},
        {M_ALL_SET_CURRENT_STORE, 0x1B00, 0x1E80, ""},
        // From the top of the range to off: the difference is held at the largest delta, not wrapped.
        {0x1001, 0x7F00, -32767, "7fff"},
    };
    for (const sCase& test : kCases)
    {
        cAnalogueInput& input = MakeAnalogue();
        // The new input reads the gain the previous case left in storage, so each case sets its
        // own starting point. It does so through 0x1002, which sends no delta.
        Send(input, 0x1002, Word(UWORD(0x8000 + test.mFrom)));
        Told();
        // Parameters take a single word with the 0x8000 offset, while the status messages take a
        // full record with the plain gain. For -32767 the word is 0x0001.
        if (test.mMethod >= PARAMETER_BASE)
        {
            Send(input, test.mMethod, Word(UWORD(0x8000 + test.mTo)));
        }
        else
        {
            Send(input, test.mMethod, AnalogueRecord(test.mTo, false, false));
        }
        std::string delta;
        for (const std::string& told : Told())
        {
            // Searching backwards from position 0 can match only at the start, so this is a prefix
            // test. The five characters cut off next are "1005:".
            if (told.rfind("1005:", 0) == 0)
            {
                delta = told.substr(5);
            }
        }
        EXPECT_EQ(delta, test.mDelta) << test.mMethod << " " << test.mFrom << " to " << test.mTo;
        EXPECT_EQ(input.GetGain(), test.mTo);
    }
}

TEST_F(cIOObjectsTest, EachGainParameterIsPassedOnAndEchoedAsTheOther)
{
    cAnalogueInput& input = MakeAnalogue();
    Send(input, 0x1001, Word(0x8000 + 33 * 256));
    // 33 dB is 0x2100, told as a100. The delta of 27 - 33 = -6 dB, fa00, goes out first, then the
    // parameter that was set, then its twin.
    EXPECT_EQ(Told(), (std::vector<std::string>{"1005:fa00", "1001:a100", "1002:a100"}));
    // Only the last call is compared, since the record still holds those made when the input was
    // built.
    EXPECT_EQ(mDriver.Take().back(), "gain 0 8448");
    Send(input, 0x1002, Word(0x8000 + 20 * 256));
    // Set through 0x1002, the order of the pair is reversed and there is no delta. 20 dB is
    // 0x1400, told as 9400.
    EXPECT_EQ(Told(), (std::vector<std::string>{"1002:9400", "1001:9400"}));
    // A new subscriber is sent the present value of what it links to.
    mPeer->mReceived.clear();
    // 0x1009 is the peer's own number for the link and 0x1002 the input's parameter, so the value
    // arrives under 0x1009. The final true asks for the present value at once; MakeAnalogue passes
    // false there.
    input.AddObjectToInformList(kLocalConnection, mPeer->GetHandle(), 0x1009, 0x1002, 0, 1, true);
    input.AddObjectToInformList(kLocalConnection, mPeer->GetHandle(), 0x100A, 0x1003, 0, 1, true);
    DeliverAll();
    ASSERT_EQ(PeerGot(0x1009).size(), 1u);
    EXPECT_EQ(PeerGot(0x1009)[0].mData, Word(0x9400));
    ASSERT_EQ(PeerGot(0x100A).size(), 1u);
    EXPECT_EQ(PeerGot(0x100A)[0].mData, Bytes({0}));
}

// ---------------------------------------------------------------- analogue input: the mute sequence

TEST_F(cIOObjectsTest, APadChangeMutesForFiveTicksSwitchesAndUnmutesTwentyTicksLater)
{
    cAnalogueInput& input = MakeAnalogue();
    mDriver.Take();
    Send(input, 0x1004, Bytes({1}));
    EXPECT_TRUE(mDriver.Take().empty()) << "nothing reaches the driver before a tick";
    std::vector<std::pair<int, std::string>> calls;
    // Forty ticks go well past the last expected call at tick 26, so a repeated or late call would
    // be caught too.
    for (int tick = 1; tick <= 40; ++tick)
    {
        input.ActionTick();
        for (const std::string& call : mDriver.Take())
        {
            calls.emplace_back(tick, call);
        }
    }
    // The sequence mutes on the first tick, switches five ticks later at 6 and unmutes twenty
    // after that at 26. Switching sends both phantom power and pad, although the pad alone was
    // changed.
    const std::vector<std::pair<int, std::string>> expected = {
        {1, "mute 0"}, {6, "phantom 0 0"}, {6, "pad 0 1"}, {26, "unmute 0"}};
    EXPECT_EQ(calls, expected);
    EXPECT_EQ(input.GetSequenceState(), cAnalogueInput::SEQUENCE_IDLE);
}

TEST_F(cIOObjectsTest, AChangeDuringTheSequenceStartsItAgain)
{
    cAnalogueInput& input = MakeAnalogue();
    Send(input, 0x1003, Bytes({1}));
    // Ten ticks stop between the switching at 6 and the unmuting at 26, so the socket is still
    // muted when the next change comes.
    Ticks(input, 10);
    mDriver.Take();
    Send(input, 0x1004, Bytes({1}));
    std::vector<std::pair<int, std::string>> calls;
    for (int tick = 1; tick <= 30; ++tick)
    {
        input.ActionTick();
        for (const std::string& call : mDriver.Take())
        {
            calls.emplace_back(tick, call);
        }
    }
    // Counting starts afresh from the second change. Had the first sequence simply run on, the
    // unmute would have come at tick 16 of this loop instead of 26.
    const std::vector<std::pair<int, std::string>> expected = {
        {1, "mute 0"}, {6, "phantom 0 1"}, {6, "pad 0 1"}, {26, "unmute 0"}};
    EXPECT_EQ(calls, expected);
}

TEST_F(cIOObjectsTest, ASwitchValueAlreadyStoredStartsNoSequenceButReachesTheSubscribers)
{
    cAnalogueInput& input = MakeAnalogue();
    // Off is the value the input already has. The switch would be pointless and would mute the
    // sound for nothing, but a subscriber that sent the value still gets its answer.
    Send(input, 0x1004, Bytes({0}));
    EXPECT_EQ(input.GetSequenceState(), cAnalogueInput::SEQUENCE_IDLE);
    EXPECT_EQ(Told(), (std::vector<std::string>{"1004:00"}));
    EXPECT_FALSE(input.IsChanged());
}

TEST_F(cIOObjectsTest, MIDIControlThroughTheDriverBaseSetsTheInputAndOtherNumbersAreIgnored)
{
    cAnalogueInput& input = MakeAnalogue();
    Send(input, M_CURRENT_STORE_TRACKING_CHANGES, Bytes({1}));
    mDriver.Take();
    // This takes the plain gain without the 0x8000 offset of the parameter messages: 44 * 256 is
    // 11264, the number the driver is given.
    mDriver.MIDISetGain(0, 44 * 256);
    mDriver.MIDISetPhPwr(0, true);
    mDriver.MIDISetPad(3, true);
    mDriver.SetAnalogueInputRecallFilter(3, true);
    EXPECT_EQ(input.GetGain(), 44 * 256);
    EXPECT_TRUE(mDriver.GetPhantomPower(0));
    EXPECT_FALSE(mDriver.GetPad(0));
    EXPECT_FALSE(mDriver.GetPad(3));
    // The gain goes straight through. Phantom power already reads as on above, but waits for a
    // tick before the driver hears of it.
    EXPECT_EQ(mDriver.Take(), (tCalls{"gain 0 11264"}));
    EXPECT_EQ(input.GetSequenceState(), cAnalogueInput::SEQUENCE_MUTING);
    EXPECT_EQ(Told(), (std::vector<std::string>{"1001:ac00", "1002:ac00", "1003:01"}));
    // A scene store that tracks changes takes what MIDI set.
    mPeer->mReceived.clear();
    Send(input, M_ALL_ABSOLUTE_UPDATE_CURRENT_STORE);
    EXPECT_EQ(Methods(mPeer->mReceived), (std::vector<UWORD>{M_REPLY_OK}));
}

TEST_F(cIOObjectsTest, GoingBackOnlinePutsTheSettingsFromBeforeBackAndTellsOnlyTheSubscribers)
{
    cAnalogueInput& input = MakeAnalogue();
    // The settings at this moment, the defaults, are the ones that must return. The gain and pad
    // set while offline are expected to be gone afterwards.
    input.SetOffline(true);
    Send(input, 0x1002, Word(0x8000 + 50 * 256));
    Send(input, 0x1004, Bytes({1}));
    mDriver.Take();
    Told();
    input.SetOffline(false);
    EXPECT_EQ(Status(input), AnalogueRecord(0x1B00, false, false));
    EXPECT_TRUE(mDriver.Take().empty());
    // Both gain parameters and both switches are told, in the order a reset uses, but without the
    // tracking delta on 0x1005.
    EXPECT_EQ(Told(), (std::vector<std::string>{"1001:9b00", "1002:9b00", "1004:00", "1003:00"}));
}

// ---------------------------------------------------------------- digital input and output

TEST_F(cIOObjectsTest, TheDigitalInputKeepsItsBypassAndRefusesBadRecords)
{
    mDigital = std::make_unique<cDigitalInput>(*mStorage, &mDriver, 0, "Test Digital Input");
    mDigital->AddObjectToInformList(kLocalConnection, mListener->GetHandle(), 0x1000, 0x1000, 0, 0, false);
    DeliverAll();
    // Construction itself tells the driver the bypass, before any message has been handled.
    EXPECT_EQ(mDriver.Take(), (tCalls{"bypass 0 0"}));
    // The record is two bytes, version and bypass. The two bad ones below fail in different ways:
    // one has version 2, the other stops after the version.
    EXPECT_EQ(Status(*mDigital), Bytes({1, 0}));

    const std::string traces = CaptureJVNetTraces([&] {
        Send(*mDigital, M_ALL_SET_CURRENT_STORE, Bytes({2, 1}));
        Send(*mDigital, M_ALL_SET_CURRENT_STORE, Bytes({1}));
    });
    EXPECT_TRUE(Contains(traces, "Mismatched version numbers")) << traces;
    EXPECT_TRUE(Contains(traces, "1 bytes, 2 needed")) << traces;
    EXPECT_FALSE(mDigital->GetBypass());

    Send(*mDigital, M_ALL_SET_CURRENT_STORE, Bytes({1, 0}));
    EXPECT_FALSE(mDigital->IsChanged()) << "an equal value changes nothing";
    Send(*mDigital, M_ALL_SET_CURRENT_STORE, Bytes({1, 1}));
    // The bypass reaches the driver without a tick, as the digital input has no mute sequence in
    // the way.
    EXPECT_EQ(mDriver.Take(), (tCalls{"bypass 0 1"}));
    EXPECT_EQ(Told(), (std::vector<std::string>{"1000:01"}));
    mDigital->SetRecallFilter(true);
    Send(*mDigital, M_ALL_SET_CURRENT_STORE_IF_NOT_SAFED, Bytes({1, 0}));
    EXPECT_TRUE(mDigital->GetBypass());

    mDigital.reset();
    mStorage.reset();
    OpenStorage();
    mDigital = std::make_unique<cDigitalInput>(*mStorage, &mDriver, 0, "Test Digital Input");
    // The bypass set before the restart is read from the file and given to the driver during
    // construction.
    EXPECT_EQ(mDriver.Take(), (tCalls{"bypass 0 1"}));
    Send(*mDigital, M_ALL_COPY_DEFAULT_TO_CURRENT_STORE);
    EXPECT_EQ(Status(*mDigital), Bytes({1, 0}));
}

TEST_F(cIOObjectsTest, ADigitalOutputTakesTheDriversDefaultModeAndScenesCarryOnlyItsSampleRate)
{
    // Both defaults are tried in turn. The output left by the second pass, whose default mode is
    // 1, is the one used in the rest of the test.
    for (bool defaultMode : {false, true})
    {
        mOutput.reset();
        mStorage.reset();
        // Without a stored file the constructor has to use its defaults. The file is removed after
        // the storage has been closed and before it is opened again, or the second pass would find
        // values from the first.
        QFile::remove(mFolder.filePath("NV.dat"));
        OpenStorage();
        mOutput = std::make_unique<cDigitalOutput>(*mStorage, &mDriver, 4, defaultMode, "Test Digital Output");
        EXPECT_EQ(mDriver.Take(), (tCalls{"mode 4 " + std::to_string(int(defaultMode)), "rate 4 3"}));
        // The last byte is 0 in both passes although the mode differs, so the record does not
        // report the mode.
        EXPECT_EQ(Status(*mOutput), Bytes({1, 3, 0}));
    }
    // This moves the mode to 0, away from this output's default of 1. If a reset did restore the
    // mode, the check after it would find 1.
    Send(*mOutput, 0x1001, Bytes({0}));
    Send(*mOutput, M_CURRENT_STORE_TRACKING_CHANGES, Bytes({1}));
    mDriver.Take();
    const std::string traces = CaptureJVNetTraces([&] {
        Send(*mOutput, M_ALL_SET_CURRENT_STORE, Bytes({3, 1, 0}));
        Send(*mOutput, M_ALL_SET_CURRENT_STORE, Bytes({1, 1}));
    });
    EXPECT_TRUE(Contains(traces, "Mismatched Version!")) << traces;
    EXPECT_TRUE(Contains(traces, "2 bytes, 3 needed")) << traces;
    EXPECT_FALSE(mOutput->IsChanged());
    // The rate of 3 is the one already set, and the 9 in the mode byte has no effect: the driver
    // receives neither a rate nor a mode.
    Send(*mOutput, M_ALL_SET_CURRENT_STORE, Bytes({1, 3, 9}));
    EXPECT_TRUE(mOutput->IsChanged()) << "a right version marks it changed even when the rate is the same";
    EXPECT_TRUE(mDriver.Take().empty());
    Send(*mOutput, M_ALL_SET_CURRENT_STORE, Bytes({1, 1, 0}));
    EXPECT_EQ(mDriver.Take(), (tCalls{"rate 4 1"}));
    Send(*mOutput, M_ALL_COPY_DEFAULT_TO_CURRENT_STORE);
    EXPECT_EQ(mOutput->GetSampleRate(), DIGITAL_OUTPUT_SAMPLE_RATE_DEFAULT);
    EXPECT_EQ(mOutput->GetMode(), DIGITAL_OUTPUT_MODE_0) << "a reset leaves the mode";
    mOutput->SetMode(DIGITAL_OUTPUT_MODE_1);
    EXPECT_EQ(mOutput->GetMode(), DIGITAL_OUTPUT_MODE_1);
    // The one call comes from the reset, which put the rate back from 1 to 3. SetMode added
    // nothing to it.
    EXPECT_EQ(mDriver.Take(), (tCalls{"rate 4 3"})) << "SetMode stores only";
}
} // namespace
