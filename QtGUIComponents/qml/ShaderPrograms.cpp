/*
 * Reads shader text, looks up the two uniform locations after linking, and writes to them on later
 * updates when the render state marks them dirty.
 */
#include "QtGUIComponents/qml/ShaderPrograms.h"

#include <QFile>
#include <QOpenGLShaderProgram>

namespace nShaderPrograms
{
QByteArray ReadSource(const QString& path)
{
    QFile file(path);
    QByteArray source;
    if (file.open(QIODevice::ReadOnly))
    {
        source = file.readAll();
    }
    // The nul is counted in the size, so a file that cannot be opened gives an array of one byte,
    // not an empty one.
    source.append('\0');
    return source;
}

void LocateMatrixAndOpacity(QOpenGLShaderProgram* program, const char* shaderName, int& matrixLocation,
                            int& opacityLocation)
{
    matrixLocation = program->uniformLocation("qt_Matrix");
    // uniformLocation returns -1 for a name that is not an active uniform; qFatal then ends the
    // process.
    if (matrixLocation < 0)
    {
        qFatal("%s does not implement 'uniform highp mat4 %s;' in its vertex shader", shaderName, "qt_Matrix");
    }
    opacityLocation = program->uniformLocation("qt_Opacity");
    if (opacityLocation < 0)
    {
        qFatal("%s does not implement 'uniform lowp float %s' in its fragment shader", shaderName, "qt_Opacity");
    }
}

void UpdateMatrixAndOpacity(QOpenGLShaderProgram* program, const QSGMaterialShader::RenderState& state,
                            int matrixLocation, int opacityLocation)
{
    if (state.isMatrixDirty())
    {
        program->setUniformValue(matrixLocation, state.combinedMatrix());
    }
    // A negative opacity location is skipped here, while the matrix location is used as given.
    if (state.isOpacityDirty() && opacityLocation >= 0)
    {
        program->setUniformValue(opacityLocation, state.opacity());
    }
}
} // namespace nShaderPrograms
