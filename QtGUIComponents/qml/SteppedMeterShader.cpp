/*
 * Feeds the stepped meter's GLSL sources, attribute names and uniforms to the scene graph. The
 * constructor fills the static source arrays, which vertexShader and fragmentShader expose as C
 * strings. Once the program is linked, initialize looks up the uniform locations, and updateState
 * writes the current material's values through them.
 */
#include "QtGUIComponents/qml/SteppedMeterShader.h"

#include "QtGUIComponents/qml/ShaderPrograms.h"
#include "QtGUIComponents/qml/SteppedMeterShaderMaterial.h"

#include <QOpenGLShaderProgram>
#include <QSGTexture>

#include <mutex>

QByteArray SteppedMeterShader::mVertexShaderSource;
QByteArray SteppedMeterShader::mFragmentShaderSource;

namespace
{
std::once_flag gSourcesRead;
} // namespace

SteppedMeterShader::SteppedMeterShader()
{
    // Render threads of several windows may make their first shaders at once.
    std::call_once(gSourcesRead, [] {
        mVertexShaderSource = nShaderPrograms::ReadSource(QStringLiteral(":/qml/steppedmeter.vert"));
        mFragmentShaderSource = nShaderPrograms::ReadSource(QStringLiteral(":/qml/steppedmeter.frag"));
    });
}

SteppedMeterShaderMaterial* SteppedMeterShader::createMaterial()
{
    return new SteppedMeterShaderMaterial();
}

char const* const* SteppedMeterShader::attributeNames() const
{
    // The position in this list is the attribute's location, so the order must match the node's
    // vertex layout: position, texture coordinate, meter data. The null entry ends the list.
    static const char* const names[] = {"qt_Vertex", "qt_MultiTexCoord0", "meterData", nullptr};
    return names;
}

const char* SteppedMeterShader::vertexShader() const
{
    return mVertexShaderSource.constData();
}

const char* SteppedMeterShader::fragmentShader() const
{
    return mFragmentShaderSource.constData();
}

void SteppedMeterShader::initialize()
{
    QOpenGLShaderProgram* const shader = program();
    nShaderPrograms::LocateMatrixAndOpacity(shader, "MeterShader", mMatrixLocation, mOpacityLocation);
    shader->bind();
    // A sampler uniform holds a texture unit number. It stays with the program, so setting it once
    // is enough, but the program must be bound while it is set.
    shader->setUniformValue("backgroundSource", 0);
    shader->setUniformValue("foregroundSource", 1);
    mStepLocation = shader->uniformLocation("step");
    mHorizontalLocation = shader->uniformLocation("horizontal");
    mInvertedLocation = shader->uniformLocation("inverted");
}

void SteppedMeterShader::updateState(const RenderState& state, QSGMaterial* newMaterial, QSGMaterial*)
{
    QOpenGLShaderProgram* const shader = program();
    nShaderPrograms::UpdateMatrixAndOpacity(shader, state, mMatrixLocation, mOpacityLocation);
    // The cast holds because the scene graph pairs this shader only with materials that return the
    // same type().
    const SteppedMeterShaderState& current = static_cast<SteppedMeterShaderMaterial*>(newMaterial)->mState;
    shader->setUniformValue(mStepLocation, current.mScaledStep);
    shader->setUniformValue(mHorizontalLocation, current.mHorizontal ? 1 : 0);
    shader->setUniformValue(mInvertedLocation, current.mInverted ? 1 : 0);
    if (current.mTextures)
    {
        nShaderPrograms::BindTexturePair(current.mTextures->first, current.mTextures->second);
    }
}
