// Reads "red green blue alpha red green blue alpha factor" lines from standard input and writes,
// for each, the lightness, chroma and hue of the first colour and the mix of the two at the factor
// ("L C H red green blue alpha"; the hue "nan" for a grey). The colour-mix check compares them
// with an independent colour library.
#include "Common/TouchScreen/UIManagers/ColorInterpolator.h"

#include <cstdio>

int main()
{
    int from[4];
    int to[4];
    double factor = 0;
    while (std::scanf("%d %d %d %d %d %d %d %d %lf", &from[0], &from[1], &from[2], &from[3], &to[0], &to[1], &to[2],
                      &to[3], &factor) == 9)
    {
        double lightness = 0;
        double chroma = 0;
        double hue = 0;
        cColorInterpolator::ConvertRGBToLCH(from[0], from[1], from[2], lightness, chroma, hue);
        const QColor mix = cColorInterpolator::InterpolateColour(QColor(from[0], from[1], from[2], from[3]),
                                                                 QColor(to[0], to[1], to[2], to[3]), factor);
        std::printf("%.6f %.6f %.6f %d %d %d %d\n", lightness, chroma, hue, mix.red(), mix.green(), mix.blue(),
                    mix.alpha());
    }
    return 0;
}
