#include "QtGUIComponents/ProjectGraphicsFactory.h"

#include "QtGUIComponents/ThemeColours.h"
#include "QtGUIComponents/Widgets/DrawingUtility.h"

#include <QPainter>
#include <QPolygonF>

namespace
{
// Without a theme (nothing has been started) the marker colour shows it.
QColor MarkerColour()
{
    const cThemeColours* const theme = cThemeColours::Instance();
    return theme != nullptr ? theme->mainThemeColour.darker(133) : QColor(255, 105, 180);
}

// A bar along the top with an upward notch in the middle of its lower edge; "MAIN" tabs keep a
// margin of 4 at the sides and a thinner foot.
QPolygonF Marker(int w, int h, bool main)
{
    const double k = main ? h / 5.0 : h / 6.0;
    const double left = main ? 4 : 0;
    const double right = main ? w - 4 : w - 2;
    const double foot = main ? h - 2 : h - 4;
    const int middle = w / 2;
    return QPolygonF({QPointF(left, 0), QPointF(right, 0), QPointF(right, foot), QPointF(middle + k, foot),
                      QPointF(middle, foot - k), QPointF(middle - k, foot), QPointF(left, foot)});
}
} // namespace

QImage cProjectGraphicsFactory::TabBackground::GetPixmap(QSize size, QString style)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::black);
    const int w = size.width();
    const int h = size.height();
    QPainter painter(&image);
    cDrawingUtility::SetHighQuality(painter);
    if (!style.contains(QLatin1String("LAST")))
    {
        painter.setPen(QPen(QColor(77, 77, 77), 2, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
        if (style.contains(QLatin1String("VERTICAL")))
        {
            painter.drawLine(QPointF(0.14 * w, h - 1), QPointF(0.86 * w, h - 1));
        }
        else
        {
            painter.drawLine(QPointF(w - 1, 0.14 * h), QPointF(w - 1, 0.86 * h));
        }
    }
    const bool inverted = style.contains(QLatin1String("INVERTED"));
    if (!inverted && (style.contains(QLatin1String("INACTIVE")) || style.contains(QLatin1String("DISABLED"))))
    {
        return image;
    }
    const bool main = style.contains(QLatin1String("MAIN"));
    const QColor colour = MarkerColour();
    painter.setPen(Qt::NoPen);
    if (main && inverted)
    {
        // Of the rectangle only the notch keeps the colour (and the sides left of the polygon's margin).
        painter.fillRect(QRectF(0.14 * w, 0, w - 0.28 * w, h - 2), colour);
        painter.setBrush(Qt::black);
    }
    else
    {
        painter.setBrush(colour);
    }
    painter.drawPolygon(Marker(w, h, main));
    return image;
}

QImage cProjectGraphicsFactory::TabBar::GetPixmap(QSize size, QString)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::black);
    return image;
}

QImage cProjectGraphicsFactory::TabPane::GetPixmap(QSize size, QString style)
{
    return Panel::GetPixmap(size, style);
}
