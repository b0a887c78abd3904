#pragma once

// The surface managers the editor's application makes for itself online,
// where no surface object exists: the user soft keys' manager, named with the
// surface discovery object's prefix and without a scene manager, and the
// copy/paste/reset helpers, manager, mix-assignments manager and switch
// interpreter. Made after the show recall, beside the surface-side objects
// whose mapper, expanders, storage and bank switcher they use; made and
// deleted under the message-poll lock, before those objects go. Owned by the
// application object on the GUI thread.
#include "Common/StageBox/InputStereoConfiguration.h"
#include "JVNet/Core/Types.h"
#include "Surface/Core/Drivers/SurfacePermissionSource.h"

#include <functional>
#include <memory>
#include <string>

class cCopyPasteResetManager;
class cCopyPasteResetSwitchInterpreter;
class cMixAssignmentsCopyPasteResetManager;
class cStageBoxDiscoveryObjectBase;
class cSurfaceHardwareDiscoveryBase;
class cSurfaceSideObjects;
class cSurfaceSoftKeys;

class cOnlineSurfaceManagers
{
public:
    // How the copy/paste/reset manager asks for a permission and reports a refusal (called on the
    // syscall thread).
    struct sPermissions
    {
        std::function<bool(nPermissions::eUserPermissions)> mAllowed;
        std::function<void()> mBlocked;
    };

    // Under the message-poll lock. surfacePrefix is the surface discovery object's name prefix.
    cOnlineSurfaceManagers(cSurfaceSideObjects& sideObjects, const std::string& surfacePrefix,
                           cStageBoxDiscoveryObjectBase* stageBox, sPermissions permissions);
    // Under the message-poll lock.
    ~cOnlineSurfaceManagers();

    cOnlineSurfaceManagers(const cOnlineSurfaceManagers&) = delete;
    cOnlineSurfaceManagers& operator=(const cOnlineSurfaceManagers&) = delete;

    // On the syscall thread, as the console's configurations change: what the surface tells its own
    // soft keys and copy/paste/reset objects.
    void NewMixerConfiguration(bool showRecall, bool changed);
    void NewInputConfiguration(const sInputConfigurationSettings& inputs);

    cSurfaceSoftKeys* GetSoftKeys() const { return mSoftKeys.get(); }
    cCopyPasteResetManager* GetCopyPasteResetManager() const { return mCopyPasteResetManager.get(); }
    cMixAssignmentsCopyPasteResetManager* GetMixAssignmentsCopyPasteResetManager() const
    {
        return mMixAssignmentsCopyPasteResetManager.get();
    }
    cCopyPasteResetSwitchInterpreter* GetCopyPasteResetSwitchInterpreter() const
    {
        return mCopyPasteResetSwitchInterpreter.get();
    }

private:
    class cPermissionAdapter : public cSurfacePermissionSource
    {
    public:
        explicit cPermissionAdapter(sPermissions permissions) : mPermissions(std::move(permissions)) {}
        bool GetCurrentUserPermission(nPermissions::eUserPermissions permission) const override;
        void NotifyPermissionBlocked() override;

    private:
        sPermissions mPermissions;
    };

    void CreateCopyPasteReset(cSurfaceSideObjects& sideObjects, cStageBoxDiscoveryObjectBase* stageBox);

    cPermissionAdapter mPermissions;
    std::unique_ptr<cSurfaceHardwareDiscoveryBase> mHardware;
    std::unique_ptr<cSurfaceSoftKeys> mSoftKeys;
    std::unique_ptr<cCopyPasteResetManager> mCopyPasteResetManager;
    std::unique_ptr<cMixAssignmentsCopyPasteResetManager> mMixAssignmentsCopyPasteResetManager;
    std::unique_ptr<cCopyPasteResetSwitchInterpreter> mCopyPasteResetSwitchInterpreter;
};
