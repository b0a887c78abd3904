#pragma once

// The sonogram's shader program: decodes the level of each texel of the data
// ring and colours it through the gradient texture (":/qml/sonogram.vert",
// ":/qml/sonogram.frag"). Made and used by the scene graph on its render
// thread with the OpenGL context current; the sources are read once per
// process.
#include <QByteArray>
#include <QSGMaterialShader>

class SonogramShaderMaterial;

class SonogramShader : public QSGMaterialShader
{
public:
    SonogramShader();

    static SonogramShaderMaterial* createMaterial();

    char const* const* attributeNames() const override;
    const char* vertexShader() const override;
    const char* fragmentShader() const override;
    void initialize() override;
    void updateState(const RenderState& state, QSGMaterial* newMaterial, QSGMaterial* oldMaterial) override;

private:
    // Zero-terminated, as the program takes them.
    static QByteArray mVertexShaderSource;
    static QByteArray mFragmentShaderSource;

    int mMatrixLocation = -1;
    int mOpacityLocation = -1;
    int mMinLevelLocation = -1;
    int mMaxLevelLocation = -1;
};
