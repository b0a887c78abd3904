#pragma once

// Owner of the mixer side's 56 managers of external controllers: 16 CY6, 16
// CY8 and 16 CY1 controller managers and 8 GPIO unit managers, in that slot
// order (slot = type x 16 + index). It publishes every unit's status record on
// the parameter of its slot (parameter 56 is the inhibit-connections flag),
// takes the touch screen's unit requests (host name, network settings, unit
// name, by type and index), and passes configuration changes and recall
// filters on. A subclass makes the helpers, the factories and the managers.
// Created and destroyed under the message-poll lock; everything else on the
// syscall thread except SetLocalDeviceLinking, which takes the poll lock itself.
#include "Common/SoftControls/GPIOUnitManager.h"
#include "Common/SoftControls/IPCtlrManager.h"
#include "Common/SoftControls/IPCtlrManagerBase.h"
#include "Common/StageBox/ControllerSceneSafeRecallFilters.h"
#include "JVNet/Core/NetObject.h"
#include "JVNet/Core/Types.h"

#include <array>
#include <functional>
#include <memory>
#include <string>

class cIPCtlrSoftControlFactory;
class cNonVolatileStorageManager;
class cSurfaceSceneSafesOrRecallFilter;
class cSoftControlAssignmentHelpers;
class cSoftSettingFactoryBase;

class cIPCtlrManagerHolderBase : public cNetObject
{
public:
    // The managers' own type, and its values by the holder's name, for the show archivers.
    using eIPControllerManagerType = ::eIPControllerManagerType;
    static constexpr eIPControllerManagerType CY6_CONTROLLER = ::CY6_CONTROLLER;
    static constexpr eIPControllerManagerType CY8_CONTROLLER = ::CY8_CONTROLLER;
    static constexpr eIPControllerManagerType CY1_CONTROLLER = ::CY1_CONTROLLER;
    static constexpr eIPControllerManagerType GPIO_UNIT = ::GPIO_UNIT;
    static constexpr eIPControllerManagerType NUMBER_OF_MANAGER_TYPES = ::NUMBER_OF_MANAGER_TYPES;

    static constexpr const char* kName = "Surface IP Ctlr Manager Holder";
    static constexpr UWORD M_SET_TARGET_HOST_NAME = 256;
    static constexpr UWORD M_GET_TARGET_HOST_NAME = 257;
    static constexpr UWORD M_SET_NETWORK_SETTINGS = 258;
    static constexpr UWORD M_GET_NETWORK_SETTINGS = 259;
    static constexpr UWORD M_SET_UNIT_NAME = 260;
    static constexpr UWORD M_GET_UNIT_NAME = 261;
    static constexpr UBYTE kNumberOfControllers = 16;
    static constexpr UBYTE kNumberOfGPIOUnits = 8;
    static constexpr UWORD kNumberOfIPControllers = 3 * kNumberOfControllers;
    static constexpr UWORD kNumberOfSlots = kNumberOfIPControllers + kNumberOfGPIOUnits;
    static constexpr UWORD M_INHIBIT_CONNECTIONS = PARAMETER_BASE + kNumberOfSlots;
    static constexpr UWORD kNumberOfParameters = kNumberOfSlots + 1;
    // The longest host name a show holds; a manager keeps at most 16 characters of it.
    static constexpr size_t kMaximumHostNameLength = 255;

    explicit cIPCtlrManagerHolderBase(const char* name = kName);
    ~cIPCtlrManagerHolderBase() override;

    void EntrypointMessage(cJVNetMessage& message) override;
    void ActionTick() override;
    void UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod, UWORD sourceMethod) override;

    static UBYTE GetNumberOfManagers(UBYTE type);
    // The slot of a manager, or kNumberOfSlots for a type or index out of range.
    static UWORD SlotOf(UBYTE type, UBYTE index);
    // Traced ("Unknown IP Type", "Index out of range") and null out of range; null for an empty slot.
    cIPCtlrManagerBase* GetIPCtlrManager(UBYTE type, UBYTE index) const;
    cIPCtlrManager* GetController(UBYTE type, UBYTE index) const;
    cGPIOUnitManager* GetGPIOUnit(UBYTE index) const;
    // Empty for a type or number out of range or an empty slot; not traced.
    std::string GetTargetHostName(UBYTE type, UBYTE number) const;
    bool GetInhibit() const { return mInhibitConnections; }

    void SendStatusUpdateForManager(UBYTE type, UBYTE index);
    // Every manager takes the holder's inhibit flag.
    void SetInhibit();
    void SetLocalDeviceLinking(bool link);
    void SetRecallFilter(const sIPControllersSceneSafeRecallFilter& filter);
    void MixerConfigurationChanging();
    void InputConfigurationChanged();

    // Connection state, error state, host name NUL, unit name NUL: the names' lengths plus 4.
    static void WriteStatusRecord(const cIPCtlrManagerBase& manager, cJVNetMessage& message);

protected:
    virtual void UpdateSoftControlAssignmentHelpersToNewConfig() {}
    virtual void UpdateSoftControlAssignmentHelpersToNewInputConfig() {}

    // The subclass's parts, owned from here on; the managers go before the helpers and factories.
    void SetHelpersAndFactories(std::unique_ptr<cSoftControlAssignmentHelpers> helpers,
                                std::unique_ptr<cIPCtlrSoftControlFactory> controls,
                                std::unique_ptr<cSoftSettingFactoryBase> settings);
    void SetController(std::unique_ptr<cIPCtlrManager> manager);
    void SetGPIOUnit(std::unique_ptr<cGPIOUnitManager> manager);
    cSoftControlAssignmentHelpers* GetAssignmentHelpers() const { return mAssignmentHelpers.get(); }
    cIPCtlrSoftControlFactory* GetSoftControlFactory() const { return mSoftControlFactory.get(); }
    const cSoftSettingFactoryBase* GetSoftSettingFactory() const { return mSoftSettingFactory.get(); }

private:
    enum eConfiguration
    {
        MIXER_CONFIGURATION,
        INPUT_CONFIGURATION,
    };

    cIPCtlrManagerBase* ManagerInSlot(UWORD slot) const;
    void ConfigurationChanged(eConfiguration configuration);
    void InformStatus(UWORD slot);
    // The manager a request names; traced and null when there is none. Needs the two bytes.
    cIPCtlrManagerBase* RequestedManager(const cJVNetMessage& message) const;
    void Answer(const cJVNetMessage& request, UWORD method, const cJVNetMessage& data);
    void OnSetHostName(const cJVNetMessage& message);
    void OnGetHostName(const cJVNetMessage& message);
    void OnSetNetworkSettings(const cJVNetMessage& message);
    void OnGetNetworkSettings(const cJVNetMessage& message);
    void OnSetUnitName(const cJVNetMessage& message);
    void OnGetUnitName(const cJVNetMessage& message);
    void OnInhibit(const cJVNetMessage& message);

    std::unique_ptr<cSoftControlAssignmentHelpers> mAssignmentHelpers;
    std::unique_ptr<cIPCtlrSoftControlFactory> mSoftControlFactory;
    std::unique_ptr<cSoftSettingFactoryBase> mSoftSettingFactory;
    std::array<std::unique_ptr<cIPCtlrManager>, kNumberOfIPControllers> mControllers;
    std::array<std::unique_ptr<cGPIOUnitManager>, kNumberOfGPIOUnits> mGPIOUnits;
    bool mInhibitConnections = true;
};

// What the surface hands the maker of its holder at the initial enquiry; every reference is the
// surface's and outlives the holder.
struct sIPCtlrHolderArguments
{
    const char* mPrefix;
    cNonVolatileStorageManager& mStorage;
    const cSurfaceSceneSafesOrRecallFilter& mRecallFilter;
    const cSurfaceSceneSafesOrRecallFilter& mUpdateFilter;
    eUnitType mUnitType;
    const char* mEnginePrefix;
    const sMixerConfigurationSettings& mMixer;
    const sInputConfigurationSettings& mInput;
    std::function<UBYTE()> mCurrentRole;
};
using tIPCtlrHolderMaker =
    std::function<std::unique_ptr<cIPCtlrManagerHolderBase>(const sIPCtlrHolderArguments&)>;
