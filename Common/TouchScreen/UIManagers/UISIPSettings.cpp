/*
 * Gives a page two gated drivers, one for the SIP state and one for its PAFL bus, and keeps the
 * surface's current PAFL number beside them. The constructor subscribes to the holder, reads the
 * present number, makes the drivers and only then links them to the stage box's object. A page's
 * change must pass the write gate first, and a change of permission reaches the page through
 * havePermissionChanged.
 */
#include "Common/TouchScreen/UIManagers/UISIPSettings.h"

#include "Common/SurfaceDiscovery.h"
#include "Common/TouchScreen/UIManagers/DiscoveryPrefixes.h"
#include "Common/TouchScreen/UIManagers/UIManagerHolder.h"
#include "QtGUIComponents/Drivers/QtIntegerSwitchDriver.h"
#include "QtGUIComponents/Drivers/QtSignalSlotContinuousControllerDriver.h"
#include "TouchScreen/Forms/Setup/Audio/AudioPermission.h"

#include <string>

namespace
{
bool MayWrite(const char* what)
{
    return nAudioPermission::AllowedOrTraced("SIP", what);
}
} // namespace

cUISIPSettings::cUISIPSettings(QObject* parent) : QObject(parent)
{
    setObjectName(QStringLiteral("UISIPSettings"));
    if (cUIManagerHolder* const holder = cUIManagerHolder::Instance())
    {
        connect(holder, &cUIManagerHolder::surfacePAFLNumberChanged, this,
                &cUISIPSettings::SurfacePAFLNumberChangedSlot);
    }
    // The signal reports later changes only, so the present number is read here.
    mSurfacePAFLNumber = cSurfaceDiscovery::CurrentPAFLNumber();
    CreateDrivers();
    CreateAssignments();
    nAudioPermission::Follow(this, [this] { emit havePermissionChanged(); });
}

cUISIPSettings::~cUISIPSettings()
{
    DestroyDrivers();
}

bool cUISIPSettings::HavePermission() const
{
    return nAudioPermission::Allowed();
}

void cUISIPSettings::SurfacePAFLNumberChangedSlot(UBYTE number)
{
    // A repeated number emits nothing, so bindings are not evaluated again for it.
    if (int(number) == mSurfacePAFLNumber)
    {
        return;
    }
    mSurfacePAFLNumber = number;
    emit surfacePAFLNumberChanged();
}

void cUISIPSettings::CreateDrivers()
{
    mState = new cQtIntegerSwitchDriver(this, kStateDriverName, kReadDivider, true);
    mPAFLNumber = new cQtSignalSlotContinuousControllerDriver(kPAFLNumberDriverName, 0, 65535, false, kReadDivider,
                                                              this);
    // PAFL 1 or PAFL 2.
    mPAFLNumber->setRange(0, 1, false);
    // The gates are in place before CreateAssignments links the drivers.
    mState->SetWriteGate([] { return MayWrite("a SIP state change"); });
    mPAFLNumber->SetWriteGate([] { return MayWrite("a SIP PAFL number change"); });
}

void cUISIPSettings::CreateAssignments()
{
    const std::string engine = nDiscoveryPrefixes::StageBox() + kEngineObjectName;
    mState->Link(engine.c_str(), kStateParameter, 0, 1, true);
    mPAFLNumber->Link(engine.c_str(), kPAFLNumberParameter, 0, true);
}

void cUISIPSettings::DestroyDrivers()
{
    // The pointers stay set, so the destructor can repeat these calls after the holder has made
    // them.
    mPAFLNumber->DestroyDriver();
    mState->DestroyDriver();
}
