/*
 * Turns a position from 0 to 1 into a knob angle and paints the knob at that angle. Drags go
 * through SetCurrentPos and drivers through UpdateToPos, which stores position and angle, marks
 * the turned knob stale and asks for a repaint. Painting then works in layers: EnsureLook makes
 * the unturned pixmaps, CalculateRotatedRotary turns the knob, and PaintFrame composes a whole
 * frame. CurrentFrame keeps one frame for each angle in QPixmapCache. Any setting that changes a
 * frame's look must therefore call InvalidateFrames, and one that changes the knob itself must
 * request new pixmaps.
 */
#include "QtGUIComponents/Widgets/RotaryWidget.h"

#include "QtGUIComponents/Widgets/DrawingUtility.h"
#include "QtGUIComponents/Widgets/SharedPixmaps.h"

#include "JVNet/Core/Trace.h"

#include <QCursor>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPixmapCache>
#include <QRadialGradient>

#include <cmath>

namespace
{
// Side lengths in pixels, indexed by eStandardRotarySizes, so the order must follow that
// enumeration.
constexpr int kStandardSides[] = {80, 56, 40, 35, 20};
// The ring of a rotary shown as linked to the hardware controller.
const QColor kRingColour(255, 165, 0);
constexpr double kRingWidth = 4.0;
constexpr float kFineFactor = 0.125f;
constexpr float kDeltaDivisor = 8.0f;

float Limited(float position)
{
    // NaN goes to the bottom.
    return position > 0.0f ? (position < 1.0f ? position : 1.0f) : 0.0f;
}
} // namespace

cRotaryWidget::cRotaryWidget(QFlags<cControlData::ControlFlags> flags, QWidget* parent)
    : cUserControl(flags, parent), mCurrentAngle(45)
{
    setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::MinimumExpanding);
    SetMousePressRedirect(true);
    SetMouseReleaseRedirect(true);
    StorePosition(0.0f);
    UpdateRadius();
    connect(this, &cRotaryWidget::RequestPixmapUpdate, this, &cRotaryWidget::CreateRotary);
    // The direct connection just made runs CreateRotary at once, so the geometry is ready before
    // the first paint.
    emit RequestPixmapUpdate();
}

cRotaryWidget::~cRotaryWidget()
{
    SignalDeletion();
    // QPixmapCache is shared by the whole application and would otherwise hold these frames until
    // it evicted them.
    for (const QPixmapCache::Key& key : mFrameKeys)
    {
        QPixmapCache::remove(key);
    }
    DropLookPixmaps();
}

// ---------------------------------------------------------------- position

int cRotaryWidget::AngleForPosition(float position) const
{
    // Whole steps only, cut downwards. With 100 steps of 3 degrees from 0, position 0.5 gives step
    // 50 and 150 degrees, 0.999 gives step 99 and 297, and only 1.0 reaches 300.
    const int step = qBound(0, int(float(mSteps) * position), int(mSteps));
    return qBound(mStartAngle, int(mStepAngle) * step + mStartAngle, mEndAngle);
}

void cRotaryWidget::UpdateToPos(float position)
{
    const float limited = Limited(position);
    StorePosition(limited);
    mCurrentAngle.store(AngleForPosition(limited));
    // Lowered after the angle is stored. CalculateRotatedRotary raises the flag before it reads
    // the angle, so a new position is either drawn or leaves the flag down.
    mPixmapsCurrent.store(false);
    cDrawingUtility::Update(this);
}

// The path for changes made at the control. UpdateToPos is virtual, so a derived class emits its
// own signal first, and PositionChanged follows only if the limited value differs.
void cRotaryWidget::SetCurrentPos(float position)
{
    const float before = GetPosition();
    UpdateToPos(position);
    if (GetPosition() != before)
    {
        emit PositionChanged(GetPosition());
    }
}

// ---------------------------------------------------------------- gestures

void cRotaryWidget::BeginGesture(QPoint point)
{
    // Saved before the cursor is hidden, so EndGesture can bring it back where the drag began.
    mSavedCursorPos = QCursor::pos();
    setCursor(Qt::BlankCursor);
    mLastGesturePoint = point;
    BeginDragGesture();
}

void cRotaryWidget::UpdateGesture(QPoint point)
{
    // Moves outside a running drag are ignored.
    if (!mDragging)
    {
        return;
    }
    const bool fine = QGuiApplication::keyboardModifiers().testFlag(Qt::ControlModifier);
    const int dx = point.x() - mLastGesturePoint.x();
    // Screen y grows downwards, so the subtraction is reversed to make an upward move positive.
    const int dy = mLastGesturePoint.y() - point.y();
    float next;
    if (AreContinuousControlSettingsSet())
    {
        next = GetNewFloatForDelta(dx, dy, fine, kDeltaDivisor);
    }
    else
    {
        // One pixel right or up is one degree; down cancels right.
        float fraction = float(dx + dy) / float(mAngleSpan);
        if (fine)
        {
            fraction *= kFineFactor;
        }
        next = Limited(GetPosition() + fraction);
    }
    // Advances even when the position is stuck at a limit, so turning back takes effect at once.
    mLastGesturePoint = point;
    if (next != GetPosition())
    {
        SetCurrentPos(next);
    }
}

void cRotaryWidget::EndGesture(QPoint)
{
    QCursor::setPos(mSavedCursorPos);
    unsetCursor();
    EndDragGesture();
}

void cRotaryWidget::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
    {
        emit Pressed();
        BeginGesture(event->localPos().toPoint());
    }
}

void cRotaryWidget::mouseMoveEvent(QMouseEvent* event)
{
    // A move event has no causing button, so the set of held buttons is tested here instead of
    // button().
    if (event->buttons().testFlag(Qt::LeftButton))
    {
        UpdateGesture(event->localPos().toPoint());
    }
}

void cRotaryWidget::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
    {
        EndGesture(event->localPos().toPoint());
    }
}

// ---------------------------------------------------------------- settings

void cRotaryWidget::SetIndicatorStyle(eRotaryStyle style)
{
    InvalidateFrames();
    mIndicatorStyle = style;
    switch (style)
    {
    case NO_INDICATOR:
        mShowIndicator = false;
        break;
    case ARC_FROM_START:
        mShowIndicator = true;
        // Qt counts arc angles anticlockwise from three o'clock, so 225 is the lower left and 90
        // the top.
        mArcStartAngle = 225;
        mArcSpanOffset = 0;
        break;
    case ARC_FROM_TOP:
        mShowIndicator = true;
        mArcStartAngle = 90;
        // Half the span makes the sweep zero at mid-travel, so the arc grows to either side of the
        // top.
        mArcSpanOffset = mAngleSpan / 2;
        break;
    default:
        return;
    }
    // The disc's fill and the pointer's length depend on the style.
    emit RequestPixmapUpdate();
}

void cRotaryWidget::SetColour(QColor colour)
{
    mColour = colour;
    emit RequestPixmapUpdate();
}

void cRotaryWidget::SetZeroPointColour(QColor colour)
{
    mZeroPointColour = colour;
    // The mark is part of the frames but not of the disc, so dropping the frames is enough.
    InvalidateFrames();
    cDrawingUtility::Update(this);
}

void cRotaryWidget::SetBackground(QColor colour)
{
    mBackground = colour;
    mHasBackground = true;
    // Only a fully opaque colour lets Qt skip painting what lies beneath; a translucent one needs
    // it. The background is filled outside the cached frames, so these stay valid.
    if (colour.isValid() && colour.alpha() == 255)
    {
        SetOpaque();
    }
    else
    {
        setAttribute(Qt::WA_OpaquePaintEvent, false);
    }
    cDrawingUtility::Update(this);
}

void cRotaryWidget::SetRadialInset(float inset)
{
    if (inset != mRadialInset)
    {
        mRadialInset = inset;
        InvalidateFrames();
        cDrawingUtility::Update(this);
    }
}

void cRotaryWidget::SetStandardSize(eStandardRotarySizes size)
{
    if (int(size) < 0 || int(size) >= int(std::size(kStandardSides)))
    {
        DEBUG_ERR_TRACE("SetStandardSize unhandled Size: %d", int(size));
        return;
    }
    MakeRigid(kStandardSides[size], kStandardSides[size]);
}

void cRotaryWidget::MakeRigid(int width, int height)
{
    setFixedSize(width, height);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void cRotaryWidget::SetAffinePotImages(sAffinePotImages* images, bool resize)
{
    // Only the pointer is kept, and painting reads through it, so the images must stay alive as
    // long as the widget uses them.
    mImages = images;
    if (images != nullptr)
    {
        mStepAngle = UBYTE(images->mStepAngle);
        mSteps = images->mSteps;
        mOffsetX = images->mInsetX;
        mOffsetY = images->mInsetY;
        mStartAngle = 0;
        // The travel comes from the images: 100 steps of 3 degrees run from 0 to 300.
        mEndAngle = mAngleSpan = int(images->mSteps) * images->mStepAngle;
        if (resize)
        {
            // The off image plus the inset on both sides: an image 80 wide with an inset of 5
            // gives 90.
            MakeRigid(2 * images->mInsetX + images->mOffImage.width(),
                      2 * images->mInsetY + images->mOffImage.height());
        }
    }
    // Follows the new range, because the number of frame slots is computed from it.
    InvalidateFrames();
    emit RequestPixmapUpdate();
    // Keeps the position but works out its angle again with the new steps.
    UpdateToPos(GetPosition());
}

void cRotaryWidget::SetZeroPoint(float position)
{
    const int angle = AngleForPosition(Limited(position));
    // Converts the knob angle to one measured clockwise from three o'clock. The drawn pointer
    // hangs straight down at 0, hence 90; with images the scale's 0 lies at the lower left, hence
    // 135.
    mZeroAngle = angle + (mImages != nullptr ? 135 : 90);
    UpdateZeroLocation();
}

void cRotaryWidget::UpdateZeroLocation()
{
    // The mark runs outwards from the knob's radius to the ellipse that fills the widget. In a
    // widget of 80 by 80 with radius 32, angle 90 gives a line from (40, 72) to (40, 80).
    const double a = double(mZeroAngle) * M_PI / 180.0;
    const double halfWidth = width() / 2;
    const double halfHeight = height() / 2;
    mZeroMarkLine[0] = std::cos(a) * mRadius + halfWidth;
    mZeroMarkLine[1] = std::sin(a) * mRadius + halfHeight;
    mZeroMarkLine[2] = std::cos(a) * halfWidth + halfWidth;
    mZeroMarkLine[3] = std::sin(a) * halfHeight + halfHeight;
    InvalidateFrames();
    cDrawingUtility::Update(this);
}

// ---------------------------------------------------------------- pixmaps

void cRotaryWidget::UpdateRadius()
{
    const int w = width();
    const int h = height();
    // The knob takes four fifths of the shorter side: 80 by 80 gives radius 32, diameter 64 and
    // offsets of 8.
    mRadius = std::floor(0.4f * float(qMin(w, h)));
    mDiameter = 2.0f * mRadius;
    mOffsetY = float(h / 2) - mRadius;
    mOffsetX = float(w / 2) - mRadius;
    // The mark's end points depend on the size and radius, so a mark already set is moved along.
    if (mZeroAngle != 0)
    {
        UpdateZeroLocation();
    }
}

QRect cRotaryWidget::KnobSquare(float offsetX, float offsetY) const
{
    // The offset is taken off both sides: 80 wide with offset 8 leaves 64.
    return QRect(int(offsetX), int(offsetY), int(float(width()) - 2.0f * offsetX),
                 int(float(height()) - 2.0f * offsetY));
}

void cRotaryWidget::CreateRotary()
{
    if (mImages != nullptr)
    {
        CreateRotaryFromImages();
    }
    else
    {
        CreateRotaryFromColour();
    }
}

void cRotaryWidget::CreateRotaryFromColour()
{
    // Only geometry is computed here; the pixmaps are dropped and made by the next paint, so
    // several changes in a row cost one rebuild.
    mRotaryRect = KnobSquare(mOffsetX, mOffsetY);
    mPointerWidth = float(qMin(width(), height()) / 10);
    mInnerRingPath = std::make_unique<QPainterPath>();
    // The ring pen is 4 wide and centred on its path, so an inset of 2 keeps its outer edge on the
    // disc's edge.
    mInnerRingPath->addEllipse(mOffsetX + 2, mOffsetY + 2, mDiameter - 4, mDiameter - 4);
    DropLookPixmaps();
    InvalidateFrames();
    mPixmapsCurrent.store(false);
    cDrawingUtility::Update(this);
}

void cRotaryWidget::DropLookPixmaps()
{
    mLookCurrent = false;
    mDiscPixmap = QPixmap();
    mHighlightPixmap = QPixmap();
    mRotaryPixmap = QPixmap();
    mRotatedPixmap = QPixmap();
    for (QPixmap& pot : mPotPixmaps)
    {
        pot = QPixmap();
    }
}

void cRotaryWidget::EnsureLook()
{
    if (mLookCurrent)
    {
        return;
    }
    mLookCurrent = true;
    // The turned knob was made from the old look and must be made again.
    mPixmapsCurrent.store(false);
    if (mImages != nullptr)
    {
        // This order decides which picture mPotPixmaps holds under POT_OFF, POT_ON and
        // POT_DISABLED.
        const QImage* const sources[] = {&mImages->mOffImage, &mImages->mOnImage, &mImages->mDisabledImage};
        const QSize own = size();
        const QRect rect = mRotaryRect;
        for (int i = 0; i < 3; ++i)
        {
            const QImage& source = *sources[i];
            // The key must hold everything the drawing below depends on, or rotaries with
            // different looks would share one pixmap.
            const nSharedPixmaps::tParts key = {source.cacheKey(), own.width(),  own.height(),
                                                rect.x(),          rect.y(),     rect.width(), rect.height()};
            mPotPixmaps[i] = nSharedPixmaps::Shared("rotary pot", key, [&] {
                QPixmap pot(own);
                pot.fill(Qt::transparent);
                QPainter painter(&pot);
                painter.drawImage(rect, source);
                painter.end();
                return pot;
            });
        }
        mRotaryPixmap = nSharedPixmaps::FromImage(mImages->mKnobImage);
        PotPixmapsMade();
        return;
    }
    // At least 1, because a pixmap of size 0 is null and cannot be painted on.
    const int side = qMax(1, int(mDiameter));
    const float diameter = mDiameter;
    // With an indicator the disc is grey and mColour goes to the arc; without one the disc itself
    // carries the colour.
    const QColor fill = mShowIndicator ? QColor(70, 70, 70, 190) : mColour;
    const nSharedPixmaps::tParts discKey = {side, nSharedPixmaps::Bits(diameter), qint64(fill.rgba64())};
    mDiscPixmap = nSharedPixmaps::Shared("rotary disc", discKey, [&] {
        QPixmap disc(side, side);
        disc.fill(Qt::transparent);
        QPainter painter(&disc);
        cDrawingUtility::SetHighQuality(painter);
        painter.setPen(QPen(Qt::black, 0.5));
        painter.setBrush(fill);
        // Half a pixel of inset keeps the thin outline inside the pixmap.
        painter.drawEllipse(QRectF(0.5, 0.5, diameter - 1, diameter - 1));
        painter.end();
        return disc;
    });
    // The highlight does not turn: made once, blitted by every frame.
    const QSize own = size().expandedTo(QSize(1, 1));
    const float radius = mRadius;
    const int offsetX = int(mOffsetX);
    const int offsetY = int(mOffsetY);
    const nSharedPixmaps::tParts key = {own.width(), own.height(), offsetX, offsetY, nSharedPixmaps::Bits(diameter),
                                        nSharedPixmaps::Bits(radius)};
    mHighlightPixmap = nSharedPixmaps::Shared("rotary highlight", key, [&] {
        // The gradient lies in widget coordinates, the disc at its offset.
        QRadialGradient gradient(radius - 5, radius - 5, radius);
        gradient.setColorAt(0.0, QColor(255, 255, 255, 150));
        gradient.setColorAt(0.1, QColor(255, 255, 255, 140));
        gradient.setColorAt(0.5, QColor(255, 255, 255, 100));
        gradient.setColorAt(0.75, QColor(255, 255, 255, 20));
        gradient.setColorAt(0.95, QColor(32, 32, 32, 90));
        gradient.setColorAt(1.0, QColor(32, 32, 32, 80));
        QPainterPath disc;
        disc.addEllipse(0, 0, diameter, diameter);
        disc.translate(offsetX, offsetY);
        QPixmap highlight(own);
        highlight.fill(Qt::transparent);
        QPainter painter(&highlight);
        cDrawingUtility::SetHighQuality(painter);
        painter.fillPath(disc, gradient);
        painter.end();
        return highlight;
    });
}

void cRotaryWidget::PaintPointer(QPainter& painter) const
{
    // The pointer starts at the centre and ends at y = length: for diameter 64 it runs from 32 to
    // 48 with an indicator, otherwise to 64 at the rim.
    const double length = mShowIndicator ? 0.75 * double(int(mDiameter)) : double(int(mDiameter));
    const QLineF pointer(mRadius, mRadius, mRadius, length);
    painter.setPen(QPen(QColor(0, 0, 0, 128), mPointerWidth));
    painter.drawLine(pointer);
    // The white line is half as wide as the dark one beneath it, which leaves a dark edge on both
    // sides.
    painter.setPen(QPen(Qt::white, mPointerWidth / 2));
    painter.drawLine(pointer);
}

void cRotaryWidget::CreateRotaryFromImages()
{
    if (mImages == nullptr)
    {
        return;
    }
    mRotaryRect = KnobSquare(mOffsetX, mOffsetY);
    // With images the knob's size comes from the picture, not from the widget: 51 pixels wide
    // gives radius 25 and diameter 50.
    mRadius = std::floor(0.5f * float(mImages->mKnobImage.width()));
    mDiameter = 2.0f * mRadius;
    DropLookPixmaps();
    InvalidateFrames();
    mPixmapsCurrent.store(false);
    cDrawingUtility::Update(this);
}

void cRotaryWidget::CalculateRotatedRotary()
{
    const int side = qMax(1, int(mDiameter));
    const bool colour = mImages == nullptr && !mDiscPixmap.isNull();
    // The colour disc is round: only its pointer needs turning, the disc is copied as it is.
    mRotatedPixmap = colour ? mDiscPixmap.copy() : QPixmap(side, side);
    if (!colour)
    {
        mRotatedPixmap.fill(Qt::transparent);
    }
    // Without a knob picture the result stays transparent and the flag stays down, so the frame is
    // not kept and the next paint tries again.
    if (!colour && mRotaryPixmap.isNull())
    {
        return;
    }
    // Raised before the angle is read: a position stored during the drawing lowers it again, and
    // raising it afterwards would hide that change.
    mPixmapsCurrent.store(true);
    QPainter painter(&mRotatedPixmap);
    cDrawingUtility::SetHighQuality(painter);
    // Moves the origin to the knob's centre for the turn and back again, so the knob rotates in
    // place.
    painter.translate(mRadius, mRadius);
    painter.rotate(mCurrentAngle.load() + (mImages != nullptr ? mImages->mKnobAngleOffset : 0));
    painter.translate(-mRadius, -mRadius);
    if (colour)
    {
        PaintPointer(painter);
        return;
    }
    painter.drawPixmap(QRectF(0, 0, mDiameter, mDiameter), mRotaryPixmap, QRectF(mRotaryPixmap.rect()));
}

void cRotaryWidget::resizeEvent(QResizeEvent* event)
{
    cUserControl::resizeEvent(event);
    // UpdateRadius is left out with images, as it would overwrite the insets they supplied.
    if (mImages != nullptr)
    {
        CreateRotaryFromImages();
        return;
    }
    UpdateRadius();
    CreateRotaryFromColour();
}

// ---------------------------------------------------------------- painting

void cRotaryWidget::PaintZeroMark(QPainter& painter)
{
    // Zero stands for no mark set.
    if (mZeroAngle == 0)
    {
        return;
    }
    painter.setPen(QPen(mZeroPointColour, 1));
    painter.drawLine(QLineF(mZeroMarkLine[0], mZeroMarkLine[1], mZeroMarkLine[2], mZeroMarkLine[3]));
}

void cRotaryWidget::PaintArc(QPainter& painter, double inset)
{
    if (!mShowIndicator)
    {
        return;
    }
    painter.setPen(QPen(mColour, 3));
    painter.setBrush(mColour);
    QRectF rect(mOffsetX, mOffsetY, mDiameter, mDiameter);
    cDrawingUtility::ShrinkRectF(rect, inset);
    rect.setLeft(rect.left() + 0.3);
    // Negative sweeps run clockwise in Qt. From a start angle of 45, a knob at 180 gives 45 + 0 -
    // 180 = -135, which leads from 225 to the top. Qt takes both angles in sixteenths of a degree.
    const int sweep = mStartAngle + mArcSpanOffset - mCurrentAngle.load();
    painter.drawArc(rect, mArcStartAngle * 16, sweep * 16);
}

void cRotaryWidget::PaintImageRotary(QPainter& painter)
{
    PaintZeroMark(painter);
    // A disabled rotary shows the disabled picture over the off picture, without knob or arc.
    if (!isEnabled())
    {
        painter.drawPixmap(rect(), mPotPixmaps[POT_OFF]);
        painter.drawPixmap(rect(), mPotPixmaps[POT_DISABLED]);
        return;
    }
    painter.drawPixmap(rect(), mPotPixmaps[IsDisplayedAsConnected() ? POT_ON : POT_OFF]);
    painter.drawPixmap(mRotaryRect, mRotatedPixmap);
    PaintArc(painter, mRadialInset);
}

void cRotaryWidget::PaintColourRotary(QPainter& painter)
{
    PaintZeroMark(painter);
    painter.drawPixmap(QPointF(mOffsetX, mOffsetY), mRotatedPixmap);
    if (IsDisplayedAsConnected() && mInnerRingPath != nullptr)
    {
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(kRingColour, kRingWidth, Qt::SolidLine, Qt::RoundCap));
        painter.drawPath(*mInnerRingPath);
    }
    // The highlight lies above knob and ring, and leaving it out makes a disabled knob look flat.
    if (isEnabled() && !mHighlightPixmap.isNull())
    {
        painter.drawPixmap(0, 0, mHighlightPixmap);
    }
    PaintArc(painter, 0.5);
}

void cRotaryWidget::InvalidateFrames()
{
    for (const QPixmapCache::Key& key : mFrameKeys)
    {
        QPixmapCache::remove(key);
    }
    // One empty slot for each degree, both ends included: a travel of 300 degrees needs 301.
    mFrameKeys.assign(size_t(qMax(0, mEndAngle - mStartAngle) + 1), QPixmapCache::Key());
}

QPixmap cRotaryWidget::PaintFrame()
{
    const qreal ratio = devicePixelRatioF();
    // Made in device pixels: 80 by 80 at a ratio of 1.5 becomes 120 by 120, so it stays sharp on
    // scaled screens.
    QPixmap frame(size() * ratio);
    frame.setDevicePixelRatio(ratio);
    frame.fill(Qt::transparent);
    // Comes before the flag is tested, because a rebuilt look lowers it.
    EnsureLook();
    if (!mPixmapsCurrent.load())
    {
        CalculateRotatedRotary();
    }
    QPainter painter(&frame);
    cDrawingUtility::SetHighQuality(painter);
    if (mImages != nullptr)
    {
        PaintImageRotary(painter);
    }
    else
    {
        PaintColourRotary(painter);
    }
    return frame;
}

QPixmap cRotaryWidget::CurrentFrame()
{
    // The slots tell angles apart but not the enabled or connected state, so a change of either
    // empties them.
    if (isEnabled() != mFramesEnabled || IsDisplayedAsConnected() != mFramesConnected)
    {
        InvalidateFrames();
        mFramesEnabled = isEnabled();
        mFramesConnected = IsDisplayedAsConnected();
    }
    // Read once, so that lookup and storing use the same slot even if a driver moves the knob
    // meanwhile.
    const int angle = mCurrentAngle.load();
    const size_t index = size_t(angle - mStartAngle);
    // The first test guards the second, since a negative difference would wrap to a huge size_t.
    const bool cacheable = angle >= mStartAngle && index < mFrameKeys.size();
    QPixmap frame;
    // The size check rejects frames made for another widget size or another screen's pixel ratio.
    if (cacheable && QPixmapCache::find(mFrameKeys[index], &frame) && frame.size() == size() * devicePixelRatioF())
    {
        return frame;
    }
    frame = PaintFrame();
    // A position stored meanwhile (any thread) may have turned part of it: then it is shown once, not kept.
    if (cacheable && mPixmapsCurrent.load() && mCurrentAngle.load() == angle)
    {
        mFrameKeys[index] = QPixmapCache::insert(frame);
    }
    return frame;
}

void cRotaryWidget::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (mHasBackground)
    {
        painter.fillRect(rect(), mBackground);
    }
    painter.drawPixmap(0, 0, CurrentFrame());
}
