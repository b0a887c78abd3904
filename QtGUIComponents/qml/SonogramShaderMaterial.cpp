/*
 * Gives the scene graph what it needs to share and batch sonogram materials: a common type, a
 * shader for it and an order over their states.
 */
#include "QtGUIComponents/qml/SonogramShaderMaterial.h"

#include "QtGUIComponents/qml/SonogramShader.h"

#include <functional>

namespace
{
// std::less gives a total order even for unrelated pointers, which the plain operator does not
// promise.
template <class T>
int Order(const T& a, const T& b)
{
    if (std::less<T>()(a, b))
    {
        return -1;
    }
    return std::less<T>()(b, a) ? 1 : 0;
}

int OrderLevels(float a, float b)
{
    if (a < b)
    {
        return -1;
    }
    if (a > b)
    {
        return 1;
    }
    // Unequal values get here only when one is NaN; such a level does not compare equal even to
    // itself.
    return a == b ? 0 : 1;
}
} // namespace

int SonogramShaderState::compare(const SonogramShaderState& other) const
{
    if (const int order = Order(mDataTexture.get(), other.mDataTexture.get()))
    {
        return order;
    }
    if (const int order = Order(mGradientTexture.get(), other.mGradientTexture.get()))
    {
        return order;
    }
    if (const int order = OrderLevels(mMinLevel, other.mMinLevel))
    {
        return order;
    }
    return OrderLevels(mMaxLevel, other.mMaxLevel);
}

QSGMaterialType* SonogramShaderMaterial::type() const
{
    // The address is the identity: all materials of this class return the same one and so can
    // share a shader.
    static QSGMaterialType type;
    return &type;
}

QSGMaterialShader* SonogramShaderMaterial::createShader() const
{
    return new SonogramShader();
}

int SonogramShaderMaterial::compare(const QSGMaterial* other) const
{
    // The cast relies on the scene graph comparing only materials of the same type.
    return mState.compare(static_cast<const SonogramShaderMaterial*>(other)->mState);
}
