#pragma once

// The bar meters' shader programs: one vertex program for all of them and a
// fragment program per look, chosen by a tag type (StandardMeter, InvertedMeter,
// RTAMeter). The level and the peak come in the vertex data, the two images of
// the meter as textures 0 (unlit) and 1 (lit). Made and used by the scene graph
// on a render thread with the OpenGL context current; a look's program texts are
// read from ":/qml/<name>" once per process, by whichever render thread is first.
#include <QByteArray>
#include <QSGMaterialShader>

// The level and peak band, lit below the level.
struct StandardMeter
{
    static const char* VertexShaderName() { return "meter.vert"; }
    static const char* FragmentShaderName() { return "meter.frag"; }
};
// Gain reduction: lit above the level, no peak band.
struct InvertedMeter
{
    static const char* VertexShaderName() { return "meter.vert"; }
    static const char* FragmentShaderName() { return "invertedmeter.frag"; }
};
// An analyser bar: a white peak band, the bar below the level only while shown.
struct RTAMeter
{
    static const char* VertexShaderName() { return "meter.vert"; }
    static const char* FragmentShaderName() { return "rtameter.frag"; }
};

template <class T>
class MeterShader : public QSGMaterialShader
{
public:
    MeterShader();
    ~MeterShader() override;

    void updateState(const RenderState& state, QSGMaterial* newMaterial, QSGMaterial* oldMaterial) override;
    char const* const* attributeNames() const override;
    void initialize() override;
    const char* vertexShader() const override;
    const char* fragmentShader() const override;

    // Null until the first shader of T is made; then the file's text and a NUL.
    static QByteArray mVertexShaderSource;
    static QByteArray mFragmentShaderSource;

private:
    int mMatrixLocation = -1;
    int mOpacityLocation = -1;
    int mScaledPeakThicknessLocation = -1;
    int mHideAllExceptPeakLocation = -1;
};

extern template class MeterShader<StandardMeter>;
extern template class MeterShader<InvertedMeter>;
extern template class MeterShader<RTAMeter>;
