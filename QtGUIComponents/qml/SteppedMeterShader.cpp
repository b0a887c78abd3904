#include "QtGUIComponents/qml/SteppedMeterShader.h"

#include "QtGUIComponents/qml/SteppedMeterShaderMaterial.h"

#include <QFile>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QOpenGLShaderProgram>
#include <QSGTexture>

#include <mutex>

QByteArray SteppedMeterShader::mVertexShaderSource;
QByteArray SteppedMeterShader::mFragmentShaderSource;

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

SteppedMeterShader::SteppedMeterShader()
{
    // Render threads of several windows may make their first shaders at once.
    std::call_once(gSourcesRead, [] {
        mVertexShaderSource = ReadSource(":/qml/steppedmeter.vert");
        mFragmentShaderSource = ReadSource(":/qml/steppedmeter.frag");
    });
}

SteppedMeterShaderMaterial* SteppedMeterShader::createMaterial()
{
    return new SteppedMeterShaderMaterial();
}

char const* const* SteppedMeterShader::attributeNames() const
{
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
    mMatrixLocation = shader->uniformLocation("qt_Matrix");
    if (mMatrixLocation < 0)
    {
        qFatal("MeterShader does not implement 'uniform highp mat4 %s;' in its vertex shader", "qt_Matrix");
    }
    mOpacityLocation = shader->uniformLocation("qt_Opacity");
    if (mOpacityLocation < 0)
    {
        qFatal("MeterShader does not implement 'uniform lowp float %s' in its fragment shader", "qt_Opacity");
    }
    shader->bind();
    shader->setUniformValue("backgroundSource", 0);
    shader->setUniformValue("foregroundSource", 1);
    mStepLocation = shader->uniformLocation("step");
    mHorizontalLocation = shader->uniformLocation("horizontal");
    mInvertedLocation = shader->uniformLocation("inverted");
}

void SteppedMeterShader::updateState(const RenderState& state, QSGMaterial* newMaterial, QSGMaterial*)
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
    const SteppedMeterShaderState& current = static_cast<SteppedMeterShaderMaterial*>(newMaterial)->mState;
    shader->setUniformValue(mStepLocation, current.mScaledStep);
    shader->setUniformValue(mHorizontalLocation, current.mHorizontal ? 1 : 0);
    shader->setUniformValue(mInvertedLocation, current.mInverted ? 1 : 0);
    QOpenGLFunctions* const gl = QOpenGLContext::currentContext()->functions();
    gl->glActiveTexture(GL_TEXTURE1);
    if (current.mTextures && current.mTextures->second != nullptr)
    {
        current.mTextures->second->bind();
    }
    gl->glActiveTexture(GL_TEXTURE0);
    if (current.mTextures && current.mTextures->first != nullptr)
    {
        current.mTextures->first->bind();
    }
}
