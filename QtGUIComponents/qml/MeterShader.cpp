#include "QtGUIComponents/qml/MeterShader.h"

#include "QtGUIComponents/qml/MeterShaderMaterial.h"

#include <QFile>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QOpenGLShaderProgram>
#include <QSGTexture>

#include <mutex>

template <class T>
QByteArray MeterShader<T>::mVertexShaderSource;
template <class T>
QByteArray MeterShader<T>::mFragmentShaderSource;

namespace
{
// A missing file gives a program of no text, which the compiler reports.
QByteArray ReadMeterSource(const char* name)
{
    QFile file(QStringLiteral(":/qml/%1").arg(QLatin1String(name)));
    QByteArray source;
    if (file.open(QIODevice::ReadOnly))
    {
        source = file.readAll();
    }
    source.append('\0');
    return source;
}
} // namespace

template <class T>
MeterShader<T>::MeterShader()
{
    // The render threads of two windows may make their first shaders at once.
    static std::once_flag sourcesRead;
    std::call_once(sourcesRead, [] {
        mVertexShaderSource = ReadMeterSource(T::VertexShaderName());
        mFragmentShaderSource = ReadMeterSource(T::FragmentShaderName());
    });
}

template <class T>
MeterShader<T>::~MeterShader() = default;

template <class T>
char const* const* MeterShader<T>::attributeNames() const
{
    static const char* const names[] = {"qt_Vertex", "qt_MultiTexCoord0", "meterData", nullptr};
    return names;
}

template <class T>
const char* MeterShader<T>::vertexShader() const
{
    return mVertexShaderSource.constData();
}

template <class T>
const char* MeterShader<T>::fragmentShader() const
{
    return mFragmentShaderSource.constData();
}

template <class T>
void MeterShader<T>::initialize()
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
    // Optional: a program without one gets -1, and setting it does nothing.
    mScaledPeakThicknessLocation = shader->uniformLocation("scaledPeakThickness");
    mHideAllExceptPeakLocation = shader->uniformLocation("hideAllExceptPeak");
}

template <class T>
void MeterShader<T>::updateState(const RenderState& state, QSGMaterial* newMaterial, QSGMaterial*)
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
    const MeterShaderState& current = static_cast<MeterShaderMaterial*>(newMaterial)->mState;
    shader->setUniformValue(mScaledPeakThicknessLocation, current.mScaledPeakThickness);
    shader->setUniformValue(mHideAllExceptPeakLocation, current.mHideValue);
    if (!current.mTextures)
    {
        return;
    }
    QOpenGLFunctions* const gl = QOpenGLContext::currentContext()->functions();
    gl->glActiveTexture(GL_TEXTURE1);
    if (current.mTextures->second != nullptr)
    {
        current.mTextures->second->bind();
    }
    gl->glActiveTexture(GL_TEXTURE0);
    if (current.mTextures->first != nullptr)
    {
        current.mTextures->first->bind();
    }
}

template class MeterShader<StandardMeter>;
template class MeterShader<InvertedMeter>;
template class MeterShader<RTAMeter>;
