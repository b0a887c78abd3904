/*
 * Turns a level and a threshold into pixel rows and paints them as a bar with a marker. A level
 * enters through NewMeterValueLog, UpdateMeter converts it to a lit height and requests the
 * changed rows, and paintEvent joins the unlit and lit faces at that height. After a size change
 * ComputeGeometry has to run before UpdateMeter, which works from the scale and height it stores.
 */
#include "Common/TouchScreen/Dynamics/DynamicsThresholdMeterWidget.h"

#include "JVNet/Core/Trace.h"
#include "QtGUIComponents/ProjectGraphicsFactory.h"

#include <QPainter>
#include <QThread>

#include <algorithm>
#include <cstdlib>

cDynamicsThresholdMeterWidget::cDynamicsThresholdMeterWidget(SWORD minimum, SWORD maximum, QWidget* parent)
    : cMeterWidgetBase(parent), mMaximum(maximum), mMinimum(minimum)
{
    resize(kWidth, kHeight);
    setStyleSheet(QStringLiteral("background-color: rgb(77, 77, 79);"));
    setAttribute(Qt::WA_OpaquePaintEvent);
    if (minimum == maximum)
    {
        // No scale: the bar stays unlit and the marker sits on the top row.
        DEBUG_ERR_TRACE("Threshold meter with equal minimum and maximum: %d", int(minimum));
    }
    // The default connection type runs the slot directly on the GUI thread and queues it when
    // another thread emits.
    connect(this, &cDynamicsThresholdMeterWidget::UpdateThisRect, this, &cDynamicsThresholdMeterWidget::UpdateRect);
    // Qt holds back the resize event of a hidden widget until it is shown, so geometry and faces
    // are set up here by hand.
    ComputeGeometry();
    GetPixmapsFromGraphicsFactory();
    UpdateMeter();
    mSetUp = true;
}

cDynamicsThresholdMeterWidget::~cDynamicsThresholdMeterWidget()
{
    // The driver wrapper drops its display driver before anything of this widget goes.
    SignalDeletion();
}

// Maps the scale onto the height: a range of -18688 to 0 over 73 rows gives 1/256 pixel per unit,
// and a threshold level of -4608 then puts the marker at row 18.
void cDynamicsThresholdMeterWidget::ComputeGeometry()
{
    const int w = width();
    const int h = height();
    const int span = std::abs(int(mMaximum) - int(mMinimum));
    const float pixelsPerUnit = span == 0 ? 0.0f : float(h) / float(span);
    mPixelsPerUnit.store(pixelsPerUnit);
    mMeterWidth.store(w);
    mMeterHeight.store(h);
    mThresholdPixelY = int(float(int(mMaximum) - int(mThresholdLevel)) * pixelsPerUnit);
    // For a width of 15 the marker's inner edges are 5 and 9; the limits keep them inside a very
    // narrow widget.
    const int d = w / 2;
    mMarkerLeft = std::max(d - 2, 0);
    mMarkerRight = std::min(d + 2, w);
}

void cDynamicsThresholdMeterWidget::GetPixmapsFromGraphicsFactory()
{
    const QString style = QStringLiteral("SQUARE_THREE_COLOUR_METER") +
                          QStringLiteral(" Min:**%1** Max:**%2** ")
                              .arg(int(SWORD(mMinimum + kThresholdOffset)))
                              .arg(int(SWORD(mMaximum + kThresholdOffset)));
    using tMeter = cProjectGraphicsFactory::ThreeColourMeter;
    const QImage inactive = tProjectGraphicsFactory::GetImage<tMeter>(size(), style + QStringLiteral("INACTIVE"));
    const QImage active = tProjectGraphicsFactory::GetImage<tMeter>(size(), style + QStringLiteral("ACTIVE"));
    mInactivePixmap = QPixmap::fromImage(inactive);
    mActivePixmap = QPixmap::fromImage(active);
    AddBorder(mInactivePixmap);
    AddBorder(mActivePixmap);
    CallUpdateRect(rect());
}

// Draws three one-pixel rings, each inset by one more pixel, which is why UpdateMeter's repaint
// rectangle runs from column 3 to w - 4.
void cDynamicsThresholdMeterWidget::AddBorder(QPixmap& pixmap)
{
    if (pixmap.isNull())
    {
        return;
    }
    const int w = pixmap.width();
    const int h = pixmap.height();
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing, false);
    const auto ring = [&](int n)
    {
        painter.drawLine(n, n, w - 1 - n, n);
        painter.drawLine(n, n + 1, n, h - 2 - n);
        painter.drawLine(w - 1 - n, n + 1, w - 1 - n, h - 2 - n);
        painter.drawLine(n, h - 1 - n, w - 1 - n, h - 1 - n);
    };
    painter.setPen(QColor(0, 100, 110));
    ring(0);
    ring(1);
    painter.setPen(Qt::black);
    ring(2);
}

void cDynamicsThresholdMeterWidget::NewMeterValueLog(GAIN level, GAIN)
{
    mMeterLevel.store(level);
    UpdateMeter();
}

void cDynamicsThresholdMeterWidget::UpdateMeter()
{
    const int w = mMeterWidth.load();
    const int h = mMeterHeight.load();
    const SWORD level = mMeterLevel.load();
    int lit = 0;
    if (level <= mMinimum)
    {
        lit = 0;
    }
    else if (level >= mMaximum)
    {
        lit = h;
    }
    else
    {
        // At 1/256 pixel per unit and a minimum of -18688, a level of -9344 gives 36.5, cut to 36
        // rows.
        lit = std::clamp(int(float(int(level) - int(mMinimum)) * mPixelsPerUnit.load()), 0, h);
    }
    // One exchange: a resize and a meter message meeting here each see one old height.
    const int old = mLitHeight.exchange(lit);
    if (old == lit || w - 4 < 3)
    {
        return;
    }
    // Going from 20 to 30 lit rows at height 73 requests rows 43 to 53; QRect's corners are
    // inclusive, so one unchanged row comes along.
    const int lo = std::min(old, lit);
    const int hi = std::max(old, lit);
    CallUpdateRect(QRect(QPoint(3, h - hi), QPoint(w - 4, h - lo)));
}

void cDynamicsThresholdMeterWidget::SetThreshold(SWORD threshold)
{
    const SWORD level = SWORD(UWORD(threshold) - UWORD(kThresholdOffset));
    if (level == mThresholdLevel)
    {
        return;
    }
    const int before = mThresholdPixelY;
    mThresholdLevel = level;
    mThresholdPixelY = int(float(int(mMaximum) - int(mThresholdLevel)) * mPixelsPerUnit.load());
    // Covers the old and new marker together, four rows beyond each centre: a move from row 18 to
    // 22 repaints 14 to 26.
    CallUpdateRect(QRect(QPoint(0, std::min(before, mThresholdPixelY) - 4),
                         QPoint(width() - 1, std::max(before, mThresholdPixelY) + 4)));
}

void cDynamicsThresholdMeterWidget::SetConnected(bool connected)
{
    mDisconnected = !connected;
    CallUpdateRect(rect());
}

void cDynamicsThresholdMeterWidget::SetScale()
{
    ComputeGeometry();
    GetPixmapsFromGraphicsFactory();
}

void cDynamicsThresholdMeterWidget::resizeEvent(QResizeEvent*)
{
    ComputeGeometry();
    GetPixmapsFromGraphicsFactory();
    UpdateMeter();
}

void cDynamicsThresholdMeterWidget::CallUpdateRect(QRect rect)
{
    if (rect.right() < rect.left() || rect.bottom() < rect.top())
    {
        return;
    }
    // Visibility is the GUI thread's to read: from the syscall thread the slot checks it on arrival.
    if (QThread::currentThread() == thread() && (!isVisible() || !updatesEnabled()))
    {
        return;
    }
    mRepaintRequests.fetch_add(1);
    emit UpdateThisRect(rect);
}

void cDynamicsThresholdMeterWidget::UpdateRect(QRect DirtyRect)
{
    // A queued request can arrive after the widget was hidden, so visibility is tested again here.
    if (isVisible() && updatesEnabled())
    {
        update(DirtyRect);
    }
}

void cDynamicsThresholdMeterWidget::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, false);
    const int w = width();
    const int h = height();
    if (mDisconnected)
    {
        painter.drawPixmap(0, 0, mInactivePixmap);
    }
    else
    {
        const int lit = std::clamp(mLitHeight.load(), 0, h);
        // Qt reads a source height of 0 as the rest of the pixmap, so a full bar first draws the
        // whole inactive face; the active face must come second to cover it.
        painter.drawPixmap(0, 0, mInactivePixmap, 0, 0, w, h - lit);
        painter.drawPixmap(0, h - lit, mActivePixmap, 0, h - lit, w, lit);
    }
    const int l = mMarkerLeft;
    const int r = mMarkerRight;
    const int t = mThresholdPixelY;
    const auto line = [&painter](int from, int to, int y)
    {
        if (from <= to)
        {
            painter.drawLine(from, y, to, y);
        }
    };
    // Two triangles pointing inward, the gap between them left clear: black edges, then white.
    painter.setPen(Qt::black);
    // At width 15 the black edge takes columns 4 to 5 and 9 to 10 on the centre row and moves
    // outward one column per row; 6 to 8 stay clear.
    for (int k = 0; k <= 3; ++k)
    {
        for (const int y : {t - k, t + k})
        {
            line(l - 1 - k, l - k, y);
            line(r + k, r + 1 + k, y);
            if (k == 0)
            {
                break;
            }
        }
    }
    for (const int y : {t - 4, t + 4})
    {
        line(0, l - 4, y);
        line(r + 4, r + l, y);
    }
    painter.setPen(Qt::white);
    // White fills from the sides up to the black edge: columns 0 to 3 on the centre row, only
    // column 0 three rows away.
    for (int k = 0; k <= 3; ++k)
    {
        for (const int y : {t - k, t + k})
        {
            line(0, l - 2 - k, y);
            line(r + 2 + k, r + l, y);
            if (k == 0)
            {
                break;
            }
        }
    }
}
