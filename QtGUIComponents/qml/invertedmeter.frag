// The gain-reduction meter: the lit image above the level, growing down from the top edge as
// the level falls; no peak band. texY runs from 0 at the bottom edge to 1 at the top.
uniform lowp float qt_Opacity;
uniform lowp sampler2D backgroundSource;
uniform lowp sampler2D foregroundSource;
uniform highp float scaledPeakThickness;
varying highp vec2 qt_TexCoord0;
varying highp float v_meterValue;
varying highp float v_meterPeak;

// 1 when x < y, else 0; no branches.
highp float when_lt(highp float x, highp float y)
{
    return max(sign(y - x), 0.0);
}

void main()
{
    highp float texY = 1.0 - qt_TexCoord0.y;
    lowp vec4 bg = texture2D(backgroundSource, qt_TexCoord0);
    lowp vec4 fg = texture2D(foregroundSource, qt_TexCoord0);
    gl_FragColor = qt_Opacity * mix(bg, fg, when_lt(v_meterValue, texY));
}
