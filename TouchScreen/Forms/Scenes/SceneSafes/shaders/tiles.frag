// The checker behind the cells, repeated every two cells.
uniform sampler2D tileTexture;
varying vec2 texCoord;

void main()
{
    gl_FragColor = texture2D(tileTexture, texCoord);
}
