#include "QtGUIComponents/ProjectGraphicsFactory.h"

#include <QPainter>

namespace
{
QColor TabFace(const QString& style)
{
    if (style.contains(QLatin1String("DISABLED")))
    {
        return QColor(48, 48, 48);
    }
    const bool inactive = style.contains(QLatin1String("INACTIVE"));
    QColor face = style.contains(QLatin1String("MAIN")) ? QColor(40, 70, 110) : QColor(70, 70, 74);
    if (!inactive)
    {
        face = face.lighter(170);
    }
    if (style.contains(QLatin1String("INVERTED")))
    {
        face = QColor(255 - face.red(), 255 - face.green(), 255 - face.blue());
    }
    return face;
}
} // namespace

QImage cProjectGraphicsFactory::TabBackground::GetPixmap(QSize size, QString style)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    const QColor face = TabFace(style);
    image.fill(face);
    if (style.contains(QLatin1String("LAST")))
    {
        return image;
    }
    QPainter painter(&image);
    painter.setPen(QPen(face.darker(200), 1));
    const int w = size.width();
    const int h = size.height();
    if (style.contains(QLatin1String("VERTICAL")))
    {
        painter.drawLine(int(w * 0.14), h - 1, int(w * 0.86), h - 1);
    }
    else
    {
        painter.drawLine(w - 1, int(h * 0.14), w - 1, int(h * 0.86));
    }
    return image;
}

QImage cProjectGraphicsFactory::TabBar::GetPixmap(QSize size, QString)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(QColor(30, 30, 32));
    return image;
}

QImage cProjectGraphicsFactory::TabPane::GetPixmap(QSize size, QString style)
{
    return Panel::GetPixmap(size, style);
}
