#include "TouchScreen/Forms/Scenes/SceneSafes/UISceneSafeManager.h"

using namespace nSafeTypes;

cUISceneSafeManager::cUISceneSafeManager(QObject* parent) : QObject(parent) {}

void cUISceneSafeManager::SetMixerConfiguration(const sMixerConfigurationSettings& configuration)
{
    mMixerConfiguration = configuration;
}

void cUISceneSafeManager::MixerConfigChanged(const sMixerConfigurationSettings& configuration)
{
    SetMixerConfiguration(configuration);
}

void cUISceneSafeManager::SetStaticTwins() {}

void cUISceneSafeManager::SetDynamicTwins(const cChannelProxyManager*, const cSocketManager*) {}

void cUISceneSafeManager::UpdateMainPans(const cChannelProxyManager*, const sMixerConfigurationSettings&) {}

void cUISceneSafeManager::HideExtraGPIOs() {}

quint64 cUISceneSafeManager::Key(eSafeFamily family, UBYTE column, UBYTE columnIndex, UBYTE row, UBYTE rowIndex)
{
    return (quint64(family) << 32) | (quint64(column) << 24) | (quint64(columnIndex) << 16) | (quint64(row) << 8) |
           quint64(rowIndex);
}

cSceneSafeCell* cUISceneSafeManager::GetCell(eSafeFamily family, UBYTE column, UBYTE columnIndex, UBYTE row,
                                             UBYTE rowIndex) const
{
    return mCells.value(Key(family, column, columnIndex, row, rowIndex), nullptr);
}

void cUISceneSafeManager::RegisterCell(eSafeFamily family, UBYTE column, UBYTE columnIndex, UBYTE row,
                                       UBYTE rowIndex, cSceneSafeCell* cell)
{
    mCells.insert(Key(family, column, columnIndex, row, rowIndex), cell);
}

void cUISceneSafeManager::UnregisterCell(eSafeFamily family, UBYTE column, UBYTE columnIndex, UBYTE row,
                                         UBYTE rowIndex)
{
    mCells.remove(Key(family, column, columnIndex, row, rowIndex));
}

UBYTE cUISceneSafeManager::GetMixTypeAndOffset(UBYTE mix, UBYTE& offset,
                                               const sMixerConfigurationSettings& configuration)
{
    offset = 0;
    if (mix >= configuration.GetNumberOfMixes())
    {
        return MIX_NO_ROW;
    }
    if (configuration.IsMixChannelStereo(mix) && !configuration.IsMixChannelStereoLHS(mix))
    {
        return MIX_NO_ROW;
    }
    offset = configuration.GetChannelStripTypeNumberFromMixNumberInternal(mix);
    switch (configuration.GetChannelStripTypeFromMixNumber(mix))
    {
    case MONO_GROUP_CHANNEL:
        return MIX_GROUP_ROW;
    case STEREO_GROUP_CHANNEL:
        return MIX_STEREO_GROUP_ROW;
    case MONO_AUX_CHANNEL:
        return MIX_AUX_ROW;
    case STEREO_AUX_CHANNEL:
        return MIX_STEREO_AUX_ROW;
    case MONO_MATRIX_CHANNEL:
        return MIX_MATRIX_ROW;
    case STEREO_MATRIX_CHANNEL:
        return MIX_STEREO_MATRIX_ROW;
    case MAIN_CHANNEL:
        return MIX_MAIN_ROW;
    default:
        offset = 0;
        return MIX_NO_ROW;
    }
}
