// One cell of the safes grid per instance: the quad moved to the cell's centre.
attribute vec3 cellPosition;
attribute float vertexOpacity;
attribute vec3 vertexPosition;
attribute vec2 vertexTexCoord;
varying vec2 texCoord;
varying float opacity;

void main()
{
    texCoord = vertexTexCoord;
    opacity = vertexOpacity;
    gl_Position = vec4(cellPosition + vertexPosition, 1.0);
}
