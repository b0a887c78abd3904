// The analyser bar: the lit image below the level while the bar is shown (hideAllExceptPeak
// 1), an opaque white peak band just below the peak, the unlit image elsewhere. texY runs
// from 0 at the bottom edge to 1 at the top.
uniform lowp float qt_Opacity;
uniform lowp sampler2D backgroundSource;
uniform lowp sampler2D foregroundSource;
uniform highp float scaledPeakThickness;
uniform lowp float hideAllExceptPeak;
varying highp vec2 qt_TexCoord0;
varying highp float v_meterValue;
varying highp float v_meterPeak;

// 1 when x < y, else 0; no branches.
highp float when_lt(highp float x, highp float y)
{
    return max(sign(y - x), 0.0);
}

highp float and(highp float a, highp float b)
{
    return a * b;
}

void main()
{
    highp float texY = 1.0 - qt_TexCoord0.y;
    lowp vec4 bg = texture2D(backgroundSource, qt_TexCoord0);
    lowp vec4 fg = texture2D(foregroundSource, qt_TexCoord0);
    highp float peakBand = and(when_lt(texY, v_meterPeak), when_lt(v_meterPeak - scaledPeakThickness, texY));
    lowp vec4 bar = mix(bg, fg, and(when_lt(texY, v_meterValue), hideAllExceptPeak));
    gl_FragColor = qt_Opacity * mix(bar, vec4(1.0, 1.0, 1.0, 1.0), peakBand);
}
