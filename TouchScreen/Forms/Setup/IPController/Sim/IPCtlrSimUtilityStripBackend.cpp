/*
 * Makes the view key, its LED, the dimmer key and the layer keys with their LEDs for a simulated
 * controller, numbering all but the dimmer on from the strip keys of that model. A CY1 or an
 * unknown kind leaves the single drivers null and the two lists empty. The lists exist in every
 * case, so the passes that release drivers or collect names can walk them unchecked.
 */
#include "TouchScreen/Forms/Setup/IPController/Sim/IPCtlrSimUtilityStripBackend.h"

#include "TouchScreen/Forms/Setup/IPController/Sim/IPCtlrSimNames.h"

#include "JVNet/Core/Trace.h"

namespace
{
constexpr UBYTE kReadDivider = 50;
// The number of the first layer key less one: the keys after the two rows of strip keys.
constexpr int kCY6KeyBase = 12;
// Two rows of eight strip keys come first, so the layer keys are 17 to 22 and the view key is 23;
// on a CY6 they are 13 to 18 and 19.
constexpr int kCY8KeyBase = 16;
} // namespace

cIPCtlrSimUtilityStripBackend::cIPCtlrSimUtilityStripBackend(eIPControllerType kind, const char* prefix,
                                                             const cControlData& controlData, QObject* parent)
    : QObject(parent), cControlData(controlData), mLayerSwitches(new QQmlObjectListModel<cQtBooleanSwitchDriver>(this)),
      mLayerLEDs(new QQmlObjectListModel<cQtIntegerSwitchDriver>(this))
{
    int base = 0;
    switch (kind)
    {
    case IP_CONTROLLER_TYPE_CY6:
        base = kCY6KeyBase;
        break;
    case IP_CONTROLLER_TYPE_CY8:
        base = kCY8KeyBase;
        break;
    // A CY1 is a known kind without these keys, so it leaves without the error trace that the
    // default branch gives.
    case IP_CONTROLLER_TYPE_CY1:
        return;
    default:
        DEBUG_ERR_TRACE("Unknown IPControllerType type: %d", int(kind));
        return;
    }
    const nTouchScreen::ePosition position = GetPosition();
    using namespace nIPCtlrSimNames;
    // The dimmer's name holds no number, so it is the same for each model and only the prefix
    // tells the simulators' dimmers apart.
    mDimmerSwitch = new cQtBooleanSwitchDriver(Name(position, prefix, kBrightnessSwitch).c_str(), kReadDivider, true, this);
    mViewSwitch = new cQtBooleanSwitchDriver(Name(position, prefix, kSoftSwitch, base + 7).c_str(), kReadDivider, true, this);
    mViewLED = new cQtIntegerSwitchDriver(this, Name(position, prefix, kSoftLED, base + 7).c_str(), kReadDivider, true);
    // Both lists are filled in step, so the same index, counted from 0, gives a layer key and its
    // LED: index 0 on a CY6 is switch 13 and LED 13.
    for (int key = 1; key <= kLayerKeys; ++key)
    {
        mLayerSwitches->append(
            new cQtBooleanSwitchDriver(Name(position, prefix, kSoftSwitch, base + key).c_str(), kReadDivider, true, this));
        mLayerLEDs->append(
            new cQtIntegerSwitchDriver(this, Name(position, prefix, kSoftLED, base + key).c_str(), kReadDivider, true));
    }
}

cIPCtlrSimUtilityStripBackend::~cIPCtlrSimUtilityStripBackend()
{
    // The list models and the drivers are children of this object and are still alive here; the
    // QObject base deletes them afterwards.
    DestroyDrivers();
}

void cIPCtlrSimUtilityStripBackend::DestroyDrivers()
{
    for (cQtBooleanSwitchDriver* const driver : {mDimmerSwitch, mViewSwitch})
    {
        if (driver != nullptr)
        {
            driver->DestroyDriver();
        }
    }
    if (mViewLED != nullptr)
    {
        mViewLED->DestroyDriver();
    }
    // The lists hold only drivers made in the constructor, so unlike the single members they need
    // no null test.
    for (cQtBooleanSwitchDriver* const driver : mLayerSwitches->toList())
    {
        driver->DestroyDriver();
    }
    for (cQtIntegerSwitchDriver* const driver : mLayerLEDs->toList())
    {
        driver->DestroyDriver();
    }
}

void cIPCtlrSimUtilityStripBackend::AddNetObjectNames(std::unordered_set<std::string>& names) const
{
    // Taking the common base class lets one helper serve keys and LEDs alike, and its null test
    // covers the members a CY1 leaves unset.
    auto add = [&names](const cQtSwitchDriverBase* driver) {
        if (driver != nullptr && driver->GetObjectName() != nullptr)
        {
            names.insert(driver->GetObjectName());
        }
    };
    add(mDimmerSwitch);
    add(mViewSwitch);
    add(mViewLED);
    for (cQtBooleanSwitchDriver* const driver : mLayerSwitches->toList())
    {
        add(driver);
    }
    for (cQtIntegerSwitchDriver* const driver : mLayerLEDs->toList())
    {
        add(driver);
    }
}
