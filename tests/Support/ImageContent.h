#pragma once

// Checks of our own placeholder art as the tests load it: the size a resource's name gives
// ("..._800x410.png") and whether an image holds anything drawn.
#include <QColor>
#include <QImage>
#include <QtGlobal>
#include <QLatin1String>
#include <QSet>
#include <QRegularExpression>
#include <QSize>
#include <QString>

namespace nImageContent
{
// An empty size when the name gives none.
inline QSize NamedSize(const char* resource)
{
    const QRegularExpressionMatch match =
        QRegularExpression(QStringLiteral("_(\\d+)x(\\d+)\\.png$")).match(QLatin1String(resource));
    return match.hasMatch() ? QSize(match.captured(1).toInt(), match.captured(2).toInt()) : QSize();
}

inline bool HasMoreThanOneColour(const QImage& image)
{
    for (int y = 0; y < image.height(); ++y)
    {
        for (int x = 0; x < image.width(); ++x)
        {
            if (image.pixel(x, y) != image.pixel(0, 0))
            {
                return true;
            }
        }
    }
    return false;
}

// How many colours a grid of every step-th pixel holds: more than a handful means text and
// controls were drawn, not just a cleared buffer.
inline int DistinctColours(const QImage& image, int step = 4)
{
    QSet<QRgb> colours;
    for (int y = 0; y < image.height(); y += step)
    {
        for (int x = 0; x < image.width(); x += step)
        {
            colours.insert(image.pixel(x, y));
        }
    }
    return colours.size();
}

// The share of the drawn image's pixels that lie within tolerance (per channel) of the expected
// image's, the expected one scaled to the drawn size first (a screen's pixel ratio); 0 for none.
inline double MatchingFraction(const QImage& drawn, const QImage& expected, int tolerance)
{
    if (drawn.isNull() || expected.isNull())
    {
        return 0.0;
    }
    const QImage want = expected.size() == drawn.size()
                            ? expected
                            : expected.scaled(drawn.size(), Qt::IgnoreAspectRatio, Qt::FastTransformation);
    int matching = 0;
    for (int y = 0; y < drawn.height(); ++y)
    {
        for (int x = 0; x < drawn.width(); ++x)
        {
            const QRgb a = drawn.pixel(x, y);
            const QRgb b = want.pixel(x, y);
            if (qAbs(qRed(a) - qRed(b)) <= tolerance && qAbs(qGreen(a) - qGreen(b)) <= tolerance &&
                qAbs(qBlue(a) - qBlue(b)) <= tolerance)
            {
                ++matching;
            }
        }
    }
    return double(matching) / (double(drawn.width()) * drawn.height());
}
} // namespace nImageContent
