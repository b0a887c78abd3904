#pragma once

// A developers' gauge of how smoothly the scene graph of its window makes
// frames: the period between synchronisations and the time from the start of
// synchronisation to the end of rendering, as average, minimum and maximum of
// each window of 100 frames. Measures only while one of its two constant flags
// is on (both off here). Lives on the GUI thread; the window's signals reach it
// queued when the scene graph renders on a thread of its own.
#include <QQuickItem>
#include <QString>

class cFrameIndicator : public QQuickItem
{
    Q_OBJECT
    Q_PROPERTY(QString frameInfo READ frameInfo CONSTANT)
    Q_PROPERTY(QString frameTime READ frameTime NOTIFY textChanged)
    Q_PROPERTY(bool showFrameTime READ showFrameTime CONSTANT)
    Q_PROPERTY(bool showFrameInfo READ showFrameInfo CONSTANT)
public:
    static constexpr int kFramesPerWindow = 100;

    // The statistics of one kind of time; 0 counts as unset for the minimum and the maximum.
    struct sWindowStats
    {
        // True when the window of 100 is complete and published.
        bool Add(int milliseconds);

        int mSum = 0;
        int mCount = 0;
        int mMinimum = 0;
        int mMaximum = 0;
        int mAverage = 0;
        int mLastMinimum = 0;
        int mLastMaximum = 0;
    };

    explicit cFrameIndicator(QQuickItem* parent = nullptr);

    QString frameInfo() const { return QString(); }
    QString frameTime() const;
    bool showFrameTime() const { return kShowFrameTime; }
    bool showFrameInfo() const { return kShowFrameInfo; }

    // The same steps at a given time of day in milliseconds; the slots pass the clock's.
    void BeforeSynchronizingAt(int now);
    void AfterSynchronizingAt(int now);
    void AfterRenderingAt(int now);
    int GetFrames() const { return mFrames; }

public slots:
    void UpdateWindow();
    void beforeSynchronizing();
    void afterSynchronizing();
    void afterRendering();

signals:
    void textChanged();

private:
    static constexpr bool kShowFrameTime = false;
    static constexpr bool kShowFrameInfo = false;
    static int Now();

    int mFrames = 0;
    // The first frame has no period, and one across midnight is not counted.
    bool mHavePreviousStart = false;
    int mPreviousStart = 0;
    int mSynchronizationEnd = 0;
    sWindowStats mIntervals;
    sWindowStats mCosts;
};
