/*
 * Makes the surface-side objects, wires the channel mapper and the channel selectors to each
 * other, and takes everything down again in a set order. Later objects receive references or raw
 * pointers to earlier ones, such as the storage, the expander managers and the port-B manager, so
 * creation order is dependency order. Configuration changes reach the selectors before the mapper.
 * Created() and Deleted() record names as the steps happen, which lets a caller check both orders
 * and which objects were made under the poll lock.
 */
#include "Editor/SurfaceSideObjects.h"

#include "Common/KessrinStatusManager.h"
#include "Common/PortBPlusManager.h"
#include "Common/PortBSocketType.h"
#include "Common/Qt/NonVolatileStorageManager.h"
#include "Common/TouchScreenMeteringRepeater.h"
#include "Common/USBManager.h"
#include "Common/Misc/FileLocations.h"
#include "JVNet/Core/Syscall.h"
#include "JVNet/Core/Trace.h"
#include "Common/StageBoxDiscoveryObjectBase.h"
#include "StageBox/Core/ChannelSelectorManager.h"
#include "StageBox/Core/PreAmpOptionManager.h"
#include "Surface/Core/BankSwitcherManager.h"
#include "Surface/Core/ChannelMapperDiscovery.h"
#include "Surface/Core/Surface.h"
#include "Surface/Core/SurfaceIdentification.h"
#include "Surface/Core/SurfacePortBSocketType.h"
#include "Surface/Core/SurfaceRTAControlNetObject.h"
#include "Surface/Core/SurfaceSwitchManager.h"

#include <cstdio>

namespace
{
// The port-B manager's ports and pins, passed as the console passes them.
constexpr UBYTE kPortBPins[] = {25, 49, 53, 26, 52, 7, 37};

// The format must take exactly one int; a result longer than 63 characters is cut. "Stagebox Port
// B Plus Socket Type, %02d" with 1 ends in ", 01".
std::string Numbered(const char* format, int number)
{
    char name[64];
    snprintf(name, sizeof(name), format, number);
    return name;
}
} // namespace

// The mapper discovery moves the selectors' preamp links when a source changes.
class cSurfaceSideObjects::cSelectorLinks : public cPreAmpLinks
{
public:
    // Keeps only a reference, so the mapper must drop this adapter before the selectors are
    // deleted; DeletePatchObjects() sees to that.
    explicit cSelectorLinks(cChannelSelectorManager& selectors) : mSelectors(selectors) {}
    void LinkInputPreAmp(UBYTE input, UBYTE remove) override { mSelectors.LinkInputMicPre(input, remove); }
    void LinkExternalInput(UBYTE mixNumber, UBYTE remove) override { mSelectors.LinkExternalInput(mixNumber, remove); }

private:
    cChannelSelectorManager& mSelectors;
};

void cSurfaceSideObjects::Note(const char* name, std::vector<std::string>& list)
{
    list.emplace_back(name);
}

// Asks about the lock at the moment of the call, so it has to follow the creation directly, before
// the lock is taken or released. The storage and the processing-board USB manager, made before the
// constructor takes the lock, are noted in mCreationOrder alone.
void cSurfaceSideObjects::Created(const char* name)
{
    Note(name, mCreationOrder);
    if (SyscallMessagesPollLockHeldByThisThread())
    {
        Note(name, mMadeUnderLock);
    }
}

// The log belongs to the caller and is written during destruction, so it must outlive this object;
// with none set, nothing is recorded.
void cSurfaceSideObjects::Deleted(const char* name)
{
    if (mTearDownLog != nullptr)
    {
        Note(name, *mTearDownLog);
    }
}

cSurfaceSideObjects::cSurfaceSideObjects(cSurfaceIdentificationApplication* identificationParent,
                                         cKessrinStatusManagerParent* expanderParent, const QString& storagePath,
                                         eUnitType unitType)
    : cSurfaceSideObjects(identificationParent, expanderParent, storagePath, unitType, nullptr)
{
}

// Any unit type other than TRELON_HALF is kept as TRELON_FULL: TRELON_EDITOR, for example, makes
// GetUnitType() return TRELON_FULL.
cSurfaceSideObjects::cSurfaceSideObjects(cSurfaceIdentificationApplication* identificationParent,
                                         cKessrinStatusManagerParent* expanderParent, const QString& storagePath,
                                         eUnitType unitType, cStageBoxDiscoveryObjectBase* stageBox)
    : mUnitType(unitType == TRELON_HALF ? TRELON_HALF : TRELON_FULL)
{
    mStorage = std::make_unique<cNonVolatileStorageManager>(storagePath, kStorageSize, false, true);
    Created("non-volatile storage");
    mProcessingUSBManager = std::make_unique<cUSBManager>("/dev/jv_processing", "Version 1.4");
    Created("processing-board USB manager");
    {
        // Held for this block only: the lock is let go at the closing brace and taken again for
        // the remaining objects, so messages may be polled in between.
        cSyscallMessagesPollLocker pollLock;
        mSurfaceIdentification = std::make_unique<cSurfaceIdentification>(
            identificationParent, mUnitType, cFileLocations::UnitNameFilePath(),
            cFileLocations::StageBoxHostNameFilePath(), cFileLocations::StageBoxOfflineModeFilePath());
        Created(cSurfaceIdentification::kName);
        mLeftMotorUSBManager = std::make_unique<cUSBManager>("/dev/jv_motor_left", "Version 1.7");
        Created("left motor-board USB manager");
        mRightMotorUSBManager = std::make_unique<cUSBManager>("/dev/jv_motor_right", "Version 1.7");
        Created("right motor-board USB manager");
        mSwitchManager = std::make_unique<cSurfaceSwitchManager>();
        Created(cSurfaceSwitchManager::kName);
        mRTAControl = std::make_unique<cSurfaceRTAControlNetObject>(cSurfaceRTAControlNetObject::kName, *mStorage,
                                                                    mUnitType);
        Created(cSurfaceRTAControlNetObject::kName);
    }
    // Net objects, and the syscall thread may reach them as soon as they register.
    SyscallMessagesPollLock();
    mKessrinStatusManager = std::make_unique<cKessrinStatusManager>(
        expanderParent, cKessrinStatusManager::KESSRIN_LOCATION_ULVRIN_PORT, cKessrinStatusManager::kStageBoxName,
        cKessrinStatusManager::kNumberOfParameters);
    Created(cKessrinStatusManager::kStageBoxName);
    for (int slot = 0; slot < 2; ++slot)
    {
        // Slots count from 0 in the arrays and from 1 in the names: slot 0 is named with 1, yet
        // passes 0 to its object.
        const std::string name = Numbered(cSurfacePortBSocketType::kNameFormat, slot + 1);
        mSurfacePortBSocketTypes[size_t(slot)] =
            std::make_unique<cSurfacePortBSocketType>(name.c_str(), nullptr, UBYTE(slot));
        Created(name.c_str());
    }
    for (int slot = 0; slot < 2; ++slot)
    {
        const std::string name = Numbered(cKessrinStatusManager::kStageBoxPortBNameFormat, slot + 1);
        // The location is a cast, not a lookup: slots 0 and 1 become enum values 1 and 2, so
        // renumbering eKessrinLocation would silently move them.
        mPortBKessrinStatusManagers[size_t(slot)] = std::make_unique<cKessrinStatusManager>(
            expanderParent, cKessrinStatusManager::eKessrinLocation(slot + 1), name.c_str(),
            cKessrinStatusManager::kNumberOfParameters);
        Created(name.c_str());
    }
    mMixRackUSBManager = std::make_unique<cUSBManager>("/dev/jv_mix_rack", "Version 1.2");
    Created("mix-rack USB manager");
    for (int slot = 0; slot < 2; ++slot)
    {
        const std::string name = Numbered("Stagebox Port B Plus Socket Type, %02d", slot + 1);
        mStageBoxPortBSocketTypes[size_t(slot)] = std::make_unique<cPortBSocketType>(name.c_str());
        // The port-B manager is given this table of plain pointers, so both entries must be filled
        // before it is made.
        mStageBoxPortBSocketTypeTable[size_t(slot)] = mStageBoxPortBSocketTypes[size_t(slot)].get();
        Created(name.c_str());
    }
    mPortBManager = std::make_unique<cPortBPlusManager>(
        mMixRackUSBManager.get(), 2, 0, kPortBPins[0], kPortBPins[1], kPortBPins[2], kPortBPins[3], kPortBPins[4],
        kPortBPins[5], kPortBPins[6], "Stagebox Option Card Discovery", nullptr, mStageBoxPortBSocketTypeTable.data());
    Created("port-B manager");
    // A hardware failure is traced and nothing more; construction goes on with the port-B manager
    // in place.
    if (const UBYTE failure = mPortBManager->GetHardwareFailure())
    {
        DEBUG_NOTIF_TRACE("I/O Port H/W failed = %d", failure);
    }
    CreatePatchObjects(stageBox);
    mMeteringRepeater = std::make_unique<cTouchScreenMeteringRepeater>("Metering Repeater", *mStorage);
    Created("Metering Repeater");
    // The editor's own RTA control follows both channel selectors, as the editor's unit type has two.
    mRTAControl->CreateAssignments(TRELON_EDITOR);
    // Its follow-pan list is the console engine's, under the stage box's prefix: online no engine runs here.
    mBankSwitcherManager =
        std::make_unique<cBankSwitcherManager>(stageBox != nullptr ? stageBox->GetHostPrefix() : "");
    Created(cBankSwitcherManager::kName);
    SyscallMessagesPollUnLock();
}

// The mapper and the selectors need each other: the selectors take the mapper in their
// constructor, and the mapper gets its way back through SetSelectorLinks() once they exist.
void cSurfaceSideObjects::CreatePatchObjects(cStageBoxDiscoveryObjectBase* stageBox)
{
    mPortBExpanderTable = {mPortBKessrinStatusManagers[0].get(), mPortBKessrinStatusManagers[1].get()};
    // A local array, gone when this function returns, whereas the expander table is a member and
    // stays valid as long as this object.
    const cPortBSocketType* socketTypes[2] = {mSurfacePortBSocketTypes[0].get(), mSurfacePortBSocketTypes[1].get()};
    mChannelMapperDiscovery = std::make_unique<cHV5000ChannelMapperDiscovery>(
        cHV5000ChannelMapperDiscovery::kName, stageBox, mKessrinStatusManager.get(), mPortBExpanderTable.data(),
        socketTypes);
    Created(cHV5000ChannelMapperDiscovery::kName);
    mPreAmpOptionManager = std::make_unique<cPreAmpOptionManager>(*mStorage);
    Created("preamp option manager");
    sChannelSelectorNeighbours neighbours;
    neighbours.mChannelMapper = mChannelMapperDiscovery.get();
    neighbours.mPreAmpOptionManager = mPreAmpOptionManager.get();
    neighbours.mKessrinStatusManager = mKessrinStatusManager.get();
    neighbours.mKessrinStatusManagers = mPortBExpanderTable.data();
    neighbours.mPortBPlusManager = mPortBManager.get();
    const std::string prefix = stageBox != nullptr ? stageBox->GetHostPrefix() : "";
    mChannelSelectorManager = std::make_unique<cChannelSelectorManager>(
        prefix, mChannelMapperDiscovery.get(), neighbours,
        stageBox != nullptr ? stageBox->GetMixerConfiguration() : sMixerConfigurationSettings(),
        stageBox != nullptr ? stageBox->GetInputConfiguration() : sInputConfigurationSettings());
    Created(cChannelSelectorManager::kName);
    mSelectorLinks = std::make_unique<cSelectorLinks>(*mChannelSelectorManager);
    // Set before CreateAssignments(), so that a source change made there finds the selectors
    // connected.
    mChannelMapperDiscovery->SetSelectorLinks(mSelectorLinks.get());
    mChannelMapperDiscovery->CreateAssignments();
}

// Cuts the mapper's link first, since the mapper goes last and would otherwise hold an adapter to
// deleted selectors. The adapter itself is logged neither when made nor when deleted.
void cSurfaceSideObjects::DeletePatchObjects()
{
    mChannelMapperDiscovery->SetSelectorLinks(nullptr);
    mChannelSelectorManager.reset();
    Deleted(cChannelSelectorManager::kName);
    mSelectorLinks.reset();
    mPreAmpOptionManager.reset();
    Deleted("preamp option manager");
    mChannelMapperDiscovery.reset();
    Deleted(cHV5000ChannelMapperDiscovery::kName);
}

void cSurfaceSideObjects::NewMixerConfiguration(cStageBoxDiscoveryObjectBase* stageBox)
{
    // Null leaves the current configuration as it is; it does not go back to the empty settings
    // the constructor uses for null.
    if (stageBox == nullptr)
    {
        return;
    }
    mChannelSelectorManager->NewMixerConfigurationPart1(stageBox->GetMixerConfiguration());
    // Part 2 takes no settings of its own, so it must follow Part 1, which is given them.
    mChannelSelectorManager->NewMixerConfigurationPart2();
    mChannelMapperDiscovery->NewMixerConfiguration();
}

void cSurfaceSideObjects::NewInputStereoConfiguration(cStageBoxDiscoveryObjectBase* stageBox)
{
    if (stageBox == nullptr)
    {
        return;
    }
    mChannelSelectorManager->NewInputStereoConfiguration(stageBox->GetInputConfiguration());
    mChannelMapperDiscovery->NewInputStereoConfiguration();
}

// Runs the creation order backwards, with one exception: the stage-box socket types go slot 0
// first. The explicit resets matter, because members would otherwise be destroyed in reverse order
// of declaration, which differs, and without the lock.
cSurfaceSideObjects::~cSurfaceSideObjects()
{
    SyscallMessagesPollLock();
    mBankSwitcherManager.reset();
    Deleted(cBankSwitcherManager::kName);
    mMeteringRepeater.reset();
    Deleted("Metering Repeater");
    DeletePatchObjects();
    mPortBManager.reset();
    Deleted("port-B manager");
    for (int slot = 0; slot < 2; ++slot)
    {
        // Cleared before its object goes, so the table never points to a deleted socket type.
        mStageBoxPortBSocketTypeTable[size_t(slot)] = nullptr;
        mStageBoxPortBSocketTypes[size_t(slot)].reset();
        Deleted(Numbered("Stagebox Port B Plus Socket Type, %02d", slot + 1).c_str());
    }
    mMixRackUSBManager.reset();
    Deleted("mix-rack USB manager");
    for (int slot = 1; slot >= 0; --slot)
    {
        mPortBKessrinStatusManagers[size_t(slot)].reset();
        Deleted(Numbered(cKessrinStatusManager::kStageBoxPortBNameFormat, slot + 1).c_str());
    }
    for (int slot = 1; slot >= 0; --slot)
    {
        mSurfacePortBSocketTypes[size_t(slot)].reset();
        Deleted(Numbered(cSurfacePortBSocketType::kNameFormat, slot + 1).c_str());
    }
    mKessrinStatusManager.reset();
    Deleted(cKessrinStatusManager::kStageBoxName);
    mRTAControl.reset();
    Deleted(cSurfaceRTAControlNetObject::kName);
    mSwitchManager.reset();
    Deleted(cSurfaceSwitchManager::kName);
    mRightMotorUSBManager.reset();
    Deleted("right motor-board USB manager");
    mLeftMotorUSBManager.reset();
    Deleted("left motor-board USB manager");
    mSurfaceIdentification.reset();
    Deleted(cSurfaceIdentification::kName);
    SyscallMessagesPollUnLock();
    // Outside the lock again, as these two were made; the storage goes last because the RTA
    // control, the preamp option manager and the metering repeater were given references to it.
    mProcessingUSBManager.reset();
    Deleted("processing-board USB manager");
    mStorage.reset();
    Deleted("non-volatile storage");
}
