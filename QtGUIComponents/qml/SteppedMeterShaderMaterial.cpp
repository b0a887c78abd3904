/*
 * Gives the scene graph an order over stepped meter materials, so that nodes with equal state can
 * be drawn together, and names the shader that draws them.
 */
#include "QtGUIComponents/qml/SteppedMeterShaderMaterial.h"

#include "QtGUIComponents/qml/SteppedMeterShader.h"

namespace
{
// Uses only the less-than operator, so one template serves int, unsigned, float and bool.
// Subtracting instead would wrap for the unsigned hash: 1 - 2 gives 4294967295, not a negative
// number.
template <typename T>
int Order(const T& left, const T& right)
{
    if (left < right)
    {
        return -1;
    }
    return right < left ? 1 : 0;
}
} // namespace

int SteppedMeterShaderState::compare(const SteppedMeterShaderState* other) const
{
    // Equal keys mean equal pictures, so the textures themselves are not looked at.
    const int orders[] = {
        Order(mWidth, other->mWidth),
        Order(mHeight, other->mHeight),
        Order(mStyleHash, other->mStyleHash),
        Order(mScaledStep, other->mScaledStep),
        Order(mHorizontal, other->mHorizontal),
        Order(mInverted, other->mInverted),
    };
    for (int order : orders)
    {
        if (order != 0)
        {
            return order;
        }
    }
    return 0;
}

SteppedMeterShaderMaterial::~SteppedMeterShaderMaterial() = default;

QSGMaterialType* SteppedMeterShaderMaterial::type() const
{
    // The address is the type's identity, so it must be one object for all instances.
    static QSGMaterialType type;
    return &type;
}

QSGMaterialShader* SteppedMeterShaderMaterial::createShader() const
{
    return new SteppedMeterShader();
}

int SteppedMeterShaderMaterial::compare(const QSGMaterial* other) const
{
    return mState.compare(&static_cast<const SteppedMeterShaderMaterial*>(other)->mState);
}
