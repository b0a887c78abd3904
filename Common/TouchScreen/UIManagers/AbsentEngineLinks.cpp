#include "Common/TouchScreen/UIManagers/AbsentEngineLinks.h"

#include "Common/Discovery.h"
#include "Common/TouchScreen/UIManagers/AbsentSurfaceLinks.h"
#include "JVNet/Core/RegistryRouter.h"
#include "JVNet/Core/Syscall.h"
#include "JVNet/Core/SystemBuilder.h"
#include "JVNet/Core/Trace.h"

namespace
{
// The engine's objects the channels and the patching manager link to, as the engine names them
// ("%02d": two digits). Only names the engine alone makes.
constexpr const char* kEngineNames[] = {
    "Channel Mapper",
    "DCA Levels and Mutes",
    "FX Return Mixer",
    "FX Send Mixer",
    "Input Mixer",
    "Input to Matrix Proxy",
    "Mix Mixer",
    "Monitor Mixer",
    "Virtual Sound Check Input Channel %02d - Intermediate",
};
// An object the engine makes with its first managers: found here, the engine is this process's own.
constexpr const char* kLocalEngineWitness = "Input Mixer";

bool HasOrFollowsAnEngine()
{
    cDiscovery* const discovery = cDiscovery::Instance();
    if (discovery != nullptr && discovery->GetStageBoxDiscoveryObject() != nullptr)
    {
        return true;
    }
    cSyscallMessagesPollLocker pollLock;
    return gRegistryRouter != nullptr && gRegistryRouter->GetHandle(kLocalEngineWitness) != kNoHandle;
}
} // namespace

bool nAbsentEngineLinks::IsEngineObjectName(const char* path)
{
    if (path == nullptr)
    {
        return false;
    }
    for (const char* format : kEngineNames)
    {
        if (nAbsentSurfaceLinks::MatchesNameFormat(format, path))
        {
            return true;
        }
    }
    return false;
}

void nAbsentEngineLinks::Update(const void* owner)
{
    if (gSystemBuilder == nullptr)
    {
        return;
    }
    // Before a surface is followed the program has not yet chosen what it runs against: an engine
    // may still come, here or over the network, and its links must wait for it.
    if (HasOrFollowsAnEngine() || !nAbsentSurfaceLinks::HasOrFollowsASurface())
    {
        gSystemBuilder->SetMadeByConfiguration(owner, nullptr);
        return;
    }
    DEBUG_NOTIF_TRACE("No engine in or followed by this program: links to its objects are not retried");
    gSystemBuilder->SetMadeByConfiguration(owner, [](const char* path) { return !IsEngineObjectName(path); });
}

void nAbsentEngineLinks::Withdraw(const void* owner)
{
    if (gSystemBuilder != nullptr)
    {
        gSystemBuilder->SetMadeByConfiguration(owner, nullptr);
    }
}
