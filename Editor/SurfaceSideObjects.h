#pragma once

// The editor's own surface-side objects of an online run with local objects:
// they stand in for a control surface beside the console's engine, as far as
// their classes exist yet: the storage, the board USB managers, the surface
// identification, the expander status managers, the port-B socket types,
// the RTA control, the port-B manager, the channel mapper discovery, the
// preamp option manager, the channel selector manager, the metering repeater
// and the bank switcher manager.
// Made in one fixed order and deleted in another; every net object is made
// and deleted under the message-poll lock, the storage and the first board
// manager (file I/O) without it. Owned by the application object on the GUI
// thread.
#include "JVNet/Core/DiscoveryObjectBase.h"
#include "JVNet/Core/Types.h"

#include <QString>

#include <array>
#include <memory>
#include <string>
#include <vector>

class cBankSwitcherManager;
class cChannelSelectorManager;
class cHV5000ChannelMapperDiscovery;
class cPreAmpOptionManager;
class cStageBoxDiscoveryObjectBase;
class cSurfacePortBSocketType;
class cKessrinStatusManager;
class cKessrinStatusManagerParent;
class cNonVolatileStorageManager;
class cPortBPlusManager;
class cPortBSocketType;
class cSurfaceIdentification;
class cSurfaceIdentificationApplication;
class cSurfaceRTAControlNetObject;
class cSurfaceSwitchManager;
class cTouchScreenMeteringRepeater;
class cUSBManager;

class cSurfaceSideObjects
{
public:
    static constexpr qint64 kStorageSize = 0x80000;

    template <class tApplication>
    cSurfaceSideObjects(tApplication* application, const QString& storagePath, eUnitType unitType,
                        cStageBoxDiscoveryObjectBase* stageBox = nullptr)
        : cSurfaceSideObjects(static_cast<cSurfaceIdentificationApplication*>(application),
                              static_cast<cKessrinStatusManagerParent*>(application), storagePath, unitType, stageBox)
    {
    }
    cSurfaceSideObjects(cSurfaceIdentificationApplication* identificationParent,
                        cKessrinStatusManagerParent* expanderParent, const QString& storagePath, eUnitType unitType);
    // The stage-box discovery object whose prefix and configurations the mapper discovery and the
    // channel selectors follow; null gives an empty prefix and empty configurations.
    cSurfaceSideObjects(cSurfaceIdentificationApplication* identificationParent,
                        cKessrinStatusManagerParent* expanderParent, const QString& storagePath, eUnitType unitType,
                        cStageBoxDiscoveryObjectBase* stageBox);
    ~cSurfaceSideObjects();

    cSurfaceSideObjects(const cSurfaceSideObjects&) = delete;
    cSurfaceSideObjects& operator=(const cSurfaceSideObjects&) = delete;

    // The names of the net objects in the order they were made, and in the order they went
    // (the latter filled by the destructor into the vector given to SetTearDownLog).
    const std::vector<std::string>& GetCreationOrder() const { return mCreationOrder; }
    void SetTearDownLog(std::vector<std::string>* log) { mTearDownLog = log; }
    // Which of the objects were made while the poll lock was held.
    const std::vector<std::string>& GetMadeUnderLock() const { return mMadeUnderLock; }

    eUnitType GetUnitType() const { return mUnitType; }
    cChannelSelectorManager* GetChannelSelectorManager() const { return mChannelSelectorManager.get(); }
    cHV5000ChannelMapperDiscovery* GetChannelMapperDiscovery() const { return mChannelMapperDiscovery.get(); }
    cNonVolatileStorageManager& GetStorage() const { return *mStorage; }
    const cKessrinStatusManager* GetKessrinStatusManager() const { return mKessrinStatusManager.get(); }
    const cKessrinStatusManager* const* GetPortBKessrinStatusManagers() const { return mPortBExpanderTable.data(); }
    cBankSwitcherManager* GetBankSwitcherManager() const { return mBankSwitcherManager.get(); }

    // A configuration change of the console, under the message-poll lock: to the channel selectors in
    // their two phases, then to the mapper discovery.
    void NewMixerConfiguration(cStageBoxDiscoveryObjectBase* stageBox);
    void NewInputStereoConfiguration(cStageBoxDiscoveryObjectBase* stageBox);

private:
    class cSelectorLinks;
    void CreatePatchObjects(cStageBoxDiscoveryObjectBase* stageBox);
    void DeletePatchObjects();
    void Note(const char* name, std::vector<std::string>& list);
    void Created(const char* name);
    void Deleted(const char* name);

    const eUnitType mUnitType;
    std::vector<std::string> mCreationOrder;
    std::vector<std::string> mMadeUnderLock;
    std::vector<std::string>* mTearDownLog = nullptr;

    std::unique_ptr<cNonVolatileStorageManager> mStorage;
    std::unique_ptr<cUSBManager> mProcessingUSBManager;
    std::unique_ptr<cSurfaceIdentification> mSurfaceIdentification;
    std::unique_ptr<cUSBManager> mLeftMotorUSBManager;
    std::unique_ptr<cUSBManager> mRightMotorUSBManager;
    std::unique_ptr<cSurfaceSwitchManager> mSwitchManager;
    std::unique_ptr<cSurfaceRTAControlNetObject> mRTAControl;
    std::unique_ptr<cKessrinStatusManager> mKessrinStatusManager;
    std::array<std::unique_ptr<cKessrinStatusManager>, 2> mPortBKessrinStatusManagers;
    // The selectors keep a pointer to this table.
    std::array<const cKessrinStatusManager*, 2> mPortBExpanderTable{};
    std::unique_ptr<cUSBManager> mMixRackUSBManager;
    std::array<std::unique_ptr<cPortBSocketType>, 2> mStageBoxPortBSocketTypes;
    std::array<cPortBSocketType*, 2> mStageBoxPortBSocketTypeTable = {};
    std::array<std::unique_ptr<cSurfacePortBSocketType>, 2> mSurfacePortBSocketTypes;
    std::unique_ptr<cPortBPlusManager> mPortBManager;
    std::unique_ptr<cHV5000ChannelMapperDiscovery> mChannelMapperDiscovery;
    std::unique_ptr<cPreAmpOptionManager> mPreAmpOptionManager;
    std::unique_ptr<cChannelSelectorManager> mChannelSelectorManager;
    std::unique_ptr<cSelectorLinks> mSelectorLinks;
    std::unique_ptr<cTouchScreenMeteringRepeater> mMeteringRepeater;
    std::unique_ptr<cBankSwitcherManager> mBankSwitcherManager;
};
