#pragma once

// The material of a stepped meter node: the shared pair of pictures (unlit,
// lit) as textures, the step pitch as a fraction of the meter's length, the
// direction, and the texture key. Owned by its node; render thread. Stepped
// meters are opaque, so blending is never set.
#include <QSGMaterial>

#include <memory>
#include <utility>

class QSGTexture;

using tSteppedMeterTexturePair = std::pair<QSGTexture*, QSGTexture*>;

struct SteppedMeterShaderState
{
    // 0, -1 or 1: by width, height, style hash, scaled step, horizontal, inverted; never by texture.
    int compare(const SteppedMeterShaderState* other) const;

    // Background first.
    std::shared_ptr<tSteppedMeterTexturePair> mTextures;
    float mScaledStep = 0.1f;
    bool mHorizontal = false;
    bool mInverted = false;
    int mWidth = 0;
    int mHeight = 0;
    unsigned mStyleHash = 0;
};

class SteppedMeterShaderMaterial : public QSGMaterial
{
public:
    ~SteppedMeterShaderMaterial() override;
    QSGMaterialType* type() const override;
    QSGMaterialShader* createShader() const override;
    int compare(const QSGMaterial* other) const override;

    SteppedMeterShaderState mState;
};
