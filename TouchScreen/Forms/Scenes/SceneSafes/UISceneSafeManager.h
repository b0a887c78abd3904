#pragma once

// The touch screen's scene-safe manager: the one object through which the
// rest of the touch screen reaches the scene-safes grids. It keeps, for each
// of the fourteen safes families, a store of that family's leaf cells by
// column type, column index, row type and row index (the grids register and
// unregister their cells; the stores own none), the copy of the mixer
// configuration the grids are built for, the mapping of a mix number or a
// socket to its grid row, the exists corrections of the main-pan and extra
// GPIO cells after a rebuild, the twin cells (the fixed table paired after
// every rebuild, and the preamp twins that follow each channel's patching
// through its proxy's and its socket's signals), and the record operations of
// every node-state kind between those cells and the two safes records, with
// the flags loaded for a family whose layout waits for its grid to be shown.
// GUI thread only; no lock. Owned by
// the safes-model manager, which drives every rebuild.
#include "Common/StageBox/MixerConfigurationSettings.h"
#include "Common/TouchScreen/UIManagers/Socket.h"
#include "JVNet/Core/Types.h"
#include "TouchScreen/Forms/Scenes/SceneSafes/SafeTypes.h"
#include "TouchScreen/Forms/Scenes/SceneSafes/SafesFamilyTraits.h"
#include "TouchScreen/Forms/Scenes/SceneSafes/SafesRecordMapping.h"

#include <QHash>
#include <QObject>
#include <QSet>

#include <tuple>
#include <type_traits>

class cChannelProxy;
class cChannelProxyManager;
class cSceneSafeCell;
class cSocketManager;
class cStageBoxSceneSafesOrRecallFilter;
class cSurfaceSceneSafesOrRecallFilter;

// One family's leaf cells: column type, column index, row type, row index.
template <class C, class R>
using tSafeCellStore = QHash<C, QHash<unsigned char, QHash<R, QHash<unsigned char, cSceneSafeCell*>>>>;

class cUISceneSafeManager : public QObject
{
    Q_OBJECT
public:
    explicit cUISceneSafeManager(QObject* parent = nullptr);

    const sMixerConfigurationSettings& GetMixerConfiguration() const { return mMixerConfiguration; }

    // Takes the configuration the grids are rebuilt for. One that fails IsValid is traced and left:
    // the grids and the record mappings keep counting with the last good one.
    void MixerConfigChanged(const sMixerConfigurationSettings& configuration);
    void SetMixerConfiguration(const sMixerConfigurationSettings& configuration) { MixerConfigChanged(configuration); }

    // The steps of a reconfiguration after the models' rebuilds (cSafesModelManager::Reconfigure). A
    // null proxy or socket manager (not made yet) is passed over.
    void SetStaticTwins();
    void SetDynamicTwins(const cChannelProxyManager* proxies, const cSocketManager* sockets);
    // The preamp twins of one channel: its preamp cells become twins of the cells of the sockets that
    // feed it and exist only where such a socket carries a preamp. A null or channel-less mix proxy is
    // traced "UpdateMixChannelPreampTwin with NULL Channel".
    void UpdateInputChannelPreampTwin(const cChannelProxy* proxy);
    void UpdateMixChannelPreampTwin(const cChannelProxy* proxy);
    // A socket's preamp cell exists while the socket carries a preamp.
    void UpdateSocketPreamp(const cSocket* socket);
    // The channel cell twins the socket's cell and takes its states; a socket that cannot be a preamp
    // source (a missing one included) leaves the channel cell without twin, not existing.
    void PairPreampWithChannel(const cSocket* socket, cSceneSafeCell* channelCell);
    // Each valid main's image-control cell exists only for the left half of a stereo main.
    void UpdateMainPans(const cChannelProxyManager* proxies, const sMixerConfigurationSettings& configuration);
    // The GPIO cells of controller rows 8 to 15 never exist.
    void HideExtraGPIOs();

    template <class C, class R>
    tSafeCellStore<C, R>& GetCells()
    {
        static_assert(std::is_same<R, typename sSafesFamily<C>::tRow>::value, "a family's own row enumeration");
        return std::get<sSafesFamily<C>::kFamily>(mStores);
    }
    template <class C, class R>
    const tSafeCellStore<C, R>& GetCells() const
    {
        static_assert(std::is_same<R, typename sSafesFamily<C>::tRow>::value, "a family's own row enumeration");
        return std::get<sSafesFamily<C>::kFamily>(mStores);
    }
    // Null when any level is missing; never inserts.
    template <class C, class R>
    cSceneSafeCell* GetCell(C column, UBYTE columnIndex, R row, UBYTE rowIndex) const
    {
        const tSafeCellStore<C, R>& store = GetCells<C, R>();
        const auto columns = store.constFind(column);
        if (columns == store.constEnd())
        {
            return nullptr;
        }
        const auto rows = columns->constFind(columnIndex);
        if (rows == columns->constEnd())
        {
            return nullptr;
        }
        const auto indexes = rows->constFind(row);
        if (indexes == rows->constEnd())
        {
            return nullptr;
        }
        return indexes->value(rowIndex, nullptr);
    }
    template <class C, class R>
    void RegisterCell(C column, UBYTE columnIndex, R row, UBYTE rowIndex, cSceneSafeCell* cell)
    {
        GetCells<C, R>()[column][columnIndex][row][rowIndex] = cell;
    }
    // Inner tables left empty stay.
    template <class C, class R>
    void UnregisterCell(C column, UBYTE columnIndex, R row, UBYTE rowIndex)
    {
        tSafeCellStore<C, R>& store = GetCells<C, R>();
        const auto columns = store.find(column);
        if (columns == store.end())
        {
            return;
        }
        const auto rows = columns->find(columnIndex);
        if (rows == columns->end())
        {
            return;
        }
        const auto indexes = rows->find(row);
        if (indexes != rows->end())
        {
            indexes->remove(rowIndex);
        }
    }

    // The same by family number, for the walks over several families (the overlay's places, the safe
    // highlight's tabs). Null for an unknown family.
    cSceneSafeCell* GetCell(nSafeTypes::eSafeFamily family, UBYTE column, UBYTE columnIndex, UBYTE row,
                            UBYTE rowIndex) const;
    void RegisterCell(nSafeTypes::eSafeFamily family, UBYTE column, UBYTE columnIndex, UBYTE row, UBYTE rowIndex,
                      cSceneSafeCell* cell);
    void UnregisterCell(nSafeTypes::eSafeFamily family, UBYTE column, UBYTE columnIndex, UBYTE row, UBYTE rowIndex);
    // Every leaf cell registered, over all families.
    int GetNumberOfCells() const;

    // A deferred family keeps the cells of its last layout until its grid is shown (the safes-model
    // manager lays it out then). A record load that finds no cell of such a family keeps its flag, by
    // kind and cell address, for the cells the late layout makes; a later load of that address replaces
    // it. Laying the family out gives every new cell its kept flags and forgets them all.
    void SetDeferred(nSafeTypes::eSafeFamily family, bool deferred);
    bool IsDeferred(nSafeTypes::eSafeFamily family) const
    {
        return family < nSafeTypes::NUMBER_OF_SAFE_FAMILIES && mDeferred[family];
    }
    void KeepLoad(int kind, nSafeTypes::eSafeFamily family, UBYTE column, UBYTE columnIndex, UBYTE row,
                  UBYTE rowIndex, bool on) const;
    void ForgetLoad(int kind, nSafeTypes::eSafeFamily family, UBYTE column, UBYTE columnIndex, UBYTE row,
                    UBYTE rowIndex) const;
    // setOn[kind] sets that kind's state. Only the cells in fresh take flags.
    typedef void (*tSetOn)(cSceneSafeCell* cell, bool on);
    void GiveKeptLoads(nSafeTypes::eSafeFamily family, const QSet<const cSceneSafeCell*>& fresh,
                       const tSetOn* setOn, int kinds);
    int KeptLoads() const;

    // Both become each other's unique twin; nothing when either is null.
    static void PairCells(cSceneSafeCell* a, cSceneSafeCell* b);

    // The Mix grid's row of a mix and, in offset, the mix's number within its strip type.
    // NUMBER_OF_MIX_ROW_TYPES (no row) for the right half of a stereo mix (offset left as it was), an
    // FX send or no strip; an input or an unknown strip type is traced "Not a valid mix type".
    static nSafeTypes::eMixRow GetMixTypeAndOffset(UBYTE mix, UBYTE& offset,
                                                   const sMixerConfigurationSettings& configuration);
    // The row of a strip type in the Mix grid, as GetMixTypeAndOffset maps it (traces included).
    static nSafeTypes::eMixRow GetMixRowOfStripType(eChannelStripType type);
    // The preamp grid's row of a socket and, in offset, its index there; SOCKET_SAFE_NUMBER_OF_ROWS (no
    // row) for a local socket above 11 and, traced "Socket type doesn't have a preamp", for a location
    // without preamps; offset is then left as it was.
    static nSafeTypes::eSocketRow GetRowTypeAndOffset(cSocket::eSocketLocation location, UWORD number,
                                                      UBYTE& offset);
    static UBYTE GetInputRowGrouping(UBYTE input) { return UBYTE(input / 12); }

    // The record operations of every kind (tag GS, GSO, RF, UF, RoF) and section, named Load<tag><section>,
    // Store<tag><section> and Check<tag>Dirty<section>, with the composites Store<tag>StageBox (sections
    // Input to Other in order), Load<tag>All (all eight) and Check<tag>Dirty (true at the first section
    // that differs). The walks and the per-cell rules are the record mapping's.
#define OSTRAND_SAFES_SECTION(TAG, KIND, NAME, SECTION, RECORD)                                                       \
    void Load##TAG##NAME(const RECORD& record) { nSafesRecordMapping::Load<KIND>(*this, SECTION, record); }            \
    void Store##TAG##NAME(RECORD& record) const { nSafesRecordMapping::Store<KIND>(*this, SECTION, record); }          \
    void Check##TAG##Dirty##NAME(const RECORD& record) const                                                           \
    {                                                                                                                  \
        nSafesRecordMapping::CheckDirty<KIND>(*this, SECTION, record);                                                 \
    }
#define OSTRAND_SAFES_KIND(TAG, KIND)                                                                                  \
    OSTRAND_SAFES_SECTION(TAG, KIND, Input, nSafesRecordMapping::INPUT_SECTION, cStageBoxSceneSafesOrRecallFilter)     \
    OSTRAND_SAFES_SECTION(TAG, KIND, Mix, nSafesRecordMapping::MIX_SECTION, cStageBoxSceneSafesOrRecallFilter)         \
    OSTRAND_SAFES_SECTION(TAG, KIND, FX, nSafesRecordMapping::FX_SECTION, cStageBoxSceneSafesOrRecallFilter)           \
    OSTRAND_SAFES_SECTION(TAG, KIND, FXSend, nSafesRecordMapping::FX_SEND_SECTION, cStageBoxSceneSafesOrRecallFilter)  \
    OSTRAND_SAFES_SECTION(TAG, KIND, FXReturn, nSafesRecordMapping::FX_RETURN_SECTION,                                 \
                          cStageBoxSceneSafesOrRecallFilter)                                                           \
    OSTRAND_SAFES_SECTION(TAG, KIND, DCA, nSafesRecordMapping::DCA_SECTION, cStageBoxSceneSafesOrRecallFilter)         \
    OSTRAND_SAFES_SECTION(TAG, KIND, Other, nSafesRecordMapping::OTHER_SECTION, cStageBoxSceneSafesOrRecallFilter)     \
    OSTRAND_SAFES_SECTION(TAG, KIND, Surface, nSafesRecordMapping::SURFACE_SECTION, cSurfaceSceneSafesOrRecallFilter)  \
    void Store##TAG##StageBox(cStageBoxSceneSafesOrRecallFilter& record) const                                         \
    {                                                                                                                  \
        nSafesRecordMapping::StoreStageBox<KIND>(*this, record);                                                       \
    }                                                                                                                  \
    void Load##TAG##All(const cStageBoxSceneSafesOrRecallFilter& stageBox,                                             \
                        const cSurfaceSceneSafesOrRecallFilter& surface)                                               \
    {                                                                                                                  \
        nSafesRecordMapping::LoadAll<KIND>(*this, stageBox, surface);                                                  \
    }
    OSTRAND_SAFES_KIND(GS, GlobalSafes)
    OSTRAND_SAFES_KIND(GSO, GlobalSafesOverlay)
    OSTRAND_SAFES_KIND(RF, RecallFilters)
    OSTRAND_SAFES_KIND(UF, UpdateFilters)
    OSTRAND_SAFES_KIND(RoF, RoleFilters)
#undef OSTRAND_SAFES_KIND
#undef OSTRAND_SAFES_SECTION
    bool CheckGSDirty(const cStageBoxSceneSafesOrRecallFilter& stageBox,
                      const cSurfaceSceneSafesOrRecallFilter& surface) const
    {
        return nSafesRecordMapping::CheckDirty<GlobalSafes>(*this, stageBox, surface);
    }
    bool CheckGSODirty(const cStageBoxSceneSafesOrRecallFilter& stageBox,
                       const cSurfaceSceneSafesOrRecallFilter& surface) const
    {
        return nSafesRecordMapping::CheckDirty<GlobalSafesOverlay>(*this, stageBox, surface);
    }
    bool CheckRFDirty(const cStageBoxSceneSafesOrRecallFilter& stageBox,
                      const cSurfaceSceneSafesOrRecallFilter& surface) const
    {
        return nSafesRecordMapping::CheckDirty<RecallFilters>(*this, stageBox, surface);
    }
    bool CheckRoFDirty(const cStageBoxSceneSafesOrRecallFilter& stageBox,
                       const cSurfaceSceneSafesOrRecallFilter& surface) const
    {
        return nSafesRecordMapping::CheckDirty<RoleFilters>(*this, stageBox, surface);
    }

public slots:
    // The updates of the proxy or socket that sent the signal; a sender of another class changes nothing.
    void UpdateInputChannelPreampTwinSlot();
    void UpdateMixChannelPreampTwinSlot();
    void UpdateSocketPreampSlot();

private:
    // How many channels of a strip type the twin table runs over: 96 inputs, 16 FX returns, the
    // active mains, else the configuration's count.
    UBYTE CountOf(eChannelStripType type) const;
    // The preamp grid's cell of a socket; null for a socket without a preamp row.
    cSceneSafeCell* GetSocketCell(const cSocket& socket) const;

    template <class C>
    using tStoreOf = tSafeCellStore<C, typename sSafesFamily<C>::tRow>;

    // In the order of nSafeTypes::eSafeFamily.
    std::tuple<tStoreOf<nSafeTypes::eInputColumn>, tStoreOf<nSafeTypes::eMixColumn>,
               tStoreOf<nSafeTypes::eFXUnitColumn>, tStoreOf<nSafeTypes::eFXSendColumn>,
               tStoreOf<nSafeTypes::eFXReturnColumn>, tStoreOf<nSafeTypes::eDCAColumn>,
               tStoreOf<nSafeTypes::eMuteGroupColumn>, tStoreOf<nSafeTypes::eSoftKeyColumn>,
               tStoreOf<nSafeTypes::eMIDIColumn>, tStoreOf<nSafeTypes::eIPControllerColumn>,
               tStoreOf<nSafeTypes::eDynamicsColumn>, tStoreOf<nSafeTypes::eSocketColumn>,
               tStoreOf<nSafeTypes::eOtherColumn>, tStoreOf<nSafeTypes::eMiscColumn>>
        mStores;
    sMixerConfigurationSettings mMixerConfiguration;
    bool mDeferred[nSafeTypes::NUMBER_OF_SAFE_FAMILIES] = {};
    // The kept flags of the deferred families by kind, under their cell addresses (CellAddress).
    static constexpr int kKinds = 5;
    mutable QHash<quint64, bool> mKeptLoads[kKinds];
};
