/*
 * Looks up a controller model and turns a parameter method number into a group, a layer and an
 * item index. The steps run in that order: FindModel gives the table row, FindParameterGroup the
 * group and offset, and SplitLayerOffset divides the offset of a per-layer group. Output arguments
 * are written on success alone, so test the result before using them.
 */
#include "Common/SoftSettings/IPCtlrLayerDataModels.h"

#include "JVNet/Core/Trace.h"

namespace nIPCtlrModel
{
const sModel* FindModel(UBYTE managerType)
{
    if (managerType >= NUMBER_OF_MODELS)
    {
        DEBUG_ERR_TRACE("Unknown Manager Type");
        return nullptr;
    }
    // Points into the constant table, so the caller must not delete it.
    return &kModels[managerType];
}

bool FindParameterGroup(const sModel& model, UWORD method, sParameterPlace& place)
{
    for (int group = 0; group < NUMBER_OF_GROUPS; ++group)
    {
        // On the CY1, method 0x100B passes four empty groups and lands in MULTI_CC_SWITCH with
        // offset 0.
        const eParameterGroup g = eParameterGroup(group);
        // An empty group starts where it ends and so takes no method.
        if (method >= model.mGroupStart[g] && method < GroupEnd(model, g))
        {
            place.mGroup = g;
            place.mOffset = UWORD(method - model.mGroupStart[g]);
            return true;
        }
    }
    return false;
}

namespace
{
// The items of one layer in a per-layer group; 0 for any other group.
UWORD PerLayerCount(const sModel& model, eParameterGroup group)
{
    switch (group)
    {
    case SWITCH_SETTINGS:
        return model.mKeySwitches;
    case LED_SETTINGS:
        return model.mKeyLEDs;
    case CONTROLLER_SETTINGS:
        return model.mControllers;
    default:
        return 0;
    }
}
} // namespace

bool SplitLayerOffset(const sModel& model, eParameterGroup group, UWORD offset, UBYTE& layer, UWORD& index)
{
    const UWORD count = PerLayerCount(model, group);
    if (count == 0)
    {
        DEBUG_ERR_TRACE("%s has no items in parameter group %d", model.mModelText, int(group));
        return false;
    }
    const UWORD whole = UWORD(offset / count);
    // Compared before narrowing to a byte, or layer 256 would turn into 0. CY6 switch offset 45
    // gives 45 / 19 = layer 2, index 7; offset 114 gives layer 6 and is refused.
    if (whole >= model.mMaximumLayers)
    {
        DEBUG_ERR_TRACE("Layer %d out of bounds", int(whole));
        return false;
    }
    layer = UBYTE(whole);
    index = UWORD(offset % count);
    return true;
}
} // namespace nIPCtlrModel
