#pragma once

// Where each flag of the two global safes records stands in the safes grids:
// for every section, the places (family, column, column index, row, row
// index) and the record entry and flag each one maps, in the order the
// tables give them, with per-bus flags placed by the mixer configuration's
// bus numbers. The overlay's loads, stores and dirty checks walk these
// places; a place whose grid has no cell is skipped by all three. Pure data
// and arithmetic: any thread.
#include "Common/StageBox/MixerConfigurationSettings.h"
#include "JVNet/Core/Types.h"
#include "TouchScreen/Forms/Scenes/SceneSafes/SafeTypes.h"
#include "TouchScreen/Forms/Scenes/SceneSafes/SafesRecordMapping.h"

#include <functional>

class cStageBoxSceneSafesOrRecallFilter;
class cSurfaceSceneSafesOrRecallFilter;

namespace nGlobalSafesOverlay
{
enum eSection
{
    INPUT_SECTION = 0,
    MIX_SECTION,
    FX_SECTION,
    FX_SEND_SECTION,
    FX_RETURN_SECTION,
    DCA_SECTION,
    OTHER_SECTION,
    SURFACE_SECTION,
    NUMBER_OF_SECTIONS
};

struct sPlace
{
    nSafeTypes::eSafeFamily mFamily;
    UBYTE mColumn;
    UBYTE mColumnIndex;
    UBYTE mRow;
    UBYTE mRowIndex;
    // The record entry (0 for the other and surface sections, whose flags are counted from their start).
    UWORD mEntry;
    UWORD mFlag;
};

typedef std::function<void(const sPlace&)> tPlaceVisitor;

// Every mapped place of a section, in table order (an FX return's left entry before its right).
void ForEachPlace(eSection section, const sMixerConfigurationSettings& configuration, const tPlaceVisitor& visit);

// The flag a place maps; the surface section's in the surface record, the others' in the stage-box record.
bool& Flag(cStageBoxSceneSafesOrRecallFilter& record, eSection section, UWORD entry, UWORD flag);
bool Flag(const cStageBoxSceneSafesOrRecallFilter& record, eSection section, UWORD entry, UWORD flag);
bool& Flag(cSurfaceSceneSafesOrRecallFilter& record, UWORD flag);
bool Flag(const cSurfaceSceneSafesOrRecallFilter& record, UWORD flag);

// The overlay check's one flag: cleared before a check, set by the first difference.
using ::GSODirtyCheck;
} // namespace nGlobalSafesOverlay
