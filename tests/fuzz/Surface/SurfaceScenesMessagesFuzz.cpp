// Arbitrary messages to the surface half of scenes: byte 0 picks the object
// (scene manager, role manager, global safes, a role's safes, scene select,
// talkback settings), byte 1 the method from that object's list, the rest is
// the payload, delivered as from another unit. Every eighth input is followed
// by a tick, so that waits and time-outs run too.
//
// Whatever arrived, the role stays 0 to 4, each MIDI strip's all-safe flag
// matches its record in the safes set, and the scene manager's role rule
// agrees with the role manager.
#include "Common/QRMSceneStorageManager.h"
#include "Common/Qt/NonVolatileStorageManager.h"
#include "Surface/Core/SceneManagement/QRMSurfaceSceneManager.h"
#include "Surface/Core/SceneManagement/SceneSelectNetObject.h"
#include "Surface/Core/SceneManagement/SurfaceRoleManager.h"
#include "Surface/Core/SceneManagement/SurfaceSceneSafeManager.h"
#include "Surface/Core/SceneManagement/TalkbackSettings.h"
#include "tests/fuzz/Surface/Core/FileManagerFuzzSupport.h"

#include <memory>
#include <vector>

namespace
{
using namespace nFileManagerFuzz;

class cFuzzSurface : public cSurfaceRoleEvents, public cSurfaceSceneEvents
{
public:
    void RoleChanged() override {}
    void CurrentRoleProfileChanged() override {}
    void SetRecallFiltersAndRoleID(const cSurfaceSceneSafesOrRecallFilter& filter, UBYTE) override
    {
        mLast = filter;
    }
    void SetUpdateFilters(const cSurfaceSceneSafesOrRecallFilter& filter) override { mLast = filter; }
    void SetScenePreviewMode(bool) override {}
    UBYTE GetCurrentRoleID() const override { return mRoles != nullptr ? mRoles->GetCurrentRoleID() : 0; }

    cSurfaceRoleManager* mRoles = nullptr;
    cSurfaceSceneSafesOrRecallFilter mLast;
};

std::unique_ptr<cNonVolatileStorageManager> gStorage;
std::unique_ptr<cQRMSceneStorageManager> gScenes;
cFuzzSurface gSurface;
std::unique_ptr<cQRMSurfaceSceneManager> gManager;
std::unique_ptr<cSurfaceRoleManager> gRoles;
std::unique_ptr<cSurfaceSceneSafeManager> gSafes;
// Stand in for the switch manager and the engine's role manager, so that the scene select's and the
// role manager's links are made at once rather than retried.
std::unique_ptr<cNetObject> gSwitchManager;
std::unique_ptr<cNetObject> gEngineRoles;
std::unique_ptr<cSceneSelectNetObject> gSelect;
std::unique_ptr<cTalkbackSettings> gTalkback;
unsigned gInputs = 0;

std::vector<UWORD> Range(UWORD first, UWORD last)
{
    std::vector<UWORD> methods;
    for (UWORD method = first; method <= last; ++method)
    {
        methods.push_back(method);
    }
    return methods;
}

const std::vector<UWORD>& SceneManagerMethods()
{
    static const std::vector<UWORD> methods = [] {
        std::vector<UWORD> all = Range(256, 281);
        for (UWORD method : Range(0x1000, 0x1014))
        {
            all.push_back(method);
        }
        for (UWORD method : {M_REPLY_OK, M_REPLY_FAIL, M_ALL_SET_CURRENT_STORE, M_ALL_GET_CURRENT_STORE})
        {
            all.push_back(method);
        }
        return all;
    }();
    return methods;
}

const std::vector<UWORD>& StatusMethods(UWORD parameters)
{
    static std::vector<std::vector<UWORD>> cache(64);
    std::vector<UWORD>& methods = cache[parameters];
    if (methods.empty())
    {
        methods = Range(0x1000, UWORD(0x1000 + parameters - 1));
        methods.push_back(M_ALL_SET_CURRENT_STORE);
        methods.push_back(M_ALL_GET_CURRENT_STORE);
    }
    return methods;
}

void CheckSafes(const cSurfaceSceneSafeManager& safes)
{
    for (UBYTE strip = 0; strip < cSurfaceSceneSafeManager::kNumberOfMIDIStrips; ++strip)
    {
        if (safes.IsMIDIStripAllSafe(strip) != safes.GetSafes().mMIDIStrips[strip].AreAllFiltersSet())
        {
            Fail("SurfaceScenesMessagesFuzz", "a MIDI strip's all-safe flag disagrees with its record");
        }
    }
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    Initialise(argc, argv);
    cSyscallMessagesPollLocker pollLock;
    gStorage = std::make_unique<cNonVolatileStorageManager>(WorkFolder().filePath("SRAM"), 0x4000, false, true);
    gScenes = std::make_unique<cQRMSceneStorageManager>(cQRMSceneStorageManager::SURFACE_SCENES,
                                                        WorkFolder().filePath("Scenes") + "/");
    gManager = std::make_unique<cQRMSurfaceSceneManager>(cQRMSurfaceSceneManager::kName, &gSurface, gScenes.get());
    gSafes = std::make_unique<cSurfaceSceneSafeManager>(cSurfaceSceneSafeManager::kGlobalName, *gStorage);
    gRoles = std::make_unique<cSurfaceRoleManager>(&gSurface, *gStorage);
    gSurface.mRoles = gRoles.get();
    gSwitchManager = std::make_unique<cNetObject>(cSceneSelectNetObject::kSwitchManagerName, 3);
    gEngineRoles = std::make_unique<cNetObject>(cSurfaceRoleManager::kEngineRoleManagerName, 5);
    gSelect = std::make_unique<cSceneSelectNetObject>();
    gTalkback = std::make_unique<cTalkbackSettings>(cTalkbackSettings::kName, nullptr, *gStorage);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 2 || size > 0xFFFF)
    {
        return 0;
    }
    const cNetObject* targets[] = {gManager.get(), gRoles.get(), gSafes.get(), gRoles->GetRoleSafeManager(data[0] % 5),
                                   gSelect.get(), gTalkback.get()};
    const int target = data[0] % 6;
    const std::vector<UWORD>& methods =
        target == 0 ? SceneManagerMethods() : StatusMethods(targets[target]->GetNumberOfParameters());
    Send(targets[target]->GetHandle(), methods[data[1] % methods.size()], data + 2, size - 2);
    if (++gInputs % 8 == 0)
    {
        Send(kRegistryHandle, M_REG_TICK, nullptr, 0);
    }
    if (gRoles->GetCurrentRoleID() >= cSurfaceRoleManager::kNumberOfRoles)
    {
        Fail("SurfaceScenesMessagesFuzz", "the role left 0 to 4");
    }
    CheckSafes(*gSafes);
    for (UBYTE role = 0; role < cSurfaceRoleManager::kNumberOfRoles; ++role)
    {
        CheckSafes(*gRoles->GetRoleSafeManager(role));
        if (gManager->RoleCanRecallScene(role) != (role == 0 || role == gRoles->GetCurrentRoleID()))
        {
            Fail("SurfaceScenesMessagesFuzz", "the scene manager's role rule disagrees with the role");
        }
    }
    return 0;
}
