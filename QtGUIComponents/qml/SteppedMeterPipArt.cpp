// Draws the placeholder pictures of the PAFL pip meters at build time: 22
// pips of 9 pixels with a 1-pixel black gap above each (a step of 10), 15
// green from the bottom, then 6 yellow and 1 red; one picture all unlit,
// one all lit, the same size and aligned pixel for pixel.
//
//     SteppedMeterPipArt <folder>   writes PAFLOffPips.png and PAFLOnPips.png there
#include <QColor>
#include <QImage>
#include <QString>

#include <cstdio>

namespace
{
constexpr int kWidth = 12;
constexpr int kPips = 22;
constexpr int kStep = 10;
constexpr int kPipHeight = 9;
constexpr int kGreenPips = 15;
constexpr int kYellowPips = 6;

struct sPipColours
{
    QColor mOff;
    QColor mOn;
};

sPipColours ColoursOf(int pipFromBottom)
{
    if (pipFromBottom < kGreenPips)
    {
        return {QColor(0x00, 0x38, 0x00), QColor(0x00, 0xFF, 0x00)};
    }
    if (pipFromBottom < kGreenPips + kYellowPips)
    {
        return {QColor(0x50, 0x32, 0x00), QColor(0xF7, 0x93, 0x1E)};
    }
    return {QColor(0x4B, 0x00, 0x00), QColor(0xFF, 0x00, 0x00)};
}

QImage Draw(bool lit)
{
    QImage image(kWidth, kPips * kStep, QImage::Format_RGB32);
    image.fill(Qt::black);
    for (int pip = 0; pip < kPips; ++pip)
    {
        const sPipColours colours = ColoursOf(pip);
        const QRgb colour = (lit ? colours.mOn : colours.mOff).rgb();
        // The pip's rows, counted from the bottom edge; the row above them is the gap.
        for (int row = pip * kStep; row < pip * kStep + kPipHeight; ++row)
        {
            const int y = image.height() - 1 - row;
            for (int x = 0; x < kWidth; ++x)
            {
                image.setPixel(x, y, colour);
            }
        }
    }
    return image;
}
} // namespace

int main(int argc, char** argv)
{
    if (argc != 2)
    {
        std::fprintf(stderr, "usage: %s <folder>\n", argv[0]);
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    if (!Draw(false).save(folder + QStringLiteral("/PAFLOffPips.png"), "PNG") ||
        !Draw(true).save(folder + QStringLiteral("/PAFLOnPips.png"), "PNG"))
    {
        std::fprintf(stderr, "%s: cannot write the pip pictures into %s\n", argv[0], argv[1]);
        return 1;
    }
    return 0;
}
