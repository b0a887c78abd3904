#pragma once

// The sonogram's material: the data ring and gradient textures it shares with
// its node, and the colour map's range in 1/256 dB on the control scale.
// Owned by the node; render thread.
#include <QSGMaterial>

#include <memory>

class QOpenGLTexture;

struct SonogramShaderState
{
    // -1, 0 or 1: by data texture, gradient texture, minimum, maximum; unordered levels differ.
    int compare(const SonogramShaderState& other) const;

    std::shared_ptr<QOpenGLTexture> mDataTexture;
    std::shared_ptr<QOpenGLTexture> mGradientTexture;
    float mMinLevel = -15360.0f;
    float mMaxLevel = 4608.0f;
};

class SonogramShaderMaterial : public QSGMaterial
{
public:
    QSGMaterialType* type() const override;
    QSGMaterialShader* createShader() const override;
    int compare(const QSGMaterial* other) const override;

    SonogramShaderState mState;
};
