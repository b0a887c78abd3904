/*
 * Turns a shader file into text the current context's GLSL compiler accepts, in a chain where each
 * step feeds the next: read the file, find the surface format, put the header lines before the
 * source. Only the first method compiles; linking is left to the caller.
 */
#include "TouchScreen/Forms/Scenes/SceneSafes/OpenGLShaderProgram.h"

#include "JVNet/Core/Trace.h"

#include <QFile>
#include <QOpenGLContext>

OpenGLShaderProgram::OpenGLShaderProgram(QObject* parent) : QOpenGLShaderProgram(parent) {}

OpenGLShaderProgram::~OpenGLShaderProgram() = default;

bool OpenGLShaderProgram::addUnversionedShaderFromSourceFile(QOpenGLShader::ShaderTypeBit type,
                                                             const QString& fileName)
{
    return addShaderFromSourceCode(type, processShaderFromSourceFile(type, fileName));
}

QByteArray OpenGLShaderProgram::processShaderFromSourceFile(QOpenGLShader::ShaderTypeBit type,
                                                            const QString& fileName)
{
    QFile file(fileName);
    // Returning here skips the header lines, so a failed read gives an empty array and not a lone
    // version line.
    if (!file.open(QIODevice::ReadOnly))
    {
        DEBUG_ERR_TRACE("Could not open source file %s: %s", qPrintable(fileName), qPrintable(file.errorString()));
        return QByteArray();
    }
    return processShaderFromSourceCode(type, file.readAll());
}

QByteArray OpenGLShaderProgram::processShaderFromSourceCode(QOpenGLShader::ShaderTypeBit type,
                                                            const QByteArray& source)
{
    const QOpenGLContext* const context = QOpenGLContext::currentContext();
    // With no current context, the default format's renderable type is neither OpenGL nor
    // OpenGLES, so the text gets "#version 100" and no precision line.
    return processShaderFromSourceCode(type, source, context != nullptr ? context->format() : QSurfaceFormat());
}

QByteArray OpenGLShaderProgram::processShaderFromSourceCode(QOpenGLShader::ShaderTypeBit type,
                                                            const QByteArray& source, const QSurfaceFormat& format)
{
    // GLSL allows only comments and white space before #version, so this line must come first.
    QByteArray result = format.renderableType() == QSurfaceFormat::OpenGL ? QByteArrayLiteral("#version 120\n")
                                                                          : QByteArrayLiteral("#version 100\n");
    result += defaultPrecisionStringForFormat(type, format);
    result += source;
    return result;
}

QByteArray defaultPrecisionStringForFormat(QOpenGLShader::ShaderTypeBit type, const QSurfaceFormat& format)
{
    // GLSL ES gives floats no default precision in fragment shaders, while vertex shaders have
    // one.
    if (type == QOpenGLShader::Fragment && format.renderableType() == QSurfaceFormat::OpenGLES)
    {
        return QByteArrayLiteral("precision mediump float;\n");
    }
    return QByteArray();
}
