/*
 * Forwards the pop-up's requests to a single net object that lives from the constructor to
 * DestroyDriver. A null mNetObject is the mark of the released state, and the request methods test
 * it before they use the object.
 */
#include "TouchScreen/Forms/Processing/Preamp/PreampOptionsBackend.h"

#include "JVNet/Core/Syscall.h"
#include "JVNet/Core/Trace.h"
#include "TouchScreen/Forms/Processing/Preamp/GlobalPreAmpNetObject.h"

cPreampOptionsBackend::cPreampOptionsBackend(const cControlData& controlData, QObject* parent)
    : QObject(parent), cControlData(controlData)
{
    setObjectName(QStringLiteral("GlobalPreAmpOptions"));
    const sScreenObjectName name = ApplyPrefix(GetPosition(), kNetObjectName);
    cSyscallMessagesPollLocker pollLock;
    mNetObject = new cGlobalPreAmpNetObject(name.Text());
}

cPreampOptionsBackend::~cPreampOptionsBackend()
{
    DestroyDriver();
}

void cPreampOptionsBackend::setInputGainTrackingRange(int first, int last, bool on)
{
    cSyscallMessagesPollLocker pollLock;
    if (mNetObject == nullptr)
    {
        DEBUG_ERR_TRACE("Gain tracking %d to %d ignored: the preamp options are released", first, last);
        return;
    }
    // Both ends must lie within 0 to 255, since the casts keep only the low byte: 256 would be
    // sent as 0.
    mNetObject->SetInputGainTrackingRange(UBYTE(first), UBYTE(last), on);
}

void cPreampOptionsBackend::setAllAsPreampDisabled()
{
    if (mNetObject == nullptr)
    {
        DEBUG_ERR_TRACE("Preamp on surface off for all ignored: the preamp options are released");
        return;
    }
    mNetObject->RequestDisableAll();
}

void cPreampOptionsBackend::resetAllAsPreampEnabled()
{
    if (mNetObject == nullptr)
    {
        DEBUG_ERR_TRACE("Preamp on surface on for all ignored: the preamp options are released");
        return;
    }
    mNetObject->RequestEnableAll();
}

void cPreampOptionsBackend::DestroyDriver()
{
    // The destructor calls this again after an explicit release; the null pointer makes that
    // second call do nothing.
    if (mNetObject == nullptr)
    {
        return;
    }
    cSyscallMessagesPollLocker pollLock;
    delete mNetObject;
    mNetObject = nullptr;
}
