/*
 * Maps function codes to control classes through a table of builder functions. A request looks up
 * its code, gets a name made for the control and calls the row's builder, which checks the
 * setting's class before it constructs anything. A null at either step means that the next factory
 * should try, so only null arguments are traced here. The static entry point serves the
 * IP-controller factory too, with its own kind of keys.
 */
#include "Surface/SoftControls/SurfaceSoftControlFactory.h"

#include "Common/SoftControls/SceneRecallSoftControl.h"
#include "Common/SoftControls/SurfacePAFLNumberSoftControl.h"
#include "JVNet/Core/Trace.h"
#include "Surface/SoftControls/MeterPeakHoldResetSoftControl.h"
#include "Surface/SoftControls/MixSoftControl.h"
#include "Surface/SoftControls/PAFLComboSoftControl.h"
#include "Surface/SoftControls/SceneControlSoftControl.h"
#include "Surface/SoftControls/SpillsSoftControl.h"

#include <utility>

namespace
{
// Bundles the constructor arguments so that all builders share one signature and fit in one table.
// It must not outlive the builder call, since name points into a buffer on the caller's stack.
struct sBuild
{
    const char* name;
    const cSoftSetting* setting;
    UWORD index;
    bool isLED;
    cSoftLEDCallback* callback;
    // May be null when the request comes from the IP-controller factory, which does not check it.
    cSoftControlAssignmentHelpers* helpers;
    // The role at the time of building; a control has to be built again to serve another one.
    UBYTE role;
};

// A setting of one of these codes but of another class builds nothing here.
template <class tControl, class tSetting>
cSoftControl* Plain(const sBuild& b)
{
    const auto* setting = dynamic_cast<const tSetting*>(b.setting);
    return setting != nullptr ? new tControl(b.name, setting, b.index, b.isLED, b.callback) : nullptr;
}

// The setting's class also selects the constructor: cSceneControlSoftControl appears in two rows,
// with a different setting class in each.
template <class tControl, class tSetting>
cSoftControl* WithHelpers(const sBuild& b)
{
    const auto* setting = dynamic_cast<const tSetting*>(b.setting);
    return setting != nullptr ? new tControl(b.name, setting, b.index, b.isLED, b.callback, b.helpers) : nullptr;
}

template <class tControl, class tSetting>
cSoftControl* WithRole(const sBuild& b)
{
    const auto* setting = dynamic_cast<const tSetting*>(b.setting);
    return setting != nullptr ? new tControl(b.name, setting, b.index, b.isLED, b.callback, b.helpers, b.role)
                              : nullptr;
}

using tBuilder = cSoftControl* (*)(const sBuild&);

// One row per function code. The search stops at the first match, so a second row for the same
// code would never be reached.
struct sFactoryEntry
{
    nSoftKey::eFunction function;
    tBuilder builder;
    bool userKeysOnly = false;
};

// Code 37 reaches the common factory, which builds it once its control exists; code 33 is built there.
constexpr sFactoryEntry kEntries[] = {
    {nSoftKey::MIX_FUNCTION, &WithHelpers<cMixSoftControl, cChannelBasedSoftSetting>},
    {nSoftKey::PAFL_COMBO_FUNCTION, &WithRole<cPAFLComboSoftControl, cPAFLComboSoftSetting>},
    {nSoftKey::PAFL_SCENE_COMBO_FUNCTION, &WithRole<cPAFLComboSoftControl, cPAFLComboSoftSetting>},
    {nSoftKey::SCENE_RECALL_FUNCTION, &WithRole<cSceneRecallSoftControl, cSceneRecallSoftSetting>},
    {nSoftKey::SCENE_GO_FUNCTION, &WithHelpers<cSceneControlSoftControl, cSceneGoSoftSetting>},
    {nSoftKey::SCENE_CONTROL_FUNCTION, &WithHelpers<cSceneControlSoftControl, cSceneControlSoftSetting>},
    {nSoftKey::SPILL_ACTIVE_FUNCTION, &Plain<cSpillsSoftControl, cSpillsSoftSetting>},
    {nSoftKey::GLOBAL_METER_PEAK_HOLD_RESET, &Plain<cMeterPeakHoldResetSoftControl, cMeterPeakHoldResetSoftSetting>},
    {nSoftKey::SURFACE_PAFL_NUMBER_FUNCTION, &Plain<cSurfacePAFLNumberSoftControl, cSurfacePAFLNumberSoftSetting>,
     true},
};

tBuilder FindBuilder(nSoftKey::eFunction function, cSurfaceSoftControlFactory::eKeys keys)
{
    for (const sFactoryEntry& entry : kEntries)
    {
        if (entry.function == function)
        {
            // A row for user keys only is hidden from other callers: SURFACE_PAFL_NUMBER_FUNCTION
            // asked for with IPCTLR_KEYS gives null, just as if the code were not in the table.
            const bool offered = !entry.userKeysOnly || keys == cSurfaceSoftControlFactory::eKeys::USER_KEYS;
            return offered ? entry.builder : nullptr;
        }
    }
    return nullptr;
}
} // namespace

cSurfaceSoftControlFactory::cSurfaceSoftControlFactory(std::function<UBYTE()> currentRole)
    : mCurrentRole(std::move(currentRole))
{
}

cSoftControl* cSurfaceSoftControlFactory::FromSoftSetting(const cSoftSetting* setting, UWORD index, bool isLED,
                                                          cSoftLEDCallback* callback, const char* prefix,
                                                          cSoftControlAssignmentHelpers* helpers)
{
    if (setting == nullptr)
    {
        DEBUG_ERR_TRACE("SoftSetting cannot be NULL");
        return nullptr;
    }
    // Checked before the table is searched, so a user key without helpers is refused even if its
    // control would not need them.
    if (helpers == nullptr)
    {
        DEBUG_ERR_TRACE("SoftControlAssignmentHelpers cannot be NULL");
        return nullptr;
    }
    if (cSoftControl* control = SurfaceKeyFromSoftSetting(*setting, index, isLED, callback, prefix, helpers,
                                                          GetCurrentRoleID(), eKeys::USER_KEYS))
    {
        return control;
    }
    return cSoftControlFactoryBase::FromSoftSetting(setting, index, isLED, callback, prefix, helpers);
}

cSoftControl* cSurfaceSoftControlFactory::SurfaceKeyFromSoftSetting(const cSoftSetting& setting, UWORD index,
                                                                    bool isLED, cSoftLEDCallback* callback,
                                                                    const char* prefix,
                                                                    cSoftControlAssignmentHelpers* helpers,
                                                                    UBYTE role, eKeys keys)
{
    // The lookup comes before the name is made, so a code that belongs to another factory costs
    // only the search.
    const tBuilder builder = FindBuilder(setting.GetFunction(), keys);
    if (builder == nullptr)
    {
        return nullptr;
    }
    char name[kNameLength];
    MakeControlName(name, prefix, isLED, index, int(setting.GetFunction()));
    // Null for a setting whose class does not carry its code: the next factory decides, as for any other.
    return builder(sBuild{name, &setting, index, isLED, callback, helpers, role});
}
