/*
 * Paints one scene row: the description at the left, then the status icons in cells counted from
 * the right edge of the same inset rectangle. The insets follow the screen scaling factor, and the
 * cells take their size from the rectangle's height, so the icons grow with the row.
 */
#include "QtGUIComponents/Widgets/SceneHeaderListWidgetPainter.h"

#include "QtGUIComponents/ProjectGraphicsFactory.h"
#include "QtGUIComponents/Widgets/ScreenScaling.h"

#include <QPainter>

cSceneHeaderListWidgetPainter::cSceneHeaderListWidgetPainter(UWORD sceneNumber, cSceneHeader header,
                                                             QObject* parent)
    : cAbstractListItem(parent), mSceneNumber(sceneNumber), mHeader(std::move(header))
{
    SetNoBackground(false);
}

QString cSceneHeaderListWidgetPainter::GetDescription() const
{
    // Scene numbers count from 0 inside and are shown from 1.
    return QString::number(mSceneNumber + 1) + QStringLiteral(")  ") + QString::fromUtf8(mHeader.mName);
}

void cSceneHeaderListWidgetPainter::CustomPaint(QPainter& painter, QRect& rect)
{
    const double s = cScreenScaling::GetScalingFactor();
    const QRect text(QPoint(rect.left() + int(10 * s), rect.top() + int(8 * s)),
                     QPoint(rect.right() - int(8 * s), rect.bottom() - int(8 * s)));
    painter.drawText(text, Qt::AlignLeft | Qt::AlignVCenter, GetDescription());

    // Each icon keeps its cell, counted from the right, whether or not those before it show.
    const struct
    {
        // Needs both the row's switch and the header's state. An entry's place in the table fixes
        // its cell, the first being the rightmost, so reordering the entries moves the icons.
        bool mDrawn;
        const char* mStyle;
    } cells[] = {
        {mShowTick && mHeader.mHasData, "TICK_LIST"},
        {mShowLock && mHeader.mLocked, "LOCK_LIST"},
        {mShowFilter && mHeader.mHasFilters, "FILTER_LIST"},
        {mShowCrossFade && mHeader.mCrossFadeTime != 0, "CROSSFADE"},
        {mShowEmbeddedRecall && mHeader.mHasEmbeddedRecalls, "EMBEDDED_RECALL_LIST"},
    };
    // QRect's bottom is the last row inside it, hence the 1.
    const int cellHeight = text.bottom() - text.top() + 1;
    const int cellWidth = cellHeight + int(s);
    const int right = text.right();
    for (int k = 1; k <= int(sizeof(cells) / sizeof(cells[0])); ++k)
    {
        if (!cells[k - 1].mDrawn)
        {
            continue;
        }
        // Corners are inclusive, so the 1 taken off keeps neighbours from overlapping: with right
        // at 200 and a cell width of 30, the first cell spans 170 to 199 and the second 140 to
        // 169.
        mIconRect = QRect(QPoint(right - k * cellWidth, text.top()), QPoint(right - (k - 1) * cellWidth - 1, text.bottom()));
        painter.drawPixmap(mIconRect, QPixmap::fromImage(tProjectGraphicsFactory::GetImage<cProjectGraphicsFactory::Icon>(
                                          mIconRect.size(), QString::fromLatin1(cells[k - 1].mStyle))));
    }
}
