#pragma once

// A shader program whose GLSL sources carry no version line: it adds the one
// the current context speaks ("#version 120" on desktop OpenGL, "#version 100"
// otherwise, with a default float precision for OpenGL ES fragment shaders),
// so one source in the GLSL 1.20 / GLSL ES 1.00 dialect serves both. Used on
// the thread whose OpenGL context is current (the scene graph's render thread
// for the safes grid); owned by its material.
#include <QByteArray>
#include <QOpenGLShader>
#include <QOpenGLShaderProgram>
#include <QString>
#include <QSurfaceFormat>

class OpenGLShaderProgram : public QOpenGLShaderProgram
{
    Q_OBJECT
public:
    explicit OpenGLShaderProgram(QObject* parent = nullptr);
    ~OpenGLShaderProgram() override;

    // True when the prepared source compiled.
    bool addUnversionedShaderFromSourceFile(QOpenGLShader::ShaderTypeBit type, const QString& fileName);

    // Empty, with a trace, for a file that cannot be read.
    static QByteArray processShaderFromSourceFile(QOpenGLShader::ShaderTypeBit type, const QString& fileName);
    // The version line, the precision line (if any), then the source, for the current context's format.
    static QByteArray processShaderFromSourceCode(QOpenGLShader::ShaderTypeBit type, const QByteArray& source);
    // The same for a given format, without a context.
    static QByteArray processShaderFromSourceCode(QOpenGLShader::ShaderTypeBit type, const QByteArray& source,
                                                  const QSurfaceFormat& format);
};

QByteArray defaultPrecisionStringForFormat(QOpenGLShader::ShaderTypeBit type, const QSurfaceFormat& format);
