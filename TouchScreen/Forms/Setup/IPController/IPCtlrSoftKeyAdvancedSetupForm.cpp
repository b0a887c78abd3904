/*
 * Builds a key's label from its index by finding which block of keys the index falls in and
 * counting from 1 inside that block. CY6 and CY8 share one routine with different block starts,
 * while the GPIO unit is split into inputs and outputs.
 */
#include "TouchScreen/Forms/Setup/IPController/IPCtlrSoftKeyAdvancedSetupForm.h"

#include "JVNet/Core/Trace.h"

namespace
{
// A controller's keys: upper strip keys from 0, lower from the lower start, layer keys from the
// layer start, the view key from the view index on.
struct sKeyLayout
{
    UWORD mLowerStart;
    UWORD mLayerStart;
    UWORD mViewKey;
};
constexpr sKeyLayout kCY6Keys = {6, 12, 18};
constexpr sKeyLayout kCY8Keys = {8, 16, 22};
// The GPIO unit's outputs follow its eight inputs.
constexpr UWORD kFirstGPIOOutput = 8;
constexpr UWORD kGPIOKeys = 16;

// The tests run in rising order, so each needs only its upper bound. With the CY6 layout, key 7 is
// past 6 and below 12, giving "Lower Strip Key 2"; key 12 gives "Layer Key 1".
QString KeyLabel(const sKeyLayout& layout, UWORD key)
{
    if (key < layout.mLowerStart)
    {
        return QString("Upper Strip Key %1").arg(int(key) + 1);
    }
    if (key < layout.mLayerStart)
    {
        return QString("Lower Strip Key %1").arg(int(key) - layout.mLowerStart + 1);
    }
    if (key < layout.mViewKey)
    {
        return QString("Layer Key %1").arg(int(key) - layout.mLayerStart + 1);
    }
    return QStringLiteral("View Key");
}
} // namespace

QString cIPCtlrSoftKeyAdvancedSetupForm::GetSelectedSwitchLabelString(eIPControllerManagerType model, UBYTE layer,
                                                                      UWORD switchIndex)
{
    // Layer 0 reads "Layer 1 - ". GPIO labels leave this prefix out.
    const QString prefix = QString("Layer %1 - ").arg(int(layer) + 1);
    switch (model)
    {
    case CY6_CONTROLLER:
        return prefix + KeyLabel(kCY6Keys, switchIndex);
    case CY8_CONTROLLER:
        return prefix + KeyLabel(kCY8Keys, switchIndex);
    case CY1_CONTROLLER:
        DEBUG_ERR_TRACE("CY1 Doesnt have switches");
        return prefix + QStringLiteral("Invalid");
    case GPIO_UNIT:
        // Index 8 is the first output and reads "GPO Out 1", while index 0 reads "GPI In 1".
        if (switchIndex >= kFirstGPIOOutput && switchIndex < kGPIOKeys)
        {
            return QString("GPO Out %1").arg(int(switchIndex) - kFirstGPIOOutput + 1);
        }
        return QString("GPI In %1").arg(int(switchIndex) + 1);
    default:
        DEBUG_ERR_TRACE("Invalid manager type");
        return prefix;
    }
}
