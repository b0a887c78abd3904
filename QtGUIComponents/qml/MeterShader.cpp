/*
 * Supplies the scene graph with a look's two program texts and sets the program's uniforms. The
 * constructor fills the two static texts of its instantiation, which vertexShader() and
 * fragmentShader() then hand out. initialize() looks up the uniform locations and fixes the
 * texture units, and updateState() relies on both for each material it is given.
 */
#include "QtGUIComponents/qml/MeterShader.h"

#include "QtGUIComponents/qml/MeterShaderMaterial.h"
#include "QtGUIComponents/qml/ShaderPrograms.h"

#include <QOpenGLShaderProgram>
#include <QSGTexture>

#include <mutex>

template <class T>
QByteArray MeterShader<T>::mVertexShaderSource;
template <class T>
QByteArray MeterShader<T>::mFragmentShaderSource;

template <class T>
MeterShader<T>::MeterShader()
{
    // The render threads of two windows may make their first shaders at once.
    static std::once_flag sourcesRead;
    // The flag is static in a template's constructor, so each look has its own and reads its own
    // pair; "meter.vert" is therefore read once for each look made.
    std::call_once(sourcesRead, [] {
        mVertexShaderSource = nShaderPrograms::ReadSource(QStringLiteral(":/qml/%1").arg(QLatin1String(T::VertexShaderName())));
        mFragmentShaderSource =
            nShaderPrograms::ReadSource(QStringLiteral(":/qml/%1").arg(QLatin1String(T::FragmentShaderName())));
    });
}

template <class T>
MeterShader<T>::~MeterShader() = default;

template <class T>
char const* const* MeterShader<T>::attributeNames() const
{
    // The position in this list is the attribute's index: qt_Vertex 0, qt_MultiTexCoord0 1,
    // meterData 2. The node's vertex layout must keep the same order.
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
    nShaderPrograms::LocateMatrixAndOpacity(shader, "MeterShader", mMatrixLocation, mOpacityLocation);
    // setUniformValue acts on the bound program, so the bind comes first.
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
    nShaderPrograms::UpdateMatrixAndOpacity(shader, state, mMatrixLocation, mOpacityLocation);
    const MeterShaderState& current = static_cast<MeterShaderMaterial*>(newMaterial)->mState;
    shader->setUniformValue(mScaledPeakThicknessLocation, current.mScaledPeakThickness);
    shader->setUniformValue(mHideAllExceptPeakLocation, current.mHideValue);
    // Without a pair the uniforms are already set, but the texture units stay as they were.
    if (!current.mTextures)
    {
        return;
    }
    nShaderPrograms::BindTexturePair(current.mTextures->first, current.mTextures->second);
}

// The member bodies are visible in this file alone, so a new look needs its instantiation here.
template class MeterShader<StandardMeter>;
template class MeterShader<InvertedMeter>;
template class MeterShader<RTAMeter>;
