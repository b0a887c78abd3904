/*
 * Draws the pan needle over a prepared background and turns drags into positions from 0 to 1. A
 * new position is stored first and then signalled through RequestSliderPixmapUpdate, which
 * rebuilds the needle path and repaints. Size changes rebuild the backgrounds, the clip region and
 * the needle, as all of them depend on the widget's size. The gesture methods keep the last
 * pointer position, so each move adds a difference to the stored position.
 */
#include "QtGUIComponents/Widgets/PanWidget.h"

#include "QtGUIComponents/ProjectGraphicsFactory.h"
#include "QtGUIComponents/Widgets/DrawingUtility.h"
#include "QtGUIComponents/Widgets/GestureMouse.h"
#include "QtGUIComponents/Widgets/ScreenScaling.h"

#include <QBitmap>
#include <QCursor>
#include <QDateTime>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace
{
// Sine of half the band's 60 degrees, as the band has always been laid out with.
constexpr double kHalfAngleSine = 0.5000000000592083;
// The same 60 degrees in radians, equal to the needle's full swing.
constexpr double kBandAngle = 1.0471975513333334;
constexpr double kBandThickness = 10;
// Pixels of travel that cover the whole range from 0 to 1.
constexpr float kPixelsForRange = 270.0f;
constexpr float kFineFactor = 0.125f;

float Limited(float position)
{
    return position > 0.0f ? (position < 1.0f ? position : 1.0f) : 0.0f;
}
} // namespace

cPanWidget::cPanWidget(QFlags<cControlData::ControlFlags> flags, QWidget* parent) : cUserControl(flags, parent)
{
    PrimaryInit();
}

cPanWidget::~cPanWidget()
{
    SignalDeletion();
}

void cPanWidget::PrimaryInit()
{
    mReportMousePressTimes = false;
    mMouseMoveControlEnabled = true;
    mSliderPath.reset();
    SetMousePressRedirect(true);
    SetMouseReleaseRedirect(true);
    EnableExternalControlEffect(true);
    setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::Maximum);
}

void cPanWidget::Init()
{
    // Unique connections keep a repeated Init from running the slots twice per signal.
    connect(this, &cUserControl::ConnectionChanged, this, &cPanWidget::RequestSliderPixmapUpdate,
            Qt::UniqueConnection);
    connect(this, &cPanWidget::RequestSliderPixmapUpdate, this, &cPanWidget::UpdateSliderPath,
            Qt::UniqueConnection);
    // The needle starts at full right until a position arrives.
    StorePosition(1.0f);
    DisconnectedFromExternalControl();
    DisplayAsDisconnectedFromExternalControl();
    UpdateSizes();
}

void cPanWidget::UpdateSizes()
{
    updateGeometry();
    GetBasePixmaps();
    UpdateSliderClipPath();
    UpdateSliderPath();
}

void cPanWidget::resizeEvent(QResizeEvent* event)
{
    cUserControl::resizeEvent(event);
    UpdateSizes();
}

void cPanWidget::changeEvent(QEvent* event)
{
    // The disabled state has its own background and no needle, so a change needs a repaint.
    if (event->type() == QEvent::EnabledChange)
    {
        cDrawingUtility::Update(this);
    }
    cUserControl::changeEvent(event);
}

void cPanWidget::UpdateToPos(float position)
{
    StorePosition(position);
    emit RequestSliderPixmapUpdate();
}

void cPanWidget::SetCurrentPos(float position)
{
    const float before = GetPosition();
    UpdateToPos(position);
    // Compares stored positions rather than the argument, so setting the present position emits no
    // PositionChanged, though the needle is still refreshed.
    if (GetPosition() != before)
    {
        emit PositionChanged(GetPosition());
    }
}

// ---------------------------------------------------------------- pictures

void cPanWidget::GetBasePixmaps()
{
    using tPainter = cProjectGraphicsFactory::PanWidgetBase;
    mInactivePixmap = QPixmap::fromImage(tProjectGraphicsFactory::GetImage<tPainter>(size(), "PAN_INACTIVE"));
    mActivePixmap = QPixmap::fromImage(tProjectGraphicsFactory::GetImage<tPainter>(size(), "PAN_ACTIVE"));
    mDisabledPixmap = QPixmap::fromImage(tProjectGraphicsFactory::GetImage<tPainter>(size(), "PAN_DISABLED"));
}

// The pivot lies below the arc and the angle falls from 120 to 60 degrees. At a width of 70, h is
// 35, the radius 58 and the pivot (35, 68): position 0 gives about (6, 17.8), 0.5 gives (35, 10)
// and 1 gives (64, 17.8).
QPointF cPanWidget::GetNeedleTip() const
{
    const int h = width() / 2;
    const double radius = (h - 8) / kHalfAngleSine + 4;
    const double angle = (120.0 - 60.0 * double(GetPosition())) * M_PI / 180.0;
    const QPointF centre(h, (h - 8) / kHalfAngleSine + 14);
    return centre + QPointF(radius * std::cos(angle), -radius * std::sin(angle));
}

void cPanWidget::UpdateSliderPath()
{
    const int h = width() / 2;
    auto path = std::make_unique<QPainterPath>();
    path->moveTo(GetNeedleTip());
    path->lineTo(QPointF(h, (h - 8) / kHalfAngleSine + 14));
    mSliderPath = std::move(path);
    cDrawingUtility::Update(this);
}

// Strokes the outline into a one-bit mask and makes a region of the set pixels. The needle's path
// runs down to the pivot, and this region cuts it to the band.
void cPanWidget::UpdateSliderClipPath()
{
    if (width() <= 0 || height() <= 0)
    {
        mSliderClipRegion = QRegion();
        return;
    }
    QPainterPath outline;
    cDrawingUtility::DrawEyeBrowOutline(outline, size(), kBandAngle, kBandThickness);
    QBitmap bits(size());
    // A new bitmap's contents are undefined, and stray set pixels would join the region.
    bits.fill(Qt::color0);
    QPainter painter(&bits);
    cDrawingUtility::SetHighQuality(painter);
    painter.setPen(QPen(Qt::color1, 5.0 + cScreenScaling::GetScalingFactor(), Qt::SolidLine, Qt::RoundCap,
                        Qt::BevelJoin));
    painter.drawPath(outline);
    painter.end();
    mSliderClipRegion = QRegion(bits);
}

void cPanWidget::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    cDrawingUtility::SetHighQuality(painter);
    const QPixmap& background =
        !isEnabled() ? mDisabledPixmap : (IsDisplayedAsConnected() ? mActivePixmap : mInactivePixmap);
    if (!background.isNull())
    {
        painter.drawPixmap(0, 0, background);
    }
    if (!isEnabled() || mSliderPath == nullptr)
    {
        return;
    }
    painter.setClipRegion(mSliderClipRegion);
    const QColor colour = IsDisplayedAsConnected() ? QColor(255, 255, 0) : QColor(255, 0, 0);
    painter.setPen(QPen(colour, 4, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    painter.drawPath(*mSliderPath);
}

// ---------------------------------------------------------------- gestures

void cPanWidget::BeginGesture(QPoint point)
{
    if (mMouseMoveControlEnabled)
    {
        nGestureMouse::HideCursor(*this, mSavedCursorPos);
    }
    if (mReportMousePressTimes)
    {
        emit MousePressTime(QDateTime::currentMSecsSinceEpoch());
    }
    mLastPoint = point;
    // A suspended control still starts a drag when mouse control is forced. A press that starts
    // none toggles the connection below.
    if (!mDragging && (IsMouseControlForced() || !IsMouseControlSuspended()))
    {
        SetDragging(true);
        emit DraggingChanged(true);
    }
    if (mDragging)
    {
        if (ShowsConnectedWhileTouched())
        {
            DisplayAsConnectedToExternalControl();
        }
    }
    else
    {
        PublicToggleConnection();
    }
    emit Pressed();
}

void cPanWidget::UpdateGesture(QPoint point)
{
    if (!mDragging || !mMouseMoveControlEnabled)
    {
        return;
    }
    // Screen y grows downwards, so right and up both add: 27 pixels right is 0.1, or 0.0125 with
    // Control held.
    float delta = float((point.x() - mLastPoint.x()) - (point.y() - mLastPoint.y())) / kPixelsForRange;
    // Moved on even when the position is at its limit, so turning back moves the needle at once.
    mLastPoint = point;
    if (QGuiApplication::keyboardModifiers().testFlag(Qt::ControlModifier))
    {
        delta *= kFineFactor;
    }
    const float before = GetPosition();
    const float next = Limited(before + delta);
    if (next != before)
    {
        StorePosition(next);
        emit PositionChanged(next);
        emit RequestSliderPixmapUpdate();
    }
}

void cPanWidget::EndGesture(QPoint)
{
    if (mMouseMoveControlEnabled)
    {
        nGestureMouse::RestoreCursor(*this, mSavedCursorPos);
    }
    EndDragGesture();
    emit Released();
}

void cPanWidget::mousePressEvent(QMouseEvent* event)
{
    nGestureMouse::Press(*this, *event);
}

void cPanWidget::mouseMoveEvent(QMouseEvent* event)
{
    nGestureMouse::Move(*this, *event);
}

void cPanWidget::mouseReleaseEvent(QMouseEvent* event)
{
    nGestureMouse::Release(*this, *event);
}
