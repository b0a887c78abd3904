/*
 * Paints a show's name with an icon for its location, and compares two rows by their keys. The
 * scale is read at each paint, so the row stores no scaled sizes.
 */
#include "QtGUIComponents/Widgets/ShowListWidgetPainter.h"

#include "QtGUIComponents/ProjectGraphicsFactory.h"
#include "QtGUIComponents/Widgets/LibraryListWidgetPainter.h"
#include "QtGUIComponents/Widgets/ScreenScaling.h"

#include <QPainter>

cShowListWidgetPainter::cShowListWidgetPainter(sShowKey key) : cAbstractListItem(nullptr), mKey(std::move(key))
{
    SetNoBackground(false);
}

void cShowListWidgetPainter::CustomPaint(QPainter& painter, QRect& rect)
{
    const double s = cScreenScaling::GetScalingFactor();
    // The text starts 30 native pixels in, past the icon, and leaves 10 free at the right: 260
    // wide in a row of 300 at a scale of 1.
    painter.drawText(QRect(int(rect.left() + 30 * s), rect.top(), int(rect.width() - 40 * s), rect.height()),
                     Qt::AlignLeft | Qt::AlignVCenter, mKey.mName);
    const QString style = cLibraryListWidgetPainter::LocationIconStyle(mKey.mLocation);
    if (!style.isEmpty())
    {
        // Rounded here, where the library row truncates.
        const int size = qRound(20 * s);
        // At a scale of 1.25 the icon is 25 pixels square and sits 9 (from 8.75) from the left and
        // top.
        painter.drawImage(QPoint(rect.left() + qRound(7 * s), rect.top() + qRound(7 * s)),
                          tProjectGraphicsFactory::GetImage<cProjectGraphicsFactory::Icon>(QSize(size, size), style));
    }
}

bool cShowListWidgetPainter::CaseInsensitiveShowCompare(cShowListWidgetPainter* a, cShowListWidgetPainter* b)
{
    const sShowKey first = a->mKey;
    const sShowKey second = b->mKey;
    return sShowKey::CaseInsensitiveShowCompare(first, second);
}
