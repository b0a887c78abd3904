#pragma once

// The RTA's history as a colour picture (QML "SonogramItem"): time left to
// right, band 0 (20 Hz) at the bottom to band 60 (20 kHz) at the top, each
// cell's level (+18 dB) coloured between minDB and maxDB. Frames from the
// touch screen's RTA manager arrive queued on the GUI thread and are reduced
// to one column per pixel; the scene graph's synchronisation (render thread,
// GUI thread blocked, or the GUI thread itself) takes the columns into the
// node. mMutex guards the column queue and the two counters; the fields the
// paint reads besides are atomic.
#include "Common/RTAProcessedMeterData.h"
#include "JVNet/Core/Types.h"

#include <QMutex>
#include <QQuickItem>

#include <array>
#include <atomic>
#include <deque>

class cSonogramItem : public QQuickItem
{
    Q_OBJECT
    Q_PROPERTY(int framesPerPixel READ framesPerPixel WRITE setFramesPerPixel NOTIFY framesPerPixelChanged)
    Q_PROPERTY(int minDB READ minDB WRITE setMinDB NOTIFY minDBChanged)
    Q_PROPERTY(int maxDB READ maxDB WRITE setMaxDB NOTIFY maxDBChanged)
    Q_PROPERTY(int historyLengthSeconds READ historyLengthSeconds WRITE setHistoryLengthSeconds NOTIFY
                   historyLengthSecondsChanged)
public:
    static constexpr int kBands = nRTA::kNumberOfBands;
    static constexpr int kFramesPerSecond = 50;
    // Frames per group when a pixel spans many: a column is the mean of the groups' peaks.
    static constexpr int kGroupFrames = 25;
    // The sonogram shows the RTA 18 dB up.
    static constexpr float kLevelOffset = 4608.0f;
    static constexpr float kNoLevel = -32767.0f;
    using tColumn = std::array<float, kBands>;

    explicit cSonogramItem(QQuickItem* parent = nullptr);

    int framesPerPixel() const { return mFramesPerPixel.load(); }
    int minDB() const { return mMinDB.load(); }
    int maxDB() const { return mMaxDB.load(); }
    int historyLengthSeconds() const { return mHistoryLengthSeconds; }
    bool IsPaused() const { return mPaused.load(); }
    // Copies of the columns waiting for the paint, newest first.
    std::deque<tColumn> GetQueuedColumns() const;

public slots:
    // Refuses fewer than one frame a pixel, with a trace.
    void setFramesPerPixel(int framesPerPixel);
    void setMinDB(int level);
    void setMaxDB(int level);
    // Refuses a negative length, with a trace.
    void setHistoryLengthSeconds(int seconds);
    void NewSonogramData(bool paused, sRTASonogramCombinedMeterData frame);
    void clear();

signals:
    void framesPerPixelChanged();
    void minDBChanged();
    void maxDBChanged();
    void historyLengthSecondsChanged();

protected:
    QSGNode* updatePaintNode(QSGNode* oldNode, UpdatePaintNodeData* data) override;

private:
    void UpdateWidth();
    void ResetBuffers();

    std::atomic<int> mFramesPerPixel{3000};
    std::atomic<int> mMinDB{0};
    std::atomic<int> mMaxDB{0};
    int mHistoryLengthSeconds = 10;
    std::atomic<bool> mPaused{false};
    std::atomic<bool> mClearRequested{false};
    mutable QMutex mMutex;
    tColumn mPeak;
    tColumn mAverage;
    std::deque<tColumn> mQueue;
    int mGroupCount = 0;
    int mFrameCount = 0;
};
