/*
 * Keeps a position from 0 to 1 together with its place in pixels, and paints the fader from
 * ready-made pixmaps. A new size or knob height first changes mTravel, from which mKnobPosition,
 * counted up from the bottom, is worked out again. Mouse and touch both end in BeginGesture,
 * UpdateGesture and EndDrag, which move the position by differences and rebuild the images when
 * the drag state changes. Painting refreshes the cached layers if their inputs differ, then draws
 * the knob over them.
 */
#include "QtGUIComponents/Widgets/FaderWidget.h"

#include "QtGUIComponents/Widgets/DrawingUtility.h"
#include "QtGUIComponents/Widgets/FaderImageData.h"
#include "QtGUIComponents/Widgets/ScreenScaling.h"

#include <QCursor>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QTouchEvent>

namespace
{
constexpr int kKnobHeight = 40;
// With Control held, 80 pixels of movement count as 10.
constexpr float kFineFactor = 0.125f;

float Limited(float position)
{
    // NaN goes to the bottom.
    return position > 0.0f ? (position < 1.0f ? position : 1.0f) : 0.0f;
}
} // namespace

// Members are initialised in the order of their declaration, so mKnobHeight must stay declared
// before mTravel and mKnobPosition, which start from it. As those two are equal, the knob's top is
// at 0, which agrees with the starting position 1.
cFaderWidget::cFaderWidget(QFlags<cControlData::ControlFlags> flags, QWidget* parent)
    : cUserControl(flags, parent),
      mImageData(std::make_unique<cFaderImageData>()),
      mKnobHeight(UBYTE(qBound(1, int(kKnobHeight * cScreenScaling::GetScalingFactor()), 255))),
      mTravel(mKnobHeight),
      mKnobPosition(mKnobHeight)
{
    mImageData->mFader = this;
    StorePosition(1.0f);
    setAttribute(Qt::WA_AcceptTouchEvents);
    SetMousePressRedirect(true);
    SetMouseReleaseRedirect(true);
    // An automatic connection: a signal emitted on another thread is queued to the widget's
    // thread, where pixmaps may be painted.
    connect(this, &cFaderWidget::RequestPixmapUpdate, this, &cFaderWidget::UpdatePixmaps);
    connect(this, &cUserControl::ConnectionChanged, this, &cFaderWidget::RequestPixmapUpdate);
}

cFaderWidget::~cFaderWidget()
{
    // Called while the members still exist; by the time the base destructor runs they are gone.
    SignalDeletion();
}

int cFaderWidget::TravelFor(int height) const
{
    // A height of 300 with a knob of 40 leaves 260; a height of 30 would leave -10 and gives 1.
    return qMax(1, height - int(mKnobHeight));
}

// ---------------------------------------------------------------- position

void cFaderWidget::UpdateToPos(float position)
{
    const float limited = Limited(position);
    StorePosition(limited);
    // Read once, so that a resize on the GUI thread cannot change the travel between the product
    // and its bound.
    const int travel = mTravel.load();
    // At travel 260 a position of 0.75 gives 195, so the knob's top lies at y = 65.
    mKnobPosition.store(qBound(0, int(float(travel) * limited), travel));
    cDrawingUtility::Update(this);
}

void cFaderWidget::SetCurrentPos(float position)
{
    const float before = GetPosition();
    UpdateToPos(position);
    // Compared after limiting: a request for 1.2 on a fader already at 1 emits nothing.
    // UpdateToPos by itself does not emit PositionChanged.
    if (GetPosition() != before)
    {
        emit PositionChanged(GetPosition());
    }
}

void cFaderWidget::SetFaderKnobHeight(UBYTE height)
{
    mKnobHeight = qMax(UBYTE(1), height);
    ReScale();
}

// Keeps the position and works out its pixels for the present height. The travel must be stored
// first, as UpdateToPos reads it.
void cFaderWidget::ReScale()
{
    mTravel.store(TravelFor(height()));
    UpdateToPos(GetPosition());
}

QRect cFaderWidget::GetFaderBounds() const
{
    return QRect(0, mTravel.load() - mKnobPosition.load(), width(), mKnobHeight);
}

void cFaderWidget::SetFaderImageData(cFaderImageData* images)
{
    // Passing the set already held must do nothing: reset would delete it and keep the dead
    // pointer.
    if (images == nullptr || images == mImageData.get())
    {
        return;
    }
    // The new set belongs to the fader from here on. Its pixmaps are not built here; the caller
    // has to request an update.
    mImageData.reset(images);
    mImageData->mFader = this;
}

void cFaderWidget::SetBypassed(bool bypassed)
{
    if (bypassed != IsBypassed())
    {
        cUserControl::SetBypassed(bypassed);
        emit RequestPixmapUpdate();
    }
}

// Rebuilds the knob and track but not the scale, which is made in resizeEvent.
void cFaderWidget::UpdatePixmaps()
{
    mImageData->CreateFader();
    mImageData->CreateBackground();
    cDrawingUtility::Update(this);
}

void cFaderWidget::RebuildAndRepaint()
{
    UpdatePixmaps();
}

// ---------------------------------------------------------------- gestures

void cFaderWidget::BeginGesture(QPoint point)
{
    // Set before the images are rebuilt below, because the skins look at it to highlight the knob.
    mGestureActive = true;
    mLastPoint = point;
    mGrabOffset = point.y() - (mTravel.load() - mKnobPosition.load());
    // A drag needs a press on the knob itself. A press elsewhere still goes on to the connection
    // steps below.
    if ((!IsMouseControlSuspended() || IsMouseControlForced()) && GetFaderBounds().contains(point))
    {
        if (!mDragging)
        {
            SetDragging(true);
            emit DraggingChanged(true);
        }
        // The pointer is hidden for the length of the drag; EndDrag uses the saved x to bring it
        // back.
        mSavedCursorPos = QCursor::pos();
        setCursor(Qt::BlankCursor);
    }
    if (!IsControlConnected())
    {
        PublicToggleConnection();
    }
    if (ShowsConnectedWhileTouched())
    {
        DisplayAsConnectedToExternalControl();
    }
    // Last, so that the new images show the drag and connection states set above.
    RebuildAndRepaint();
}

void cFaderWidget::UpdateGesture(QPoint point)
{
    const int travel = mTravel.load();
    // Screen y grows downwards, hence last minus new. At travel 260, moving up by 26 pixels adds
    // 0.1. The travel is at least 1, so the division holds.
    float delta = float(mLastPoint.y() - point.y()) / float(travel);
    // Moved on even when the position is held at an end, so the knob answers at once when the
    // pointer turns back.
    mLastPoint = point;
    if (QGuiApplication::keyboardModifiers().testFlag(Qt::ControlModifier))
    {
        delta *= kFineFactor;
    }
    const float before = GetPosition();
    const float next = Limited(before + delta);
    StorePosition(next);
    // Rounded to the nearest pixel: half of a travel of 261 gives 131.
    mKnobPosition.store(int(float(travel) * next + 0.5f));
    if (next != before)
    {
        emit PositionChanged(next);
        cDrawingUtility::Update(this);
    }
}

void cFaderWidget::EndDrag()
{
    // Must run before SetDragging(false), since this block depends on the drag still being marked.
    if (mDragging)
    {
        // The cursor comes back on the knob where it was grabbed.
        const QPoint knobPoint(0, mTravel.load() - mKnobPosition.load() + mGrabOffset);
        QCursor::setPos(mSavedCursorPos.x(), mapToGlobal(knobPoint).y());
        unsetCursor();
    }
    if (ShowsConnectedWhileTouched())
    {
        DisplayAsDisconnectedFromExternalControl();
    }
    // Cleared before the rebuild, or the released knob would keep its highlight.
    mGestureActive = false;
    if (mDragging)
    {
        SetDragging(false);
        emit DraggingChanged(false);
    }
    RebuildAndRepaint();
}

void cFaderWidget::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
    {
        BeginGesture(event->localPos().toPoint());
    }
}

void cFaderWidget::mouseMoveEvent(QMouseEvent* event)
{
    // Moves count only after a press that started a drag, so a press beside the knob does not move
    // it.
    if (event->buttons().testFlag(Qt::LeftButton) && mDragging)
    {
        UpdateGesture(event->localPos().toPoint());
    }
}

void cFaderWidget::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
    {
        EndDrag();
    }
}

// ---------------------------------------------------------------- touch

bool cFaderWidget::event(QEvent* event)
{
    switch (event->type())
    {
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TouchCancel:
        // A disabled fader leaves its touches to QWidget's handling.
        if (isEnabled())
        {
            return touchEvent(static_cast<QTouchEvent*>(event));
        }
        break;
    default:
        break;
    }
    return QWidget::event(event);
}

bool cFaderWidget::touchEvent(QTouchEvent* event)
{
    const QList<QTouchEvent::TouchPoint>& points = event->touchPoints();
    const QTouchEvent::TouchPoint* followed = nullptr;
    for (const QTouchEvent::TouchPoint& point : points)
    {
        // While one is followed, only that one; otherwise the last point wins.
        if (!mTrackingTouch || point.id() == mTrackedTouchId)
        {
            followed = &point;
        }
    }
    // If the followed finger is missing from the event, tracking ends and a later event may pick
    // another.
    mTrackingTouch = followed != nullptr;
    // Accepting the begin event is what makes Qt send the rest of the touch here.
    event->accept();
    if (followed == nullptr)
    {
        return true;
    }
    mTrackedTouchId = followed->id();
    const QPoint where = followed->pos().toPoint();
    switch (event->type())
    {
    case QEvent::TouchBegin:
        BeginGesture(where);
        break;
    case QEvent::TouchUpdate:
        // There is no test of mDragging as for the mouse, so a finger that landed beside the knob
        // moves the fader too.
        UpdateGesture(where);
        break;
    case QEvent::TouchEnd:
        mTrackingTouch = false;
        EndDrag();
        break;
    default:
        break;
    }
    return true;
}

// ---------------------------------------------------------------- painting

void cFaderWidget::resizeEvent(QResizeEvent* event)
{
    cUserControl::resizeEvent(event);
    // The travel comes first; the last call then places the knob for the new height without
    // changing the position.
    mTravel.store(TravelFor(height()));
    mImageData->CreateScale();
    mImageData->CreateFader();
    mImageData->CreateBackground();
    UpdateToPos(GetPosition());
}

void cFaderWidget::changeEvent(QEvent* event)
{
    cUserControl::changeEvent(event);
    cDrawingUtility::Update(this);
}

// Paints the scale, and the track if asked, at device resolution, then cuts the result to the
// smallest rectangle holding a visible pixel. The offset tells DrawRows where that piece belongs.
cFaderWidget::sLayer cFaderWidget::MakeLayer(bool withTrack) const
{
    const qreal ratio = devicePixelRatioF();
    QImage image(size() * ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::transparent);
    {
        // The inner block ends the painter before the pixels are read.
        QPainter painter(&image);
        cDrawingUtility::SetHighQuality(painter);
        if (!mImageData->mScalePixmap.isNull())
        {
            painter.drawPixmap(rect(), mImageData->mScalePixmap);
        }
        if (withTrack && !mImageData->mTrackPixmap.isNull())
        {
            painter.drawPixmap(rect(), mImageData->mTrackPixmap);
        }
    }
    if (ratio != 1.0)
    {
        // Trimming would place a fractional ratio's pixels off their grid.
        return {QPixmap::fromImage(image), QPoint()};
    }
    // The limits start inside out, so the first visible pixel sets all four, and right stays -1 if
    // there is none.
    int left = image.width();
    int right = -1;
    int top = image.height();
    int bottom = -1;
    for (int y = 0; y < image.height(); ++y)
    {
        const auto* const line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x)
        {
            if (qAlpha(line[x]) != 0)
            {
                left = qMin(left, x);
                right = qMax(right, x);
                top = qMin(top, y);
                bottom = qMax(bottom, y);
            }
        }
    }
    if (right < 0)
    {
        return {};
    }
    // Both corners belong to the rectangle: left 47 and right 52 make a width of 6.
    const QRect covered(QPoint(left, top), QPoint(right, bottom));
    return {QPixmap::fromImage(image.copy(covered)), covered.topLeft()};
}

void cFaderWidget::UpdateLayers()
{
    // A cache key changes when a pixmap is replaced or painted on, so comparing keys finds new
    // images without looking at pixels. The stored ratio starts at 0, which makes the first paint
    // build the layers.
    const qint64 scaleKey = mImageData->mScalePixmap.cacheKey();
    const qint64 trackKey = mImageData->mTrackPixmap.cacheKey();
    if (scaleKey == mLayerScaleKey && trackKey == mLayerTrackKey && size() == mLayerSize &&
        devicePixelRatioF() == mLayerRatio)
    {
        return;
    }
    mLayerScaleKey = scaleKey;
    mLayerTrackKey = trackKey;
    mLayerSize = size();
    mLayerRatio = devicePixelRatioF();
    mFullLayer = MakeLayer(true);
    // Both layers are built whichever is needed, so switching mClipTrackUnderKnob takes no
    // rebuild.
    mScaleLayer = MakeLayer(false);
}

void cFaderWidget::DrawRows(QPainter& painter, const sLayer& layer, int top, int bottom) const
{
    if (layer.mPixmap.isNull())
    {
        return;
    }
    const QRect band(0, top, width(), bottom - top);
    const QRect placed(layer.mOffset, layer.mPixmap.size() / layer.mPixmap.devicePixelRatio());
    // For rows 105 to 300 and a layer 6 × 300 at (47, 0), this is 6 × 195 at (47, 105), taken from
    // (0, 105) in the pixmap. A band of no height, as above a knob at the top, ends below.
    const QRect drawn = band.intersected(placed);
    if (drawn.isEmpty())
    {
        return;
    }
    const qreal ratio = layer.mPixmap.devicePixelRatio();
    if (ratio == 1.0)
    {
        painter.drawPixmap(drawn.topLeft(), layer.mPixmap, QRect(drawn.topLeft() - layer.mOffset, drawn.size()));
        return;
    }
    // The target is in widget units but the source is in the pixmap's own pixels: at ratio 2, rows
    // 10 to 20 come from 20 to 40.
    const QRectF source(QPointF(drawn.topLeft() - layer.mOffset) * ratio, QSizeF(drawn.size()) * ratio);
    painter.drawPixmap(QRectF(drawn), layer.mPixmap, source);
}

void cFaderWidget::paintEvent(QPaintEvent*)
{
    UpdateLayers();
    QPainter painter(this);
    const QRect knob = GetFaderBounds();
    const QPixmap& knobPixmap = mImageData->mKnobPixmap;
    if (knobPixmap.size() / knobPixmap.devicePixelRatio() != knob.size() || devicePixelRatioF() != 1.0)
    {
        // Only a knob drawn to another size is smoothed; the layers are drawn one to one.
        cDrawingUtility::SetHighQuality(painter);
    }
    if (mImageData->mClipTrackUnderKnob)
    {
        // The knob spans the width: the track is left out of its rows only.
        DrawRows(painter, mFullLayer, 0, knob.top());
        // The three bands meet without overlapping, so half-transparent pixels are not blended
        // twice.
        DrawRows(painter, mScaleLayer, knob.top(), knob.top() + knob.height());
        DrawRows(painter, mFullLayer, knob.top() + knob.height(), height());
    }
    else
    {
        DrawRows(painter, mFullLayer, 0, height());
    }
    if (!knobPixmap.isNull() && (isEnabled() || mShowFaderWhenDisabled))
    {
        painter.drawPixmap(knob, knobPixmap);
    }
}
