// A safes cell in the Off state: its premultiplied texel faded by the headers' opacity.
uniform sampler2D sceneSafeTextureOff;
varying vec2 texCoord;
varying float opacity;

void main()
{
    gl_FragColor = mix(vec4(0.0), texture2D(sceneSafeTextureOff, texCoord), opacity);
}
