/*
 * Works out the net-object name of the rotary beside a touch screen. InitialEnquiryComplete reads
 * the surface's prefix and ExternalControlNameFor puts it before the fixed name; until then, and
 * for positions other than left and right, the stored name is empty.
 */
#include "TouchScreen/Core/ExternalControllerManager.h"

#include "Common/SurfaceDiscovery.h"
#include "JVNet/Core/Syscall.h"

cExternalControllerManager::cExternalControllerManager(nTouchScreen::ePosition position) : mPosition(position) {}

cExternalControllerManager::~cExternalControllerManager() = default;

std::string cExternalControllerManager::ExternalControlNameFor(nTouchScreen::ePosition position,
                                                               const char* surfacePrefix)
{
    const char* const rotary = position == nTouchScreen::Left    ? kLeftRotary
                               : position == nTouchScreen::Right ? kRightRotary
                                                                 : nullptr;
    if (rotary == nullptr)
    {
        return std::string();
    }
    // A null prefix counts as empty, so Left then gives plain "Control Surface Left TFT Rotary".
    return std::string(surfacePrefix != nullptr ? surfacePrefix : "") + rotary;
}

void cExternalControllerManager::InitialEnquiryComplete()
{
    if (mPosition != nTouchScreen::Left && mPosition != nTouchScreen::Right)
    {
        return;
    }
    std::string prefix;
    {
        // The syscall thread writes the discovery object's fields.
        cSyscallMessagesPollLocker pollLock;
        const cSurfaceDiscoveryObjectBase* const surface = cSurfaceDiscovery::Instance()->GetSurfaceDiscoveryObject();
        if (surface != nullptr && surface->GetEnableLocalObjects() != ENABLE_LOCAL_OBJECTS)
        {
            // Copied into a string under the lock, so the name can be built after its release.
            // Without a surface the prefix stays empty.
            prefix = surface->GetHostPrefix();
        }
    }
    mExternalControlName = ExternalControlNameFor(mPosition, prefix.c_str());
}

void cExternalControllerManager::ConnectWidget(QObject*, const char*, UWORD, UWORD, eControlType)
{
}
