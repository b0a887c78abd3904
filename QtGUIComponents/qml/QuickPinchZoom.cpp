#include "QtGUIComponents/qml/QuickPinchZoom.h"

#include "JVNet/Core/Trace.h"
#include "QtGUIComponents/IOScreenCellSize.h"
#include "QtGUIComponents/Widgets/ScreenScaling.h"

#include <QAbstractAnimation>
#include <QtMath>

namespace
{
// Either coordinate away from zero by more than the fuzzy comparison's tolerance.
bool IsNonZero(QPointF point)
{
    return qAbs(point.x()) > 1e-12 || qAbs(point.y()) > 1e-12;
}
} // namespace

cQuickPinchZoom::cQuickPinchZoom(QQuickItem* parent)
    : QQuickItem(parent), mZoom(0.4 / cScreenScaling::GetScalingFactor()),
      mCellSize(cIOScreenCellSize::mIOScreenCellSize)
{
    setAcceptedMouseButtons(Qt::AllButtons);
    // Touches that land on the item itself, not only those filtered from its children.
    setAcceptTouchEvents(true);
    setFiltersChildMouseEvents(true);
    mSyntheticPoint.setId(-1);
}

// The groups go while the item is still whole: a running one animates the item's own properties.
cQuickPinchZoom::~cQuickPinchZoom()
{
    qDeleteAll(findChildren<QAbstractAnimation*>(QString(), Qt::FindDirectChildrenOnly));
}

void cQuickPinchZoom::setZoom(double zoom)
{
    if (!qFuzzyCompare(mZoom, zoom))
    {
        mZoom = zoom;
        emit zoomChanged(mZoom);
    }
}

void cQuickPinchZoom::setMinZoom(double zoom)
{
    if (!qFuzzyCompare(mMinZoom, zoom))
    {
        mMinZoom = zoom;
        emit minZoomChanged(mMinZoom);
    }
}

void cQuickPinchZoom::setMaxZoom(double zoom)
{
    if (!qFuzzyCompare(mMaxZoom, zoom))
    {
        mMaxZoom = zoom;
        emit maxZoomChanged(mMaxZoom);
    }
}

void cQuickPinchZoom::setScaleFactor(double factor)
{
    if (!qFuzzyCompare(mScaleFactor, factor))
    {
        mScaleFactor = factor;
        emit scaleFactorChanged(mScaleFactor);
    }
}

void cQuickPinchZoom::setMinZoomOvershoot(double zoom)
{
    if (!qFuzzyCompare(mMinZoomOvershoot, zoom))
    {
        mMinZoomOvershoot = zoom;
        emit minZoomOvershootChanged(mMinZoomOvershoot);
    }
}

void cQuickPinchZoom::setMaxZoomOvershoot(double zoom)
{
    if (!qFuzzyCompare(mMaxZoomOvershoot, zoom))
    {
        mMaxZoomOvershoot = zoom;
        emit maxZoomOvershootChanged(mMaxZoomOvershoot);
    }
}

// Moving the pivot moves the offset the other way, so the picture stays where it is.
void cQuickPinchZoom::setOrigin(QPointF origin)
{
    if (origin == mOrigin)
    {
        return;
    }
    mOffset += (mOrigin - origin) * (1.0 - mZoom);
    mOrigin = origin;
    emit originChanged(mOrigin);
    emit offsetChanged(mOffset);
}

void cQuickPinchZoom::setOffset(QPointF offset)
{
    if (offset != mOffset)
    {
        mOffset = offset;
        emit offsetChanged(mOffset);
    }
}

void cQuickPinchZoom::setCellSize(int size)
{
    if (size != mCellSize)
    {
        mCellSize = size;
        emit cellSizeChanged(mCellSize);
    }
}

void cQuickPinchZoom::setNavigationEnabled(bool enabled)
{
    if (enabled != mNavigationEnabled)
    {
        mNavigationEnabled = enabled;
        emit navigationEnabledChanged(mNavigationEnabled);
    }
}

void cQuickPinchZoom::setGesturing(bool Gesturing)
{
    if (Gesturing != mGesturing)
    {
        mGesturing = Gesturing;
        emit movingChanged();
    }
}

// Kept as the item's global position plus the value given; the signal carries the value given.
void cQuickPinchZoom::setOriginOffset(QPointF originOffset)
{
    const QPointF stored = mapToGlobal(QPointF(0, 0)) + originOffset;
    if (stored != mOriginOffset)
    {
        mOriginOffset = stored;
        emit originOffsetChanged(originOffset);
    }
}

void cQuickPinchZoom::setContentObject(cZoomedContentObject* content)
{
    if (content == mContentObject.data())
    {
        return;
    }
    if (mContentObject != nullptr)
    {
        disconnect(mContentObject.data(), nullptr, this, nullptr);
    }
    mContentObject = content;
    mMissingContentTraced = false;
    if (content != nullptr)
    {
        connect(content, &cZoomedContentObject::contentWidthChanged, this, &cQuickPinchZoom::ContentChangedSlot);
        connect(content, &cZoomedContentObject::contentHeightChanged, this, &cQuickPinchZoom::ContentChangedSlot);
    }
    emit contentObjectChanged(content);
}

void cQuickPinchZoom::NormaliseOrigin()
{
    setOrigin(QPointF(0, 0));
}

// A zoom of 0 has no content point under any position: the origin is then left alone.
void cQuickPinchZoom::UpdateOrigin(QPointF point)
{
    if (mZoom != 0.0)
    {
        setOrigin((point - mOffset) / mZoom);
    }
}

// Folds the pivot into the offset, leaving the picture where it is, so a new pivot starts from 0.
void cQuickPinchZoom::FoldOriginIntoOffset()
{
    if (!IsNonZero(mOrigin))
    {
        return;
    }
    mOffset += mOrigin * (1.0 - mZoom);
    mOrigin = QPointF(0, 0);
    emit originChanged(mOrigin);
    emit offsetChanged(mOffset);
}

QPointF cQuickPinchZoom::MapTouchPoint(QPointF globalPosition) const
{
    return mapFromGlobal(globalPosition);
}

QPointF cQuickPinchZoom::MapToItem(QPointF contentPoint) const
{
    return mOffset + mZoom * contentPoint + (1.0 - mZoom) * mOrigin;
}

QPointF cQuickPinchZoom::MapFromItem(QPointF point) const
{
    return point + (1.0 - mZoom) * mOrigin;
}

QRectF cQuickPinchZoom::ContentRectAt(QPointF offset, double zoom) const
{
    return QRectF(offset + (1.0 - zoom) * mOrigin, QSizeF(ContentWidth(zoom), ContentHeight(zoom)));
}

bool cQuickPinchZoom::HasContentObject() const
{
    if (mContentObject != nullptr)
    {
        return true;
    }
    if (!mMissingContentTraced)
    {
        mMissingContentTraced = true;
        DEBUG_ERR_TRACE("Pinch zoom \"%s\" has no content object: its input is ignored",
                        qPrintable(objectName()));
    }
    return false;
}

// No content object reads as no content, so nothing computed from it divides by or jumps to junk.
double cQuickPinchZoom::ContentWidth(double zoom) const
{
    return mContentObject != nullptr ? mContentObject->contentWidth(zoom) : 0.0;
}

double cQuickPinchZoom::ContentHeight(double zoom) const
{
    return mContentObject != nullptr ? mContentObject->contentHeight(zoom) : 0.0;
}
