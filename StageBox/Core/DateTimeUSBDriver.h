#pragma once

// The driver of the board's battery-backed real-time clock (RTC): it reads the
// RTC every twelfth kick, writes a new time to it when one is pending, and sets
// the operating-system clock from the RTC once at start, after every write and
// when a periodic read finds that the day has changed (setting the clock is a
// stub here that only fails). Owned by the date/time manager, created and
// deleted under the message-poll lock. SetPendingDateTime runs on the syscall
// thread; USBSetup and USBReturn run in the USB manager's cycle under its lock;
// mLock guards only the pending time and its flag; it is taken inside the
// USB manager's lock, never around it.
#include "Common/USBDriverBase.h"
#include "JVNet/Core/Types.h"

#include <QDateTime>

#include <mutex>

class cUSBManager;

class cDateTimeCallback
{
public:
    virtual ~cDateTimeCallback() = default;
    // Any thread: the RTC time was applied to the system clock.
    virtual void DateTimeHasChanged() = 0;
};

// The RTC's frame and answer: time word second | minute << 8 | hour << 16, date word day | month << 8 |
// year << 16, both little-endian; times are local.
namespace nRTCFrame
{
constexpr UBYTE kFrameLength = 12;
constexpr UBYTE kCommand = 0x12;
constexpr UBYTE kSet = 0;
constexpr UBYTE kRead = 1;
constexpr UBYTE kAnswerLength = 8;

ULONG TimeWord(const QTime& time);
ULONG DateWord(const QDate& date);
// The local date and time the two words of an answer name; invalid when they name none.
QDateTime FromWords(ULONG timeWord, ULONG dateWord);
void WriteFrame(UBYTE mode, ULONG timeWord, ULONG dateWord, UBYTE (&frame)[kFrameLength]);
void ReadAnswer(const UBYTE (&answer)[kAnswerLength], ULONG& timeWord, ULONG& dateWord);
} // namespace nRTCFrame

class cDateTimeUSBDriver : public cUSBDriverBase
{
public:
    static constexpr UBYTE kPriority = 37;
    static constexpr UBYTE kKickPeriod = 250;
    static constexpr UBYTE kKicksBetweenReads = 12;
    // A system clock this much ahead of the RTC at the first read is written to the RTC.
    static constexpr qint64 kSystemClockAheadSeconds = 300;

    enum eAction : int
    {
        ACTION_IDLE = 0,
        ACTION_READ = 1,
        ACTION_WRITE = 2,
    };

    explicit cDateTimeUSBDriver(cUSBManager* usb);
    ~cDateTimeUSBDriver() override;

    void SetCallback(cDateTimeCallback* callback) { mCallback = callback; }

    // Keeps the time (seconds since 1970, UTC) for the next cycle; nothing without a device file.
    void SetPendingDateTime(ULONG time);

    // USB manager's cycle.
    bool USBSetup() override;
    void USBReturn() override;

    int GetAction() const { return mAction; }
    ULONG GetTimeWord() const { return mTimeWord; }
    ULONG GetDateWord() const { return mDateWord; }
    bool HasPendingDateTime();

private:
    // One RTC frame; traces a short write.
    void SendFrame(UBYTE mode, ULONG timeWord, ULONG dateWord);
    void TakeRTCAnswer();
    // The first read: a system clock well ahead goes to the RTC; true when it did.
    bool SystemClockGoesToRTC(const QDateTime& rtc);
    void ApplyToSystemClock(const QDateTime& rtc);

    std::recursive_mutex mLock;
    int mAction = ACTION_IDLE;
    ULONG mTimeWord = 0;
    ULONG mDateWord = 0;
    int mDayOfWeek = -1;
    ULONG mPendingTime = 0;
    bool mPendingFlag = false;
    ULONG mTakenTime = 0;
    bool mJustWritten = false;
    UBYTE mReadCountdown = kKicksBetweenReads;
    bool mFirstRead = true;
    cDateTimeCallback* mCallback = nullptr;
};
