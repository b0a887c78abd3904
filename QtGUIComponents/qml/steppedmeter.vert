// The stepped meter's vertices: the lit count and the peak step ride in meterData (highp: the
// counts reach beyond what lowp holds on GL ES).
attribute highp vec4 qt_Vertex;
attribute highp vec2 qt_MultiTexCoord0;
attribute highp vec2 meterData;
uniform highp mat4 qt_Matrix;
varying highp vec2 qt_TexCoord0;
varying highp float v_meterValue;
varying highp float v_meterPeak;

void main()
{
    v_meterValue = meterData.x;
    v_meterPeak = meterData.y;
    qt_TexCoord0 = qt_MultiTexCoord0;
    gl_Position = qt_Matrix * qt_Vertex;
}
