#pragma once

// The touch screen's manager of the safes grids, in its least form: the copy
// of the mixer configuration the grids are laid out for, the table of every
// grid's leaf cells by family, column, column index, row and row index (the
// grids register their cells; the table owns none), and the global safes
// overlay's mapping between those cells and the two safes records. GUI
// thread only. Owned by the UI manager holder.
#include "Common/StageBox/MixerConfigurationSettings.h"
#include "JVNet/Core/Types.h"
#include "TouchScreen/Forms/Scenes/SceneSafes/SafeTypes.h"

#include <QHash>
#include <QObject>

class cChannelProxyManager;
class cSceneSafeCell;
class cSocketManager;
class cStageBoxSceneSafesOrRecallFilter;
class cSurfaceSceneSafesOrRecallFilter;

class cUISceneSafeManager : public QObject
{
    Q_OBJECT
public:
    explicit cUISceneSafeManager(QObject* parent = nullptr);

    const sMixerConfigurationSettings& GetMixerConfiguration() const { return mMixerConfiguration; }
    void SetMixerConfiguration(const sMixerConfigurationSettings& configuration);

    // The steps of a safes-model rebuild around the models' own (cSafesModelManager::Reconfigure).
    // The configuration comes first; the twins, main pans and GPIO rows follow the models. The
    // least grids have no twinned, pan or GPIO cells yet, so the last four change nothing so far;
    // a null proxy or socket manager (not made yet) is passed over.
    void MixerConfigChanged(const sMixerConfigurationSettings& configuration);
    void SetStaticTwins();
    void SetDynamicTwins(const cChannelProxyManager* proxies, const cSocketManager* sockets);
    void UpdateMainPans(const cChannelProxyManager* proxies, const sMixerConfigurationSettings& configuration);
    void HideExtraGPIOs();

    // Null when the family's grid has no cell there.
    cSceneSafeCell* GetCell(nSafeTypes::eSafeFamily family, UBYTE column, UBYTE columnIndex, UBYTE row,
                            UBYTE rowIndex) const;
    void RegisterCell(nSafeTypes::eSafeFamily family, UBYTE column, UBYTE columnIndex, UBYTE row, UBYTE rowIndex,
                      cSceneSafeCell* cell);
    void UnregisterCell(nSafeTypes::eSafeFamily family, UBYTE column, UBYTE columnIndex, UBYTE row, UBYTE rowIndex);
    int GetNumberOfCells() const { return mCells.size(); }

    // The Mix grid's row of a mix (nSafeTypes::eMixRow; MIX_NO_ROW for an FX send or the right half of a
    // stereo mix) and, in offset, its index within that row.
    static UBYTE GetMixTypeAndOffset(UBYTE mix, UBYTE& offset, const sMixerConfigurationSettings& configuration);
    static UBYTE GetInputRowGrouping(UBYTE input) { return UBYTE(input / 12); }

    // The global safes overlay: each section of a record into the cells' overlay states, the cells back
    // into the records, and whether a shown cell differs from its flag.
    void LoadGSOInput(const cStageBoxSceneSafesOrRecallFilter& record);
    void LoadGSOMix(const cStageBoxSceneSafesOrRecallFilter& record);
    void LoadGSOFX(const cStageBoxSceneSafesOrRecallFilter& record);
    void LoadGSOFXSend(const cStageBoxSceneSafesOrRecallFilter& record);
    void LoadGSOFXReturn(const cStageBoxSceneSafesOrRecallFilter& record);
    void LoadGSODCA(const cStageBoxSceneSafesOrRecallFilter& record);
    void LoadGSOOther(const cStageBoxSceneSafesOrRecallFilter& record);
    void LoadGSOSurface(const cSurfaceSceneSafesOrRecallFilter& record);
    void StoreGSOStageBox(cStageBoxSceneSafesOrRecallFilter& record) const;
    void StoreGSOSurface(cSurfaceSceneSafesOrRecallFilter& record) const;
    void CheckGSODirtyInput(const cStageBoxSceneSafesOrRecallFilter& record) const;
    void CheckGSODirtyMix(const cStageBoxSceneSafesOrRecallFilter& record) const;
    void CheckGSODirtyFX(const cStageBoxSceneSafesOrRecallFilter& record) const;
    void CheckGSODirtyFXSend(const cStageBoxSceneSafesOrRecallFilter& record) const;
    void CheckGSODirtyFXReturn(const cStageBoxSceneSafesOrRecallFilter& record) const;
    void CheckGSODirtyDCA(const cStageBoxSceneSafesOrRecallFilter& record) const;
    void CheckGSODirtyOther(const cStageBoxSceneSafesOrRecallFilter& record) const;
    void CheckGSODirtySurface(const cSurfaceSceneSafesOrRecallFilter& record) const;
    bool CheckGSODirty(const cStageBoxSceneSafesOrRecallFilter& stageBox,
                       const cSurfaceSceneSafesOrRecallFilter& surface) const;

private:
    static quint64 Key(nSafeTypes::eSafeFamily family, UBYTE column, UBYTE columnIndex, UBYTE row, UBYTE rowIndex);

    sMixerConfigurationSettings mMixerConfiguration;
    QHash<quint64, cSceneSafeCell*> mCells;
};
