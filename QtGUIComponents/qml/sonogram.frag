// One level per texel: blue and alpha hold level + 32768 as a big-endian word (red and green
// are 0). Bands run from the top (band 60) down, time from the oldest row at the left edge
// round the ring to the newest at the right. The level picks its colour from the gradient
// between mindB and maxdB; an empty range draws nothing.
uniform sampler2D sonogramData;
uniform sampler2D gradient;
uniform lowp float qt_Opacity;
uniform highp float mindB;
uniform highp float maxdB;
varying highp vec2 vTexCoord;
varying highp float vOffset;

void main()
{
    highp float span = maxdB - mindB;
    if (!(span > 0.0))
    {
        discard;
    }
    highp vec4 texel = texture2D(sonogramData, vec2(1.0 - vTexCoord.y, vTexCoord.x + vOffset));
    highp float level = texel.r * 255.0 + texel.g * 255.0 + texel.b * 255.0 * 256.0 + texel.a * 255.0 - 32768.0;
    highp float x = clamp((level - mindB) / span, 0.0, 1.0);
    gl_FragColor = texture2D(gradient, vec2(x, 0.0)) * qt_Opacity;
}
