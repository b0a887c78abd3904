/*
 * Lays out one grid cell per place of a walk over the manager's mixer configuration and registers
 * each with the manager, which is handed only the raw pointer. The object owns the cells and
 * headers, so a layout is torn down in full before the next is built. Nothing here watches the
 * configuration: after a change, Rebuild has to be called again. The manager is used up to the
 * destructor and must outlive this object.
 */
#include "TouchScreen/Forms/Scenes/SceneSafes/SafesGridStandIn.h"

#include "Common/TouchScreen/UIManagers/GlobalSafesOverlayMapping.h"
#include "TouchScreen/Forms/Scenes/SceneSafes/SceneSafeCellImpl.h"
#include "TouchScreen/Forms/Scenes/SceneSafes/UISceneSafeManager.h"

#include <QHash>

#include <type_traits>

using namespace nSafeTypes;
using namespace nGlobalSafesOverlay;

namespace
{
// The stand-in spans every family, so its headers take plain numbers for their types.
typedef cSceneSafeColumnHeaderImpl<UBYTE> tColumnHeader;
typedef cSceneSafeRowHeaderImpl<UBYTE> tRowHeader;
typedef cSceneSafeCellImpl<UBYTE, UBYTE> tCell;
} // namespace

// A cell with the key it was registered under, so that Clear can unregister it even after the
// configuration has changed.
struct cSafesGridStandIn::sCell
{
    eSafeFamily mFamily;
    UBYTE mColumn;
    UBYTE mColumnIndex;
    UBYTE mRow;
    UBYTE mRowIndex;
    std::unique_ptr<cSceneSafeCell> mCell;
};

cSafesGridStandIn::cSafesGridStandIn(cUISceneSafeManager* manager, QObject* parent)
    : QObject(parent), mManager(manager)
{
    Rebuild();
}

cSafesGridStandIn::~cSafesGridStandIn()
{
    Clear();
}

void cSafesGridStandIn::Clear()
{
    // Unregister first: once mCells is cleared, the manager's pointers to these cells would
    // dangle.
    for (const sCell& cell : mCells)
    {
        mManager->UnregisterCell(cell.mFamily, cell.mColumn, cell.mColumnIndex, cell.mRow, cell.mRowIndex);
    }
    mCells.clear();
    mHeaders.clear();
}

void cSafesGridStandIn::Rebuild()
{
    // Must come before the walk, or the old cells would still be found by GetCell and their places
    // skipped.
    Clear();
    QHash<quint64, tRowHeader*> rows;
    QHash<quint64, tColumnHeader*> columns;
    // One header per key, shared by its cells. The hash gives a null entry for a new key, filled
    // here; mHeaders owns the node, the hashes last only for this rebuild.
    const auto header = [this](auto& headers, quint64 key) {
        auto*& node = headers[key];
        if (node == nullptr)
        {
            auto made = std::make_unique<std::remove_pointer_t<std::decay_t<decltype(node)>>>(QString(), QString(),
                                                                                             nullptr);
            node = made.get();
            mHeaders.push_back(std::move(made));
        }
        return node;
    };
    const auto add = [&](const sPlace& place) {
        // The first cell at a place stays; a repeated place adds nothing, nor does one where
        // another owner has registered a cell.
        if (mManager->GetCell(place.mFamily, place.mColumn, place.mColumnIndex, place.mRow, place.mRowIndex) !=
            nullptr)
        {
            return;
        }
        // Family from bit 32, type in bits 8 to 15, index below: type 2, index 5 gives 517 plus
        // the family's bits.
        const quint64 family = quint64(place.mFamily) << 32;
        tRowHeader* const row = header(rows, family | (quint64(place.mRow) << 8) | place.mRowIndex);
        tColumnHeader* const column = header(columns, family | (quint64(place.mColumn) << 8) | place.mColumnIndex);
        mCells.push_back(sCell{place.mFamily, place.mColumn, place.mColumnIndex, place.mRow, place.mRowIndex,
                               std::make_unique<tCell>(column, row, true, nullptr)});
        cSceneSafeCell* const cell = mCells.back().mCell.get();
        row->addChild(cell);
        column->addChild(cell);
        cell->setColumnParentNode(column);
        mManager->RegisterCell(place.mFamily, place.mColumn, place.mColumnIndex, place.mRow, place.mRowIndex, cell);
    };
    ForEachGridPlace(mManager->GetMixerConfiguration(), add);
}

void cSafesGridStandIn::ForEachGridPlace(const sMixerConfigurationSettings& configuration, const tPlaceVisitor& add)
{
    for (int section = INPUT_SECTION; section < NUMBER_OF_SECTIONS; ++section)
    {
        ForEachPlace(eSection(section), configuration, add);
    }
    // Cells the grids show that no global safe stands for.
    for (UWORD mix = 0; mix < configuration.GetNumberOfMixes(); ++mix)
    {
        // Filled in by the call below; it becomes the row index within the mix's row type.
        UBYTE offset = 0;
        const UBYTE row = cUISceneSafeManager::GetMixTypeAndOffset(UBYTE(mix), offset, configuration);
        if (row == NUMBER_OF_MIX_ROW_TYPES)
        {
            continue;
        }
        const bool matrix = row == MIX_MATRIX_CHANNEL || row == MIX_STEREO_MATRIX_CHANNEL;
        // Columns 10 to 21 give 12 places for a mix, 10 to 32 give 23 for a matrix.
        for (UBYTE column = 10; column <= (matrix ? 32 : 21); ++column)
        {
            add(sPlace{MIX_SAFES, column, 0, row, offset, 0, 0});
        }
    }
    // Independent of the configuration: 16 rows of 11 member types, 176 places.
    for (UBYTE dca = 0; dca < 16; ++dca)
    {
        for (UBYTE column = 0; column <= 10; ++column)
        {
            add(sPlace{DCA_SAFES, column, 0, 0, dca, 0, 0});
        }
    }
}

int cSafesGridStandIn::GetNumberOfCells() const
{
    return int(mCells.size());
}
