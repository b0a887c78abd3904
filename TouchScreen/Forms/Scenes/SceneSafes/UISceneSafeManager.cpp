/*
 * Finds scene-safe cells by family, column and row, and keeps on/off loads for cells until they
 * can be given out. Callers that know the family only at run time go through VisitSafesFamily(),
 * which turns plain bytes into the family's own column and row types. Kept loads are stored per
 * kind under a packed cell address; GiveKeptLoads() later unpacks it, sets the fresh cells and
 * drops that family's entries. The rest maps mixes and sockets to grid rows, with the row-count
 * enumerator standing for "no row".
 */
#include "TouchScreen/Forms/Scenes/SceneSafes/UISceneSafeManager.h"

#include "Common/TouchScreen/UIManagers/ChannelProxy.h"
#include "Common/TouchScreen/UIManagers/ChannelProxyList.h"
#include "Common/TouchScreen/UIManagers/ChannelProxyManager.h"
#include "JVNet/Core/Trace.h"
#include "TouchScreen/Forms/Scenes/SceneSafes/SceneSafeCell.h"

using namespace nSafeTypes;

namespace
{
// The Mix grid's row of each strip type 0 to 10; the input's entry is never used (it is traced).
constexpr eMixRow kMixRowOfStripType[] = {
    NUMBER_OF_MIX_ROW_TYPES,  // none
    NUMBER_OF_MIX_ROW_TYPES,  // input
    MIX_GROUP_CHANNEL,        // mono group
    MIX_STEREO_GROUP_CHANNEL, // stereo group
    MIX_AUX_CHANNEL,          // mono aux
    MIX_STEREO_AUX_CHANNEL,   // stereo aux
    NUMBER_OF_MIX_ROW_TYPES,  // mono FX send
    NUMBER_OF_MIX_ROW_TYPES,  // stereo FX send
    MIX_MAIN_CHANNEL,         // main
    MIX_MATRIX_CHANNEL,       // mono matrix
    MIX_STEREO_MATRIX_CHANNEL // stereo matrix
};
// The strip type indexes the table directly, so a missing entry would shift rows or read past the
// end.
static_assert(sizeof(kMixRowOfStripType) / sizeof(kMixRowOfStripType[0]) == STEREO_MATRIX_CHANNEL + 1,
              "one row per strip type up to the stereo matrix");

// Controller rows 8 to 15; the surface record's walker visits GPIO units 0 to 7 only.
constexpr UBYTE kFirstExtraGPIORow = 8;
constexpr UBYTE kLastExtraGPIORow = 15;
constexpr UBYTE kGPIOsPerController = 8;
} // namespace

cUISceneSafeManager::cUISceneSafeManager(QObject* parent) : QObject(parent) {}

void cUISceneSafeManager::MixerConfigChanged(const sMixerConfigurationSettings& configuration)
{
    if (!configuration.IsValid())
    {
        DEBUG_ERR_TRACE("Mixer configuration not valid: the safes grids keep the previous one");
        return;
    }
    mMixerConfiguration = configuration;
}

void cUISceneSafeManager::UpdateMainPans(const cChannelProxyManager* proxies,
                                         const sMixerConfigurationSettings& configuration)
{
    if (proxies == nullptr)
    {
        return;
    }
    const cChannelProxyList& mains = proxies->GetProxies(MAIN_CHANNEL);
    for (auto it = mains.constBegin(); it != mains.constEnd(); ++it)
    {
        const cChannelProxy* const proxy = *it;
        if (proxy == nullptr || !proxy->IsValid())
        {
            continue;
        }
        // Set afresh for each main, because GetMixTypeAndOffset() leaves it untouched for the
        // right half of a stereo mix.
        UBYTE offset = 0;
        const eMixRow row = GetMixTypeAndOffset(proxy->GetChannelNumber(), offset, configuration);
        cSceneSafeCell* const cell = GetCell(MIX_IMAGE_CONTROL, 0, row, offset);
        if (cell != nullptr)
        {
            // A mono main has no image control; the right half of a stereo main has no row at all.
            cell->setExists(proxy->IsStereo() && proxy->IsLeftHandSide());
        }
    }
}

// Clears the exists flag of up to 128 cells: 8 rows, each with 8 inputs and 8 outputs. Cells that
// are not found are skipped, so it has effect only on cells already registered.
void cUISceneSafeManager::HideExtraGPIOs()
{
    for (UBYTE row = kFirstExtraGPIORow; row <= kLastExtraGPIORow; ++row)
    {
        for (eIPControllerColumn column : {IPC_SURFACE_GPIO_IN, IPC_SURFACE_GPIO_OUT})
        {
            for (UBYTE index = 0; index < kGPIOsPerController; ++index)
            {
                if (cSceneSafeCell* const cell = GetCell(column, index, IPC_IP_CONTROLLER, row))
                {
                    cell->setExists(false);
                }
            }
        }
    }
}

cSceneSafeCell* cUISceneSafeManager::GetCell(eSafeFamily family, UBYTE column, UBYTE columnIndex, UBYTE row,
                                             UBYTE rowIndex) const
{
    cSceneSafeCell* cell = nullptr;
    // The pointer passed in carries only a type and is never read. The four-argument call inside
    // picks the typed lookup, not this function again; the result stays null if nothing is found.
    VisitSafesFamily(family, [&](auto* columnType) {
        typedef std::remove_pointer_t<decltype(columnType)> C;
        typedef typename sSafesFamily<C>::tRow R;
        cell = GetCell(C(column), columnIndex, R(row), rowIndex);
    });
    return cell;
}

// Same dispatch as in the untyped GetCell(): the bytes are cast to the family's enums without a
// range check here.
void cUISceneSafeManager::RegisterCell(eSafeFamily family, UBYTE column, UBYTE columnIndex, UBYTE row,
                                       UBYTE rowIndex, cSceneSafeCell* cell)
{
    VisitSafesFamily(family, [&](auto* columnType) {
        typedef std::remove_pointer_t<decltype(columnType)> C;
        typedef typename sSafesFamily<C>::tRow R;
        RegisterCell(C(column), columnIndex, R(row), rowIndex, cell);
    });
}

void cUISceneSafeManager::UnregisterCell(eSafeFamily family, UBYTE column, UBYTE columnIndex, UBYTE row,
                                         UBYTE rowIndex)
{
    VisitSafesFamily(family, [&](auto* columnType) {
        typedef std::remove_pointer_t<decltype(columnType)> C;
        typedef typename sSafesFamily<C>::tRow R;
        UnregisterCell(C(column), columnIndex, R(row), rowIndex);
    });
}

namespace
{
// Packs the five parts into one key, a byte each with the family above bit 32. Family 1, column 2,
// column index 0, row 3, row index 5 gives 0x102000305. GiveKeptLoads() undoes exactly this
// layout, so both must change together.
quint64 CellAddress(eSafeFamily family, UBYTE column, UBYTE columnIndex, UBYTE row, UBYTE rowIndex)
{
    return (quint64(family) << 32) | (quint64(column) << 24) | (quint64(columnIndex) << 16) | (quint64(row) << 8) |
           quint64(rowIndex);
}
} // namespace

void cUISceneSafeManager::SetDeferred(eSafeFamily family, bool deferred)
{
    // Guards the array index: a family at or past the count is ignored.
    if (family < NUMBER_OF_SAFE_FAMILIES)
    {
        mDeferred[family] = deferred;
    }
}

void cUISceneSafeManager::KeepLoad(int kind, eSafeFamily family, UBYTE column, UBYTE columnIndex, UBYTE row,
                                   UBYTE rowIndex, bool on) const
{
    if (kind >= 0 && kind < kKinds)
    {
        // A later load for the same kind and cell replaces the earlier one, so only the last value
        // is given out.
        mKeptLoads[kind].insert(CellAddress(family, column, columnIndex, row, rowIndex), on);
    }
}

void cUISceneSafeManager::ForgetLoad(int kind, eSafeFamily family, UBYTE column, UBYTE columnIndex, UBYTE row,
                                     UBYTE rowIndex) const
{
    // The test for an empty hash only saves work; removing an address that was never kept does
    // nothing.
    if (kind >= 0 && kind < kKinds && !mKeptLoads[kind].isEmpty())
    {
        mKeptLoads[kind].remove(CellAddress(family, column, columnIndex, row, rowIndex));
    }
}

// Empties the family's kept loads in every kind, but sets a cell only if it exists, is in the
// fresh set and its kind is below kinds. The rest are dropped unused, so no load is given twice.
// setOn needs at least as many entries as kinds, up to kKinds, and its functions must not keep or
// forget loads of the same kind, which would upset the running iterator.
void cUISceneSafeManager::GiveKeptLoads(eSafeFamily family, const QSet<const cSceneSafeCell*>& fresh,
                                        const tSetOn* setOn, int kinds)
{
    for (int kind = 0; kind < kKinds; ++kind)
    {
        QHash<quint64, bool>& kept = mKeptLoads[kind];
        for (auto it = kept.begin(); it != kept.end();)
        {
            const quint64 address = it.key();
            // Loads of other families stay until their own call.
            if (eSafeFamily(address >> 32) != family)
            {
                ++it;
                continue;
            }
            // Each cast keeps the low 8 bits after the shift, which is exactly one part of the
            // address.
            cSceneSafeCell* const cell = GetCell(family, UBYTE(address >> 24), UBYTE(address >> 16),
                                                 UBYTE(address >> 8), UBYTE(address));
            if (cell != nullptr && kind < kinds && fresh.contains(cell))
            {
                setOn[kind](cell, it.value());
            }
            // erase() returns the next entry, so the loop advances here and not in its header.
            it = kept.erase(it);
        }
    }
}

// Counts loads, not cells: one cell kept under two kinds counts twice.
int cUISceneSafeManager::KeptLoads() const
{
    int count = 0;
    for (const QHash<quint64, bool>& kept : mKeptLoads)
    {
        count += kept.size();
    }
    return count;
}

int cUISceneSafeManager::GetNumberOfCells() const
{
    int count = 0;
    for (int family = 0; family < NUMBER_OF_SAFE_FAMILIES; ++family)
    {
        VisitSafesFamily(eSafeFamily(family), [&](auto* columnType) {
            typedef std::remove_pointer_t<decltype(columnType)> C;
            // Cells are nested by column, column index and row; only the innermost containers are
            // counted.
            for (const auto& indexes : GetCells<C, typename sSafesFamily<C>::tRow>())
            {
                for (const auto& rows : indexes)
                {
                    for (const auto& cells : rows)
                    {
                        count += cells.size();
                    }
                }
            }
        });
    }
    return count;
}

void cUISceneSafeManager::PairCells(cSceneSafeCell* a, cSceneSafeCell* b)
{
    // The link is set both ways or not at all, so a missing cell never leaves a one-sided twin.
    if (a != nullptr && b != nullptr)
    {
        a->setUniqueTwin(b);
        b->setUniqueTwin(a);
    }
}

// The range is checked before the table is indexed. Inputs and types outside the table are traced;
// "none" and the FX sends give the same "no row" answer silently, from their table entries.
eMixRow cUISceneSafeManager::GetMixRowOfStripType(eChannelStripType type)
{
    if (type == INPUT_CHANNEL || type < NO_CHANNEL || type > STEREO_MATRIX_CHANNEL)
    {
        DEBUG_ERR_TRACE("Not a valid mix type");
        return NUMBER_OF_MIX_ROW_TYPES;
    }
    return kMixRowOfStripType[type];
}

eMixRow cUISceneSafeManager::GetMixTypeAndOffset(UBYTE mix, UBYTE& offset,
                                                 const sMixerConfigurationSettings& configuration)
{
    // The right half of a stereo mix shares the left half's row, so it gets none of its own, and
    // offset is not written. Callers must set offset beforehand or test the row first.
    if (configuration.IsMixChannelStereo(mix) && !configuration.IsMixChannelStereoLHS(mix))
    {
        return NUMBER_OF_MIX_ROW_TYPES;
    }
    // A mix number past the end of the cache gets offset 0 instead of a read out of bounds.
    offset = mix < sMixerConfigurationSettings::kMixNumberCacheSize ? configuration.mMixNumberCache[mix] : 0;
    return GetMixRowOfStripType(configuration.GetChannelStripTypeFromMixNumber(mix));
}

// Writes offset only when a row is found, so callers must check the row before using it.
eSocketRow cUISceneSafeManager::GetRowTypeAndOffset(cSocket::eSocketLocation location, UWORD number, UBYTE& offset)
{
    constexpr UWORD kLastLocalPreamp = 11;
    switch (location)
    {
    case cSocket::LOC_LOCAL:
        // The analogue group has 12 rows: number 11 gives offset 11, while 12 has no row and is
        // turned away without a trace.
        if (number > kLastLocalPreamp)
        {
            return SOCKET_SAFE_NUMBER_OF_ROWS;
        }
        offset = UBYTE(number);
        return SOCKET_ANALOGUE;
    case cSocket::LOC_IO_PORT_1:
        offset = UBYTE(number);
        return SOCKET_IO_PORT_1;
    case cSocket::LOC_IO_PORT_2:
        offset = UBYTE(number);
        return SOCKET_IO_PORT_2;
    case cSocket::LOC_PZ:
        offset = UBYTE(number);
        return SOCKET_PZ;
    default:
        DEBUG_ERR_TRACE("Socket type doesn't have a preamp");
        return SOCKET_SAFE_NUMBER_OF_ROWS;
    }
}
