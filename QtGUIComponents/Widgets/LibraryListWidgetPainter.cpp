/*
 * Paints a library row in three steps, name, optional type alias and location icon, with offsets
 * multiplied by the screen scale, and compares two rows by their keys for sorting.
 */
#include "QtGUIComponents/Widgets/LibraryListWidgetPainter.h"

#include "QtGUIComponents/ProjectGraphicsFactory.h"
#include "QtGUIComponents/Widgets/ScreenScaling.h"

#include <QPainter>

cLibraryListWidgetPainter::cLibraryListWidgetPainter(sLibraryKey key, bool showType)
    : cAbstractListItem(nullptr), mKey(std::move(key)), mShowType(showType)
{
    SetNoBackground(false);
}

QString cLibraryListWidgetPainter::LocationIconStyle(int location)
{
    // Indexed by the location number, so the order of the names matters.
    static const char* const kStyles[] = {"FACTORY", "USER", "USB"};
    return location >= 0 && location < 3 ? QString::fromLatin1(kStyles[location]) : QString();
}

void cLibraryListWidgetPainter::CustomPaint(QPainter& painter, QRect& rect)
{
    const double s = cScreenScaling::GetScalingFactor();
    const int textLeft = int(rect.left() + 30 * s);
    // Leaves room for the icon and the alias. At scale 1 a row 300 wide from x 0 gives 300 - 10 -
    // 30 - 76 = 184, so the name ends before x 214 and the alias starts at 299 - 76 = 223.
    const int textWidth = int(rect.width() - 10 * s - 30 * s - (mShowType ? 76 * s : 0));
    painter.drawText(QRect(textLeft, rect.top(), textWidth, rect.height()), Qt::AlignLeft | Qt::AlignVCenter,
                     mKey.mName);
    if (mShowType)
    {
        const QFont saved = painter.font();
        QFont italic = saved;
        italic.setItalic(true);
        painter.setFont(italic);
        painter.drawText(QRect(int(rect.right() - 76 * s), rect.top(), int(76 * s - 4 * s), rect.height()),
                         Qt::AlignRight | Qt::AlignVCenter, mKey.GetTypeAlias(true));
        // Puts the caller's font back, so that the italics do not reach what is painted next.
        painter.setFont(saved);
    }
    const QString style = LocationIconStyle(mKey.mLocation);
    if (!style.isEmpty())
    {
        const int size = int(20 * s);
        painter.drawImage(QPoint(rect.left() + qRound(7 * s), rect.top() + qRound(7 * s)),
                          tProjectGraphicsFactory::GetImage<cProjectGraphicsFactory::Icon>(QSize(size, size), style));
    }
}

bool cLibraryListWidgetPainter::CaseInsensitiveLibraryCompare(cLibraryListWidgetPainter* a,
                                                              cLibraryListWidgetPainter* b)
{
    // Both rows must exist: the pointers are read without a check.
    const sLibraryKey first = a->mKey;
    const sLibraryKey second = b->mKey;
    return sLibraryKey::CaseInsensitiveLibraryCompare(first, second);
}
