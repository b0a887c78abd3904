/*
 * Exchanges small binary frames with an RTC over a USB device file and sets the system clock from
 * the answers. USBSetup picks the next action and sends its frame, and USBReturn completes it: a
 * write is followed by a read, and a read ends in idle. Times to write wait in a pending slot
 * guarded by mLock, where a newer time replaces an older one. The RTC holds local time, so both
 * directions convert through Qt::LocalTime.
 */
#include "StageBox/Core/DateTimeUSBDriver.h"

#include "Common/Diagnostics.h"
#include "Common/Misc/SystemClock.h"
#include "Common/USBManager.h"
#include "JVNet/Core/Trace.h"

#include <cstdio>

namespace
{
constexpr const char* kTraceFormat = "dd.MM.yyyy hh:mm:ss.zzz";

void PutLittleEndian(UBYTE* at, ULONG value)
{
    for (int i = 0; i < 4; ++i)
    {
        at[i] = UBYTE(value >> (8 * i));
    }
}

ULONG GetLittleEndian(const UBYTE* at)
{
    return ULONG(at[0]) | ULONG(at[1]) << 8 | ULONG(at[2]) << 16 | ULONG(at[3]) << 24;
}
} // namespace

// ---------------------------------------------------------------- the frame

ULONG nRTCFrame::TimeWord(const QTime& time)
{
    // One byte a field, seconds lowest: 14:30:05 becomes 0x000E1E05.
    return ULONG(time.second()) | ULONG(time.minute()) << 8 | ULONG(time.hour()) << 16;
}

ULONG nRTCFrame::DateWord(const QDate& date)
{
    // The day is lowest and the year takes the upper half: 15 March 2024 becomes 0x07E8030F.
    return ULONG(date.day()) | ULONG(date.month()) << 8 | ULONG(date.year()) << 16;
}

QDateTime nRTCFrame::FromWords(ULONG timeWord, ULONG dateWord)
{
    // The masks drop bits outside each field but do not check ranges: a month of 13 passes and
    // leaves an invalid date, which TakeRTCAnswer refuses.
    const QTime time(int((timeWord >> 16) & 0x1F), int((timeWord >> 8) & 0x3F), int(timeWord & 0x3F));
    const QDate date(int((dateWord >> 16) & 0xFFF), int((dateWord >> 8) & 0x0F), int(dateWord & 0x1F));
    return QDateTime(date, time, Qt::LocalTime);
}

void nRTCFrame::WriteFrame(UBYTE mode, ULONG timeWord, ULONG dateWord, UBYTE (&frame)[kFrameLength])
{
    frame[0] = 0x00;
    frame[1] = kFrameLength;
    frame[2] = kCommand;
    frame[3] = mode;
    PutLittleEndian(frame + 4, timeWord);
    PutLittleEndian(frame + 8, dateWord);
}

void nRTCFrame::ReadAnswer(const UBYTE (&answer)[kAnswerLength], ULONG& timeWord, ULONG& dateWord)
{
    timeWord = GetLittleEndian(answer);
    dateWord = GetLittleEndian(answer + 4);
}

// ---------------------------------------------------------------- the driver

cDateTimeUSBDriver::cDateTimeUSBDriver(cUSBManager* usb) : cUSBDriverBase(usb)
{
    AddDriver(kPriority, kKickPeriod, USB_DRIVER_DATE_TIME);
}

cDateTimeUSBDriver::~cDateTimeUSBDriver()
{
    RemoveDriver();
}

void cDateTimeUSBDriver::SetPendingDateTime(ULONG time)
{
    // With no device open the time is dropped, not kept for later.
    if (mDeviceFile == nullptr)
    {
        return;
    }
    std::lock_guard<std::recursive_mutex> guard(mLock);
    mPendingTime = time;
    mPendingFlag = true;
}

bool cDateTimeUSBDriver::HasPendingDateTime()
{
    std::lock_guard<std::recursive_mutex> guard(mLock);
    return mPendingFlag;
}

bool cDateTimeUSBDriver::USBSetup()
{
    if (GetKick())
    {
        // Kicks come more often than reads are wanted, so a read starts once in kKicksBetweenReads
        // of them.
        if (--mReadCountdown == 0)
        {
            mReadCountdown = kKicksBetweenReads;
            mAction = ACTION_READ;
        }
        ClearKick();
    }
    {
        std::lock_guard<std::recursive_mutex> guard(mLock);
        // Taken only when idle, so a read that is due goes first. The copy to mTakenTime frees the
        // slot for a newer time while this one is being written.
        if (mPendingFlag && mAction == ACTION_IDLE)
        {
            mTakenTime = mPendingTime;
            mPendingFlag = false;
            mAction = ACTION_WRITE;
        }
    }
    switch (mAction)
    {
    case ACTION_WRITE:
    {
        // Makes TakeRTCAnswer apply the next valid answer even when the weekday has not changed.
        mJustWritten = true;
        const QDateTime local = QDateTime::fromSecsSinceEpoch(qint64(mTakenTime), Qt::LocalTime);
        mTimeWord = nRTCFrame::TimeWord(local.time());
        mDateWord = nRTCFrame::DateWord(local.date());
        SendFrame(nRTCFrame::kSet, mTimeWord, mDateWord);
        return true;
    }
    case ACTION_READ:
        SendFrame(nRTCFrame::kRead, 0, 0);
        return true;
    default:
        return false;
    }
}

void cDateTimeUSBDriver::SendFrame(UBYTE mode, ULONG timeWord, ULONG dateWord)
{
    UBYTE frame[nRTCFrame::kFrameLength];
    nRTCFrame::WriteFrame(mode, timeWord, dateWord, frame);
    if (mDeviceFile == nullptr || std::fwrite(frame, 1, sizeof(frame), mDeviceFile) != sizeof(frame))
    {
        DEBUG_ERR_TRACE("Error Tx File");
    }
}

void cDateTimeUSBDriver::USBReturn()
{
    if (mDeviceFile == nullptr)
    {
        return;
    }
    if (mAction == ACTION_WRITE)
    {
        // Read back at once, so that the system clock follows what the RTC now holds.
        mAction = ACTION_READ;
        return;
    }
    if (mAction != ACTION_READ)
    {
        DEBUG_ERR_TRACE("Unhandled Action: %d", mAction);
        return;
    }
    TakeRTCAnswer();
    // Also reached after a bad answer: there is no immediate retry, and the next periodic read
    // tries again.
    mAction = ACTION_IDLE;
}

void cDateTimeUSBDriver::TakeRTCAnswer()
{
    UBYTE answer[nRTCFrame::kAnswerLength] = {};
    if (std::fread(answer, 1, sizeof(answer), mDeviceFile) != sizeof(answer))
    {
        DEBUG_ERR_TRACE("RTC answer cut short: the clock is left as it is");
        return;
    }
    nRTCFrame::ReadAnswer(answer, mTimeWord, mDateWord);
    const QDateTime rtc = nRTCFrame::FromWords(mTimeWord, mDateWord);
    if (!rtc.isValid())
    {
        DEBUG_ERR_TRACE("RTC answer names no date (time word 0x%08X, date word 0x%08X): the clock is left as it is",
                        unsigned(mTimeWord), unsigned(mDateWord));
        return;
    }
    // The first valid answer decides which clock leads. If the system clock is far enough ahead,
    // its time is queued for the RTC and this answer is not applied; the read after that write
    // applies the result.
    if (mFirstRead)
    {
        mFirstRead = false;
        if (SystemClockGoesToRTC(rtc))
        {
            return;
        }
    }
    // Periodic reads set the clock once per weekday change: with Monday applied, further Monday
    // answers are ignored and the first one after midnight is used.
    if (!mJustWritten && rtc.date().dayOfWeek() == mDayOfWeek)
    {
        return;
    }
    ApplyToSystemClock(rtc);
}

bool cDateTimeUSBDriver::SystemClockGoesToRTC(const QDateTime& rtc)
{
    const QDateTime now = QDateTime::currentDateTime();
    // secsTo is positive when the system clock is later than the RTC; a system clock that is
    // behind gives a negative value and never wins.
    if (rtc.secsTo(now) <= kSystemClockAheadSeconds)
    {
        return false;
    }
    DEBUG_DIAGNOSTIC_TRACE("Current SBC time is newer: %s", qPrintable(now.toString(QLatin1String(kTraceFormat))));
    std::lock_guard<std::recursive_mutex> guard(mLock);
    mPendingTime = ULONG(now.toSecsSinceEpoch());
    mPendingFlag = true;
    return true;
}

void cDateTimeUSBDriver::ApplyToSystemClock(const QDateTime& rtc)
{
    mDayOfWeek = rtc.date().dayOfWeek();
    mJustWritten = false;
    DEBUG_DIAGNOSTIC_TRACE("RTC system time is %s ", qPrintable(rtc.toString(QLatin1String(kTraceFormat))));
    // Elapsed time is saved before the clock is moved and given back afterwards, so the step does
    // not count as running time.
    const qint64 elapsed = cTimingDiagnostics::GetTimeFromStartTime();
    int exitCode = 0;
    QString output;
    if (!nSystemClock::SetSystemClock(rtc.toSecsSinceEpoch(), &exitCode, &output) || exitCode != 0)
    {
        DEBUG_ERR_TRACE("Error Setting Date %d %s", exitCode, qPrintable(output));
    }
    // Must follow the setting of the system clock, since that is the time it stores.
    if (!nSystemClock::StoreSystemClockInHardwareClock(&exitCode, &output) || exitCode != 0)
    {
        DEBUG_ERR_TRACE("Error Sync'ing Date %d %s", exitCode, qPrintable(output));
    }
    cTimingDiagnostics::ResetStartTime(elapsed);
    // The constructor adds the driver before its owner can call SetCallback, so the callback may
    // still be null.
    if (mCallback != nullptr)
    {
        mCallback->DateTimeHasChanged();
    }
}
