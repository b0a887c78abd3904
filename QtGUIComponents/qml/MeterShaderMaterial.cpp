/*
 * Gives the renderer what it needs to batch meters: an order over material states, a type identity
 * for each look, and the shader that goes with it. Fields are compared in turn, and the first
 * difference decides.
 */
#include "QtGUIComponents/qml/MeterShaderMaterial.h"

#include "QtGUIComponents/qml/MeterShader.h"

namespace
{
// Serves the int and unsigned fields; for two floats the non-template overload below is preferred.
template <class tValue>
int Order(tValue a, tValue b)
{
    if (a < b)
    {
        return -1;
    }
    return b < a ? 1 : 0;
}

// Unordered values (NaN) differ, so that no two such states are taken for one.
int Order(float a, float b)
{
    if (a < b)
    {
        return -1;
    }
    if (b < a)
    {
        return 1;
    }
    return a == b ? 0 : 1;
}
} // namespace

int MeterShaderState::compare(const MeterShaderState* other) const
{
    if (const int order = Order(mWidth, other->mWidth))
    {
        return order;
    }
    if (const int order = Order(mHeight, other->mHeight))
    {
        return order;
    }
    if (const int order = Order(mStyleHash, other->mStyleHash))
    {
        return order;
    }
    if (const int order = Order(mScaledPeakThickness, other->mScaledPeakThickness))
    {
        return order;
    }
    return Order(mHideValue, other->mHideValue);
}

MeterShaderMaterial::~MeterShaderMaterial() = default;

int MeterShaderMaterial::compare(const QSGMaterial* other) const
{
    // The cast relies on the renderer comparing only materials whose type() is the same.
    return mState.compare(&static_cast<const MeterShaderMaterial*>(other)->mState);
}

template <class T>
QSGMaterialType* MeterShaderMaterialImpl<T>::type() const
{
    // One static object per look: its address is the identity, so it must not be shared between
    // looks.
    static QSGMaterialType type;
    return &type;
}

template <class T>
QSGMaterialShader* MeterShaderMaterialImpl<T>::createShader() const
{
    return new MeterShader<T>();
}

template class MeterShaderMaterialImpl<StandardMeter>;
template class MeterShaderMaterialImpl<InvertedMeter>;
template class MeterShaderMaterialImpl<RTAMeter>;
