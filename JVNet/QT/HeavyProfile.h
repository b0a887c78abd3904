#pragma once

// Process-wide profiling aid. The named profiling operations are inert in this
// system; what works is the main-thread record, the timing entry and the two
// duration formatters. Any thread may use the singleton; the class-wide mutex
// guards its creation and deletion, its own mutex the main-thread record.
#include <QHash>
#include <QList>
#include <QMutex>
#include <QString>

#include <atomic>
#include <limits>

class QThread;

class cHeavyProfile
{
public:
    // One timed stretch of code, started and ended on any number of threads at
    // once: each thread's start time is kept apart. Its mutex guards everything.
    class cHeavyProfileEntry
    {
    public:
        cHeavyProfileEntry() = default;

        // False when another start of this entry is still open (an uneven start).
        bool Start();
        // Ends the calling thread's open start, measured against endTimeMs
        // (milliseconds since the epoch).
        void End(long endTimeMs);
        void Print();

        qint64 GetUnevenStarts() const;
        qint64 GetCalls() const;
        qint64 GetStartsOnThread(QThread* thread) const;
        qint64 GetMinimum() const;
        qint64 GetLast() const;
        qint64 GetTotal() const;
        qint64 GetMaximum() const;

    private:
        mutable QMutex mMutex;
        qint64 mUnevenStarts = 0;
        qint64 mCalls = 0;
        QHash<QThread*, qint64> mStartsPerThread;
        QHash<QThread*, qint64> mOpenStarts;
        QList<QThread*> mOpenThreads;
        qint64 mMinimum = std::numeric_limits<qint64>::max();
        qint64 mLast = 0;
        qint64 mTotal = 0;
        qint64 mMaximum = 0;
    };

    static cHeavyProfile* Instance();
    static void DeleteInstance();

    void SetMainThread();
    bool IsMainThread();

    bool Start(QString name);
    void End(QString name);
    void Print(QString name);
    void Reset(QString name);

    void LogPrecisionEntry(QString name, qint64 nanoseconds);
    void PrintPrecisionEntry(QString name, bool printAverage, bool printTotal);
    void ResetPrecisionEntry(QString name);
    void ResetAllPrecisionEntry();
    void PrintAllPrecisionEntry(bool printAverage, bool printTotal, bool reset);

    QString RecordConstructor(QString name);
    void RecordDestructor(QString name);
    void PrintAllUnevenCalls(bool reset);

    void RegisterCurrentThread(QString description);
    void RegisterThread(QThread* thread, QString description);
    bool IsThreadRegistered(QThread* thread);
    bool IsCurrentThreadRegistered();
    QString GetThreadDescription(QThread* thread);
    QString GetCurrentThreadDescription();

    static QString ConvertLongTimeToString(long milliseconds);
    static QString ConvertNanoSecondTimeToString(qint64 nanoseconds);

private:
    cHeavyProfile() = default;
    ~cHeavyProfile() = default;
    cHeavyProfile(const cHeavyProfile&) = delete;
    cHeavyProfile& operator=(const cHeavyProfile&) = delete;

    static QMutex sInstanceMutex;
    static std::atomic<cHeavyProfile*> sInstance;

    QMutex mEntriesMutex;
    QHash<QString, cHeavyProfileEntry*> mEntries;
    QHash<QString, cHeavyProfileEntry*> mPrecisionEntries;
    QHash<QString, qint64> mConstructorCounts;
    QHash<QThread*, QString> mThreadDescriptions;
    QMutex mMainThreadMutex;
    QThread* mMainThread = nullptr;
};
