// Passes the texture coordinate and the ring's offset through to the fragment stage.
attribute highp vec4 qt_Vertex;
attribute highp vec2 qt_MultiTexCoord0;
attribute highp float offset;
uniform highp mat4 qt_Matrix;
varying highp vec2 vTexCoord;
varying highp float vOffset;

void main()
{
    vTexCoord = qt_MultiTexCoord0;
    vOffset = offset;
    gl_Position = qt_Matrix * qt_Vertex;
}
