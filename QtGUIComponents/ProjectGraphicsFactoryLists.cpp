#include "QtGUIComponents/ProjectGraphicsFactoryLists.h"

#include <QPainter>
#include <QPainterPath>

namespace
{
QImage Blank(QSize size)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

void RoundedFill(QImage& image, QColor fill, QColor border, qreal radius)
{
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(QPen(border, 1));
    painter.setBrush(fill);
    painter.drawRoundedRect(QRectF(image.rect()).adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
}

// A row's face by its state: the selected rows clearly brighter than the others.
QColor RowColour(const QString& style)
{
    if (style == QLatin1String("TFTACTIVE"))
    {
        return QColor(220, 140, 30);
    }
    if (style == QLatin1String("SELECTED"))
    {
        return QColor(70, 130, 200);
    }
    if (style == QLatin1String("TOUCHED"))
    {
        return QColor(200, 200, 200);
    }
    if (style == QLatin1String("INACTIVE"))
    {
        return QColor(40, 40, 42);
    }
    return QColor(90, 90, 94);
}
} // namespace

QImage cListPainters::ListboxBackground::GetPixmap(QSize size, QString style)
{
    QImage image = Blank(size);
    const bool active = style == QLatin1String("TFTACTIVE");
    RoundedFill(image, QColor(50, 50, 52), active ? QColor(220, 140, 30) : QColor(120, 120, 124), 4);
    return image;
}

QImage cListPainters::ListboxItemBackground::GetPixmap(QSize size, QString style)
{
    QImage image = Blank(size);
    const QColor face = RowColour(style);
    RoundedFill(image, face, face.darker(150), 3);
    return image;
}

QImage cListPainters::ListboxSlider::GetPixmap(QSize size, QString)
{
    QImage image = Blank(size);
    RoundedFill(image, QColor(210, 210, 214), QColor(160, 160, 164), size.width() / 2.0);
    return image;
}

QImage cListPainters::ListboxSliderGroove::GetPixmap(QSize size, QString)
{
    QImage image = Blank(size);
    RoundedFill(image, QColor(30, 30, 32), QColor(60, 60, 62), size.width() / 2.0);
    return image;
}

QImage cListPainters::ListSelectionWidgetBase::GetPixmap(QSize size, QString style)
{
    QImage image = Blank(size);
    const bool disabled = style.contains(QLatin1String("DISABLED"));
    QColor fill = disabled ? QColor(45, 45, 47) : QColor(80, 80, 84);
    if (!style.contains(QLatin1String("OPAQUE")))
    {
        fill.setAlpha(200);
    }
    RoundedFill(image, fill, disabled ? QColor(70, 70, 72) : QColor(150, 150, 154), 4);
    return image;
}

QImage cListPainters::ListSelectionWidgetHandle::GetPixmap(QSize size, QString style)
{
    QImage image = Blank(size);
    const bool disabled = style.contains(QLatin1String("DISABLED"));
    RoundedFill(image, disabled ? QColor(55, 55, 57) : QColor(110, 110, 116), QColor(40, 40, 42), 4);
    // The drop-down mark; the handle graphics of the art set replace it.
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(Qt::NoPen);
    painter.setBrush(disabled ? QColor(90, 90, 92) : QColor(230, 230, 230));
    const qreal w = size.width();
    const qreal h = size.height();
    QPainterPath arrow;
    arrow.moveTo(w * 0.3, h * 0.4);
    arrow.lineTo(w * 0.7, h * 0.4);
    arrow.lineTo(w * 0.5, h * 0.65);
    arrow.closeSubpath();
    painter.drawPath(arrow);
    return image;
}
