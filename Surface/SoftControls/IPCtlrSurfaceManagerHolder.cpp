/*
 * Builds the surface's controller managers from the rows of kManagerKinds and hands each one to
 * the base, which keeps it. The helpers and factories are made once and shared by all of them.
 * Later configuration changes reach the helpers through the two update methods, which pass on the
 * configurations the holder refers to.
 */
#include "Surface/SoftControls/IPCtlrSurfaceManagerHolder.h"

#include "Common/SoftControls/SoftControlAssignmentHelpers.h"
#include "Common/SoftSettings/IPCtlrSoftSettingFactory.h"
#include "Common/Surface/SceneManagement/SurfaceSceneSafesOrRecallFilter.h"
#include "Surface/SoftControls/IPCtlrSurfaceManager.h"
#include "Surface/SoftControls/SurfaceIPCtlrSoftControlFactory.h"

#include <cstdio>

cIPCtlrSurfaceManagerHolder::cIPCtlrSurfaceManagerHolder(
    const char* name, const char* prefix, cNonVolatileStorageManager& storage,
    const cSurfaceSceneSafesOrRecallFilter& recallFilter, const cSurfaceSceneSafesOrRecallFilter& updateFilter,
    eUnitType unitType, const char* enginePrefix, const sMixerConfigurationSettings& mixer,
    const sInputConfigurationSettings& input, std::function<UBYTE()> currentRole)
    : cIPCtlrManagerHolderBase(name), mMixerConfiguration(mixer), mInputConfiguration(input)
{
    // The helpers and factories must be set before MakeManagers runs, because it passes them to
    // each manager it builds.
    SetHelpersAndFactories(std::make_unique<cSoftControlAssignmentHelpers>(
                               kHelpersName, prefix, enginePrefix, cIPCtlrSurfaceManager::kMeteringRepeaterName,
                               "Surface MIDI Manager", "Surface Scene Manager", mixer, input, unitType),
                           std::make_unique<cSurfaceIPCtlrSoftControlFactory>(std::move(currentRole)),
                           std::make_unique<cIPCtlrSurfaceSoftSettingFactory>());
    MakeManagers(storage, recallFilter, updateFilter, enginePrefix);
}

cIPCtlrSurfaceManagerHolder::~cIPCtlrSurfaceManagerHolder() = default;

void cIPCtlrSurfaceManagerHolder::MakeManagers(cNonVolatileStorageManager& storage,
                                               const cSurfaceSceneSafesOrRecallFilter& recallFilter,
                                               const cSurfaceSceneSafesOrRecallFilter& updateFilter,
                                               const char* enginePrefix)
{
    // The storage blocks are taken in this order: it must never change.
    char name[64];
    // The rows run CY6, CY8, CY1, GPIO, and each row finishes before the next begins. Moving a row
    // or changing a count would shift the storage blocks of the managers built after it.
    for (const sManagerKind& kind : kManagerKinds)
    {
        for (UBYTE index = 0; index < kind.mCount; ++index)
        {
            // The index counts from 0 and the names from 1: index 0 of the first row gives
            // "Surface CY6 Manager 01" and index 15 gives "Surface CY6 Manager 16".
            snprintf(name, sizeof(name), kind.mNameFormat, index + 1);
            if (kind.mType == GPIO_UNIT)
            {
                // The index also picks the unit's flags in both filters, so the count in the GPIO
                // row must not exceed the number of mGPIOUnits entries there.
                SetGPIOUnit(std::make_unique<cGPIOUnitManager>(
                    name, kGPIOPrefix, kind.mType, index, GetInhibit(), storage, kind.mParameters,
                    GetAssignmentHelpers(), GetSoftControlFactory(), GetSoftSettingFactory(),
                    recallFilter.mGPIOUnits[index], updateFilter.mGPIOUnits[index]));
                continue;
            }
            SetController(std::make_unique<cIPCtlrSurfaceManager>(
                name, kind.mType, index, GetInhibit(), storage, kind.mParameters, GetAssignmentHelpers(),
                GetSoftControlFactory(), GetSoftSettingFactory(), enginePrefix));
        }
    }
}

void cIPCtlrSurfaceManagerHolder::UpdateSoftControlAssignmentHelpersToNewConfig()
{
    // The reference shows the configuration as it is at this moment, so the surface must have
    // changed it before this call.
    GetAssignmentHelpers()->MixerConfigurationChanged(mMixerConfiguration);
}

void cIPCtlrSurfaceManagerHolder::UpdateSoftControlAssignmentHelpersToNewInputConfig()
{
    GetAssignmentHelpers()->InputConfigurationChanged(mInputConfiguration);
}

tIPCtlrHolderMaker nSurfaceSoftControls::IPCtlrHolderMaker()
{
    // The maker captures nothing and takes all that varies from its arguments. The holder keeps
    // references to the mixer and input configurations, so they must live longer than this call.
    return [](const sIPCtlrHolderArguments& arguments) -> std::unique_ptr<cIPCtlrManagerHolderBase> {
        return std::make_unique<cIPCtlrSurfaceManagerHolder>(
            cIPCtlrManagerHolderBase::kName, arguments.mPrefix, arguments.mStorage, arguments.mRecallFilter,
            arguments.mUpdateFilter, arguments.mUnitType, arguments.mEnginePrefix, arguments.mMixer,
            arguments.mInput, arguments.mCurrentRole);
    };
}
