// The safes grid's background: one quad over the whole framebuffer.
attribute vec3 vertexPosition;
attribute vec2 vertexTexCoord;
varying vec2 texCoord;

void main()
{
    texCoord = vertexTexCoord;
    gl_Position = vec4(vertexPosition, 1.0);
}
