/*
 * Checks how a slot and the global tap tempo limit what they are sent, whom they tell about it,
 * and how their whole status is read, refused, tracked and restored. A listener subscribed to the
 * manager's parameters records the messages. Tests empty it just before the step they examine, so
 * that what is left belongs to that step. Stored values change as soon as a message is delivered,
 * while loading a program or following the global tempo takes ticks.
 */
#include "tests/JVFXSystem/CPPHostCode/Manager/FXManagerFixture.h"

#include "tests/Support/RecordedMessages.h"

#include <gtest/gtest.h>

using namespace nFXManagerTest;

namespace
{
constexpr UWORD kSender = 0x7000;

// Same scale as the other parameters, 16 per millisecond above 0x8000: 500 ms is 0x9F40.
UWORD Ms(int ms)
{
    return UWORD(0x8000 + 16 * ms);
}

class FXManagerRanges : public cFXManagerFixture
{
protected:
    void SetUp() override
    {
        cFXManagerFixture::SetUp();
        mListener = MakeRecorder("FX listener");
        // The range is inclusive and uses each parameter number as its own message number, so a
        // recorded message shows directly which parameter it tells of.
        for (UWORD method = cFXManagerNetObject::P_PROGRAM; method <= cFXManagerNetObject::P_STATUS; ++method)
        {
            Subscribe(Manager(), 0, mListener->GetHandle(), method, method);
        }
        // Throws away what subscribing itself delivered, so tests start with an empty listener.
        TakeParameters(*mListener);
    }
    void TearDown() override
    {
        // The listener goes before the base fixture takes down what it was made from.
        mListener.reset();
        cFXManagerFixture::TearDown();
    }
    std::unique_ptr<cRecordingObject> mListener;
};
} // namespace

TEST_F(FXManagerRanges, ASwitchOutOfRangeIsStoredAtItsLimitAndTheSenderIsToldToo)
{
    LoadProgram(13);
    auto sender = MakeRecorder("sender");
    // The sender subscribes to the one parameter it is about to change. That makes it possible to
    // see whether its own change comes back to it.
    Subscribe(Manager(), 0, sender->GetHandle(), UWORD(cFXManagerNetObject::P_VALUE + 6),
              UWORD(cFXManagerNetObject::P_VALUE + 6));
    TakeParameters(*sender);
    TakeParameters(*mListener);
    SetValue(6, 0x9000, sender->GetHandle()); // "Link", 0x8000 to 0x8010
    EXPECT_EQ(0x8010, Manager().GetStoredValue(6));
    // A sender normally hears nothing of its own change. It is told here because 0x8010 was stored
    // in place of its 0x9000, and it would otherwise keep showing the wrong value.
    EXPECT_EQ((std::vector<QByteArray>{Word(0x8010)}),
              DataOf(TakeParameters(*sender), UWORD(cFXManagerNetObject::P_VALUE + 6)));
    EXPECT_EQ((std::vector<QByteArray>{Word(0x8010)}),
              DataOf(TakeParameters(*mListener), UWORD(cFXManagerNetObject::P_VALUE + 6)));
    // In range: the sender is not told its own value back.
    SetValue(6, 0x8000, sender->GetHandle());
    EXPECT_TRUE(TakeParameters(*sender).empty());
}

TEST_F(FXManagerRanges, GatedVerbTimesTogetherStayWithinHalfASecond)
{
    struct sCase
    {
        int attack, hold, requestedRelease, storedRelease;
        bool traced;
    };
    // Attack and hold come first and the release gets what is left of 500 ms: 200 + 200 leaves
    // 100. With 400 + 300 nothing is left, so the release becomes 0 and the overrun is traced.
    // Merely shortening the release to fit is not traced.
    const sCase cases[] = {
        {200, 200, 300, 100, false},
        {200, 200, 100, 100, false},
        {400, 300, 50, 0, true},
        {400, 300, 300, 0, true},
    };
    for (const sCase& c : cases)
    {
        // The times arrive in a whole status, which lets attack and hold together exceed the total
        // before the release is set on its own.
        LoadProgram(11, {{2, Ms(c.attack)}, {3, Ms(c.hold)}, {4, 0x8000}});
        const std::string errors = CaptureErrors([&] { SetValue(4, Ms(c.requestedRelease)); });
        EXPECT_EQ(Ms(c.storedRelease), Manager().GetStoredValue(4)) << c.requestedRelease;
        EXPECT_EQ(Ms(c.attack), Manager().GetStoredValue(2));
        EXPECT_EQ(c.traced, errors.find("GV Release exceeding Gated Verb Total") != std::string::npos) << errors;
        EXPECT_EQ(c.traced, errors.find("Release and hold may have been truncated") != std::string::npos);
    }
}

TEST_F(FXManagerRanges, CrossoversKeepTheirSpacingAndTellWhoseNeighboursMoved)
{
    struct sCase
    {
        UWORD program;
        UBYTE slot;
        UWORD request;
        UWORD freq0, freq1, freq2;
        std::vector<UBYTE> informed;
    };
    // Neighbours must stay at least 0x16E7 apart. In the first case 0xA162 is too close to 0x99E4
    // and moves up to 0xB0CB, while slot 20 is far enough away and stays. In the second, two
    // crossovers must still fit below 0xDA71, so the request ends at 0xDA71 - 2 * 0x16E7 = 0xACA3.
    // Program 19 has one neighbour fewer and allows 0xC38A.
    const sCase cases[] = {
        {18, 21, 0x99E9, 0x6596, 0x99E4, 0xB0CB, {22}},
        {18, 20, 0xC562, 0xACA3, 0xC38A, 0xDA71, {21, 22}},
        {19, 20, 0xC562, 0xC38A, 0xDA71, 0, {21}},
        {18, 22, 0x701E, 0x4250, 0x5937, 0x701E, {20, 21}},
    };
    for (const sCase& c : cases)
    {
        LoadProgram(c.program, {{20, 0x6596}, {21, 0x8F62}, {22, 0xA162}});
        TakeParameters(*mListener);
        SetValue(c.slot, c.request);
        EXPECT_EQ(c.freq0, Manager().GetStoredValue(20)) << c.program << " " << std::hex << c.request;
        EXPECT_EQ(c.freq1, Manager().GetStoredValue(21)) << c.program << " " << std::hex << c.request;
        // The last frequency is compared for program 18 only; the 0 in the row for program 19 is a
        // filler.
        if (c.program == 18)
        {
            EXPECT_EQ(c.freq2, Manager().GetStoredValue(22)) << std::hex << c.request;
        }
        const std::vector<sReceivedMessage> told = TakeParameters(*mListener);
        for (UBYTE neighbour : c.informed)
        {
            // A moved neighbour must announce its range once and its new value once, so a listener
            // can redraw both.
            EXPECT_EQ(1u, DataOf(told, UWORD(cFXManagerNetObject::P_RANGE + neighbour)).size()) << int(neighbour);
            EXPECT_EQ((std::vector<QByteArray>{Word(Manager().GetStoredValue(neighbour))}),
                      DataOf(told, UWORD(cFXManagerNetObject::P_VALUE + neighbour)));
        }
    }
}

TEST_F(FXManagerRanges, DelayNotesStayPlayableAtTheLeftDelaysTempo)
{
    // "Delay": left delay 2000 ms is 30 beats a minute, where a half triplet (8) is the longest note.
    LoadProgram(22, {{0, 500}, {11, 0x80E0}, {12, 0x80E0}, {13, 0x8010}});
    TakeParameters(*mListener);
    // Delay times are plain milliseconds, without the 0x8000 offset that notes and switches use.
    SetValue(0, 2000);
    // Notes are steps of 16, so 0x8080 is note 8 and the loaded 0x80E0 was note 14. Changing the
    // delay alone must pull both notes down.
    EXPECT_EQ(0x8080, Manager().GetStoredValue(11));
    EXPECT_EQ(0x8080, Manager().GetStoredValue(12));
    const std::vector<sReceivedMessage> told = TakeParameters(*mListener);
    EXPECT_EQ((std::vector<QByteArray>{Word(0x8080)}), DataOf(told, cFXManagerNetObject::P_VALUE + 11));
    EXPECT_EQ((std::vector<QByteArray>{Word(0x8080)}), DataOf(told, cFXManagerNetObject::P_VALUE + 12));
    // A note asked for beyond the limit is held at it.
    SetValue(12, 0x80E0);
    EXPECT_EQ(0x8080, Manager().GetStoredValue(12));
    // Milliseconds mode puts both notes on the quarter note.
    SetValue(13, 0x8000);
    EXPECT_EQ(0x8070, Manager().GetStoredValue(11));
    EXPECT_EQ(0x8070, Manager().GetStoredValue(12));
}

TEST_F(FXManagerRanges, ADelayLockedToTheGlobalTempoFollowsItWithinItsRange)
{
    LoadProgram(22, {{0, 500}, {1, 500}, {10, 0x8010}});
    TakeParameters(*mListener);
    Deliver(0, kSender, mTapTempo->GetHandle(), cFXGlobalTapTempo::P_GLOBAL_MS, Word(3000));
    // The global time is limited first, and the locked delays then receive 2700 rather than the
    // 3000 that was sent.
    EXPECT_EQ(2700, mTapTempo->GetGlobalMs());
    // The slot picks up the global time on its tick, not when the tempo message is delivered.
    TickAfter(20);
    EXPECT_EQ(2700, Manager().GetStoredValue(0));
    EXPECT_EQ(2700, Manager().GetStoredValue(1));
    const std::vector<sReceivedMessage> told = TakeParameters(*mListener);
    EXPECT_EQ((std::vector<QByteArray>{Word(2700)}), DataOf(told, cFXManagerNetObject::P_VALUE + 0));
    EXPECT_EQ((std::vector<QByteArray>{Word(2700)}), DataOf(told, cFXManagerNetObject::P_VALUE + 1));
    // Unlocked, the slot keeps its own time.
    SetValue(10, 0x8000);
    Deliver(0, kSender, mTapTempo->GetHandle(), cFXGlobalTapTempo::P_GLOBAL_MS, Word(1000));
    TickAfter(20);
    EXPECT_EQ(2700, Manager().GetStoredValue(0));
}

// ---------------------------------------------------------------- whole statuses

TEST_F(FXManagerRanges, TheStatusRoundTripsAndSurvivesARestart)
{
    LoadProgram(13, {{0, 0x8140}, {1, 0xC000}, {9, 2}});
    Deliver(0, kSender, Manager().GetHandle(), cFXManagerNetObject::P_NAME, QByteArray("A Name Of 22 Letters!!"));
    Deliver(0, mListener->GetHandle(), Manager().GetHandle(), M_ALL_GET_CURRENT_STORE);
    std::vector<sReceivedMessage> replies = mListener->mReceived;
    ASSERT_FALSE(replies.empty());
    // The listener also holds the parameter messages caused by the load and the new name. The
    // reply came last, hence the last entry.
    const QByteArray status = replies.back().mData;
    EXPECT_EQ(M_REPLY_OK, replies.back().mMethod);
    ASSERT_EQ(sFXManagerStatus::kLength, status.size());
    EXPECT_EQ(5, status[0]);
    EXPECT_EQ(1, status[1]);
    EXPECT_EQ(Word(13), status.mid(2, 2));
    // The name field has 19 bytes, so the 22 letters lose their last three.
    EXPECT_EQ(QByteArray("A Name Of 22 Letter"), status.mid(4, 19));
    EXPECT_EQ(Word(GainToUWORD(-1024)), status.mid(23, 2));
    EXPECT_EQ(Word(0x8140), status.mid(27, 2));
    EXPECT_EQ(Word(0xC000), status.mid(29, 2));
    // Values start at byte 27 with two bytes per slot, which puts slot 9 at 45. The 171 bytes
    // therefore hold (171 - 27) / 2 = 72 slots.
    EXPECT_EQ(Word(2), status.mid(27 + 18, 2));

    Restart();
    // Nothing has ticked since the restart, so these values come from the storage file and not
    // from a load.
    EXPECT_EQ(JVFX_DEESSER, Manager().GetStoredProgram());
    EXPECT_EQ(0xC000, Manager().GetStoredValue(1));
    EXPECT_EQ("A Name Of 22 Letter", Manager().GetStoredName());
    EXPECT_EQ(-1024, Manager().GetWetGain());
    // The first tick loads the stored program.
    EXPECT_GT(TickUntilLoaded(), 0);
    EXPECT_EQ(JVFX_DEESSER, Manager().GetProgType());
    EXPECT_FALSE(WordsAt(0, 33).empty());
}

TEST_F(FXManagerRanges, BadStatusesAndMessagesAreTracedAndChangeNothing)
{
    LoadProgram(13, {{0, 0x8100}});
    struct sCase
    {
        const char* what;
        UWORD method;
        QByteArray data;
        const char* trace;
    };
    // Valid in itself and different from the loaded program, so if a damaged copy were accepted,
    // the checks below would notice.
    const QByteArray good = Status(27, {{0, 0x8010}});
    const sCase cases[] = {
        {"short status", M_ALL_SET_CURRENT_STORE, good.left(170), "a status of 170 bytes, 171 needed"},
        {"legacy version", M_ALL_SET_CURRENT_STORE, Status(27, {}, 3), "SetStatus legacy version number: 3"},
        {"unknown version", M_ALL_SET_CURRENT_STORE, Status(27, {}, 9), "SetStatus unhandled version number: 9"},
        {"FX format", M_ALL_SET_CURRENT_STORE, QByteArray(good).replace(1, 1, "\x02"),
         "SetStatus unhandled JVFX version number: 2"},
        {"short status from an object", cFXManagerNetObject::P_STATUS, good.left(20), "a status of 20 bytes"},
        {"short value", cFXManagerNetObject::P_VALUE, QByteArray(1, '\x80'), ""},
        {"empty name", cFXManagerNetObject::P_NAME, QByteArray(), ""},
        {"short wet gain", cFXManagerNetObject::P_WET, QByteArray(1, '\x01'), ""},
        {"program by parameter", cFXManagerNetObject::P_PROGRAM, Word(27), "FXManager control parameters setting - NYI"},
        {"unlisted parameter", 0x1092, Word(1), "Method 0x1092, Length 0x2"},
    };
    for (const sCase& c : cases)
    {
        const std::string errors = CaptureErrors([&] { Deliver(0, kSender, Manager().GetHandle(), c.method, c.data); });
        // An empty expected text is found in every string, so for those cases this check says
        // nothing. The next one then requires that something was traced.
        EXPECT_NE(std::string::npos, errors.find(c.trace)) << c.what << ": " << errors;
        EXPECT_FALSE(errors.empty()) << c.what;
        EXPECT_EQ(JVFX_DEESSER, Manager().GetStoredProgram()) << c.what;
        EXPECT_EQ(0x8100, Manager().GetStoredValue(0)) << c.what;
        EXPECT_EQ(-1024, Manager().GetWetGain()) << c.what;
        // A refused message must not leave a load waiting for the next tick either.
        EXPECT_FALSE(Manager().IsProgramChanged()) << c.what;
    }
}

TEST_F(FXManagerRanges, AProgramBeyondTheTableIsTakenAsTheEmptyRack)
{
    LoadProgram(13);
    const std::string errors =
        CaptureErrors([&] { Deliver(0, kSender, Manager().GetHandle(), M_ALL_SET_CURRENT_STORE, Status(30)); });
    EXPECT_EQ(JVFX_EMPTY_RACK, Manager().GetStoredProgram());
    EXPECT_TRUE(Manager().IsProgramChanged());
    // Replacing an unknown program by the empty rack is normal handling and leaves no trace.
    EXPECT_EQ("", errors);
    EXPECT_GT(TickUntilLoaded(), 0);
    // Already empty: no load follows.
    Deliver(0, kSender, Manager().GetHandle(), M_ALL_SET_CURRENT_STORE, Status(30));
    EXPECT_FALSE(Manager().IsProgramChanged());
}

TEST_F(FXManagerRanges, ScenesTrackChangesAndTheRecallFilterKeepsTheSlot)
{
    LoadProgram(13);
    Deliver(0, mListener->GetHandle(), Manager().GetHandle(), M_CURRENT_STORE_TRACKING_CHANGES, QByteArray(1, 1));
    // Drops any answer to the tracking request, so the next message counted is the reply to the
    // update.
    mListener->mReceived.clear();
    Deliver(0, mListener->GetHandle(), Manager().GetHandle(), M_ALL_ABSOLUTE_UPDATE_CURRENT_STORE);
    ASSERT_EQ(1u, mListener->mReceived.size());
    // With no change since tracking began the reply is a failure without data. After a change the
    // same request returns the whole status.
    EXPECT_EQ(M_REPLY_FAIL, mListener->mReceived[0].mMethod);
    EXPECT_TRUE(mListener->mReceived[0].mData.isEmpty());
    SetValue(0, 0x8020);
    mListener->mReceived.clear();
    Deliver(0, mListener->GetHandle(), Manager().GetHandle(), M_ALL_ABSOLUTE_UPDATE_CURRENT_STORE);
    ASSERT_FALSE(mListener->mReceived.empty());
    EXPECT_EQ(M_REPLY_OK, mListener->mReceived.back().mMethod);
    EXPECT_EQ(sFXManagerStatus::kLength, mListener->mReceived.back().mData.size());

    Manager().SetRecallFilter(true);
    // This message respects the recall filter: with the filter on, the stored program stays. The
    // same message is applied once the filter is off.
    Deliver(0, kSender, Manager().GetHandle(), M_ALL_SET_CURRENT_STORE_IF_NOT_SAFED, Status(27));
    EXPECT_EQ(JVFX_DEESSER, Manager().GetStoredProgram());
    Manager().SetRecallFilter(false);
    Deliver(0, kSender, Manager().GetHandle(), M_ALL_SET_CURRENT_STORE_IF_NOT_SAFED, Status(27));
    EXPECT_EQ(JVFX_SDRAM_TEST, Manager().GetStoredProgram());
}

TEST_F(FXManagerRanges, AStatusFromAnObjectIsToldToEveryoneButItsSender)
{
    LoadProgram(13);
    // The peer subscribes to the status alone and then sends one, so an echo of its own message
    // would show up here.
    auto peer = MakeRecorder("status peer");
    Subscribe(Manager(), 0, peer->GetHandle(), cFXManagerNetObject::P_STATUS, cFXManagerNetObject::P_STATUS);
    TakeParameters(*peer);
    TakeParameters(*mListener);
    Deliver(0, peer->GetHandle(), Manager().GetHandle(), cFXManagerNetObject::P_STATUS, Status(27));
    EXPECT_TRUE(DataOf(TakeParameters(*peer), cFXManagerNetObject::P_STATUS).empty());
    const std::vector<sReceivedMessage> told = TakeParameters(*mListener);
    // One incoming status reaches the listener as a status, a program, a range and the values of
    // all 72 slots. A listener that follows single parameters thus stays up to date too.
    EXPECT_EQ(1u, DataOf(told, cFXManagerNetObject::P_STATUS).size());
    EXPECT_EQ((std::vector<QByteArray>{Word(27)}), DataOf(told, cFXManagerNetObject::P_PROGRAM));
    // Ranges of the new program: "SDRAMStart" 0x8000 to 0x8010.
    EXPECT_EQ((std::vector<QByteArray>{Word(0x8000) + Word(0x8010) + QByteArray(1, '\0')}),
              DataOf(told, cFXManagerNetObject::P_RANGE));
    EXPECT_EQ(72u, CountIn(told, cFXManagerNetObject::P_VALUE, 72));
}

// ---------------------------------------------------------------- the global tap tempo

TEST_F(FXManagerRanges, TheGlobalTempoIsLimitedTellsEveryoneAndReachesTheMonitorProcessor)
{
    auto tempoListener = MakeRecorder("tempo listener");
    Subscribe(*mTapTempo, 0, tempoListener->GetHandle(), cFXGlobalTapTempo::P_GLOBAL_MS, cFXGlobalTapTempo::P_GLOBAL_MS);
    TakeParameters(*tempoListener);
    // Leaves the processor write of the new time as the only one at its address, which the counts
    // below rely on.
    mDSP.Clear();
    // From the listener itself: limited, so it is told the stored time too.
    Deliver(0, tempoListener->GetHandle(), mTapTempo->GetHandle(), cFXGlobalTapTempo::P_GLOBAL_MS, Word(3000));
    EXPECT_EQ((std::vector<QByteArray>{Word(2700)}),
              DataOf(TakeParameters(*tempoListener), cFXGlobalTapTempo::P_GLOBAL_MS));
    // The processor gets the limited time, 2700 * 0x3000 = 33177600, not the 3000 that was asked
    // for.
    EXPECT_EQ((std::vector<ULONG>{2700u * 0x3000u}), mDSP.GetValuesAt(FPGA_MONITOR_PROCESSOR, 82));
    // The same time again: nothing told, nothing written, but it counts as a change for scenes.
    Deliver(0, tempoListener->GetHandle(), mTapTempo->GetHandle(), M_CURRENT_STORE_TRACKING_CHANGES, QByteArray(1, 1));
    Deliver(0, tempoListener->GetHandle(), mTapTempo->GetHandle(), cFXGlobalTapTempo::P_GLOBAL_MS, Word(2700));
    EXPECT_TRUE(TakeParameters(*tempoListener).empty());
    // The count is still one, left from the first message, so the repeated time was not written
    // again.
    EXPECT_EQ(1u, mDSP.GetValuesAt(FPGA_MONITOR_PROCESSOR, 82).size());
    EXPECT_TRUE(mTapTempo->HasChangedSinceTracking());
    // From a tempo: 120 beats a minute is 500 ms.
    mTapTempo->SetGlobalMsFromBPM(120);
    EXPECT_EQ(500, mTapTempo->GetGlobalMs());
    mTapTempo->SetGlobalMsFromBPM(1);
    // 60000 / 23 is 2608.7, and the fraction is cut off.
    EXPECT_EQ(2608, mTapTempo->GetGlobalMs()) << "a tempo below 23 counts as 23";
}

TEST_F(FXManagerRanges, TheGlobalTempoStatusRoundTripsRefusesShortFormsAndSurvivesARestart)
{
    auto peer = MakeRecorder("tempo peer");
    // The tempo status is three bytes: the time as a word, then the switch.
    QByteArray status = Word(1234) + QByteArray(1, 1);
    Deliver(0, peer->GetHandle(), mTapTempo->GetHandle(), M_ALL_SET_CURRENT_STORE, status);
    EXPECT_EQ(1234, mTapTempo->GetGlobalMs());
    EXPECT_TRUE(mTapTempo->GetSwitch());
    // Two bytes hold a time but no switch. The message is refused as a whole, so even the valid
    // time in it is not taken.
    const std::string errors = CaptureErrors(
        [&] { Deliver(0, peer->GetHandle(), mTapTempo->GetHandle(), M_ALL_SET_CURRENT_STORE, Word(99)); });
    EXPECT_FALSE(errors.empty());
    EXPECT_EQ(1234, mTapTempo->GetGlobalMs());
    peer->mReceived.clear();
    Deliver(0, peer->GetHandle(), mTapTempo->GetHandle(), M_ALL_GET_CURRENT_STORE);
    ASSERT_EQ(1u, peer->mReceived.size());
    EXPECT_EQ(status, peer->mReceived[0].mData);
    // A new tempo object is made here and the fixture's pointer is set to it, so the checks must
    // go through that pointer again.
    Restart();
    EXPECT_EQ(1234, mTapTempo->GetGlobalMs());
    EXPECT_TRUE(mTapTempo->GetSwitch());
}
