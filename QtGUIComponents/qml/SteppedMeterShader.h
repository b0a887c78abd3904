#pragma once

// The stepped meter's shader program (":/qml/steppedmeter.vert",
// ":/qml/steppedmeter.frag"): per fragment, the lit picture for the lit steps
// and the peak step, the unlit one elsewhere. Made and used by the scene
// graph on a render thread with the OpenGL context current; the sources are
// read once per process, safely when two windows' render threads make their
// first shaders at once.
#include <QByteArray>
#include <QSGMaterialShader>

class SteppedMeterShaderMaterial;

class SteppedMeterShader : public QSGMaterialShader
{
public:
    SteppedMeterShader();

    static SteppedMeterShaderMaterial* createMaterial();

    void updateState(const RenderState& state, QSGMaterial* newMaterial, QSGMaterial* oldMaterial) override;
    char const* const* attributeNames() const override;
    void initialize() override;
    const char* vertexShader() const override;
    const char* fragmentShader() const override;

private:
    // Zero-terminated, as the program takes them.
    static QByteArray mVertexShaderSource;
    static QByteArray mFragmentShaderSource;

    int mMatrixLocation = -1;
    int mOpacityLocation = -1;
    int mStepLocation = -1;
    int mHorizontalLocation = -1;
    int mInvertedLocation = -1;
};
