/*
 * Moves safe and filter states between the grids' cells and the flag bytes of two records, in both
 * directions, and compares the two. Each operation asks a section's walker for its rows, finds the
 * row's cell through the manager and its byte through SectionFlag, and lets the policy K choose
 * which state of the cell is meant. The composite operations run the sections in enumerator order
 * and share K's static dirty flag, which they clear before checking. The templates are defined
 * here alone, so the instantiations at the end are what other sources link against.
 */
#include "TouchScreen/Forms/Scenes/SceneSafes/SafesRecordMapping.h"

#include "Common/StageBox/StageBoxSceneSafesOrRecallFilter.h"
#include "Common/Surface/SceneManagement/SurfaceSceneSafesOrRecallFilter.h"
#include "Common/TouchScreen/UIManagers/GlobalSafesOverlayMapping.h"
#include "TouchScreen/Forms/Scenes/SceneSafes/SafesSectionWalkers.h"
#include "TouchScreen/Forms/Scenes/SceneSafes/SceneSafeCell.h"
#include "TouchScreen/Forms/Scenes/SceneSafes/UISceneSafeManager.h"

#include <vector>

// One flag per checked kind, so a check of one kind leaves the result of another alone.
bool GSDirtyCheck::mDirty = false;
bool GSODirtyCheck::mDirty = false;
bool RFDirtyCheck::mDirty = false;
bool RoFDirtyCheck::mDirty = false;

// These SetOn and On pairs are where a kind is tied to its own accessors on the cell; the
// templates below know only K. They dereference the cell untested, so callers must have ruled out
// null.
void GlobalSafes::SetOn(cSceneSafeCell* cell, cSceneSafeNode::eSceneSafeOn on)
{
    cell->setOnGS(on);
}
cSceneSafeNode::eSceneSafeOn GlobalSafes::On(const cSceneSafeCell* cell)
{
    return cell->onGS();
}
void GlobalSafesOverlay::SetOn(cSceneSafeCell* cell, cSceneSafeNode::eSceneSafeOn on)
{
    cell->setOnGSO(on);
}
cSceneSafeNode::eSceneSafeOn GlobalSafesOverlay::On(const cSceneSafeCell* cell)
{
    return cell->onGSO();
}
void RecallFilters::SetOn(cSceneSafeCell* cell, cSceneSafeNode::eSceneSafeOn on)
{
    cell->setOnRF(on);
}
cSceneSafeNode::eSceneSafeOn RecallFilters::On(const cSceneSafeCell* cell)
{
    return cell->onRF();
}
void UpdateFilters::SetOn(cSceneSafeCell* cell, cSceneSafeNode::eSceneSafeOn on)
{
    cell->setOnUF(on);
}
cSceneSafeNode::eSceneSafeOn UpdateFilters::On(const cSceneSafeCell* cell)
{
    return cell->onUF();
}
void RoleFilters::SetOn(cSceneSafeCell* cell, cSceneSafeNode::eSceneSafeOn on)
{
    cell->setOnRoF(on);
}
cSceneSafeNode::eSceneSafeOn RoleFilters::On(const cSceneSafeCell* cell)
{
    return cell->onRoF();
}

namespace nSafesRecordMapping
{
namespace
{
// One line per section, in section order.
constexpr tSectionWalker kWalkers[NUMBER_OF_SECTIONS] = {
    &WalkInputSection,
    &WalkMixSection,
    &WalkFXSection,
    &WalkFXSendSection,
    &WalkFXReturnSection,
    &WalkDCASection,
    &WalkOtherSection,
    &WalkSurfaceSection,
};
} // namespace

tSectionWalker GetSectionWalker(eSection section)
{
    // Callers cast plain ints to eSection, so the range is tested before indexing;
    // NUMBER_OF_SECTIONS itself, 8, would already read past the table.
    if (section < INPUT_SECTION || section >= NUMBER_OF_SECTIONS)
    {
        return nullptr;
    }
    // The enumerator value is the index, so the table has to keep the order of eSection.
    return kWalkers[section];
}

bool* SectionFlag(cStageBoxSceneSafesOrRecallFilter& record, eSection section, ULONG position)
{
    // The cast to a const record selects the const overload; without it this function would call
    // itself forever. Taking const off the result is sound because the caller's record was not
    // const.
    return const_cast<bool*>(SectionFlag(static_cast<const cStageBoxSceneSafesOrRecallFilter&>(record), section,
                                         position));
}

const bool* SectionFlag(const cStageBoxSceneSafesOrRecallFilter& record, eSection section, ULONG position)
{
    if (section < INPUT_SECTION || section > OTHER_SECTION)
    {
        return nullptr;
    }
    // Sections count from 0 and message parts from 1: INPUT_SECTION (0) reads part 1 and
    // OTHER_SECTION (6) part 7. The position is passed on without a test here.
    return record.GetPackedFlag(int(section) + 1, position);
}

bool* SectionFlag(cSurfaceSceneSafesOrRecallFilter& record, eSection section, ULONG position)
{
    return const_cast<bool*>(SectionFlag(static_cast<const cSurfaceSceneSafesOrRecallFilter&>(record), section,
                                         position));
}

const bool* SectionFlag(const cSurfaceSceneSafesOrRecallFilter& record, eSection section, ULONG position)
{
    // The last valid position is kMessageLength - 1; the test keeps the pointer arithmetic below
    // inside the record.
    if (section != SURFACE_SECTION || position >= cSurfaceSceneSafesOrRecallFilter::kMessageLength)
    {
        return nullptr;
    }
    // The record is its flags back to back (asserted beside it).
    return reinterpret_cast<const bool*>(&record) + position;
}

cSceneSafeCell* FindCell(const cUISceneSafeManager& manager, const sCellFlag& flag)
{
    return manager.GetCell(flag.mFamily, flag.mColumn, flag.mColumnIndex, flag.mRow, flag.mRowIndex);
}

template <class K, class tRecord>
void Load(const cUISceneSafeManager& manager, eSection section, const tRecord& record)
{
    // The manager is const here, yet the states of its cells change, and so do its kept loads.
    const tSectionWalker walk = GetSectionWalker(section);
    if (walk == nullptr)
    {
        return;
    }
    walk(manager.GetMixerConfiguration(), [&](const sCellFlag& row) {
        cSceneSafeCell* const cell = FindCell(manager, row);
        const bool* const flag = SectionFlag(record, section, row.mPosition);
        // Tested before the cell is looked at, because both the direct set and the kept load read
        // the byte.
        if (flag == nullptr)
        {
            return;
        }
        if (cell != nullptr)
        {
            K::SetOn(cell, BoolToOn(*flag));
        }
        if (manager.IsDeferred(row.mFamily))
        {
            // A cell found now is one the late layout keeps: it holds the flag itself.
            if (cell != nullptr)
            {
                // An earlier load may have kept a value for this address while the cell was
                // absent; dropping it leaves the newer state as the only one.
                manager.ForgetLoad(K::kKind, row.mFamily, row.mColumn, row.mColumnIndex, row.mRow, row.mRowIndex);
            }
            else
            {
                // Kept under the kind number as well as the address, so the same cell can have a
                // different value waiting for each kind. GiveKeptLoads hands them out once the
                // layout has made the cell.
                manager.KeepLoad(K::kKind, row.mFamily, row.mColumn, row.mColumnIndex, row.mRow, row.mRowIndex,
                                 *flag);
            }
        }
    });
}

namespace
{
// Gives every kind the same plain signature, cell and bool, so that the manager can call them from
// a table without knowing the policy types.
template <class K>
void SetKept(cSceneSafeCell* cell, bool on)
{
    K::SetOn(cell, BoolToOn(on));
}
// By kind number.
constexpr cUISceneSafeManager::tSetOn kSetKept[] = {&SetKept<GlobalSafes>, &SetKept<GlobalSafesOverlay>,
                                                    &SetKept<RecallFilters>, &SetKept<UpdateFilters>,
                                                    &SetKept<RoleFilters>};
// Load keeps values under K::kKind and the table is read by that number. If the two orders drifted
// apart, a value kept for RecallFilters (2) would be set as another kind's state.
static_assert(GlobalSafes::kKind == 0 && GlobalSafesOverlay::kKind == 1 && RecallFilters::kKind == 2 &&
                  UpdateFilters::kKind == 3 && RoleFilters::kKind == 4,
              "kSetKept by kind number");
} // namespace

void GiveKeptLoads(cUISceneSafeManager& manager, nSafeTypes::eSafeFamily family,
                   const QSet<const cSceneSafeCell*>& fresh)
{
    manager.GiveKeptLoads(family, fresh, kSetKept, int(sizeof(kSetKept) / sizeof(kSetKept[0])));
}

// Patches the record rather than building it: bytes that no row names, or whose cell is missing,
// keep what the caller passed in.
template <class K, class tRecord>
void Store(const cUISceneSafeManager& manager, eSection section, tRecord& record)
{
    const tSectionWalker walk = GetSectionWalker(section);
    if (walk == nullptr)
    {
        return;
    }
    walk(manager.GetMixerConfiguration(), [&](const sCellFlag& row) {
        const cSceneSafeCell* const cell = FindCell(manager, row);
        bool* const flag = SectionFlag(record, section, row.mPosition);
        if (cell != nullptr && flag != nullptr)
        {
            *flag = OnToBool(K::On(cell));
        }
    });
}

// Does not clear the flag, so a flag already raised makes this call a pass without comparisons.
// The composite check below relies on that and clears it once at the start.
template <class K, class tRecord>
void CheckDirty(const cUISceneSafeManager& manager, eSection section, const tRecord& record)
{
    const tSectionWalker walk = GetSectionWalker(section);
    bool* const dirty = K::Dirty();
    if (walk == nullptr || dirty == nullptr)
    {
        return;
    }
    walk(manager.GetMixerConfiguration(), [&](const sCellFlag& row) {
        // A visitor cannot stop the walk, so the remaining rows fall through here. Without this, a
        // later row that matches would overwrite the result: row 3 differs and sets true, row 4
        // agrees and would set false again.
        if (*dirty)
        {
            return;
        }
        const cSceneSafeCell* const cell = FindCell(manager, row);
        const bool* const flag = SectionFlag(record, section, row.mPosition);
        if (cell == nullptr || flag == nullptr || !cell->GetExists())
        {
            return;
        }
        // The surface's byte of the same twin is the one compared: a full load leaves both twins with it.
        if (section == OTHER_SECTION && row.mPosition == kOtherRTAControlPosition)
        {
            // LoadAll runs the surface section last, so where the two bytes disagree the state
            // follows the surface's. Comparing this one would then report a difference straight
            // after a load.
            return;
        }
        *dirty = *flag != OnToBool(K::On(cell));
    });
}

template <class K>
void StoreStageBox(const cUISceneSafeManager& manager, cStageBoxSceneSafesOrRecallFilter& record)
{
    for (int section = INPUT_SECTION; section <= OTHER_SECTION; ++section)
    {
        Store<K>(manager, eSection(section), record);
    }
}

template <class K>
void LoadAll(const cUISceneSafeManager& manager, const cStageBoxSceneSafesOrRecallFilter& stageBox,
             const cSurfaceSceneSafesOrRecallFilter& surface)
{
    for (int section = INPUT_SECTION; section <= OTHER_SECTION; ++section)
    {
        Load<K>(manager, eSection(section), stageBox);
    }
    // Has to stay last: for a state that both records carry, the later load wins, and the dirty
    // check counts on it being the surface's.
    Load<K>(manager, SURFACE_SECTION, surface);
}

template <class K>
bool CheckDirty(const cUISceneSafeManager& manager, const cStageBoxSceneSafesOrRecallFilter& stageBox,
                const cSurfaceSceneSafesOrRecallFilter& surface)
{
    bool* const dirty = K::Dirty();
    // False here means that the kind is not tracked, not that its states match the records.
    if (dirty == nullptr)
    {
        return false;
    }
    *dirty = false;
    for (int section = INPUT_SECTION; section <= OTHER_SECTION; ++section)
    {
        // The eSection argument picks the overload for one section, which returns nothing and
        // reports through the flag.
        CheckDirty<K>(manager, eSection(section), stageBox);
        if (*dirty)
        {
            return true;
        }
    }
    // Reached only with the flag still false, so the surface comparison alone decides the result.
    CheckDirty<K>(manager, SURFACE_SECTION, surface);
    return *dirty;
}

// Lists every combination of operation and record type for one kind. A call with a kind or record
// that is not instantiated compiles against the header but fails to link.
#define OSTRAND_SAFES_KIND(K)                                                                                          \
    template void Load<K>(const cUISceneSafeManager&, eSection, const cStageBoxSceneSafesOrRecallFilter&);             \
    template void Load<K>(const cUISceneSafeManager&, eSection, const cSurfaceSceneSafesOrRecallFilter&);              \
    template void Store<K>(const cUISceneSafeManager&, eSection, cStageBoxSceneSafesOrRecallFilter&);                  \
    template void Store<K>(const cUISceneSafeManager&, eSection, cSurfaceSceneSafesOrRecallFilter&);                   \
    template void CheckDirty<K>(const cUISceneSafeManager&, eSection, const cStageBoxSceneSafesOrRecallFilter&);       \
    template void CheckDirty<K>(const cUISceneSafeManager&, eSection, const cSurfaceSceneSafesOrRecallFilter&);        \
    template void StoreStageBox<K>(const cUISceneSafeManager&, cStageBoxSceneSafesOrRecallFilter&);                    \
    template void LoadAll<K>(const cUISceneSafeManager&, const cStageBoxSceneSafesOrRecallFilter&,                     \
                             const cSurfaceSceneSafesOrRecallFilter&);                                                 \
    template bool CheckDirty<K>(const cUISceneSafeManager&, const cStageBoxSceneSafesOrRecallFilter&,                  \
                                const cSurfaceSceneSafesOrRecallFilter&);

OSTRAND_SAFES_KIND(GlobalSafes)
OSTRAND_SAFES_KIND(GlobalSafesOverlay)
OSTRAND_SAFES_KIND(RecallFilters)
OSTRAND_SAFES_KIND(UpdateFilters)
OSTRAND_SAFES_KIND(RoleFilters)
#undef OSTRAND_SAFES_KIND
} // namespace nSafesRecordMapping

// Leaves the surface record out; following it with LoadSurface gives the same order as LoadAll.
template <class K>
void sSafesKind<K>::LoadStageBox(cUISceneSafeManager& manager, const cStageBoxSceneSafesOrRecallFilter& record)
{
    for (int section = nSafesRecordMapping::INPUT_SECTION; section <= nSafesRecordMapping::OTHER_SECTION; ++section)
    {
        nSafesRecordMapping::Load<K>(manager, nSafesRecordMapping::eSection(section), record);
    }
}

// Call it after LoadStageBox when loading both records, so that the surface's byte prevails where
// they overlap.
template <class K>
void sSafesKind<K>::LoadSurface(cUISceneSafeManager& manager, const cSurfaceSceneSafesOrRecallFilter& record)
{
    nSafesRecordMapping::Load<K>(manager, nSafesRecordMapping::SURFACE_SECTION, record);
}

template <class K>
void sSafesKind<K>::Store(const cUISceneSafeManager& manager, cStageBoxSceneSafesOrRecallFilter& stageBox,
                          cSurfaceSceneSafesOrRecallFilter& surface)
{
    nSafesRecordMapping::StoreStageBox<K>(manager, stageBox);
    nSafesRecordMapping::Store<K>(manager, nSafesRecordMapping::SURFACE_SECTION, surface);
}

// Not a pure query: it resets K's flag and leaves the new result in it.
template <class K>
bool sSafesKind<K>::IsDirty(const cUISceneSafeManager& manager, const cStageBoxSceneSafesOrRecallFilter& stageBox,
                            const cSurfaceSceneSafesOrRecallFilter& surface)
{
    return nSafesRecordMapping::CheckDirty<K>(manager, stageBox, surface);
}

// Emits the static members that the policies inherit and the header only declares. A further kind
// needs a line here, one in the macro list above and an entry in kSetKept at its kind number.
template struct sSafesKind<GlobalSafes>;
template struct sSafesKind<GlobalSafesOverlay>;
template struct sSafesKind<RecallFilters>;
template struct sSafesKind<UpdateFilters>;
template struct sSafesKind<RoleFilters>;
