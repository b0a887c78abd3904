#pragma once

// The surface side of one unit, as far as the surface model exists yet: the
// surface's non-volatile storage, its identification (which publishes the
// surface application state), the bank switcher manager that carries the
// PAFL number and the surface's user identification, which answers the
// permission questions of an offline run. Made by the application that runs
// the surface in its own process (the editor offline, the console stand-in),
// created and deleted on that application's thread while it holds the
// message-poll lock; the objects' messages arrive on the syscall thread.
#include "JVNet/Core/DiscoveryObjectBase.h"
#include "JVNet/Core/Types.h"
#include "JVNet/Core/UserPermissions.h"

#include <QString>

#include <memory>

class cBankSwitcherManager;
class cNonVolatileStorageManager;
class cSurfaceIdentification;
class cSurfaceIdentificationApplication;
class cSurfaceRTAControlNetObject;
class cSurfaceSwitchManager;
class cUserIdentification;

// Where a surface keeps its storage and its identification's files.
struct sSurfaceFiles
{
    QString mStoragePath;
    QString mUnitNamePath;
    QString mStageBoxHostNamePath;
    QString mOfflineModePath;

    // The file locations' paths.
    static sSurfaceFiles FromFileLocations();
    // The same names below one folder, for a unit that keeps its files together (the console stand-in).
    static sSurfaceFiles InFolder(const QString& folder);
};

class cSurface
{
public:
    static constexpr const char* kUserIdentificationName = "Surface User Identification";
    static constexpr const char* kUserProfileManagerName = "User Profile Manager";

    // The layout follows "Setup/ConsoleID": 3 is the half-size surface, anything else the full one.
    // The storage and the identification's files are at the file locations' paths.
    explicit cSurface(cSurfaceIdentificationApplication* application);
    cSurface(cSurfaceIdentificationApplication* application, const sSurfaceFiles& files);
    ~cSurface();

    cSurface(const cSurface&) = delete;
    cSurface& operator=(const cSurface&) = delete;

    // The engine's initial enquiry has completed: the user identification follows its profiles.
    void InitialEnquiryComplete();
    // The show file manager comes with the show files; until then this only records the request.
    void CreateShowFileManager();
    bool HasShowFileManagerBeenRequested() const { return mShowFileManagerRequested; }
    // Nothing of the surface lays out channels yet; counted for the callers' tests.
    void NewMixerConfiguration(bool fromShowRecall, bool changed);
    void NewInputConfiguration();
    int GetNumberOfMixerConfigurations() const { return mMixerConfigurations; }

    // Any thread. False until a user is logged in and the profiles are known.
    bool GetCurrentUserPermission(nPermissions::eUserPermissions permission) const;
    void NotifyPermissionBlocked();

    eUnitType GetUnitType() const { return mUnitType; }
    cSurfaceIdentification& GetSurfaceIdentification() const { return *mIdentification; }
    cUserIdentification& GetUserIdentification() const { return *mUserIdentification; }
    cBankSwitcherManager& GetBankSwitcherManager() const { return *mBankSwitcherManager; }
    cSurfaceSwitchManager& GetSwitchManager() const { return *mSwitchManager; }
    cNonVolatileStorageManager& GetStorage() const { return *mStorage; }
    cSurfaceRTAControlNetObject& GetRTAControl() const { return *mRTAControl; }

private:
    eUnitType mUnitType;
    bool mShowFileManagerRequested = false;
    int mMixerConfigurations = 0;
    std::unique_ptr<cNonVolatileStorageManager> mStorage;
    std::unique_ptr<cSurfaceIdentification> mIdentification;
    std::unique_ptr<cBankSwitcherManager> mBankSwitcherManager;
    std::unique_ptr<cSurfaceSwitchManager> mSwitchManager;
    std::unique_ptr<cUserIdentification> mUserIdentification;
    // Last made, in the surface's storage after every earlier block; linked once the engine is reachable.
    std::unique_ptr<cSurfaceRTAControlNetObject> mRTAControl;
};
