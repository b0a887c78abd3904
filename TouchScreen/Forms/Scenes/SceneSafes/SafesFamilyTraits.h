#pragma once

// What tells the fourteen safes families apart outside their header builders,
// keyed by the family's column enumeration: the family, its row enumeration,
// its tab text and whether the safes pages show it. Read by the model
// template and the scene-safe manager's per-family cell stores. Plain
// constants; any thread.
#include "TouchScreen/Forms/Scenes/SceneSafes/SafeTypes.h"

template <class C>
struct sSafesFamily;

#define OSTRAND_SAFES_FAMILY(COLUMN, ROW, FAMILY, NAME, SHOW)                                                       \
    template <>                                                                                                    \
    struct sSafesFamily<nSafeTypes::COLUMN>                                                                        \
    {                                                                                                              \
        typedef nSafeTypes::ROW tRow;                                                                              \
        static constexpr nSafeTypes::eSafeFamily kFamily = nSafeTypes::FAMILY;                                     \
        static constexpr const char* kName = NAME;                                                                 \
        static constexpr bool kShouldShow = SHOW;                                                                  \
    };

// In the order of the models' list.
OSTRAND_SAFES_FAMILY(eInputColumn, eInputRow, INPUT_SAFES, "Inputs", true)
OSTRAND_SAFES_FAMILY(eMixColumn, eMixRow, MIX_SAFES, "Mixes", true)
OSTRAND_SAFES_FAMILY(eFXUnitColumn, eFXUnitRow, FX_UNIT_SAFES, "FX Units", true)
OSTRAND_SAFES_FAMILY(eFXSendColumn, eFXSendRow, FX_SEND_SAFES, "FX Sends", true)
OSTRAND_SAFES_FAMILY(eFXReturnColumn, eFXReturnRow, FX_RETURN_SAFES, "FX Returns", true)
OSTRAND_SAFES_FAMILY(eDCAColumn, eDCARow, DCA_SAFES, "DCAs", true)
OSTRAND_SAFES_FAMILY(eMuteGroupColumn, eMuteGroupRow, MUTE_GROUP_SAFES, "Mute Groups", true)
OSTRAND_SAFES_FAMILY(eSoftKeyColumn, eSoftKeyRow, SOFT_KEY_SAFES, "SoftKeys", true)
OSTRAND_SAFES_FAMILY(eMIDIColumn, eMIDIRow, MIDI_SAFES, "MIDI", true)
OSTRAND_SAFES_FAMILY(eIPControllerColumn, eIPControllerRow, IP_CONTROLLER_SAFES, "Controllers", true)
OSTRAND_SAFES_FAMILY(eDynamicsColumn, eDynamicsRow, DYNAMICS_SAFES, "Wistro", true)
OSTRAND_SAFES_FAMILY(eSocketColumn, eSocketRow, SOCKET_SAFES, "Preamps", false)
OSTRAND_SAFES_FAMILY(eOtherColumn, eOtherRow, OTHER_SAFES, "Other", true)
OSTRAND_SAFES_FAMILY(eMiscColumn, eMiscRow, MISC_SAFES, "Misc", false)

#undef OSTRAND_SAFES_FAMILY

// Calls visit with a null pointer of the family's column enumeration, so that a caller holding a
// family number reaches the family's templates; an unknown family calls nothing and gives false.
template <class F>
bool VisitSafesFamily(nSafeTypes::eSafeFamily family, F&& visit)
{
    using namespace nSafeTypes;
    switch (family)
    {
    case INPUT_SAFES: visit(static_cast<eInputColumn*>(nullptr)); return true;
    case MIX_SAFES: visit(static_cast<eMixColumn*>(nullptr)); return true;
    case FX_UNIT_SAFES: visit(static_cast<eFXUnitColumn*>(nullptr)); return true;
    case FX_SEND_SAFES: visit(static_cast<eFXSendColumn*>(nullptr)); return true;
    case FX_RETURN_SAFES: visit(static_cast<eFXReturnColumn*>(nullptr)); return true;
    case DCA_SAFES: visit(static_cast<eDCAColumn*>(nullptr)); return true;
    case MUTE_GROUP_SAFES: visit(static_cast<eMuteGroupColumn*>(nullptr)); return true;
    case SOFT_KEY_SAFES: visit(static_cast<eSoftKeyColumn*>(nullptr)); return true;
    case MIDI_SAFES: visit(static_cast<eMIDIColumn*>(nullptr)); return true;
    case IP_CONTROLLER_SAFES: visit(static_cast<eIPControllerColumn*>(nullptr)); return true;
    case DYNAMICS_SAFES: visit(static_cast<eDynamicsColumn*>(nullptr)); return true;
    case SOCKET_SAFES: visit(static_cast<eSocketColumn*>(nullptr)); return true;
    case OTHER_SAFES: visit(static_cast<eOtherColumn*>(nullptr)); return true;
    case MISC_SAFES: visit(static_cast<eMiscColumn*>(nullptr)); return true;
    case NUMBER_OF_SAFE_FAMILIES: break;
    }
    return false;
}
