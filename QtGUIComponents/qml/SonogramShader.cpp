/*
 * Supplies the scene graph with the program's sources and attribute names, then sets its uniforms.
 * The constructor reads the sources before vertexShader or fragmentShader can be asked for them;
 * initialize looks up the uniform locations once the program is linked, and updateState uses them
 * for each material it is given.
 */
#include "QtGUIComponents/qml/SonogramShader.h"

#include "QtGUIComponents/qml/ShaderPrograms.h"
#include "QtGUIComponents/qml/SonogramShaderMaterial.h"

#include <QOpenGLShaderProgram>
#include <QOpenGLTexture>

#include <mutex>

QByteArray SonogramShader::mVertexShaderSource;
QByteArray SonogramShader::mFragmentShaderSource;

namespace
{
std::once_flag gSourcesRead;
} // namespace

SonogramShader::SonogramShader()
{
    // Render threads of several windows may make shaders at once.
    std::call_once(gSourcesRead, [] {
        mVertexShaderSource = nShaderPrograms::ReadSource(QStringLiteral(":/qml/sonogram.vert"));
        mFragmentShaderSource = nShaderPrograms::ReadSource(QStringLiteral(":/qml/sonogram.frag"));
    });
}

SonogramShaderMaterial* SonogramShader::createMaterial()
{
    return new SonogramShaderMaterial();
}

char const* const* SonogramShader::attributeNames() const
{
    // The order sets the attribute positions and matches the vertex layout of cSonogramNode; the
    // null ends the list.
    static const char* const names[] = {"qt_Vertex", "qt_MultiTexCoord0", "offset", nullptr};
    return names;
}

const char* SonogramShader::vertexShader() const
{
    return mVertexShaderSource.constData();
}

const char* SonogramShader::fragmentShader() const
{
    return mFragmentShaderSource.constData();
}

void SonogramShader::initialize()
{
    QOpenGLShaderProgram* const shader = program();
    nShaderPrograms::LocateMatrixAndOpacity(shader, "SonogramShader", mMatrixLocation, mOpacityLocation);
    // Uniforms are set on the bound program. The values 0 and 1 are texture units, data ring
    // first, as in the pair passed by updateState.
    shader->bind();
    shader->setUniformValue("sonogramData", 0);
    shader->setUniformValue("gradient", 1);
    mMinLevelLocation = shader->uniformLocation("mindB");
    mMaxLevelLocation = shader->uniformLocation("maxdB");
}

void SonogramShader::updateState(const RenderState& state, QSGMaterial* newMaterial, QSGMaterial*)
{
    QOpenGLShaderProgram* const shader = program();
    nShaderPrograms::UpdateMatrixAndOpacity(shader, state, mMatrixLocation, mOpacityLocation);
    // One shader can serve several materials of the type, so levels and textures are set again on
    // each call.
    const SonogramShaderState& current = static_cast<SonogramShaderMaterial*>(newMaterial)->mState;
    shader->setUniformValue(mMinLevelLocation, current.mMinLevel);
    shader->setUniformValue(mMaxLevelLocation, current.mMaxLevel);
    nShaderPrograms::BindTexturePair(current.mDataTexture.get(), current.mGradientTexture.get());
}
