#pragma once

// The touch-screen knob: a user control whose position 0..1 is shown as a
// pointer angle, drawn from colour (a shaded disc with a pointer) or from an
// image set (pot artwork with a turning knob image). A drag turns it; a driver
// moves it from the network through UpdateToPos, which may run on the syscall
// thread: it stores the position atomically and only requests a repaint. All
// pixmap work is on the GUI thread. The image set belongs to its provider.
// Everything but the background is painted once per pointer angle into a
// frame kept in the application's pixmap cache, so a paint during a drag is
// mostly one blit; any change of look drops the frames. The look's pixmaps
// (disc, highlight, pots, knob) are made at the first paint after a change, so
// a rotary made, sized and styled before it is shown, or never shown, holds
// none; they are shared by the rotaries of the same size and look
// (nSharedPixmaps).
#include "QtGUIComponents/Widgets/UserControl.h"

#include <QColor>
#include <QImage>
#include <QPixmap>
#include <QPoint>
#include <QRect>

#include <QPixmapCache>

#include <atomic>
#include <memory>
#include <vector>

class QPainter;
class QPainterPath;

// An image set made once by its provider and shared by rotaries.
struct sAffinePotImages
{
    QImage mOffImage;
    QImage mOnImage;
    // Drawn over the off image.
    QImage mDisabledImage;
    QImage mKnobImage;
    UWORD mSteps = 135;
    SWORD mKnobAngleOffset = 225;
    SWORD mInsetX = 0;
    SWORD mInsetY = 0;
    SWORD mStepAngle = 2;
};

class cRotaryWidget : public cUserControl
{
    Q_OBJECT
public:
    enum eStandardRotarySizes
    {
        ROTARY_SIZE_80 = 0,
        ROTARY_SIZE_56 = 1,
        ROTARY_SIZE_40 = 2,
        ROTARY_SIZE_35 = 3,
        ROTARY_SIZE_20 = 4,
    };
    enum eRotaryStyle
    {
        NO_INDICATOR = 0,
        ARC_FROM_START = 1,
        ARC_FROM_TOP = 2,
    };

    cRotaryWidget(QFlags<cControlData::ControlFlags> flags, QWidget* parent);
    ~cRotaryWidget() override;

    void SetIndicatorStyle(eRotaryStyle style);
    void SetColour(QColor colour);
    void SetZeroPointColour(QColor colour);
    void SetBackground(QColor colour);
    void SetRadialInset(float inset);
    void SetStandardSize(eStandardRotarySizes size);
    void MakeRigid(int width, int height);
    void SetAffinePotImages(sAffinePotImages* images, bool resize);
    void SetZeroPoint(float position);
    void UpdateZeroLocation();
    void SetCurrentPos(float position) override;
    // Any thread.
    void UpdateToPos(float position) override;

    void BeginGesture(QPoint point) override;
    void UpdateGesture(QPoint point) override;
    void EndGesture(QPoint point) override;

    QSize sizeHint() const override { return QSize(15, 15); }
    QSize minimumSizeHint() const override { return QSize(15, 15); }

    int GetCurrentAngle() const { return mCurrentAngle.load(); }
    int GetAngleSpan() const { return mAngleSpan; }
    float GetRadius() const { return mRadius; }
    float GetOffsetX() const { return mOffsetX; }
    float GetOffsetY() const { return mOffsetY; }
    QRect GetRotaryRect() const { return mRotaryRect; }
    float GetPointerWidth() const { return mPointerWidth; }
    int GetZeroAngle() const { return mZeroAngle; }
    eRotaryStyle GetIndicatorStyle() const { return mIndicatorStyle; }

signals:
    void RequestPixmapUpdate();
    void Pressed();

protected:
    virtual void CreateRotaryFromImages();
    virtual void CalculateRotatedRotary();

    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

    // The pointer angle of a position, in the current travel.
    int AngleForPosition(float position) const;
    // GUI thread: what the frames show has changed.
    void InvalidateFrames();
    // GUI thread: the look's pixmaps made now if a change dropped them.
    void EnsureLook();
    // The pot pixmaps have just been made (at the first paint after a change of look).
    virtual void PotPixmapsMade() {}

    std::atomic<int> mCurrentAngle;
    int mStartAngle = 45;
    int mEndAngle = 315;
    int mAngleSpan = 270;
    UBYTE mStepAngle = 2;
    std::atomic<bool> mPixmapsCurrent{false};
    QPixmap mPotPixmaps[3];
    sAffinePotImages* mImages = nullptr;
    UWORD mSteps = 135;
    float mDiameter = 0;
    float mRadius = 0;
    float mOffsetY = 0;
    float mOffsetX = 0;
    QRect mRotaryRect;
    QPixmap mRotaryPixmap;
    QPixmap mRotatedPixmap;

private slots:
    void CreateRotary();

private:
    enum ePotPixmap
    {
        POT_OFF = 0,
        POT_ON = 1,
        POT_DISABLED = 2,
    };

    void UpdateRadius();
    // The colour knob's geometry; its pixmaps are left to EnsureLook.
    void CreateRotaryFromColour();
    void DropLookPixmaps();
    // The frame of the current angle, from the cache or painted now.
    QPixmap CurrentFrame();
    QPixmap PaintFrame();
    void PaintImageRotary(QPainter& painter);
    void PaintColourRotary(QPainter& painter);
    void PaintZeroMark(QPainter& painter);
    void PaintArc(QPainter& painter, double inset);
    void PaintPointer(QPainter& painter) const;
    QRect KnobSquare(float offsetX, float offsetY) const;

    QPoint mLastGesturePoint;
    int mZeroAngle = 0;
    double mZeroMarkLine[4] = {0, 0, 0, 0};
    float mPointerWidth = 3;
    // The colour knob's disc without its pointer, and the highlight over it in widget coordinates.
    QPixmap mDiscPixmap;
    QPixmap mHighlightPixmap;
    std::unique_ptr<QPainterPath> mInnerRingPath;
    QColor mColour{70, 70, 70, 190};
    QColor mZeroPointColour{Qt::white};
    eRotaryStyle mIndicatorStyle = NO_INDICATOR;
    bool mShowIndicator = false;
    int mArcStartAngle = 0;
    int mArcSpanOffset = 0;
    float mRadialInset = 1.5f;
    QPoint mSavedCursorPos;
    QColor mBackground;
    bool mHasBackground = false;
    // By angle from the start angle; what an evicted key finds is painted again.
    std::vector<QPixmapCache::Key> mFrameKeys;
    bool mFramesEnabled = true;
    bool mFramesConnected = false;
    bool mLookCurrent = false;
};
