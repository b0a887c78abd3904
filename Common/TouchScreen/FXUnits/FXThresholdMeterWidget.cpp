/*
 * Paints a level meter by joining two ready-made pictures, unlit above and lit below, at a row
 * that follows the level, then lays the threshold pointer over them. NewMeterValueLog passes a
 * level to UpdateMeter, which turns it into a lit height and asks for a repaint of the rows that
 * changed; SetThreshold does the same for the pointer. Both depend on the scale from ComputeScale,
 * so a resize runs that first, then fetches the pictures, then works out the lit height again.
 */
#include "Common/TouchScreen/FXUnits/FXThresholdMeterWidget.h"

#include "QtGUIComponents/ProjectGraphicsFactory.h"

#include <QPainter>
#include <QResizeEvent>
#include <QThread>

#include <algorithm>
#include <cstdlib>

cFXThresholdMeterWidget::cFXThresholdMeterWidget(short minimum, short maximum, QWidget* parent)
    : cMeterWidgetBase(parent), mMaximum(maximum), mMinimum(minimum)
{
    // The layout is done by hand here because Qt holds back the resize event of a widget not yet
    // shown. ComputeScale must precede UpdateMeter, which multiplies by its result.
    resize(15, 73);
    setStyleSheet(QStringLiteral("background-color: rgb(77, 77, 79);"));
    // Qt no longer clears the background, so paintEvent must cover the whole widget.
    setAttribute(Qt::WA_OpaquePaintEvent);
    mWidth.store(width());
    mHeight.store(height());
    connect(this, &cFXThresholdMeterWidget::UpdateThisRect, this, &cFXThresholdMeterWidget::UpdateRect);
    ComputeScale();
    GetPixmapsFromGraphicsFactory();
    UpdateMeter();
    mSetUp.store(true);
}

cFXThresholdMeterWidget::~cFXThresholdMeterWidget()
{
    SignalDeletion();
}

int cFXThresholdMeterWidget::PixelOfThreshold(int threshold) const
{
    // Row 0 is the maximum. With a range of -14600 to 0 over 73 rows the scale is 0.005, so a
    // threshold of -4608 gives 23.04, cut to row 23. Nothing is clamped: a threshold above the
    // maximum gives a negative row.
    return int(float(mMaximum - threshold) * mPixelsPerUnit.load());
}

void cFXThresholdMeterWidget::ComputeScale()
{
    const int w = mWidth.load();
    const int span = std::abs(int(mMaximum) - int(mMinimum));
    // A range of no width lights nothing rather than dividing by zero.
    mPixelsPerUnit.store(span != 0 ? float(mHeight.load()) / float(span) : 0.0f);
    // Must follow the store of the scale, which PixelOfThreshold reads.
    mThresholdPixel.store(PixelOfThreshold(mThresholdLevel.load()));
    const int half = w / 2;
    // At a width of 15, half is 7 and the pointer's inner edges are columns 5 and 9.
    mPointerLeft.store(std::max(half - THRESHOLD_POINTER_GAP, 0));
    mPointerRight.store(std::min(half + THRESHOLD_POINTER_GAP, w));
}

void cFXThresholdMeterWidget::SetScale()
{
    ComputeScale();
    GetPixmapsFromGraphicsFactory();
}

void cFXThresholdMeterWidget::resizeEvent(QResizeEvent* event)
{
    cMeterWidgetBase::resizeEvent(event);
    mWidth.store(width());
    mHeight.store(height());
    ComputeScale();
    GetPixmapsFromGraphicsFactory();
    UpdateMeter();
}

void cFXThresholdMeterWidget::UpdateMeter()
{
    const int h = mHeight.load();
    const int w = mWidth.load();
    const int value = mMeterLevel.load();
    int lit = 0;
    // On a range of -14600 to 0 over 73 rows, a level of -7300 gives 36.5, cut to 36 lit rows. At
    // or below the minimum lit stays 0.
    if (value >= mMaximum)
    {
        lit = h;
    }
    else if (value > mMinimum)
    {
        lit = std::clamp(int(float(value - mMinimum) * mPixelsPerUnit.load()), 0, h);
    }
    // The exchange returns the very height this call replaced, so updates from two threads each
    // repaint from the right starting row.
    const int old = mLitHeight.exchange(lit);
    if (old == lit)
    {
        return;
    }
    const int high = std::max(old, lit);
    const int low = std::min(old, lit);
    // Heights count from the bottom, rows from the top: going from 36 to 40 lit rows out of 73
    // repaints rows 33 to 37. The side borders are left out, being the same in both pictures.
    CallUpdateRect(QRect(QPoint(BORDER_WIDTH, h - high), QPoint(w - 1 - BORDER_WIDTH, h - low)));
}

void cFXThresholdMeterWidget::NewMeterValueLog(GAIN level, GAIN)
{
    mMeterLevel.store(level);
    UpdateMeter();
}

void cFXThresholdMeterWidget::SetThreshold(short value)
{
    // Held to the word, so a threshold near the bottom cannot wrap to the top of the meter.
    const SWORD threshold = SWORD(std::max(int(value) - kThresholdOffset, -32768));
    if (threshold == mThresholdLevel.load())
    {
        return;
    }
    mThresholdLevel.store(threshold);
    // The old row is read before it is overwritten, since the pointer must also be wiped from
    // there. It reaches 4 rows either way, so a move from row 23 to 30 repaints rows 19 to 34.
    const int old = mThresholdPixel.load();
    const int pixel = PixelOfThreshold(threshold);
    mThresholdPixel.store(pixel);
    CallUpdateRect(QRect(QPoint(0, std::min(old, pixel) - THRESHOLD_POINTER_ECESS),
                         QPoint(mWidth.load() - 1, std::max(old, pixel) + THRESHOLD_POINTER_ECESS)));
}

void cFXThresholdMeterWidget::SetConnected(bool connected)
{
    // Every row may change, because paintEvent shows the unlit picture alone while disconnected.
    // Levels are still stored meanwhile, so reconnecting shows the current height.
    mDisconnected.store(!connected);
    CallUpdateRect(QRect(0, 0, mWidth.load(), mHeight.load()));
}

QString cFXThresholdMeterWidget::PictureStyle() const
{
    // The ends are given on the threshold's scale: a range of -14600 to 0 becomes Min -9992 and
    // Max 4608.
    return QStringLiteral("SQUARE_THREE_COLOUR_METER Min:**%1** Max:**%2** ")
        .arg(int(SWORD(mMinimum + kThresholdOffset)))
        .arg(int(SWORD(mMaximum + kThresholdOffset)));
}

void cFXThresholdMeterWidget::GetPixmapsFromGraphicsFactory()
{
    using tPainter = cProjectGraphicsFactory::ThreeColourMeter;
    const QString style = PictureStyle();
    // GUI thread only, as pixmaps are made here. The border goes into the pictures once, so a
    // level change need not redraw it.
    mInactivePixmap = QPixmap::fromImage(tProjectGraphicsFactory::GetImage<tPainter>(size(), style + "INACTIVE"));
    mActivePixmap = QPixmap::fromImage(tProjectGraphicsFactory::GetImage<tPainter>(size(), style + "ACTIVE"));
    AddBorder(mInactivePixmap);
    AddBorder(mActivePixmap);
    CallUpdateRect(rect());
}

void cFXThresholdMeterWidget::AddBorder(QPixmap& pixmap) const
{
    if (pixmap.isNull())
    {
        return;
    }
    static const QColor kRings[] = {QColor(153, 153, 153), QColor(255, 255, 255), QColor(0, 0, 0)};
    const int w = width() - 1;
    const int h = height() - 1;
    QPainter painter(&pixmap);
    // Each ring lies one pixel inside the last, so the three fill the BORDER_WIDTH columns that
    // UpdateMeter skips.
    for (int k = 0; k < 3; ++k)
    {
        painter.setPen(QPen(kRings[k], 1));
        painter.drawLine(k, k, w - k, k);
        painter.drawLine(k, k + 1, k, h - k - 1);
        painter.drawLine(w - k, k + 1, w - k, h - k - 1);
        painter.drawLine(k, h - k, w - k, h - k);
    }
}

void cFXThresholdMeterWidget::CallUpdateRect(QRect rectangle)
{
    // Such a rectangle comes from a very narrow widget: at a width of 6, UpdateMeter asks for
    // columns 3 to 2.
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

void cFXThresholdMeterWidget::UpdateRect(QRect DirtyRect)
{
    update(DirtyRect);
}

void cFXThresholdMeterWidget::DrawPointer(QPainter& painter) const
{
    // Each side is a white arrowhead edged in black with its tip on row t. With L 5 and R 9, row t
    // has black in columns 4, 5, 9 and 10, and white in 0 to 3 and 11 to 14; three rows away white
    // is down to columns 0 and 14.
    const int L = mPointerLeft.load();
    const int R = mPointerRight.load();
    const int t = mThresholdPixel.load();
    const auto line = [&painter](int row, int x1, int x2) {
        // A meter too narrow for a part of the pointer leaves it out.
        if (x2 >= x1)
        {
            painter.drawLine(x1, row, x2, row);
        }
    };
    painter.setPen(QPen(Qt::black, 1));
    line(t, L - 1, L);
    line(t, R, R + 1);
    for (int k = 1; k <= 3; ++k)
    {
        for (const int row : {t - k, t + k})
        {
            line(row, L - 1 - k, L - k);
            line(row, R + k, R + 1 + k);
        }
    }
    for (const int row : {t - 4, t + 4})
    {
        line(row, 0, L - 4);
        line(row, R + 4, L + R);
    }
    painter.setPen(QPen(Qt::white, 1));
    line(t, 0, L - 2);
    line(t, R + 2, L + R);
    for (int k = 1; k <= 3; ++k)
    {
        for (const int row : {t - k, t + k})
        {
            line(row, 0, L - 2 - k);
            line(row, R + 2 + k, L + R);
        }
    }
}

void cFXThresholdMeterWidget::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const int w = width();
    const int h = height();
    if (mDisconnected.load())
    {
        painter.drawPixmap(0, 0, mInactivePixmap);
    }
    else
    {
        // The stored height may date from before a resize, hence the clamp. With 40 of 73 rows
        // lit, rows 0 to 32 come from the unlit picture and 33 to 72 from the lit one, unscaled
        // because source and target rectangles match.
        const int lit = std::clamp(mLitHeight.load(), 0, h);
        painter.drawPixmap(QRect(0, 0, w, h - lit), mInactivePixmap, QRect(0, 0, w, h - lit));
        painter.drawPixmap(QRect(0, h - lit, w, lit), mActivePixmap, QRect(0, h - lit, w, lit));
    }
    DrawPointer(painter);
}
