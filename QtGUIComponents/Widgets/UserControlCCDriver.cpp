/*
 * Connects a control to the network through a net object whose tick skips the read while nothing
 * has changed. Two things let a tick through: the state count shared by the controls, and a
 * per-object request flag that RequestRead raises after a message, a written value or a new range.
 * The driver's reads and writes go through UserControlReading and the mKnown position.
 */
#include "QtGUIComponents/Widgets/UserControlCCDriver.h"

#include "QtGUIComponents/Widgets/UserControl.h"
#include "QtGUIComponents/Widgets/UserControlReading.h"

#include "JVNet/Core/ContinuousController.h"
#include "JVNet/Core/RegistryRouter.h"

namespace
{
class cUserControlController : public cContinuousController
{
public:
    cUserControlController(const char* name, cContinuousControllerDriver* driver)
        : cContinuousController(name, driver, kNumberOfParameters)
    {
        // An idle control then costs the tick pass one look at a shared counter, not at this object.
        if (gRegistryRouter != nullptr)
        {
            gRegistryRouter->SetTickScanWake(this, cUserControl::GetTickWake());
        }
    }

    void EntrypointMessage(cJVNetMessage& message) override
    {
        // Handled before the read is requested, so that the read sees the message's effect.
        cContinuousController::EntrypointMessage(message);
        RequestRead();
    }

    void ActionTick() override
    {
        // The count first: a change counted after this load is read by the next tick.
        const ULONG count = cUserControl::GetTickStateCount();
        // The plain load comes first, so an idle tick does no atomic write; the exchange then
        // takes the request exactly once.
        const bool requested =
            mReadRequested.load(std::memory_order_acquire) && mReadRequested.exchange(false, std::memory_order_acq_rel);
        // mReadOnce forces the first read: mSeenCount starts at 0 and could equal the real count
        // by chance.
        if (!requested && mReadOnce && count == mSeenCount)
        {
            return;
        }
        mSeenCount = count;
        mReadOnce = true;
        cContinuousController::ActionTick();
    }

    void RequestRead()
    {
        // The flag goes up before the wake is noted: a tick woken by the count must find the
        // request already there.
        mReadRequested.store(true, std::memory_order_release);
        cUserControl::NoteTickWake();
    }

private:
    std::atomic<bool> mReadRequested{false};
    bool mReadOnce = false;
    ULONG mSeenCount = 0;
};
} // namespace

cUserControlCCDriver::cUserControlCCDriver(cUserControl* control, const char* name, UWORD minimum, UWORD maximum,
                                           bool levelType)
    : cContinuousControllerDriver(name, minimum, maximum, levelType, false), mUserControl(control)
{
    if (name != nullptr && name[0] != '\0')
    {
        mAudioObject = new cUserControlController(name, this);
    }
    UserControlReading::Attach(control, name, minimum, maximum, levelType);
}

UBYTE cUserControlCCDriver::ReadControllerTouched()
{
    return UserControlReading::Touched(mUserControl);
}

UWORD cUserControlCCDriver::ReadControllerValue()
{
    return mKnown.Read(*this, mUserControl);
}

void cUserControlCCDriver::WriteControllerValue(UWORD value)
{
    mKnown.Receive(*this, mUserControl, value);
    RequestRead();
}

UWORD cUserControlCCDriver::WriteAndReadBackControllerValue(UWORD value)
{
    // A virtual call: in a subclass that overrides WriteControllerValue, its version runs here.
    WriteControllerValue(value);
    return UserControlReading::ValueAfterMoveTo(*this, mUserControl, value);
}

void cUserControlCCDriver::WriteControllerRange(UWORD minimum, UWORD maximum, bool levelType)
{
    cContinuousControllerDriver::WriteControllerRange(minimum, maximum, levelType);
    UserControlReading::SetRange(mUserControl, minimum, maximum, levelType);
    RequestRead();
}

void cUserControlCCDriver::RequestRead()
{
    if (mAudioObject != nullptr)
    {
        // The cast holds only while mAudioObject is the cUserControlController made in the
        // constructor. A subclass that put another net object there would have to override this
        // path.
        static_cast<cUserControlController*>(mAudioObject)->RequestRead();
    }
}
