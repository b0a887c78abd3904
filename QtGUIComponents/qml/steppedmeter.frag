// The lit picture over the first lit steps and the peak step, the unlit one elsewhere;
// inverted, everything past the lit steps is lit and no peak shows.
uniform lowp float qt_Opacity;
uniform lowp sampler2D foregroundSource;
uniform lowp sampler2D backgroundSource;
// highp: a step of a few hundredths of the length needs more than lowp's 1/256.
uniform highp float step;
uniform bool horizontal;
uniform bool inverted;
varying highp vec2 qt_TexCoord0;
varying highp float v_meterValue;
varying highp float v_meterPeak;

highp float when_lt(highp float x, highp float y)
{
    return max(sign(y - x), 0.0);
}

highp float and(highp float a, highp float b)
{
    return a * b;
}

highp float or(highp float a, highp float b)
{
    return min(a + b, 1.0);
}

void main()
{
    highp float texY = horizontal ? qt_TexCoord0.x : 1.0 - qt_TexCoord0.y;
    highp float lit;
    if (inverted)
    {
        lit = when_lt(v_meterValue * step, texY);
    }
    else
    {
        lit = or(when_lt(texY, v_meterValue * step),
                 and(when_lt(texY, v_meterPeak * step), when_lt((v_meterPeak - 1.0) * step, texY)));
    }
    gl_FragColor = mix(texture2D(backgroundSource, qt_TexCoord0), texture2D(foregroundSource, qt_TexCoord0), lit)
                   * qt_Opacity;
}
