/*
 * Draws a level bar with an optional peak line by copying bands from an active and an inactive
 * pixmap. The setters store level and peak packed together in one atomic value, work out the band
 * between the old and new positions and pass it to the repaint batch. paintEvent later reads
 * whatever position is then current, so several changes may end in one paint. The setters rely on
 * size and visibility noted by the widget's events.
 */
#include "QtGUIComponents/Widgets/BasicMeterWidget.h"

#include "JVNet/Core/Trace.h"
#include "QtGUIComponents/Widgets/MeterRepaintBatch.h"

#include <QPainter>

#include <algorithm>

// Shared by all meters. While it is false positions are still stored, but no repaint is requested
// for them.
bool cBasicMeterWidget::mAllowUpdates = true;

cBasicMeterWidget::cBasicMeterWidget(QWidget* parent)
    : QWidget(parent),
      mRepaintBatch(cMeterRepaintBatch::Acquire())
{
    resize(3, 123);
}

cBasicMeterWidget::~cBasicMeterWidget()
{
    // The batch has been given this widget's pointer by CallUpdateRect, so it must drop it before
    // the widget is gone, and before the batch itself is handed back.
    mRepaintBatch->Forget(this);
    cMeterRepaintBatch::Release(mRepaintBatch);
}

// The bar's length along its alignment, which is the level of a full bar. An unknown alignment is
// traced and measured as vertical.
int cBasicMeterWidget::GetMaxPixels() const
{
    switch (mAlignment.load())
    {
    case HORIZONTAL:
        return mWidth;
    case VERTICAL:
        return mHeight;
    default:
        DEBUG_ERR_TRACE("Unhandled Alignment: %d", int(mAlignment.load()));
        return mHeight;
    }
}

void cBasicMeterWidget::SetLevelInPixels(int level)
{
    StorePosition(level, 0, false);
}

void cBasicMeterWidget::SetLevelAndPeakInPixels(int level, int peak)
{
    StorePosition(level, peak, true);
}

void cBasicMeterWidget::StorePosition(int level, int peak, bool withPeak)
{
    std::uint64_t old = mPosition.load();
    std::pair<int, int> before;
    // A failed exchange reloads old, so each round compares and packs against the latest position.
    // A level-only change therefore keeps a peak stored meanwhile by another caller, and an
    // unchanged position returns without a repaint.
    do
    {
        before = Unpack(old);
        if (!withPeak)
        {
            peak = before.second;
        }
        if (before.first == level && before.second == peak)
        {
            return;
        }
    } while (!mPosition.compare_exchange_weak(old, Pack(level, peak)));
    int lo = std::min(before.first, level);
    int hi = std::max(before.first, level);
    // One band has to cover the old and new peak lines too, or the old line would stay on screen.
    if (withPeak)
    {
        lo = std::min({lo, before.second, peak});
        hi = std::max({hi, before.second, peak});
    }
    CallUpdateRect(Band(lo, hi));
}

// QRect made from two corners includes both. For a vertical bar 123 high, a level going from 40 to
// 50 gives rows 73 to 83, counted from the top.
QRect cBasicMeterWidget::Band(int lo, int hi) const
{
    switch (mAlignment.load())
    {
    case HORIZONTAL:
        return QRect(QPoint(lo, 0), QPoint(hi, mHeight - 1));
    case VERTICAL:
        return QRect(QPoint(0, mHeight - hi), QPoint(mWidth - 1, mHeight - lo));
    default:
        DEBUG_ERR_TRACE("Unhandled Alignment: %d", int(mAlignment.load()));
        return QRect(0, 0, mWidth, mHeight);
    }
}

void cBasicMeterWidget::CallUpdateRect(QRect rect)
{
    // A hidden meter can drop the request, since Qt paints a widget when it is shown and
    // paintEvent then takes the stored position.
    if (mAllowUpdates && !rect.isEmpty() && mVisible)
    {
        emit UpdateThisRect(rect);
        mRepaintBatch->Add(this, rect);
    }
}

void cBasicMeterWidget::MakeOpaque()
{
    setStyleSheet(QStringLiteral("background-color: rgb(77, 77, 79);"));
    // Qt no longer clears the background before a paint, so the painting has to cover every pixel
    // itself; the active and inactive bands together fill the bar.
    setAttribute(Qt::WA_OpaquePaintEvent, true);
}

void cBasicMeterWidget::NoteSize()
{
    mWidth = width();
    mHeight = height();
}

void cBasicMeterWidget::resizeEvent(QResizeEvent* event)
{
    NoteSize();
    QWidget::resizeEvent(event);
}

void cBasicMeterWidget::showEvent(QShowEvent* event)
{
    mVisible = true;
    QWidget::showEvent(event);
}

void cBasicMeterWidget::hideEvent(QHideEvent* event)
{
    mVisible = false;
    QWidget::hideEvent(event);
}

void cBasicMeterWidget::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (mDisconnected)
    {
        painter.drawPixmap(0, 0, mInactivePixmap);
        return;
    }
    // Read once, so that level and peak belong to the same update.
    const std::pair<int, int> position = Unpack(mPosition.load());
    switch (mAlignment.load())
    {
    case VERTICAL:
        PaintVertical(painter, position.first, position.second);
        break;
    case HORIZONTAL:
        PaintHorizontal(painter, position.first, position.second);
        break;
    default:
        DEBUG_ERR_TRACE("Unhandled Alignment: %d", int(mAlignment.load()));
        // Passing the level as the peak too leaves out the peak line.
        PaintVertical(painter, position.first, position.first);
        break;
    }
}

namespace
{
// One band of a pixmap at the same place in the bar.
void DrawBand(QPainter& painter, const QPixmap& pixmap, QRect band)
{
    painter.drawPixmap(band, pixmap, band);
}
} // namespace

// Level is expected within 0 to the height, as the tests skip an empty band but not a negative
// one. Rising, with height 123, level 40 and peak 60: rows 0 to 82 are inactive, 83 to 122 active,
// and the peak is the single row 63.
void cBasicMeterWidget::PaintVertical(QPainter& painter, int level, int peak)
{
    const int w = width();
    const int h = height();
    if (mRising || mAlignment != VERTICAL)
    {
        if (h - level != 0)
        {
            DrawBand(painter, mInactivePixmap, QRect(0, 0, w, h - level));
        }
        if (level != 0)
        {
            DrawBand(painter, mActivePixmap, QRect(0, h - level, w, level));
        }
        if (peak != level)
        {
            DrawBand(painter, mActivePixmap, QRect(0, h - peak, w, 1));
        }
        return;
    }
    // Not rising, the pixmaps swap places: with level 40 of 123 the active part hangs from the top
    // in rows 0 to 82.
    if (level != 0)
    {
        DrawBand(painter, mInactivePixmap, QRect(0, h - level, w, level));
    }
    if (h - level != 0)
    {
        DrawBand(painter, mActivePixmap, QRect(0, 0, w, h - level));
    }
    if (peak != level)
    {
        DrawBand(painter, mActivePixmap, QRect(0, peak, w, 1));
    }
}

// Levels count from the left edge here, so no flip is needed: rising with level 40, columns 0 to
// 39 are active, and a peak of 60 is column 60.
void cBasicMeterWidget::PaintHorizontal(QPainter& painter, int level, int peak)
{
    const int w = width();
    const int h = height();
    if (mRising)
    {
        if (level != 0)
        {
            DrawBand(painter, mActivePixmap, QRect(0, 0, level, h));
        }
        if (w - level != 0)
        {
            DrawBand(painter, mInactivePixmap, QRect(level, 0, w - level, h));
        }
        if (peak != level)
        {
            DrawBand(painter, mActivePixmap, QRect(peak, 0, 1, h));
        }
        return;
    }
    if (level != 0)
    {
        DrawBand(painter, mInactivePixmap, QRect(0, 0, level, h));
    }
    if (w - level != 0)
    {
        DrawBand(painter, mActivePixmap, QRect(level, 0, w - level, h));
    }
    if (peak != level)
    {
        DrawBand(painter, mActivePixmap, QRect(w - peak, 0, 1, h));
    }
}
