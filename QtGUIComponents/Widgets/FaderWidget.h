#pragma once

// The vertical touch fader: a knob sliding along a track, dragged by mouse or
// touch, with a fine mode under the Control key. Its position runs from 0
// (bottom) to 1 (top). UpdateToPos may run on the syscall thread (drivers):
// it stores the position and knob place atomically and requests a repaint;
// gestures, pixmaps and painting are on the GUI thread. Owns its image set.
// The scale and track are composed once into layers trimmed to what they
// cover, rebuilt when a size or an image changes; a paint blits bands of
// them and draws the knob.
#include "QtGUIComponents/Widgets/UserControl.h"

#include <QPixmap>
#include <QPoint>
#include <QRect>

#include <atomic>
#include <memory>

class cFaderImageData;

class cFaderWidget : public cUserControl
{
    Q_OBJECT
public:
    cFaderWidget(QFlags<cControlData::ControlFlags> flags, QWidget* parent);
    ~cFaderWidget() override;

    void SetCurrentPos(float position) override;
    // Any thread.
    void UpdateToPos(float position) override;
    void SetFaderKnobHeight(UBYTE height);
    void ReScale();
    QRect GetFaderBounds() const;
    void SetFaderImageData(cFaderImageData* images);
    cFaderImageData* GetFaderImageData() const { return mImageData.get(); }
    void SetShowFaderWhenDisabled(bool show) { mShowFaderWhenDisabled = show; }
    void RequestUpdate() { emit RequestPixmapUpdate(); }
    void SetBypassed(bool bypassed) override;

    void BeginGesture(QPoint point) override;
    void UpdateGesture(QPoint point) override;
    void EndGesture(QPoint) override {}

    UBYTE GetKnobHeight() const { return mKnobHeight; }
    int GetTravel() const { return mTravel.load(); }
    int GetKnobPosition() const { return mKnobPosition.load(); }
    bool IsGestureActive() const { return mGestureActive; }

signals:
    void RequestPixmapUpdate();

public slots:
    void UpdatePixmaps();

protected:
    bool event(QEvent* event) override;
    bool touchEvent(QTouchEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    // Height less knob, at least 1: a fader no taller than its knob still has a travel to divide by.
    int TravelFor(int height) const;
    void EndDrag();
    void RebuildAndRepaint();

    // A layer of the widget's size, kept as the part that is not transparent.
    struct sLayer
    {
        QPixmap mPixmap;
        QPoint mOffset;
    };
    sLayer MakeLayer(bool withTrack) const;
    void UpdateLayers();
    // The layer's rows top..bottom (exclusive), where the layer has any.
    void DrawRows(QPainter& painter, const sLayer& layer, int top, int bottom) const;

    std::unique_ptr<cFaderImageData> mImageData;
    QPoint mLastPoint;
    QPoint mSavedCursorPos;
    int mGrabOffset = 0;
    UBYTE mKnobHeight;
    std::atomic<int> mTravel;
    bool mGestureActive = false;
    bool mShowFaderWhenDisabled = false;
    std::atomic<int> mKnobPosition;
    bool mTrackingTouch = false;
    int mTrackedTouchId = -2;
    // Scale and track; the scale alone, shown under the knob when the track is clipped there.
    sLayer mFullLayer;
    sLayer mScaleLayer;
    qint64 mLayerScaleKey = 0;
    qint64 mLayerTrackKey = 0;
    QSize mLayerSize;
    qreal mLayerRatio = 0;
};
