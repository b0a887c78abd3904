/*
 * Converts level minus threshold into a number of lit pixel rows and repaints just the strip that
 * changed. New levels and new thresholds both end in UpdateMeter, which may run on either thread
 * and therefore reads size and scale from atomic copies instead of asking the widget. Painting
 * joins two full-size pictures, unlit above and lit below, at the lit height. A change of size has
 * to refresh the copies, the scale, the pictures and the lit height, in that order.
 */
#include "Common/TouchScreen/FXUnits/FXThresholdFocusedMeterWidget.h"

#include "QtGUIComponents/ProjectGraphicsFactory.h"

#include <QPainter>
#include <QResizeEvent>
#include <QThread>

#include <algorithm>
#include <cstdlib>

cFXThresholdFocusedMeterWidget::cFXThresholdFocusedMeterWidget(short minimum, short maximum, QWidget* parent)
    : cMeterWidgetBase(parent), mMaximum(maximum), mMinimum(minimum)
{
    resize(4, 34);
    setStyleSheet(QStringLiteral("background-color: rgb(77, 77, 79);"));
    // Qt no longer clears the background before painting, so paintEvent has to cover the whole
    // area itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    mWidth.store(width());
    mHeight.store(height());
    // With the default connection type, a signal emitted on the meter thread is queued to the GUI
    // thread, where update() may be called.
    connect(this, &cFXThresholdFocusedMeterWidget::UpdateThisRect, this, &cFXThresholdFocusedMeterWidget::UpdateRect);
    ComputeScale();
    GetPixmapsFromGraphicsFactory();
    UpdateMeter();
    mSetUp.store(true);
}

cFXThresholdFocusedMeterWidget::~cFXThresholdFocusedMeterWidget()
{
    SignalDeletion();
}

void cFXThresholdFocusedMeterWidget::ComputeScale()
{
    const int span = std::abs(int(mMaximum) - int(mMinimum));
    // An empty window gets scale 0 instead of a division by zero. A height of 34 over a window of
    // -34 to 34 gives 0.5 pixels per unit.
    mPixelsPerUnit.store(span != 0 ? float(mHeight.load()) / float(span) : 0.0f);
}

void cFXThresholdFocusedMeterWidget::SetScale()
{
    ComputeScale();
    GetPixmapsFromGraphicsFactory();
}

void cFXThresholdFocusedMeterWidget::resizeEvent(QResizeEvent* event)
{
    cMeterWidgetBase::resizeEvent(event);
    mWidth.store(width());
    mHeight.store(height());
    ComputeScale();
    GetPixmapsFromGraphicsFactory();
    UpdateMeter();
}

void cFXThresholdFocusedMeterWidget::UpdateMeter()
{
    const int h = mHeight.load();
    const int value = int(mMeterLevel.load()) - int(mThresholdLevel.load());
    int lit = 0;
    // In that window, level -90 and threshold -100 differ by 10, which is 44 units above the
    // minimum, so 22 rows are lit. At or below the minimum nothing is lit.
    if (value >= mMaximum)
    {
        lit = h;
    }
    else if (value > mMinimum)
    {
        lit = std::clamp(int(float(value - mMinimum) * mPixelsPerUnit.load()), 0, h);
    }
    // Each caller gets exactly the height it replaced, so the strips repainted by two threads join
    // without a gap.
    const int old = mLitHeight.exchange(lit);
    if (old == lit)
    {
        return;
    }
    const int high = std::max(old, lit);
    const int low = std::min(old, lit);
    // Going from 10 to 22 lit rows at height 34 repaints rows 12 to 24. Both corners are
    // inclusive, hence the width less 1; the bottom row is one more than needed, and Qt clips it
    // when it falls outside.
    CallUpdateRect(QRect(QPoint(0, h - high), QPoint(mWidth.load() - 1, h - low)));
}

void cFXThresholdFocusedMeterWidget::NewMeterValueLog(GAIN level, GAIN)
{
    mMeterLevel.store(level);
    UpdateMeter();
}

void cFXThresholdFocusedMeterWidget::SetThreshold(short value)
{
    if (value == mThresholdLevel.load())
    {
        return;
    }
    mThresholdLevel.store(value);
    UpdateMeter();
}

void cFXThresholdFocusedMeterWidget::SetConnected(bool connected)
{
    mDisconnected.store(!connected);
    CallUpdateRect(QRect(0, 0, mWidth.load(), mHeight.load()));
}

QString cFXThresholdFocusedMeterWidget::PictureStyle() const
{
    // Both limits are moved up by the offset, so a window of -4608 to 0 asks for Min 0 and Max
    // 4608. The trailing space separates the state word added by the caller.
    return QStringLiteral("SQUARE_THRESHOLD_FOCUSED_METER Min:**%1** Max:**%2** ")
        .arg(int(SWORD(mMinimum + kThresholdOffset)))
        .arg(int(SWORD(mMaximum + kThresholdOffset)));
}

void cFXThresholdFocusedMeterWidget::GetPixmapsFromGraphicsFactory()
{
    using tPainter = cProjectGraphicsFactory::ThreeColourMeter;
    const QString style = PictureStyle();
    mInactivePixmap = QPixmap::fromImage(tProjectGraphicsFactory::GetImage<tPainter>(size(), style + "INACTIVE"));
    mActivePixmap = QPixmap::fromImage(tProjectGraphicsFactory::GetImage<tPainter>(size(), style + "ACTIVE"));
    CallUpdateRect(rect());
}

void cFXThresholdFocusedMeterWidget::CallUpdateRect(QRect rectangle)
{
    // A widget with no width or height yields a reversed rectangle, which is dropped here.
    if (rectangle.left() > rectangle.right() || rectangle.top() > rectangle.bottom())
    {
        return;
    }
    // Only the GUI thread reads the widget's visibility; a queued repaint of a hidden widget does nothing.
    if (QThread::currentThread() == thread() && !isVisible())
    {
        return;
    }
    emit UpdateThisRect(rectangle);
}

void cFXThresholdFocusedMeterWidget::UpdateRect(QRect DirtyRect)
{
    update(DirtyRect);
}

void cFXThresholdFocusedMeterWidget::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const int w = width();
    const int h = height();
    if (mDisconnected.load())
    {
        painter.drawPixmap(0, 0, mInactivePixmap);
        return;
    }
    // The meter thread may have computed the height just before the widget shrank, so it is held
    // to the present size.
    const int lit = std::clamp(mLitHeight.load(), 0, h);
    // Source and target rectangles are the same, so the pictures stay in place unscaled and only
    // the split between them moves.
    painter.drawPixmap(QRect(0, 0, w, h - lit), mInactivePixmap, QRect(0, 0, w, h - lit));
    painter.drawPixmap(QRect(0, h - lit, w, lit), mActivePixmap, QRect(0, h - lit, w, lit));
}
