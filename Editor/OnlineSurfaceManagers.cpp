/*
 * Builds the soft-key manager and the copy/paste/reset group on objects borrowed from
 * cSurfaceSideObjects, and passes configuration changes on to them. The hardware description comes
 * first, because the soft keys take their count from it and the switch interpreter a reference to
 * it. Permission questions go from the copy/paste/reset manager through cPermissionAdapter to the
 * caller's two callbacks. The helpers are a shared instance that the destructor deletes, so only
 * one object of this class may live at a time.
 */
#include "Editor/OnlineSurfaceManagers.h"

#include "Common/StageBoxDiscoveryObjectBase.h"
#include "Common/SurfaceHardwareDiscoveryBase.h"
#include "Editor/SurfaceSideObjects.h"
#include "Surface/Core/BankSwitcherManager.h"
#include "Surface/Core/ChannelMapperDiscovery.h"
#include "Surface/Core/CopyPasteReset/CopyPasteResetHelpers.h"
#include "Surface/Core/CopyPasteReset/CopyPasteResetManager.h"
#include "Surface/Core/CopyPasteReset/CopyPasteResetSwitchInterpreter.h"
#include "Surface/Core/CopyPasteReset/MixAssignmentsCopyPasteResetManager.h"
#include "Surface/SoftControls/SurfaceSoftControlManager.h"

bool cOnlineSurfaceManagers::cPermissionAdapter::GetCurrentUserPermission(
    nPermissions::eUserPermissions permission) const
{
    // An unset callback counts as a refusal; calling an empty std::function would throw.
    return mPermissions.mAllowed && mPermissions.mAllowed(permission);
}

void cOnlineSurfaceManagers::cPermissionAdapter::NotifyPermissionBlocked()
{
    if (mPermissions.mBlocked)
    {
        mPermissions.mBlocked();
    }
}

cOnlineSurfaceManagers::cOnlineSurfaceManagers(cSurfaceSideObjects& sideObjects, const std::string& surfacePrefix,
                                               cStageBoxDiscoveryObjectBase* stageBox, sPermissions permissions)
    : mPermissions(std::move(permissions)), mHardware(std::make_unique<cSurfaceHardwareDiscoveryBase>())
{
    mHardware->SetUnitType(sideObjects.GetUnitType());
    // The console's own surface keeps the scene filter; the editor's keys follow the console's keys by name.
    mSoftKeys = std::make_unique<cSurfaceSoftControlManager>(surfacePrefix.c_str(), sideObjects.GetStorage(),
                                                             nullptr, mHardware->GetNumberOfSoftKeys(),
                                                             sideObjects.GetUnitType(), stageBox);
    CreateCopyPasteReset(sideObjects, stageBox);
}

void cOnlineSurfaceManagers::CreateCopyPasteReset(cSurfaceSideObjects& sideObjects,
                                                  cStageBoxDiscoveryObjectBase* stageBox)
{
    cCopyPasteResetHelpers* const helpers = cCopyPasteResetHelpers::Instance();
    helpers->SetHelpers(sideObjects.GetChannelMapperDiscovery(), sideObjects.GetKessrinStatusManager(),
                        sideObjects.GetPortBKessrinStatusManagers());
    helpers->SetStageBox(stageBox);
    // The manager gets the address of a member, which stays valid because the class can't be
    // copied and mPermissions, declared first, is destroyed last.
    mCopyPasteResetManager = std::make_unique<cCopyPasteResetManager>(&mPermissions);
    cBankSwitcherManager* const banks = sideObjects.GetBankSwitcherManager();
    // Without a bank switcher or a stage box the manager starts with null pointers or default
    // input settings.
    mMixAssignmentsCopyPasteResetManager = std::make_unique<cMixAssignmentsCopyPasteResetManager>(
        banks, banks != nullptr ? banks->GetSurfaceChannels() : nullptr,
        stageBox != nullptr ? stageBox->GetInputConfiguration() : sInputConfigurationSettings());
    mCopyPasteResetSwitchInterpreter = std::make_unique<cCopyPasteResetSwitchInterpreter>(*mHardware);
}

void cOnlineSurfaceManagers::NewMixerConfiguration(bool showRecall, bool changed)
{
    // showRecall alone passes nothing on: (true, false) returns here.
    if (!changed)
    {
        return;
    }
    mSoftKeys->MixerConfigurationChanged(showRecall);
    mCopyPasteResetManager->NewMixerConfiguration();
}

void cOnlineSurfaceManagers::NewInputConfiguration(const sInputConfigurationSettings& inputs)
{
    mMixAssignmentsCopyPasteResetManager->SetInputConfigurationSettings(inputs);
    mSoftKeys->InputConfigurationChanged();
    mCopyPasteResetManager->NewInputConfiguration();
}

// The helpers go after the managers made on top of them; mHardware is freed only after this body,
// so the interpreter's reference holds to its end.
cOnlineSurfaceManagers::~cOnlineSurfaceManagers()
{
    mCopyPasteResetSwitchInterpreter.reset();
    mMixAssignmentsCopyPasteResetManager.reset();
    mCopyPasteResetManager.reset();
    cCopyPasteResetHelpers::DeleteInstance();
    mSoftKeys.reset();
}
