#pragma once

// How the safes grids' cells meet the two safes and recall-filter records,
// once for every section and every node-state kind. A section is a walker
// over its table: for a mixer configuration it names, in table order, each
// cell address (family, column, column index, row, row index) with the byte
// position of its flag in the section's packed form. The five kinds share the
// walkers through their policies, which say which state of a cell they read
// and set and which sticky dirty flag they raise; load, store and dirty check
// are written here once over any walker:
// - load: a cell the lookup misses ignores its byte (a deferred family keeps it for its late layout);
//   any other takes it, exists or not;
// - store: a missed cell leaves its byte as it was; any other writes its state, exists or not;
// - dirty check: a missed or non-existing cell is skipped; a raised flag stays raised and the
//   cell is not read; otherwise the flag becomes whether byte and state differ.
// Sections whose table has not landed have no walker and are passed over by every operation.
// GUI thread, or the message thread under the message-poll lock for loads; no lock of its own. The
// sticky flags are process-wide and meant for one dirty check of a kind at a time.
#include "Common/StageBox/MixerConfigurationSettings.h"
#include "JVNet/Core/Types.h"
#include "TouchScreen/Forms/Scenes/SceneSafes/SafeTypes.h"
#include "TouchScreen/Forms/Scenes/SceneSafes/SceneSafeNode.h"

#include <QSet>

#include <functional>

class cSceneSafeCell;
class cStageBoxSceneSafesOrRecallFilter;
class cSurfaceSceneSafesOrRecallFilter;
class cUISceneSafeManager;

// The sticky dirty flags of the kinds that are checked: false at start, cleared by a composite check.
struct GSDirtyCheck
{
    static bool mDirty;
};
struct GSODirtyCheck
{
    static bool mDirty;
};
struct RFDirtyCheck
{
    static bool mDirty;
};
struct RoFDirtyCheck
{
    static bool mDirty;
};

// What every kind policy offers beside its own SetOn, On and Dirty: the seven engine-side loads in
// order, the surface load, the composite store with the surface store, and the composite dirty
// check (false for a kind without a flag).
template <class K>
struct sSafesKind
{
    static void LoadStageBox(cUISceneSafeManager& manager, const cStageBoxSceneSafesOrRecallFilter& record);
    static void LoadSurface(cUISceneSafeManager& manager, const cSurfaceSceneSafesOrRecallFilter& record);
    static void Store(const cUISceneSafeManager& manager, cStageBoxSceneSafesOrRecallFilter& stageBox,
                      cSurfaceSceneSafesOrRecallFilter& surface);
    static bool IsDirty(const cUISceneSafeManager& manager, const cStageBoxSceneSafesOrRecallFilter& stageBox,
                        const cSurfaceSceneSafesOrRecallFilter& surface);
};

// The kind policies: SetOn sets the kind's state through the node's recursive setter, On reads it,
// Dirty is the kind's sticky flag (none for the update filter).
struct GlobalSafes : sSafesKind<GlobalSafes>
{
    static constexpr int kKind = 0;
    static constexpr const char* kName = "UI Scene Safe Manager Name";
    static void SetOn(cSceneSafeCell* cell, cSceneSafeNode::eSceneSafeOn on);
    static cSceneSafeNode::eSceneSafeOn On(const cSceneSafeCell* cell);
    static bool* Dirty() { return &GSDirtyCheck::mDirty; }
};
struct GlobalSafesOverlay : sSafesKind<GlobalSafesOverlay>
{
    static constexpr int kKind = 1;
    static constexpr const char* kName = "UI Overlay Scene Safe Manager Name";
    static void SetOn(cSceneSafeCell* cell, cSceneSafeNode::eSceneSafeOn on);
    static cSceneSafeNode::eSceneSafeOn On(const cSceneSafeCell* cell);
    static bool* Dirty() { return &GSODirtyCheck::mDirty; }
};
struct RecallFilters : sSafesKind<RecallFilters>
{
    static constexpr int kKind = 2;
    static void SetOn(cSceneSafeCell* cell, cSceneSafeNode::eSceneSafeOn on);
    static cSceneSafeNode::eSceneSafeOn On(const cSceneSafeCell* cell);
    static bool* Dirty() { return &RFDirtyCheck::mDirty; }
};
struct UpdateFilters : sSafesKind<UpdateFilters>
{
    static constexpr int kKind = 3;
    static void SetOn(cSceneSafeCell* cell, cSceneSafeNode::eSceneSafeOn on);
    static cSceneSafeNode::eSceneSafeOn On(const cSceneSafeCell* cell);
    static bool* Dirty() { return nullptr; }
};
struct RoleFilters : sSafesKind<RoleFilters>
{
    static constexpr int kKind = 4;
    static void SetOn(cSceneSafeCell* cell, cSceneSafeNode::eSceneSafeOn on);
    static cSceneSafeNode::eSceneSafeOn On(const cSceneSafeCell* cell);
    static bool* Dirty() { return &RoFDirtyCheck::mDirty; }
};

namespace nSafesRecordMapping
{
// In the order every composite operation visits them; the first seven are the engine-side record's
// message parts 1 to 7, the last the surface record.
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

// One row of a section's table.
struct sCellFlag
{
    nSafeTypes::eSafeFamily mFamily;
    UBYTE mColumn;
    UBYTE mColumnIndex;
    UBYTE mRow;
    UBYTE mRowIndex;
    // The flag's byte in the section's packed form.
    ULONG mPosition;
};

typedef std::function<void(const sCellFlag&)> tCellFlagVisitor;
// Every row of a section's table for a configuration, in table order.
typedef void (*tSectionWalker)(const sMixerConfigurationSettings& configuration, const tCellFlagVisitor& visit);

// The section's walker; null while its table has not landed (or for a section out of range).
tSectionWalker GetSectionWalker(eSection section);

// A flag by its packed position: the engine-side sections' in the engine-side record, the surface
// section's in the surface record. Null beyond the section, for the surface section in the
// engine-side record, and for an engine-side section in the surface record.
bool* SectionFlag(cStageBoxSceneSafesOrRecallFilter& record, eSection section, ULONG position);
const bool* SectionFlag(const cStageBoxSceneSafesOrRecallFilter& record, eSection section, ULONG position);
bool* SectionFlag(cSurfaceSceneSafesOrRecallFilter& record, eSection section, ULONG position);
const bool* SectionFlag(const cSurfaceSceneSafesOrRecallFilter& record, eSection section, ULONG position);

// The cell of a table row in the manager's index; null where the grid has none.
cSceneSafeCell* FindCell(const cUISceneSafeManager& manager, const sCellFlag& flag);

// The three operations of one section for kind K over either record; a section without a walker
// does nothing. The configuration is the manager's.
template <class K, class tRecord>
void Load(const cUISceneSafeManager& manager, eSection section, const tRecord& record);
template <class K, class tRecord>
void Store(const cUISceneSafeManager& manager, eSection section, tRecord& record);
template <class K, class tRecord>
void CheckDirty(const cUISceneSafeManager& manager, eSection section, const tRecord& record);

// The flags kept for a deferred family (cUISceneSafeManager::SetDeferred), every kind's, into the cells
// of fresh, which its late layout made; then forgotten.
void GiveKeptLoads(cUISceneSafeManager& manager, nSafeTypes::eSafeFamily family,
                   const QSet<const cSceneSafeCell*>& fresh);

// Sections 1 to 7 in order into the engine-side record (the surface is stored by its own call).
template <class K>
void StoreStageBox(const cUISceneSafeManager& manager, cStageBoxSceneSafesOrRecallFilter& record);
// The seven engine-side loads in order, then the surface load.
template <class K>
void LoadAll(const cUISceneSafeManager& manager, const cStageBoxSceneSafesOrRecallFilter& stageBox,
             const cSurfaceSceneSafesOrRecallFilter& surface);
// Clears K's flag, checks the engine-side sections in order and stops at the first that raises it,
// then the surface; gives the flag.
template <class K>
bool CheckDirty(const cUISceneSafeManager& manager, const cStageBoxSceneSafesOrRecallFilter& stageBox,
                const cSurfaceSceneSafesOrRecallFilter& surface);
} // namespace nSafesRecordMapping
