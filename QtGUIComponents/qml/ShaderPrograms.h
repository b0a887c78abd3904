#pragma once

// What the scene-graph shaders of the meters and the sonogram share: their
// program texts from the resources, the two uniforms every program declares
// (qt_Matrix and qt_Opacity) and the pair of textures they sample. Render
// thread only, inside a material shader's initialize and updateState.
#include <QByteArray>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QSGMaterialShader>

class QOpenGLShaderProgram;

namespace nShaderPrograms
{
// The text of a program file, ending in a nul for the scene graph; a missing
// file gives a program of no text, which the shader compiler reports.
QByteArray ReadSource(const QString& path);

// The locations of qt_Matrix and qt_Opacity. A program without them cannot
// draw at all, so that stops the program, naming the shader class.
void LocateMatrixAndOpacity(QOpenGLShaderProgram* program, const char* shaderName, int& matrixLocation,
                            int& opacityLocation);

void UpdateMatrixAndOpacity(QOpenGLShaderProgram* program, const QSGMaterialShader::RenderState& state,
                            int matrixLocation, int opacityLocation);

// Binds the second texture to unit 1 and the first to unit 0 (left active);
// a missing texture leaves its unit as it was.
template <class tFirst, class tSecond>
void BindTexturePair(tFirst* first, tSecond* second)
{
    QOpenGLFunctions* const gl = QOpenGLContext::currentContext()->functions();
    gl->glActiveTexture(GL_TEXTURE1);
    if (second != nullptr)
    {
        second->bind();
    }
    gl->glActiveTexture(GL_TEXTURE0);
    if (first != nullptr)
    {
        first->bind();
    }
}
} // namespace nShaderPrograms
