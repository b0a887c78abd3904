#include "QtGUIComponents/ProjectGraphicsFactory.h"

#include <QLinearGradient>
#include <QPainter>

// The meters' placeholder art: a dark bordered background, and bars whose
// colours come from the style name; a lit bar is clearly brighter than its
// unlit one, and an overlay adds ticks across the bar.
namespace
{
bool IsUnlit(const QString& style)
{
    return style.contains(QLatin1String("INACTIVE"));
}

// Bottom, middle and top colours of a bar style.
struct sBarColours
{
    QColor mBottom;
    QColor mMiddle;
    QColor mTop;
};

sBarColours BarColours(const QString& style)
{
    if (style.contains(QLatin1String("GREY")))
    {
        return {QColor(150, 150, 150), QColor(170, 170, 170), QColor(190, 190, 190)};
    }
    if (style.contains(QLatin1String("GR_METER")) || style.contains(QLatin1String("ORANGE")))
    {
        return {QColor(255, 150, 0), QColor(255, 170, 30), QColor(255, 190, 60)};
    }
    if (style.contains(QLatin1String("GREEN")))
    {
        return {QColor(0, 200, 0), QColor(0, 220, 0), QColor(40, 240, 40)};
    }
    if (style.contains(QLatin1String("RED")))
    {
        return {QColor(220, 0, 0), QColor(240, 20, 20), QColor(255, 40, 40)};
    }
    return {QColor(0, 200, 0), QColor(230, 230, 0), QColor(240, 0, 0)};
}

// Bars are opaque: without an alpha channel they are copied, not blended, on every level.
QImage Bar(QSize size, const QString& style)
{
    QImage image(size, QImage::Format_RGB32);
    const sBarColours colours = BarColours(style);
    const int factor = IsUnlit(style) ? 400 : 100;
    QLinearGradient gradient(0, size.height(), 0, 0);
    gradient.setColorAt(0.0, colours.mBottom.darker(factor));
    gradient.setColorAt(0.7, colours.mMiddle.darker(factor));
    gradient.setColorAt(1.0, colours.mTop.darker(factor));
    QPainter painter(&image);
    painter.fillRect(image.rect(), gradient);
    return image;
}

// Ticks across the bar every eighth of its height; the numerical scale marks them twice as thick.
QImage ScaledBar(QSize size, const QString& style)
{
    QImage image = Bar(size, style);
    QPainter painter(&image);
    const int thickness = style.endsWith(QLatin1String("NUMERICAL_SCALE")) ? 2 : 1;
    for (int i = 1; i < 8; ++i)
    {
        painter.fillRect(QRect(0, size.height() * i / 8, size.width(), thickness), QColor(20, 20, 20));
    }
    return image;
}

QImage Background(QSize size, bool stereo)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(QColor(40, 40, 42));
    QPainter painter(&image);
    painter.setPen(QColor(stereo ? 110 : 90, 90, 94));
    painter.drawRect(image.rect().adjusted(0, 0, -1, -1));
    return image;
}
} // namespace

QImage cProjectGraphicsFactory::MeterBorderedBackground::GetPixmap(QSize size, QString)
{
    return Background(size, false);
}

QImage cProjectGraphicsFactory::StereoMeterBorderedBackground::GetPixmap(QSize size, QString)
{
    return Background(size, true);
}

QImage cProjectGraphicsFactory::MeterGradient::GetPixmap(QSize size, QString style)
{
    return Bar(size, style);
}

QImage cProjectGraphicsFactory::StereoMeterGradient::GetPixmap(QSize size, QString style)
{
    return Bar(size, style);
}

QImage cProjectGraphicsFactory::ScaledMeter::GetPixmap(QSize size, QString style)
{
    return ScaledBar(size, style);
}

QImage cProjectGraphicsFactory::ScaledStereoMeter::GetPixmap(QSize size, QString style)
{
    return ScaledBar(size, style);
}
