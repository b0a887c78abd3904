/*
 * Draws each header section as a button and reports a left press on it by logical index.
 * SetFixedCellSize pins the header's thickness and the section limits, and a change in the section
 * count resizes the sections to the same cell. Painting asks the model for caption and icon flag
 * each time, so nothing is cached here.
 */
#include "QtGUIComponents/Widgets/CustomHeader.h"

#include "QtGUIComponents/ProjectGraphicsFactory.h"
#include "QtGUIComponents/Widgets/DrawingUtility.h"
#include "QtGUIComponents/Widgets/ScreenScaling.h"

#include <QMouseEvent>
#include <QPainter>

cCustomHeader::cCustomHeader(QPixmap icon, const sFontStyle& style, Qt::Orientation orientation, QWidget* parent)
    : QHeaderView(orientation, parent), mIcon(std::move(icon)), mFontStyle(&style)
{
    setSectionsClickable(true);
    connect(this, &QHeaderView::sectionCountChanged, this, &cCustomHeader::SectionCountChanged);
}

void cCustomHeader::SectionCountChanged(int, int)
{
    // The size along the header: with the default cell, 110 for a horizontal header and 40 for a
    // vertical one.
    const int size = orientation() == Qt::Horizontal ? mCellWidth : mCellHeight;
    for (int section = 0; section < count(); ++section)
    {
        resizeSection(section, size);
    }
}

void cCustomHeader::SetFixedCellSize(QSize size)
{
    mCellWidth = size.width();
    mCellHeight = size.height();
    if (orientation() == Qt::Vertical)
    {
        setFixedWidth(mCellWidth);
        // Equal minimum and maximum leave the section no room to be dragged to another size.
        setMinimumSectionSize(mCellHeight);
        setMaximumSectionSize(mCellHeight);
    }
    else
    {
        setFixedHeight(mCellHeight);
        setMinimumSectionSize(mCellWidth);
        setMaximumSectionSize(mCellWidth);
    }
}

void cCustomHeader::Update()
{
    // A header view paints on its viewport, so that is the widget to refresh.
    cDrawingUtility::Update(viewport());
}

void cCustomHeader::paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const
{
    cDrawingUtility::SetHighQuality(*painter);
    const bool horizontal = orientation() == Qt::Horizontal;
    // Leaves a gap between neighbouring buttons: a 110 by 40 section gives a 106 by 38 button in a
    // horizontal header and 108 by 36 in a vertical one.
    const QRect inset = rect.adjusted(horizontal ? 2 : 0, horizontal ? 0 : 2, -2, -2);
    painter->drawImage(inset, tProjectGraphicsFactory::GetImage<cProjectGraphicsFactory::ButtonPixmap>(
                                  inset.size(), QStringLiteral("TABLE_HEADER_BUTTON")));
    // A section with no data or the caption alone shows the caption and no icon.
    const QStringList data =
        model() != nullptr ? model()->headerData(logicalIndex, orientation(), Qt::DisplayRole).toStringList()
                           : QStringList();
    // QStringList::value gives an empty string past the end, and its toInt gives 0, so short lists
    // need no check.
    const QString caption = data.value(0);
    const int iconFlag = data.value(1).toInt();
    if (mFontStyle->mColour != nullptr)
    {
        painter->setPen(*mFontStyle->mColour);
    }
    if (mFontStyle->mFont != nullptr)
    {
        painter->setFont(mFontStyle->mFont->mFont);
    }
    painter->setRenderHint(QPainter::TextAntialiasing, true);
    painter->drawText(inset, Qt::AlignHCenter | Qt::AlignVCenter, caption);
    if (iconFlag != 0)
    {
        const double s = cScreenScaling::GetScalingFactor();
        const int middle = (rect.top() + rect.bottom()) / 2;
        // Centres the scaled icon on the section's height: at scale 1, a middle of 19 and an icon
        // 20 high give a top 9 below the origin.
        painter->drawPixmap(QRect(int(4 * s + rect.left()), int(middle - 0.5 * s * mIcon.height()),
                                  int(s * mIcon.width()), int(s * mIcon.height())),
                            mIcon);
    }
}

// The base handler is not called, so Qt's own pressing, sorting and resizing do not start.
void cCustomHeader::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
    {
        return;
    }
    const QPoint position = event->localPos().toPoint();
    const int index = logicalIndexAt(orientation() == Qt::Horizontal ? position.x() : position.y());
    // logicalIndexAt gives -1 beyond the last section.
    if (index >= 0)
    {
        emit HeaderClicked(index);
    }
}
