/*
 * Ties four drivers, for pad, phantom power, scene safe and gain, to the socket last passed to
 * link. A value set here goes to a driver, and a change of a switch comes back through the
 * driver's valueChanged signal and is passed on as this object's own. Making and removing links
 * share one routine, Links, which reads the names link stored, so those must not change between a
 * make and its removal.
 */
#include "TouchScreen/Forms/IO/MicPreController.h"

#include "Common/TouchScreen/UIManagers/Socket.h"
#include "QtGUIComponents/Drivers/QtBooleanSwitchDriver.h"
#include "QtGUIComponents/Drivers/QtSignalSlotContinuousControllerDriver.h"

namespace
{
constexpr UBYTE kReadDivider = 50;
// Values for the remove argument of the drivers' Link calls: 0 makes a link, 255 takes it away.
constexpr UBYTE kMake = 0;
constexpr UBYTE kRemove = 255;
} // namespace

cMicPreController::cMicPreController(const cControlData& controlData, QObject* parent)
    : QObject(parent),
      cControlData(controlData),
      mPad(new cQtBooleanSwitchDriver(ApplyPrefix(GetPosition(), "Input Socket Mic Pre Pad").Text(), kReadDivider,
                                      true, this)),
      mPhantomPower(new cQtBooleanSwitchDriver(
          ApplyPrefix(GetPosition(), "Input Socket Mic Pre Phantom Power").Text(), kReadDivider, true, this)),
      mSafe(new cQtBooleanSwitchDriver(ApplyPrefix(GetPosition(), "Input Socket Mic Pre Safe").Text(), kReadDivider,
                                       true, this)),
      mGain(new cQtSignalSlotContinuousControllerDriver(ApplyPrefix(GetPosition(), "Input Socket Mic Pre Gain").Text(),
                                                        kGainMinimum, kGainMaximum, false, kReadDivider, this))
{
    // Gain is not forwarded here because QML gets its driver directly through gainBackend.
    connect(mPad, &cQtBooleanSwitchDriver::valueChanged, this, &cMicPreController::padChanged);
    connect(mPhantomPower, &cQtBooleanSwitchDriver::valueChanged, this, &cMicPreController::phantomPowerChanged);
    connect(mSafe, &cQtBooleanSwitchDriver::valueChanged, this, &cMicPreController::safeChanged);
}

cMicPreController::~cMicPreController() = default;

bool cMicPreController::GetPad() const { return mPad->GetValue(); }
bool cMicPreController::GetPhantomPower() const { return mPhantomPower->GetValue(); }
bool cMicPreController::GetSafe() const { return mSafe->GetValue(); }

bool cMicPreController::SafeApplies(const cSocket& socket)
{
    return socket.CouldHavePreamp() || (socket.IsKessrinSocket() && socket.IsInput());
}

void cMicPreController::link(cSocket* socket)
{
    // Has to happen before the stored names are overwritten below: Links would otherwise send the
    // removal for the new socket and leave the old one linked.
    if (mLinked)
    {
        unlink();
    }
    mSocket = socket;
    if (socket == nullptr)
    {
        // The previous socket's links are gone; nothing is left to remove again.
        mRemembered = false;
        return;
    }
    mPreampName = socket->GetPreampName();
    mSafeLinked = SafeApplies(*socket);
    mSafeName = mSafeLinked ? socket->GetSceneSafeManagerName() : "";
    mSafeParameter = mSafeLinked ? socket->GetSceneSafeParam() : 0;
    mRemembered = true;
    Links(kMake);
    mLinked = true;
}

void cMicPreController::unlink()
{
    // Tests mRemembered rather than mLinked, since mRemembered stays true after a removal and so
    // lets a second call send it again.
    if (!mRemembered)
    {
        return;
    }
    Links(kRemove);
    mLinked = false;
}

void cMicPreController::Links(UBYTE remove)
{
    const char* const preamp = mPreampName.c_str();
    mPad->Link(preamp, kPadParameter, remove, 1, true);
    mPhantomPower->Link(preamp, kPhantomPowerParameter, remove, 1, true);
    if (mSafeLinked)
    {
        mSafe->Link(mSafeName.c_str(), mSafeParameter, remove, 1, true);
    }
    mGain->Link(preamp, kGainParameter, remove, true);
}

void cMicPreController::setPad(bool pad)
{
    // Compared with the driver's own value, so a control that echoes back what it was just told
    // causes no second write.
    if (pad != GetPad())
    {
        mPad->setValue(pad);
    }
}

void cMicPreController::setPhantomPower(bool phantomPower)
{
    if (phantomPower != GetPhantomPower())
    {
        mPhantomPower->setValue(phantomPower);
    }
}

void cMicPreController::setSafe(bool safe)
{
    if (safe != GetSafe())
    {
        mSafe->setValue(safe);
    }
}

void cMicPreController::DestroyDrivers()
{
    mPad->DestroyDriver();
    mPhantomPower->DestroyDriver();
    mSafe->DestroyDriver();
    mGain->DestroyDriver();
}
