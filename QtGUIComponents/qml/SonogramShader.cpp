#include "QtGUIComponents/qml/SonogramShader.h"

#include "QtGUIComponents/qml/SonogramShaderMaterial.h"

#include <QFile>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QOpenGLShaderProgram>
#include <QOpenGLTexture>

#include <mutex>

QByteArray SonogramShader::mVertexShaderSource;
QByteArray SonogramShader::mFragmentShaderSource;

namespace
{
std::once_flag gSourcesRead;

QByteArray ReadSource(const char* path)
{
    QFile file(QString::fromLatin1(path));
    QByteArray source;
    if (file.open(QIODevice::ReadOnly))
    {
        source = file.readAll();
    }
    source.append('\0');
    return source;
}
} // namespace

SonogramShader::SonogramShader()
{
    // Render threads of several windows may make shaders at once.
    std::call_once(gSourcesRead, [] {
        mVertexShaderSource = ReadSource(":/qml/sonogram.vert");
        mFragmentShaderSource = ReadSource(":/qml/sonogram.frag");
    });
}

SonogramShaderMaterial* SonogramShader::createMaterial()
{
    return new SonogramShaderMaterial();
}

char const* const* SonogramShader::attributeNames() const
{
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
    mMatrixLocation = shader->uniformLocation("qt_Matrix");
    if (mMatrixLocation < 0)
    {
        qFatal("SonogramShader does not implement 'uniform highp mat4 %s;' in its vertex shader", "qt_Matrix");
    }
    mOpacityLocation = shader->uniformLocation("qt_Opacity");
    if (mOpacityLocation < 0)
    {
        qFatal("SonogramShader does not implement 'uniform lowp float %s' in its fragment shader", "qt_Opacity");
    }
    shader->bind();
    shader->setUniformValue("sonogramData", 0);
    shader->setUniformValue("gradient", 1);
    mMinLevelLocation = shader->uniformLocation("mindB");
    mMaxLevelLocation = shader->uniformLocation("maxdB");
}

void SonogramShader::updateState(const RenderState& state, QSGMaterial* newMaterial, QSGMaterial*)
{
    QOpenGLShaderProgram* const shader = program();
    if (state.isMatrixDirty())
    {
        shader->setUniformValue(mMatrixLocation, state.combinedMatrix());
    }
    if (state.isOpacityDirty() && mOpacityLocation >= 0)
    {
        shader->setUniformValue(mOpacityLocation, state.opacity());
    }
    const SonogramShaderState& current = static_cast<SonogramShaderMaterial*>(newMaterial)->mState;
    shader->setUniformValue(mMinLevelLocation, current.mMinLevel);
    shader->setUniformValue(mMaxLevelLocation, current.mMaxLevel);
    QOpenGLFunctions* const gl = QOpenGLContext::currentContext()->functions();
    gl->glActiveTexture(GL_TEXTURE1);
    if (current.mGradientTexture)
    {
        current.mGradientTexture->bind();
    }
    gl->glActiveTexture(GL_TEXTURE0);
    if (current.mDataTexture)
    {
        current.mDataTexture->bind();
    }
}
