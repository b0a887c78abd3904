#include "Surface/Core/Surface.h"

#include "Common/Misc/FileLocations.h"
#include "Common/Misc/Settings.h"
#include "Common/Qt/NonVolatileStorageManager.h"
#include "JVNet/Core/Trace.h"
#include "JVNet/Core/UserIdentification.h"
#include "Surface/Core/BankSwitcherManager.h"
#include "Surface/Core/SurfaceIdentification.h"


namespace
{
eUnitType SurfaceUnitType()
{
    return nSettings::ReadConsoleID() == nSettings::kHalfSizeConsoleID ? TRELON_HALF : TRELON_FULL;
}
} // namespace

cSurface::cSurface(cSurfaceIdentificationApplication* application) : mUnitType(SurfaceUnitType())
{
    mStorage = std::make_unique<cNonVolatileStorageManager>(cFileLocations::SurfaceSRAMFilePath(),
                                                            nSmallFiles::kSurfaceStorageSize, false, true);
    mIdentification = std::make_unique<cSurfaceIdentification>(
        application, mUnitType, cFileLocations::UnitNameFilePath(), cFileLocations::StageBoxHostNameFilePath(),
        cFileLocations::StageBoxOfflineModeFilePath());
    mBankSwitcherManager = std::make_unique<cBankSwitcherManager>();
    mUserIdentification = std::make_unique<cUserIdentification>(kUserIdentificationName, kUserProfileManagerName,
                                                                 cUserIdentification::kNumberOfParameters);
}

cSurface::~cSurface()
{
    // The reverse of the construction; each net object unregisters itself.
    if (mUserIdentification && mUserIdentification->IsRegistered())
    {
        mUserIdentification->Unregister();
    }
    mUserIdentification.reset();
    mBankSwitcherManager.reset();
    mIdentification.reset();
    mStorage.reset();
}

void cSurface::InitialEnquiryComplete()
{
    mUserIdentification->Init();
}

void cSurface::CreateShowFileManager()
{
    mShowFileManagerRequested = true;
}

void cSurface::NewMixerConfiguration(bool, bool)
{
    ++mMixerConfigurations;
}

void cSurface::NewInputConfiguration()
{
}

bool cSurface::GetCurrentUserPermission(nPermissions::eUserPermissions permission) const
{
    return mUserIdentification->GetCurrentUserPermission(permission);
}

void cSurface::NotifyPermissionBlocked()
{
    mUserIdentification->PermissionBlocked();
}
