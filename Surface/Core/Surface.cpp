#include "Surface/Core/Surface.h"

#include "Common/Qt/NonVolatileStorageManager.h"
#include "JVNet/Core/Trace.h"
#include "JVNet/Core/UserIdentification.h"
#include "Surface/Core/BankSwitcherManager.h"
#include "Surface/Core/SurfaceIdentification.h"

#include <QDir>
#include <QSettings>

namespace
{
eUnitType SurfaceUnitType()
{
    return QSettings().value(QStringLiteral("Setup/ConsoleID"), int(TRELON_FULL)).toInt() == TRELON_HALF
               ? TRELON_HALF
               : TRELON_FULL;
}
} // namespace

cSurface::cSurface(cSurfaceIdentificationApplication* application, const QString& dataFolder)
    : mUnitType(SurfaceUnitType())
{
    const QDir folder(dataFolder);
    mStorage = std::make_unique<cNonVolatileStorageManager>(folder.filePath(kStorageFile), kStorageSize, false, true);
    mIdentification = std::make_unique<cSurfaceIdentification>(application, mUnitType, folder.filePath(kUnitNameFile),
                                                               folder.filePath(kStageBoxHostNameFile),
                                                               folder.filePath(kOfflineModeFile));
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
