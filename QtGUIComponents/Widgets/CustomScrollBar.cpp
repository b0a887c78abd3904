/*
 * Draws a scroll bar from two pixmaps that MakeImages prepares for the current size. The
 * constructor makes a first pair and each resize replaces it, because the track fills the bar and
 * the thumb takes its thickness; painting then just works out the thumb's place from the value.
 */
#include "QtGUIComponents/Widgets/CustomScrollBar.h"

#include "QtGUIComponents/ProjectGraphicsFactory.h"
#include "QtGUIComponents/Widgets/DrawingUtility.h"

#include <QApplication>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionSlider>

cCustomScrollBar::cCustomScrollBar(QWidget* parent, bool horizontal, unsigned char thumbLength,
                                   unsigned char thumbThickness, QColor background)
    : QScrollBar(horizontal ? Qt::Horizontal : Qt::Vertical, parent),
      mThumbLength(thumbLength),
      mThumbThickness(thumbThickness),
      mBackground(background)
{
    // The given thickness shapes the thumb until the first resize event, which uses the bar's own.
    MakeImages(horizontal ? QSize(mThumbLength, mThumbThickness) : QSize(mThumbThickness, mThumbLength));
}

void cCustomScrollBar::MakeImages(QSize thumbSize)
{
    const bool horizontal = orientation() == Qt::Horizontal;
    mThumb = QPixmap::fromImage(tProjectGraphicsFactory::GetImage<cProjectGraphicsFactory::ListboxSlider>(
        thumbSize, horizontal ? QStringLiteral("CustomScrollBar Horizontal") : QStringLiteral("CustomScrollBar Vertical")));
    // Read from the widget's present geometry, so this must run again after each resize.
    mTrackRect = rect();
    mTrack = QPixmap::fromImage(tProjectGraphicsFactory::GetImage<cProjectGraphicsFactory::ListboxSliderGroove>(
        mTrackRect.size(), horizontal ? QStringLiteral("DEFAULT Horizontal") : QStringLiteral("DEFAULT")));
}

void cCustomScrollBar::resizeEvent(QResizeEvent*)
{
    // A thumb length of 60 on a vertical bar 24 wide gives a thumb of 24 by 60.
    MakeImages(orientation() == Qt::Horizontal ? QSize(mThumbLength, height()) : QSize(width(), mThumbLength));
}

QSize cCustomScrollBar::sizeHint() const
{
    // The style must be settled before its metrics are read.
    ensurePolished();
    QStyleOptionSlider option;
    initStyleOption(&option);
    const int extent = style()->pixelMetric(QStyle::PM_ScrollBarExtent, &option, this);
    // Adds room for two thumb thicknesses along the bar: an extent of 16 and a thickness of 20 ask
    // for a length of 56.
    const QSize contents = orientation() == Qt::Horizontal ? QSize(extent + 2 * mThumbThickness, mThumbThickness)
                                                            : QSize(mThumbThickness, extent + 2 * mThumbThickness);
    return style()
        ->sizeFromContents(QStyle::CT_ScrollBar, &option, contents, this)
        .expandedTo(QApplication::globalStrut());
}

QRect cCustomScrollBar::GetScrollerRect() const
{
    const int range = maximum() - minimum();
    // An empty range keeps the thumb at the start: such a bar is normally hidden.
    if (orientation() == Qt::Vertical)
    {
        // Spreads the range over the free travel: height 300, thumb 60, range 0 to 100 and value
        // 50 give 120. The product is a double, so large values do not overflow an int.
        const int top = range == 0 ? 0 : int(double(value()) * (height() - mThumb.height()) / range);
        return QRect(QPoint(0, top), mThumb.size());
    }
    const int left = range == 0 ? 0 : int(double(value()) * (width() - mThumb.width()) / range);
    return QRect(QPoint(left, 0), mThumb.size());
}

void cCustomScrollBar::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    cDrawingUtility::SetHighQuality(painter);
    // The order matters: the background shows where the images are transparent, and the thumb lies
    // over the track.
    painter.fillRect(rect(), mBackground);
    painter.drawPixmap(mTrackRect, mTrack);
    painter.drawPixmap(GetScrollerRect(), mThumb);
}
