#include "QtGUIComponents/ProjectGraphicsFactory.h"

#include <QPainter>
#include <QPainterPath>

namespace
{
// A hue that stays the same for the same name, so each style keeps its colour.
int HueOf(const QString& name)
{
    return int(qHash(name) % 360u);
}

QImage BlankImage(QSize size)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

void FillRounded(QImage& image, const QColor& fill, const QColor& edge, double radius)
{
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, true);
    QPainterPath path;
    path.addRoundedRect(QRectF(1, 1, image.width() - 2, image.height() - 2), radius, radius);
    painter.fillPath(path, fill);
    painter.setPen(QPen(edge, 2));
    painter.drawPath(path);
}
} // namespace

bool cProjectGraphicsFactory::IsLitStyle(const QString& style)
{
    if (style.contains(QLatin1String("*ON*")) || style.endsWith(QLatin1String(" ACTIVE")) ||
        style.startsWith(QLatin1String("TYPE_SWITCH_")))
    {
        return true;
    }
    const int state = style.indexOf(QLatin1String("*State:"));
    if (state < 0)
    {
        return false;
    }
    const int end = style.indexOf(QLatin1Char('*'), state + 7);
    return style.mid(state + 7, end - state - 7).toInt() != 0;
}

QString cProjectGraphicsFactory::CustomPart(const QString& style, const QString& name)
{
    const int first = style.indexOf(QLatin1Char('|'));
    const int second = first < 0 ? -1 : style.indexOf(QLatin1Char('|'), first + 1);
    if (second < 0)
    {
        return QString();
    }
    const QString parts = style.mid(first + 1, second - first - 1);
    const QString marker = QLatin1Char('-') + name + QLatin1Char(':');
    const int start = parts.indexOf(marker);
    if (start < 0)
    {
        return QString();
    }
    const int valueStart = start + marker.size();
    const int valueEnd = parts.indexOf(QLatin1Char('-'), valueStart);
    return parts.mid(valueStart, valueEnd < 0 ? -1 : valueEnd - valueStart);
}

QImage cProjectGraphicsFactory::Panel::GetPixmap(QSize size, QString style)
{
    QImage image = BlankImage(size);
    QColor background(58, 58, 60);
    QColor foreground(90, 90, 94);
    const QColor customBackground(CustomPart(style, QStringLiteral("BGCOLOUR")));
    const QColor customForeground(CustomPart(style, QStringLiteral("FGCOLOUR")));
    if (customBackground.isValid())
    {
        background = customBackground;
    }
    if (customForeground.isValid())
    {
        foreground = customForeground;
    }
    FillRounded(image, background, foreground, 6);
    QPainter painter(&image);
    if (!CustomPart(style, QStringLiteral("BGPATTERN")).isEmpty())
    {
        painter.setPen(QPen(foreground, 1));
        for (int x = -size.height(); x < size.width(); x += 8)
        {
            painter.drawLine(x, size.height(), x + size.height(), 0);
        }
    }
    if (style.contains(QLatin1String("TITLE")))
    {
        painter.fillRect(QRect(2, 2, size.width() - 4, qMin(40, size.height() - 4)), background.darker(140));
    }
    return image;
}

QImage cProjectGraphicsFactory::Icon::GetPixmap(QSize size, QString name)
{
    QImage image = BlankImage(size);
    const QColor colour = QColor::fromHsv(HueOf(name), 150, 220);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(QPen(colour, qMax(1, qMin(size.width(), size.height()) / 8)));
    painter.drawEllipse(QRectF(size.width() * 0.15, size.height() * 0.15, size.width() * 0.7, size.height() * 0.7));
    return image;
}
