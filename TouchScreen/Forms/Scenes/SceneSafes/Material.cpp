/*
 * Pairs a shader program with textures keyed by unit number. Shaders are loaded and linked first,
 * then textures are assigned to units, and each draw goes between bind and release, which walk the
 * same texture map.
 */
#include "TouchScreen/Forms/Scenes/SceneSafes/Material.h"

#include "JVNet/Core/Trace.h"

cMaterial::cMaterial() : mProgram(new OpenGLShaderProgram(nullptr)) {}

cMaterial::~cMaterial()
{
    mProgram->release();
}

bool cMaterial::setShaders(const QString& vertexShaderFile, const QString& fragmentShaderFile)
{
    bool good = true;
    if (!mProgram->addUnversionedShaderFromSourceFile(QOpenGLShader::Vertex, vertexShaderFile))
    {
        DEBUG_ERR_TRACE("Could not compile vertex shader. Log: %s", qPrintable(mProgram->log()));
        good = false;
    }
    if (!mProgram->addUnversionedShaderFromSourceFile(QOpenGLShader::Fragment, fragmentShaderFile))
    {
        DEBUG_ERR_TRACE("Could not compile fragment shader. Log: %s", qPrintable(mProgram->log()));
        good = false;
    }
    if (!mProgram->link())
    {
        DEBUG_ERR_TRACE("Could not link shader program. Log: %s", qPrintable(mProgram->log()));
        good = false;
    }
    return good;
}

void cMaterial::setTextureUnitConfiguration(unsigned int unit, const QSharedPointer<QOpenGLTexture>& texture,
                                            const QByteArray& uniformName)
{
    // Both maps share the unit as key, which is how bind finds a texture's sampler name. A null
    // texture may be stored: bind and release skip that unit.
    mTextures[unit] = texture;
    mUniformNames[unit] = uniformName;
}

void cMaterial::bind()
{
    // Uniforms are written to the current program, so this has to come before the loop.
    mProgram->bind();
    for (auto entry = mTextures.cbegin(); entry != mTextures.cend(); ++entry)
    {
        if (entry.value().isNull())
        {
            continue;
        }
        // The active unit is not restored afterwards: with textures on units 0 and 2, unit 2 stays
        // active.
        entry.value()->bind(entry.key(), QOpenGLTexture::DontResetTextureUnit);
        const auto name = mUniformNames.constFind(entry.key());
        if (name != mUniformNames.cend())
        {
            // OpenGL takes sampler values only as signed integers, hence the cast of the unsigned
            // key.
            mProgram->setUniformValue(name.value().constData(), GLint(entry.key()));
        }
    }
}

void cMaterial::release()
{
    mProgram->release();
    for (auto entry = mTextures.cbegin(); entry != mTextures.cend(); ++entry)
    {
        if (!entry.value().isNull())
        {
            entry.value()->release(entry.key(), QOpenGLTexture::DontResetTextureUnit);
        }
    }
}
