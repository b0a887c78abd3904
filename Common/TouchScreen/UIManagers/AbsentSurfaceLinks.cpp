/*
 * Decides whether links to the surface's bare names can be given up at their first miss. Update
 * asks HasOrFollowsASurface, then either clears the owner's check in gSystemBuilder or installs
 * one that refuses the names IsSurfaceObjectName finds in kSurfaceNames. The code keeps no state
 * of its own: the check is held under the owner pointer, so Withdraw must get the same pointer as
 * Update.
 */
#include "Common/TouchScreen/UIManagers/AbsentSurfaceLinks.h"

#include "Common/SurfaceDiscovery.h"
#include "JVNet/Core/MethodNumbers.h"
#include "JVNet/Core/RegistryRouter.h"
#include "JVNet/Core/Syscall.h"
#include "JVNet/Core/SystemBuilder.h"
#include "JVNet/Core/Trace.h"

#include <cctype>
#include <cstring>

namespace
{
// The surface's objects the touch screen links to, as the surface names them ("%02d": two digits).
// Only names the surface alone makes: the touch screen's own objects are never listed.
constexpr const char* kSurfaceNames[] = {
    "Bank Switcher Manager",
    "Channel Left Bank Switcher",
    "Channel Left Bank Switcher Rotaries",
    "Channel Right Bank Switcher",
    "Channel Right Bank Switcher Rotaries",
    "Control Surface Assign Switch",
    "Control Surface Channel %02d DCA Mute LED",
    "Control Surface Channel %02d Mix Switch",
    "Control Surface Channel %02d Mix Switch LED",
    "Control Surface Channel %02d Mute Switch",
    "Control Surface Channel %02d PAFL Switch",
    "Control Surface Channel %02d Rotary LED",
    "Control Surface Encoder Function %02d Switch",
    "Control Surface Encoder Function Switch Manager",
    "Control Surface Fader Bank %02d Layer %02d Peak LED",
    "Control Surface Fader Bank %02d Layer %02d Switch",
    "Control Surface GEQ Fader Flip Switch",
    "Control Surface Left Screen TFT LED",
    "Control Surface Motor Fader %02d",
    "Control Surface Pre Post Switch",
    "Control Surface Right Screen TFT LED",
    "Control Surface Soft Rotary %02d",
    "Control Surface Soft Rotary %02d LED",
    "Control Surface User %02d LED",
    "Control Surface User %02d Switch",
    "Control Surface View Switch %02d",
    "Scene Manager Intermediate",
    "Soft Rotaries Control Manager",
    "Surface Identification",
    "Surface Port B Plus Socket Type, %02d",
    "Surface Role Manager",
    "Surface Scene Manager",
    "Surface Scene Safe Manager",
    "Surface Switch Manager",
};
// An object the surface makes with its first managers: found here, the surface is this process's own.
constexpr const char* kLocalSurfaceWitness = "Bank Switcher Manager";
constexpr const char kTwoDigits[] = "%02d";
} // namespace

// Walks both strings together and must reach both ends at once. "Control Surface Motor Fader %02d"
// takes "Control Surface Motor Fader 07" but refuses an ending of "7" or "123". Neither pointer
// may be null.
bool nAbsentSurfaceLinks::MatchesNameFormat(const char* format, const char* path)
{
    // sizeof counts the terminator too, so 5 - 1 leaves the four characters to compare and skip.
    const size_t digitsLength = sizeof(kTwoDigits) - 1;
    while (*format != '\0')
    {
        if (std::strncmp(format, kTwoDigits, digitsLength) == 0)
        {
            // The second character is read only after the first proved to be a digit, so a path
            // that ends here is not read past its terminator. The cast keeps negative char values
            // out of isdigit.
            if (!std::isdigit((unsigned char)path[0]) || !std::isdigit((unsigned char)path[1]))
            {
                return false;
            }
            format += digitsLength;
            path += 2;
            continue;
        }
        // A path shorter than the format also stops here, as its terminator differs from the
        // format's character.
        if (*format != *path)
        {
            return false;
        }
        ++format;
        ++path;
    }
    return *path == '\0';
}

bool nAbsentSurfaceLinks::HasOrFollowsASurface()
{
    cSurfaceDiscovery* const surfaces = cSurfaceDiscovery::Instance();
    if (surfaces != nullptr && surfaces->GetSurfaceDiscoveryObject() != nullptr)
    {
        return true;
    }
    // Held until the return, so it covers the registry lookup; a followed surface has returned
    // before it is taken.
    cSyscallMessagesPollLocker pollLock;
    return gRegistryRouter != nullptr && gRegistryRouter->GetHandle(kLocalSurfaceWitness) != kNoHandle;
}

bool nAbsentSurfaceLinks::IsSurfaceObjectName(const char* path)
{
    if (path == nullptr)
    {
        return false;
    }
    for (const char* format : kSurfaceNames)
    {
        if (MatchesNameFormat(format, path))
        {
            return true;
        }
    }
    return false;
}

void nAbsentSurfaceLinks::Update(const void* owner)
{
    if (gSystemBuilder == nullptr)
    {
        return;
    }
    if (HasOrFollowsASurface())
    {
        gSystemBuilder->SetMadeByConfiguration(owner, nullptr);
        return;
    }
    DEBUG_NOTIF_TRACE("No surface in or followed by this program: links to its objects are not retried");
    // The check answers true for a name that counts as made, so just the listed surface names get
    // false.
    gSystemBuilder->SetMadeByConfiguration(owner, [](const char* path) { return !IsSurfaceObjectName(path); });
}

void nAbsentSurfaceLinks::Withdraw(const void* owner)
{
    if (gSystemBuilder != nullptr)
    {
        gSystemBuilder->SetMadeByConfiguration(owner, nullptr);
    }
}
