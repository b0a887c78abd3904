// The bar meters' vertex program: the level and the peak (0 to 1 along the meter) travel in
// the vertex data, so that a new level rewrites four vertices and no texture.
attribute highp vec4 qt_Vertex;
attribute highp vec2 qt_MultiTexCoord0;
attribute highp vec2 meterData;
uniform highp mat4 qt_Matrix;
varying highp vec2 qt_TexCoord0;
varying lowp float v_meterValue;
varying lowp float v_meterPeak;

void main()
{
    v_meterValue = meterData.x;
    v_meterPeak = meterData.y;
    qt_TexCoord0 = qt_MultiTexCoord0;
    gl_Position = qt_Matrix * qt_Vertex;
}
