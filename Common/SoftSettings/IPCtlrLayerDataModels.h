#pragma once

// The three IP-controller models as one table: how many keys, LEDs,
// controllers and screens each has, its layers, its LCD-view key and where
// each group of its dynamic parameters begins. Groups follow one another
// without a gap, so a group whose count is 0 (the CY1's keys) has no method
// and never matches one. Constant data and pure functions; any thread.
#include "JVNet/Core/Types.h"

#include <cstddef>

namespace nIPCtlrModel
{
// The manager types that are controllers; 3, the GPIO unit, has no layers.
enum eModel : UBYTE
{
    CY6 = 0,
    CY8 = 1,
    CY1 = 2,
    NUMBER_OF_MODELS = 3,
};

enum eParameterGroup : int
{
    SWITCH_STATE = 0,
    LED_STATE,
    SWITCH_SETTINGS,
    LED_SETTINGS,
    MULTI_CC_SWITCH,
    LATCHING_SWITCH,
    CONTROLLER_VALUE,
    CONTROLLER_ECHO,
    CONTROLLER_RANGE,
    CONTROLLER_SETTINGS,
    NUMBER_OF_GROUPS,
};

constexpr UWORD kFirstParameterMethod = 0x1000;
// Parameters 0 to 10 are fixed; the groups start after them.
constexpr UWORD kFirstGroupMethod = kFirstParameterMethod + 11;
constexpr UWORD kNoLCDViewKey = 0xFFFF;
constexpr UBYTE kMaximumLayers = 6;

struct sModel
{
    // "%s %s %02d" of the display prefix takes this as its middle part.
    const char* mModelText;
    UWORD mKeySwitches;
    UWORD mKeyLEDs;
    UWORD mControllers;
    UWORD mLCDScreens;
    // Both the rotary push switches and the latching switch controls.
    UWORD mMultiCCSwitches;
    UBYTE mMaximumLayers;
    UWORD mLCDViewKeyIndex;
    UWORD mParameters;
    UWORD mGroupStart[NUMBER_OF_GROUPS];
};

inline constexpr sModel kModels[NUMBER_OF_MODELS] = {
    {"CY6 -", 19, 19, 12, 6, 6, 6, 18, 397,
     {0x100B, 0x101E, 0x1031, 0x10A3, 0x1115, 0x111B, 0x1121, 0x112D, 0x1139, 0x1145}},
    {"CY8 -", 23, 23, 8, 8, 0, 6, 22, 405,
     {0x100B, 0x1022, 0x1039, 0x10C3, 0x114D, 0x114D, 0x114D, 0x1155, 0x115D, 0x1165}},
    {"CY1 -", 0, 0, 2, 1, 1, 1, kNoLCDViewKey, 21,
     {0x100B, 0x100B, 0x100B, 0x100B, 0x100B, 0x100C, 0x100D, 0x100F, 0x1011, 0x1013}},
};

// How many parameters a group holds, from the model's counts.
constexpr UWORD GroupSizeFromCounts(const sModel& model, eParameterGroup group)
{
    switch (group)
    {
    case SWITCH_STATE:
        return model.mKeySwitches;
    case LED_STATE:
        return model.mKeyLEDs;
    case SWITCH_SETTINGS:
        return UWORD(model.mKeySwitches * model.mMaximumLayers);
    case LED_SETTINGS:
        return UWORD(model.mKeyLEDs * model.mMaximumLayers);
    case MULTI_CC_SWITCH:
    case LATCHING_SWITCH:
        return model.mMultiCCSwitches;
    case CONTROLLER_VALUE:
    case CONTROLLER_ECHO:
    case CONTROLLER_RANGE:
        return model.mControllers;
    case CONTROLLER_SETTINGS:
        return UWORD(model.mControllers * model.mMaximumLayers);
    case NUMBER_OF_GROUPS:
        break;
    }
    return 0;
}

// One past the group's last method: the next group's start, or the end of the parameters.
constexpr UWORD GroupEnd(const sModel& model, eParameterGroup group)
{
    return group + 1 < NUMBER_OF_GROUPS ? model.mGroupStart[group + 1]
                                        : UWORD(kFirstParameterMethod + model.mParameters);
}

// The method table and the counts must describe the same parameters.
constexpr bool GroupsMatchCounts(const sModel& model)
{
    if (model.mGroupStart[SWITCH_STATE] != kFirstGroupMethod || model.mMaximumLayers > kMaximumLayers ||
        model.mMaximumLayers == 0)
    {
        return false;
    }
    for (int group = 0; group < NUMBER_OF_GROUPS; ++group)
    {
        const eParameterGroup g = eParameterGroup(group);
        if (GroupEnd(model, g) - model.mGroupStart[g] != GroupSizeFromCounts(model, g))
        {
            return false;
        }
    }
    return model.mLCDViewKeyIndex == kNoLCDViewKey ? model.mKeySwitches == 0
                                                   : model.mLCDViewKeyIndex < model.mKeySwitches;
}
static_assert(GroupsMatchCounts(kModels[CY6]), "CY6 parameter groups and counts disagree");
static_assert(GroupsMatchCounts(kModels[CY8]), "CY8 parameter groups and counts disagree");
static_assert(GroupsMatchCounts(kModels[CY1]), "CY1 parameter groups and counts disagree");

// Where a method lies among the groups.
struct sParameterPlace
{
    eParameterGroup mGroup = NUMBER_OF_GROUPS;
    UWORD mOffset = 0;
};

// The model of a manager type; a type that is no controller is traced and gives null.
const sModel* FindModel(UBYTE managerType);
// False when the method lies in no group (fixed parameters, beyond the model's parameters).
bool FindParameterGroup(const sModel& model, UWORD method, sParameterPlace& place);
// Splits an offset in one of the three per-layer settings groups into layer
// and index; false, with a trace, for another group, a group the model has
// no items in (nothing is divided by 0) or a layer beyond its maximum.
bool SplitLayerOffset(const sModel& model, eParameterGroup group, UWORD offset, UBYTE& layer, UWORD& index);
} // namespace nIPCtlrModel
