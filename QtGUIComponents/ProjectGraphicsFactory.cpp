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

QImage cProjectGraphicsFactory::Button::GetPixmap(QSize size, QString style)
{
    QImage image = BlankImage(size);
    const int marker = style.indexOf(QLatin1String(" *"));
    const QString base = marker < 0 ? style : style.left(marker);
    const bool lit = IsLitStyle(style);
    QColor face = QColor::fromHsv(HueOf(base), lit ? 170 : 90, lit ? 240 : 80);
    if (style.endsWith(QLatin1String("DISABLED*")))
    {
        const int grey = qGray(face.rgb()) / 2;
        face = QColor(grey, grey, grey);
    }
    else if (style.endsWith(QLatin1String("DOWN*")))
    {
        face = face.darker(115);
    }
    FillRounded(image, face, lit ? face.lighter(130) : QColor(20, 20, 20), qMin(size.width(), size.height()) / 5.0);
    return image;
}
