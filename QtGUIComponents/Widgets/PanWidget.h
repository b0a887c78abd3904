#pragma once

// The pan control: an eyebrow-shaped band with a needle that swings from full
// left (0) through the centre (0.5) to full right (1). Dragging is relative,
// both axes move it, with a fine mode under the Control key. UpdateToPos may
// run on the syscall thread: it stores the position and signals; the signal's
// automatic connection rebuilds the needle on the GUI thread.
#include "QtGUIComponents/Widgets/UserControl.h"

#include <QPixmap>
#include <QRegion>

#include <memory>

class QPainterPath;

class cPanWidget : public cUserControl
{
    Q_OBJECT
public:
    cPanWidget(QFlags<cControlData::ControlFlags> flags, QWidget* parent);
    ~cPanWidget() override;

    void PrimaryInit();
    void Init();
    void UpdateSizes();
    void SetCurrentPos(float position) override;
    // Any thread.
    void UpdateToPos(float position) override;
    void SetReportMousePressTimes(bool report) { mReportMousePressTimes = report; }
    void SetMouseMoveControlEnabled(bool enabled) { mMouseMoveControlEnabled = enabled; }

    void BeginGesture(QPoint point) override;
    void UpdateGesture(QPoint point) override;
    void EndGesture(QPoint point) override;

    QSize sizeHint() const override { return QSize(70, 60); }
    QSize minimumSizeHint() const override { return QSize(70, 35); }
    const QRegion& GetSliderClipRegion() const { return mSliderClipRegion; }
    // Where the needle meets the arc, in widget coordinates.
    QPointF GetNeedleTip() const;

signals:
    void RequestSliderPixmapUpdate();
    void MousePressTime(qint64 msecsSinceEpoch);
    void Pressed();
    void Released();

public slots:
    virtual void UpdateSliderPath();
    virtual void UpdateSliderClipPath();

protected:
    virtual void GetBasePixmaps();

    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QPixmap mInactivePixmap;
    QPixmap mActivePixmap;
    QPixmap mDisabledPixmap;
    std::unique_ptr<QPainterPath> mSliderPath;
    bool mReportMousePressTimes = false;
    bool mMouseMoveControlEnabled = true;
    QRegion mSliderClipRegion;
    QPoint mSavedCursorPos;
    QPoint mLastPoint;
};
