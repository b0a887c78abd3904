#include "Surface/Core/Surface.h"

#include "Common/Misc/FileLocations.h"
#include "Common/Misc/Settings.h"
#include "Common/Qt/NonVolatileStorageManager.h"
#include "Surface/Core/SurfaceRTAControlNetObject.h"
#include "JVNet/Core/Trace.h"
#include "JVNet/Core/UserIdentification.h"
#include "Surface/Core/BankSwitcherManager.h"
#include "Surface/Core/SurfaceIdentification.h"
#include "Surface/Core/SurfaceSwitchManager.h"

#include <QDir>


namespace
{
eUnitType SurfaceUnitType()
{
    return nSettings::ReadConsoleID() == nSettings::kHalfSizeConsoleID ? TRELON_HALF : TRELON_FULL;
}
} // namespace

sSurfaceFiles sSurfaceFiles::FromFileLocations()
{
    return {cFileLocations::SurfaceSRAMFilePath(), cFileLocations::UnitNameFilePath(),
            cFileLocations::StageBoxHostNameFilePath(), cFileLocations::StageBoxOfflineModeFilePath()};
}

sSurfaceFiles sSurfaceFiles::InFolder(const QString& folder)
{
    const QDir directory(folder);
    return {directory.filePath(QString(nSmallFiles::kStorageFolder) + "/" + nSmallFiles::kSurfaceStorageFile),
            directory.filePath(nSmallFiles::kUnitNameFile), directory.filePath(nSmallFiles::kStageBoxHostNameFile),
            directory.filePath(nSmallFiles::kStageBoxOfflineModeFile)};
}

cSurface::cSurface(cSurfaceIdentificationApplication* application)
    : cSurface(application, sSurfaceFiles::FromFileLocations())
{
}

cSurface::cSurface(cSurfaceIdentificationApplication* application, const sSurfaceFiles& files)
    : mUnitType(SurfaceUnitType())
{
    mStorage = std::make_unique<cNonVolatileStorageManager>(files.mStoragePath, nSmallFiles::kSurfaceStorageSize,
                                                            false, true);
    mIdentification = std::make_unique<cSurfaceIdentification>(
        application, mUnitType, files.mUnitNamePath, files.mStageBoxHostNamePath, files.mOfflineModePath);
    mBankSwitcherManager = std::make_unique<cBankSwitcherManager>();
    mSwitchManager = std::make_unique<cSurfaceSwitchManager>();
    mUserIdentification = std::make_unique<cUserIdentification>(kUserIdentificationName, kUserProfileManagerName,
                                                                 cUserIdentification::kNumberOfParameters);
    mRTAControl = std::make_unique<cSurfaceRTAControlNetObject>(cSurfaceRTAControlNetObject::kName, *mStorage, mUnitType);
}

cSurface::~cSurface()
{
    // The reverse of the construction; each net object unregisters itself.
    mRTAControl.reset();
    if (mUserIdentification && mUserIdentification->IsRegistered())
    {
        mUserIdentification->Unregister();
    }
    mUserIdentification.reset();
    mSwitchManager.reset();
    mBankSwitcherManager.reset();
    mIdentification.reset();
    mStorage.reset();
}

void cSurface::InitialEnquiryComplete()
{
    mUserIdentification->Init();
    mRTAControl->CreateAssignments(mUnitType);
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
