#pragma once

// The progress bar of the pop-up messages: a QProgressBar of range 0 to 255
// painted from three graphics-factory images (background, bar, end), that
// follows an archive operation as its listener. A report moves the bar only
// forwards and only by at least the minimum step of drawn pixels; a report
// without work in total is ignored. Reports may come from any thread: those from
// other threads reach the bar's own thread queued (and are dropped if the bar is
// gone by then), those from its own thread apply at once.
#include "Common/ArchiveManager.h"

#include <QPixmap>
#include <QProgressBar>

class cProgressBar : public QProgressBar, public cArchiveProgressListener
{
    Q_OBJECT

public:
    cProgressBar(QWidget* parent, int minimumStep);

    void CreatePixmaps();
    void ProgressUpdate(long long done, long long total) override;
    void Finished() override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // On the bar's thread.
    void ApplyProgress(long long done, long long total);
    void ApplyFinished();

    QPixmap mBackground;
    QPixmap mBar;
    QPixmap mEnd;
    bool mPixmapsReady = false;
    int mMinimumStep;
};
