#pragma once

// A shader program with the textures it samples, each on its own texture
// unit under its own sampler uniform. Held by shared pointer (the renderer,
// its quads); needs the OpenGL context current for everything but
// construction, so it is made, used and destroyed on the render thread.
#include "TouchScreen/Forms/Scenes/SceneSafes/OpenGLShaderProgram.h"

#include <QByteArray>
#include <QMap>
#include <QOpenGLTexture>
#include <QSharedPointer>
#include <QString>

class cMaterial
{
public:
    cMaterial();
    ~cMaterial();
    cMaterial(const cMaterial&) = delete;
    cMaterial& operator=(const cMaterial&) = delete;

    // Compiles both and links; each failure is traced with the program's log and the next step runs all
    // the same. False when any step failed.
    bool setShaders(const QString& vertexShaderFile, const QString& fragmentShaderFile);
    // Replaces what the unit had.
    void setTextureUnitConfiguration(unsigned int unit, const QSharedPointer<QOpenGLTexture>& texture,
                                     const QByteArray& uniformName);
    // The program, then every texture in ascending unit order with its sampler set to its unit.
    void bind();
    void release();

    const QSharedPointer<OpenGLShaderProgram>& program() const { return mProgram; }
    QSharedPointer<QOpenGLTexture> texture(unsigned int unit) const { return mTextures.value(unit); }

private:
    QSharedPointer<OpenGLShaderProgram> mProgram;
    QMap<unsigned int, QSharedPointer<QOpenGLTexture>> mTextures;
    QMap<unsigned int, QByteArray> mUniformNames;
};
