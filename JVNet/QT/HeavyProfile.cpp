#include "JVNet/QT/HeavyProfile.h"

#include "JVNet/Core/Trace.h"

#include <QDateTime>
#include <QMutexLocker>
#include <QThread>

#include <cstddef>

namespace
{
struct sTimeUnit
{
    qint64 mSize;
    const char* mText;
};

// Largest unit first; the last unit is always written.
constexpr sTimeUnit kMillisecondUnits[] = {
    {604800000LL, "%1weeks "},
    {86400000LL, "%1days "},
    {3600000LL, "%1hours "},
    {60000LL, "%1min "},
    {1000LL, "%1sec "},
    {1LL, "%1ms"},
};

constexpr sTimeUnit kNanosecondUnits[] = {
    {60000000000LL, "%1min "},
    {1000000000LL, "%1sec "},
    {1000000LL, "%1ms "},
    {1000LL, "%1us "},
    {1LL, "%1ns"},
};

template <std::size_t N>
QString FormatDuration(qint64 remaining, const sTimeUnit (&units)[N])
{
    static_assert(N > 0, "a duration needs at least its smallest unit");
    static_assert(sizeof(long) >= sizeof(qint64), "millisecond times need a 64-bit long");
    QString text;
    for (std::size_t i = 0; i + 1 < N; ++i)
    {
        if (remaining >= units[i].mSize)
        {
            const qint64 count = remaining / units[i].mSize;
            text += QString::fromLatin1(units[i].mText).arg(count);
            remaining -= count * units[i].mSize;
        }
    }
    text += QString::fromLatin1(units[N - 1].mText).arg(remaining / units[N - 1].mSize);
    return text;
}
} // namespace

QMutex cHeavyProfile::sInstanceMutex;
std::atomic<cHeavyProfile*> cHeavyProfile::sInstance{nullptr};

cHeavyProfile* cHeavyProfile::Instance()
{
    cHeavyProfile* instance = sInstance.load(std::memory_order_acquire);
    if (instance == nullptr)
    {
        QMutexLocker locker(&sInstanceMutex);
        instance = sInstance.load(std::memory_order_relaxed);
        if (instance == nullptr)
        {
            instance = new cHeavyProfile();
            sInstance.store(instance, std::memory_order_release);
        }
    }
    return instance;
}

void cHeavyProfile::DeleteInstance()
{
    cHeavyProfile* instance = nullptr;
    {
        QMutexLocker locker(&sInstanceMutex);
        instance = sInstance.exchange(nullptr, std::memory_order_acq_rel);
    }
    delete instance;
}

void cHeavyProfile::SetMainThread()
{
    QMutexLocker locker(&mMainThreadMutex);
    if (mMainThread == nullptr)
    {
        mMainThread = QThread::currentThread();
    }
}

bool cHeavyProfile::IsMainThread()
{
    QMutexLocker locker(&mMainThreadMutex);
    return mMainThread != nullptr && mMainThread == QThread::currentThread();
}

bool cHeavyProfile::Start(QString name)
{
    return false;
}

void cHeavyProfile::End(QString name)
{
}

void cHeavyProfile::Print(QString name)
{
}

void cHeavyProfile::Reset(QString name)
{
}

void cHeavyProfile::LogPrecisionEntry(QString name, qint64 nanoseconds)
{
}

void cHeavyProfile::PrintPrecisionEntry(QString name, bool printAverage, bool printTotal)
{
}

void cHeavyProfile::ResetPrecisionEntry(QString name)
{
}

void cHeavyProfile::ResetAllPrecisionEntry()
{
}

void cHeavyProfile::PrintAllPrecisionEntry(bool printAverage, bool printTotal, bool reset)
{
}

QString cHeavyProfile::RecordConstructor(QString name)
{
    return name;
}

void cHeavyProfile::RecordDestructor(QString name)
{
}

void cHeavyProfile::PrintAllUnevenCalls(bool reset)
{
}

void cHeavyProfile::RegisterCurrentThread(QString description)
{
}

void cHeavyProfile::RegisterThread(QThread* thread, QString description)
{
}

bool cHeavyProfile::IsThreadRegistered(QThread* thread)
{
    return false;
}

bool cHeavyProfile::IsCurrentThreadRegistered()
{
    return false;
}

QString cHeavyProfile::GetThreadDescription(QThread* thread)
{
    return QString();
}

QString cHeavyProfile::GetCurrentThreadDescription()
{
    return QString();
}

QString cHeavyProfile::ConvertLongTimeToString(long milliseconds)
{
    return FormatDuration(milliseconds, kMillisecondUnits);
}

QString cHeavyProfile::ConvertNanoSecondTimeToString(qint64 nanoseconds)
{
    return FormatDuration(nanoseconds, kNanosecondUnits);
}

bool cHeavyProfile::cHeavyProfileEntry::Start()
{
    QThread* const thread = QThread::currentThread();
    QMutexLocker locker(&mMutex);
    ++mStartsPerThread[thread];
    ++mCalls;
    bool even = true;
    if (!mOpenThreads.isEmpty())
    {
        ++mUnevenStarts;
        even = false;
    }
    mOpenThreads.append(thread);
    mOpenStarts.insert(thread, QDateTime::currentMSecsSinceEpoch());
    return even;
}

void cHeavyProfile::cHeavyProfileEntry::End(long endTimeMs)
{
    QThread* const thread = QThread::currentThread();
    QMutexLocker locker(&mMutex);
    const auto open = mOpenStarts.constFind(thread);
    if (open == mOpenStarts.constEnd())
    {
        DEBUG_ERR_TRACE("End called before start");
        return;
    }
    qint64 duration = 0;
    qint64 total = 0;
    if (__builtin_sub_overflow(static_cast<qint64>(endTimeMs), open.value(), &duration)
        || __builtin_add_overflow(mTotal, duration, &total))
    {
        // Leave the start open and the statistics as they were.
        DEBUG_ERR_TRACE("End time %ld out of range", endTimeMs);
        return;
    }
    mMinimum = qMin(mMinimum, duration);
    mMaximum = qMax(mMaximum, duration);
    mTotal = total;
    mLast = duration;
    mOpenThreads.removeAll(thread);
    mOpenStarts.remove(thread);
}

void cHeavyProfile::cHeavyProfileEntry::Print()
{
    QMutexLocker locker(&mMutex);
}

qint64 cHeavyProfile::cHeavyProfileEntry::GetUnevenStarts() const
{
    QMutexLocker locker(&mMutex);
    return mUnevenStarts;
}

qint64 cHeavyProfile::cHeavyProfileEntry::GetCalls() const
{
    QMutexLocker locker(&mMutex);
    return mCalls;
}

qint64 cHeavyProfile::cHeavyProfileEntry::GetStartsOnThread(QThread* thread) const
{
    QMutexLocker locker(&mMutex);
    return mStartsPerThread.value(thread, 0);
}

qint64 cHeavyProfile::cHeavyProfileEntry::GetMinimum() const
{
    QMutexLocker locker(&mMutex);
    return mMinimum;
}

qint64 cHeavyProfile::cHeavyProfileEntry::GetLast() const
{
    QMutexLocker locker(&mMutex);
    return mLast;
}

qint64 cHeavyProfile::cHeavyProfileEntry::GetTotal() const
{
    QMutexLocker locker(&mMutex);
    return mTotal;
}

qint64 cHeavyProfile::cHeavyProfileEntry::GetMaximum() const
{
    QMutexLocker locker(&mMutex);
    return mMaximum;
}
