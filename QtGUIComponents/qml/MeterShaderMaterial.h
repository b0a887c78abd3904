#pragma once

// The bar meter's material: the node's pair of textures (unlit, lit) with the
// peak band's height and the RTA look's hide value, and the texture key that
// lets equal meters share one state so that the renderer batches them. One
// class template over the look's tag type (MeterShader.h) gives each look a
// material type and shader of its own. Owned by its node; made, compared and
// deleted on the scene graph's render thread.
#include <QSGMaterial>

#include <memory>
#include <utility>

class QSGTexture;

// Background (unlit) first, foreground (lit) second.
using tMeterTexturePair = std::pair<QSGTexture*, QSGTexture*>;

struct MeterShaderState
{
    // 0 when equal; else -1 or 1 by the first difference of width, height, style hash, peak
    // thickness, hide value. Equal keys mean equal textures, so the pointers are not compared.
    int compare(const MeterShaderState* other) const;

    std::shared_ptr<tMeterTexturePair> mTextures;
    // The peak band's height as a fraction of the meter's length.
    float mScaledPeakThickness = 0.01f;
    // 1 shows the bar below the level, 0 hides it (read by the RTA program alone).
    float mHideValue = 1.0f;
    int mWidth = 0;
    int mHeight = 0;
    unsigned int mStyleHash = 0;
};

class MeterShaderMaterial : public QSGMaterial
{
public:
    ~MeterShaderMaterial() override;

    int compare(const QSGMaterial* other) const override;

    MeterShaderState mState;
};

template <class T>
class MeterShaderMaterialImpl : public MeterShaderMaterial
{
public:
    QSGMaterialType* type() const override;
    QSGMaterialShader* createShader() const override;
};

struct StandardMeter;
struct InvertedMeter;
struct RTAMeter;
extern template class MeterShaderMaterialImpl<StandardMeter>;
extern template class MeterShaderMaterialImpl<InvertedMeter>;
extern template class MeterShaderMaterialImpl<RTAMeter>;
