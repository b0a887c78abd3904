/*
 * Checks that an incoming brightness message holds three 16-bit words and passes them in order to
 * the driver's SetBrightnessValue; messages of other methods go on to the base net object. The
 * driver owns the net object, which points back to it without owning it, so the object must not
 * outlive its driver.
 */
#include "Common/SoftControls/IPCtlrLCDScreenBrightness.h"

#include "JVNet/Core/Message.h"
#include "JVNet/Core/Syscall.h"
#include "JVNet/Core/Trace.h"

namespace
{
constexpr UWORD kBrightnessMethod = 0x1000;
constexpr UWORD kBrightnessLength = 6;
} // namespace

cIPCtlrBrightnessNetObject::cIPCtlrBrightnessNetObject(const char* name, cIPCtlrBrightnessDriverBase* driver)
    : cNetObject(name, 1), mDriver(driver)
{
}

cIPCtlrBrightnessNetObject::~cIPCtlrBrightnessNetObject()
{
    if (IsRegistered())
    {
        Unregister();
    }
}

void cIPCtlrBrightnessNetObject::EntrypointMessage(cJVNetMessage& message)
{
    if (message.mMethod != kBrightnessMethod)
    {
        cNetObject::EntrypointMessage(message);
        return;
    }
    if (message.GetLength() < kBrightnessLength)
    {
        DEBUG_ERR_TRACE("%s: brightness needs %d bytes, has %d", GetName(), int(kBrightnessLength),
                        int(message.GetLength()));
        return;
    }
    mDriver->SetBrightnessValue(message.GetDataBufferUWORD(0), message.GetDataBufferUWORD(2),
                                message.GetDataBufferUWORD(4));
}

cIPCtlrBrightnessDriverBase::cIPCtlrBrightnessDriverBase(const char* name)
    : mNetObject(std::make_unique<cIPCtlrBrightnessNetObject>(name, this))
{
}

cIPCtlrBrightnessDriverBase::~cIPCtlrBrightnessDriverBase() = default;

void cIPCtlrBrightnessDriverBase::DestroyDriver()
{
    if (!mNetObject)
    {
        return;
    }
    // Declared before the reset so that the lock is still held while the object's destructor
    // unregisters it.
    cSyscallMessagesPollLocker pollLock;
    mNetObject.reset();
}
