#pragma once

// The surface's holder of its external controllers: it makes the shared
// assignment helpers and factories, then 16 CY6, 16 CY8 and 16 CY1 controller
// managers and 8 GPIO unit managers, in the holder's slot order, each with the
// holder's inhibit flag. GPIO unit i keeps its 16 flags of the surface's
// recall filter and of the scene manager's update filter, which belong to the
// surface and outlive the holder; so do the configurations it hands the
// helpers. Made by the surface under the message-poll lock; syscall thread.
#include "Surface/Core/IPCtlrManagerHolderBase.h"

#include "Common/StageBox/InputStereoConfiguration.h"
#include "Common/StageBox/MixerConfigurationSettings.h"
#include "JVNet/Core/DiscoveryObjectBase.h"

#include <functional>
#include <string>

class cNonVolatileStorageManager;
class cSurfaceSceneSafesOrRecallFilter;

class cIPCtlrSurfaceManagerHolder : public cIPCtlrManagerHolderBase
{
public:
    static constexpr const char* kHelpersName = "Surface IP Controller Soft Assignement Helper";
    static constexpr const char* kGPIOPrefix = "Surface";

    struct sManagerKind
    {
        eIPControllerManagerType mType;
        const char* mNameFormat;
        UBYTE mCount;
        UWORD mParameters;
    };
    // In slot order.
    static constexpr sManagerKind kManagerKinds[NUMBER_OF_MANAGER_TYPES] = {
        {CY6_CONTROLLER, "Surface CY6 Manager %02d", kNumberOfControllers, 397},
        {CY8_CONTROLLER, "Surface CY8 Manager %02d", kNumberOfControllers, 405},
        {CY1_CONTROLLER, "Surface CY1 Manager %02d", kNumberOfControllers, 21},
        {GPIO_UNIT, "Surface CY GPIO Manager %02d", kNumberOfGPIOUnits, 37},
    };

    // mixer and input are the surface's current configurations, read again at every change.
    cIPCtlrSurfaceManagerHolder(const char* name, const char* prefix, cNonVolatileStorageManager& storage,
                                const cSurfaceSceneSafesOrRecallFilter& recallFilter,
                                const cSurfaceSceneSafesOrRecallFilter& updateFilter, eUnitType unitType,
                                const char* enginePrefix, const sMixerConfigurationSettings& mixer,
                                const sInputConfigurationSettings& input, std::function<UBYTE()> currentRole = {});
    ~cIPCtlrSurfaceManagerHolder() override;

protected:
    void UpdateSoftControlAssignmentHelpersToNewConfig() override;
    void UpdateSoftControlAssignmentHelpersToNewInputConfig() override;

private:
    void MakeManagers(cNonVolatileStorageManager& storage, const cSurfaceSceneSafesOrRecallFilter& recallFilter,
                      const cSurfaceSceneSafesOrRecallFilter& updateFilter, const char* enginePrefix);

    const sMixerConfigurationSettings& mMixerConfiguration;
    const sInputConfigurationSettings& mInputConfiguration;
};

namespace nSurfaceSoftControls
{
// The maker the surface is given, for cSurface::SetIPCtlrHolderMaker.
tIPCtlrHolderMaker IPCtlrHolderMaker();
} // namespace nSurfaceSoftControls
