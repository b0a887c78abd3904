// The engine's date and time: the RTC frames byte for byte, the first-read
// rules, periodic reads across midnight, the refusal of times the RTC cannot
// hold, and that the system clock is only ever "set" through the stub that
// fails. The board is a fake device stream, its cycles driven kick by kick.
#include "tests/StageBox/Core/EngineNeighbourFixture.h"
#include "tests/Support/FakeDeviceStream.h"

#include "Common/Misc/SystemClock.h"
#include "StageBox/Core/DateTimeManager.h"
#include "StageBox/Core/DateTimeUSBDriver.h"

#include <QDateTime>

using namespace nEngineNeighbourTest;

namespace
{
// Builds the eight bytes the RTC sends back: the time word, then the date word, each with its
// lowest byte first.
tBytes Answer(const QDateTime& local)
{
    const ULONG time = nRTCFrame::TimeWord(local.time());
    const ULONG date = nRTCFrame::DateWord(local.date());
    tBytes answer;
    for (ULONG word : {time, date})
    {
        for (int i = 0; i < 4; ++i)
        {
            answer.push_back(UBYTE(word >> (8 * i)));
        }
    }
    return answer;
}

ULONG WordAt(const tBytes& frame, size_t at)
{
    // Each byte is widened before the shift; as a plain int, a high top byte shifted by 24 would
    // run into the sign bit.
    return ULONG(frame[at]) | ULONG(frame[at + 1]) << 8 | ULONG(frame[at + 2]) << 16 | ULONG(frame[at + 3]) << 24;
}

// Drives a date and time manager against a fake board: replies are queued on the stream, kicks
// start the driver's cycles, and afterwards the written frames and the listener's notices are
// examined.
class DateTimeTest : public cEngineNeighbourFixture
{
protected:
    void SetUp() override
    {
        cEngineNeighbourFixture::SetUp();
        // The stream comes first because the USB manager is opened on its file.
        mBoard = std::make_unique<cFakeDeviceStream>();
        mBoardUSB = std::make_unique<cUSBManager>("/dev/jv_mix_rack", "Version 1.2", mBoard->File());
        mListener = &Make<cRecordingObject>("Date Time Listener", 0x200);
        mListener->mPassToBase = false;
    }
    void TearDown() override
    {
        // Taken down in order of use: the manager made by the test holds the USB manager, and that
        // holds the stream's file.
        DeleteObjects();
        mBoardUSB.reset();
        mBoard.reset();
        cEngineNeighbourFixture::TearDown();
    }

    cDateTimeManager& MakeManager(cUSBManager* usb)
    {
        cDateTimeManager& manager = Make<cDateTimeManager>(cDateTimeManager::kName, usb);
        // The listener hears DATE_TIME_CHANGED as its own parameter 0x1100, the number
        // ChangeNotices() counts.
        Subscribe(manager, kLocalConnection, mListener->GetHandle(), 0x1100, cDateTimeManager::DATE_TIME_CHANGED);
        return manager;
    }
    // Kicks until the driver's read comes round and runs the cycle it starts.
    void RunReadCycle(cDateTimeManager& manager)
    {
        for (int kick = 0; kick < cDateTimeUSBDriver::kKicksBetweenReads; ++kick)
        {
            manager.GetDriver().Kick();
            // Run after each kick, so that whatever the kick queued goes to the board before the
            // next one. The messages that result are delivered once the loop is done.
            mBoardUSB->USBStart();
        }
        DeliverAll();
    }
    // The RTC frames written so far, by their mode byte, and the notices of a change.
    std::vector<UBYTE> FrameModes()
    {
        std::vector<UBYTE> modes;
        // Frames pile up until ClearWritten(), so a test with several cycles sees the modes of
        // them all in order.
        for (const tBytes& frame : mBoard->Requests())
        {
            EXPECT_EQ(size_t(nRTCFrame::kFrameLength), frame.size());
            EXPECT_EQ(nRTCFrame::kCommand, frame[2]);
            modes.push_back(frame[3]);
        }
        return modes;
    }
    // Takes the messages out of the listener, so each call counts only the notices since the call
    // before.
    size_t ChangeNotices() { return DataOf(TakeParameters(*mListener), 0x1100).size(); }

    std::unique_ptr<cFakeDeviceStream> mBoard;
    std::unique_ptr<cUSBManager> mBoardUSB;
    cRecordingObject* mListener = nullptr;
};

TEST_F(DateTimeTest, TheRTCFrameCarriesTimeAndDateLittleEndian)
{
    UBYTE frame[nRTCFrame::kFrameLength];
    nRTCFrame::WriteFrame(nRTCFrame::kSet, nRTCFrame::TimeWord(QTime(14, 5, 9)),
                          nRTCFrame::DateWord(QDate(2024, 3, 3)), frame);
    // From byte 4 the time stands as second, minute, hour and a zero; from byte 8 the date as day,
    // month and the year low byte first: 0xE8, 0x07 is 0x07E8, or 2024.
    EXPECT_EQ(tBytes({0x00, 0x0C, 0x12, 0x00, 0x09, 0x05, 0x0E, 0x00, 0x03, 0x03, 0xE8, 0x07}),
              tBytes(frame, frame + sizeof(frame)));

    // An answer's spare bits are not part of its fields.
    const QDateTime read = nRTCFrame::FromWords(0xFFE00000u | nRTCFrame::TimeWord(QTime(23, 59, 58)) | 0xC0C0u,
                                                0xF0000000u | nRTCFrame::DateWord(QDate(2031, 12, 31)) | 0xE0u);
    // The bits added above lie outside the fields: 0xC0C0 sits over the six bits of second and
    // minute, 0xFFE00000 over the five of the hour, 0xE0 over the five of the day. Any of them let
    // through would give another time or none.
    EXPECT_EQ(QDateTime(QDate(2031, 12, 31), QTime(23, 59, 58), Qt::LocalTime), read);
    EXPECT_FALSE(nRTCFrame::FromWords(0, nRTCFrame::DateWord(QDate(2024, 1, 1)) & ~0xFFu).isValid())
        << "day 0 names no date";
}

TEST_F(DateTimeTest, AnRTCWellBehindAtTheFirstReadTakesTheSystemClockAndIsReadBack)
{
    cDateTimeManager& manager = MakeManager(mBoardUSB.get());
    const QDateTime now = QDateTime::currentDateTime();
    // Ten minutes behind is far enough for the RTC to be overwritten. The second reply serves the
    // read that follows the write.
    mBoard->QueueReply(Answer(now.addSecs(-600)));
    mBoard->QueueReply(Answer(now));

    const std::string errors = CaptureErrors([&] { RunReadCycle(manager); });

    EXPECT_EQ(std::vector<UBYTE>({nRTCFrame::kRead, nRTCFrame::kSet, nRTCFrame::kRead}), FrameModes());
    const std::vector<tBytes> frames = mBoard->Requests();
    ASSERT_EQ(3u, frames.size());
    // A read frame carries zeros where a set frame has its time and date.
    EXPECT_EQ(tBytes(8, 0), tBytes(frames[0].begin() + 4, frames[0].end()));
    const QDateTime written = nRTCFrame::FromWords(WordAt(frames[1], 4), WordAt(frames[1], 8));
    // The driver reads the system clock itself, a moment after the test did, hence the few seconds
    // of tolerance.
    EXPECT_LE(std::llabs(written.secsTo(now)), 5) << written.toString().toStdString();
    EXPECT_EQ(0u, mBoard->UnreadReplyBytes());
    // One notice, although the RTC was read twice.
    EXPECT_EQ(1u, ChangeNotices());
    // Setting the system clock goes through the stub and fails, so these traces show that the
    // attempt was made.
    EXPECT_TRUE(Contains(errors, std::string("Error Setting Date 1 ") + nSystemClock::kNotSupported)) << errors;
    EXPECT_TRUE(Contains(errors, "Error Sync'ing Date 1")) << errors;
    EXPECT_EQ(cDateTimeUSBDriver::ACTION_IDLE, manager.GetDriver().GetAction());
}

TEST_F(DateTimeTest, AnRTCALittleBehindAtTheFirstReadSetsTheSystemClockWithoutAWrite)
{
    cDateTimeManager& manager = MakeManager(mBoardUSB.get());
    // Two minutes behind stays within what is accepted, ten minutes in the test before does not:
    // here the RTC's time is taken over and no set frame goes out.
    mBoard->QueueReply(Answer(QDateTime::currentDateTime().addSecs(-120)));

    const std::string errors = CaptureErrors([&] { RunReadCycle(manager); });

    EXPECT_EQ(std::vector<UBYTE>({nRTCFrame::kRead}), FrameModes());
    EXPECT_EQ(1u, ChangeNotices());
    EXPECT_EQ(1, CountOf(errors, "Error Setting Date"));
}

TEST_F(DateTimeTest, PeriodicReadsChangeNothingUntilTheDayChanges)
{
    cDateTimeManager& manager = MakeManager(mBoardUSB.get());
    const QDateTime first = QDateTime::currentDateTime().addSecs(-60);
    mBoard->QueueReply(Answer(first));
    // The first read gives its notice whatever the day; the two that follow are judged by a change
    // of date.
    RunReadCycle(manager);
    EXPECT_EQ(1u, ChangeNotices());

    mBoard->QueueReply(Answer(first.addSecs(30)));
    RunReadCycle(manager);
    EXPECT_EQ(0u, ChangeNotices()) << "the same day";

    mBoard->QueueReply(Answer(QDateTime(first.date().addDays(1), QTime(0, 0, 5), Qt::LocalTime)));
    RunReadCycle(manager);
    EXPECT_EQ(1u, ChangeNotices()) << "the first read after midnight";
    // Three reads and no write: a new day is announced without touching the RTC.
    EXPECT_EQ(std::vector<UBYTE>(3, nRTCFrame::kRead), FrameModes());
}

TEST_F(DateTimeTest, ABadRTCAnswerLeavesTheClockAsItIs)
{
    struct sCase
    {
        const char* mWhat;
        tBytes mAnswer;
        const char* mTrace;
    };
    // The first answer is well formed, 12:00:00 on day 1 of month 13 in 2024, and fails only as a
    // date. The second has 3 of the 8 bytes.
    const sCase cases[] = {
        {"month 13", {0x00, 0x00, 0x0C, 0x00, 0x01, 0x0D, 0xE8, 0x07}, "RTC answer names no date"},
        // Last: the stream ends here.
        {"cut short", {0x01, 0x02, 0x03}, "RTC answer cut short"},
    };
    cDateTimeManager& manager = MakeManager(mBoardUSB.get());
    for (const sCase& entry : cases)
    {
        mBoard->QueueReply(entry.mAnswer);
        const std::string errors = CaptureErrors([&] { RunReadCycle(manager); });
        EXPECT_TRUE(Contains(errors, entry.mTrace)) << entry.mWhat << ": " << errors;
        // The stub traces each attempt to set the clock, so a missing trace means that none was
        // made.
        EXPECT_FALSE(Contains(errors, "Error Setting Date")) << entry.mWhat;
        EXPECT_EQ(0u, ChangeNotices()) << entry.mWhat;
        // The driver must come back to idle after a bad answer, or the next row's read could not
        // start.
        EXPECT_EQ(cDateTimeUSBDriver::ACTION_IDLE, manager.GetDriver().GetAction()) << entry.mWhat;
        EXPECT_FALSE(manager.GetDriver().HasPendingDateTime()) << entry.mWhat;
        mBoard->ClearWritten();
    }
}

TEST_F(DateTimeTest, ANewTimeIsWrittenOnlyWhenTheRTCCanHoldIt)
{
    struct sCase
    {
        QDateTime mTime;
        bool mTaken;
    };
    // The edges of the accepted range: the first second of 2000 and the last of 2099 are taken,
    // one second beyond either is refused.
    const sCase cases[] = {
        {QDateTime(QDate(2024, 3, 3), QTime(14, 5, 9), Qt::LocalTime), true},
        {QDateTime(QDate(2000, 1, 1), QTime(0, 0, 0), Qt::LocalTime), true},
        {QDateTime(QDate(2099, 12, 31), QTime(23, 59, 59), Qt::LocalTime), true},
        {QDateTime(QDate(1999, 12, 31), QTime(23, 59, 59), Qt::LocalTime), false},
        {QDateTime(QDate(2100, 1, 1), QTime(0, 0, 0), Qt::LocalTime), false},
    };
    cDateTimeManager& manager = MakeManager(mBoardUSB.get());
    cRecordingObject& ntp = Make<cRecordingObject>("NTP Client", 0);
    for (const sCase& entry : cases)
    {
        QByteArray time;
        // The unsigned 32 bits still hold the latest row: the start of 2100 is about 4.10 billion
        // seconds, below the limit of 4.29 billion. The refusal is therefore by year and not by
        // overflow.
        const ULONG seconds = ULONG(entry.mTime.toSecsSinceEpoch());
        // The message has its highest byte first, the opposite of the RTC frames.
        for (int i = 3; i >= 0; --i)
        {
            time.append(char(seconds >> (8 * i)));
        }
        const std::string errors = CaptureErrors(
            [&] { Deliver(kLocalConnection, ntp.GetHandle(), manager.GetHandle(), cDateTimeManager::NEW_DATE_TIME, time); });
        const std::string when = entry.mTime.toString().toStdString();
        EXPECT_EQ(!entry.mTaken, Contains(errors, "refused")) << when << ": " << errors;
        // One cycle is enough to bring an accepted time to the board, and a refused one must leave
        // that cycle without a frame.
        mBoardUSB->USBStart();
        const std::vector<tBytes> frames = mBoard->Requests();
        if (entry.mTaken)
        {
            // An ASSERT, because the next lines index the first frame.
            ASSERT_GE(frames.size(), 1u) << when;
            EXPECT_EQ(nRTCFrame::kSet, frames[0][3]) << when;
            EXPECT_EQ(entry.mTime, nRTCFrame::FromWords(WordAt(frames[0], 4), WordAt(frames[0], 8))) << when;
        }
        else
        {
            EXPECT_TRUE(frames.empty()) << when;
        }
        mBoard->ClearWritten();
    }
    EXPECT_TRUE(ntp.mReceived.empty()) << "a new time is not answered";

    // Three bytes where the seconds take four: the message is dropped before anything becomes
    // pending.
    const std::string errors = CaptureErrors(
        [&] { Deliver(kLocalConnection, ntp.GetHandle(), manager.GetHandle(), cDateTimeManager::NEW_DATE_TIME, Bytes({1, 2, 3})); });
    EXPECT_TRUE(Contains(errors, "Short message")) << errors;
    EXPECT_FALSE(manager.GetDriver().HasPendingDateTime());
}

TEST_F(DateTimeTest, WithoutADeviceANewTimeChangesNothing)
{
    // Uses the base fixture's USB manager in place of the one on the fake board.
    cDateTimeManager& manager = MakeManager(mUSB.get());
    cRecordingObject& ntp = Make<cRecordingObject>("NTP Client", 0);
    // 0x65E46F00 seconds is a moment in early March 2024, well inside the accepted range, so the
    // time is dropped for want of a device and not for its value.
    Deliver(kLocalConnection, ntp.GetHandle(), manager.GetHandle(), cDateTimeManager::NEW_DATE_TIME,
            Bytes({0x65, 0xE4, 0x6F, 0x00}));
    EXPECT_FALSE(manager.GetDriver().HasPendingDateTime());
    // Long enough for three periodic reads to come due, none of which may produce a notice.
    for (int kick = 0; kick < 3 * cDateTimeUSBDriver::kKicksBetweenReads; ++kick)
    {
        manager.GetDriver().Kick();
        mUSB->USBStart();
    }
    DeliverAll();
    EXPECT_TRUE(ntp.mReceived.empty());
    EXPECT_EQ(0u, ChangeNotices());
    EXPECT_TRUE(mBoard->Written().empty());
}
} // namespace
