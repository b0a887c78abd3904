/*
 * Keeps two switch drivers, the converter bypass and the scene safe, linked to the socket last
 * passed to link, and relays their value changes as its own signals. link copies the names and
 * parameters out of the socket and unlink works from those copies alone, so a removal never reads
 * the socket again. Property reads and writes go straight to the drivers; no second copy of the
 * values is held here.
 */
#include "TouchScreen/Forms/IO/AESInSRCBypassController.h"

#include "Common/TouchScreen/UIManagers/Socket.h"
#include "QtGUIComponents/Drivers/QtBooleanSwitchDriver.h"
#include "TouchScreen/Forms/IO/MicPreController.h"

namespace
{
constexpr UBYTE kReadDivider = 50;
constexpr UBYTE kMake = 0;
constexpr UBYTE kRemove = 255;
} // namespace

cAESInSRCBypassController::cAESInSRCBypassController(const cControlData& controlData, QObject* parent)
    : QObject(parent),
      cControlData(controlData),
      mSrcBypass(new cQtBooleanSwitchDriver(ApplyPrefix(GetPosition(), "Digital Input Socket SRC Bypass").Text(),
                                            kReadDivider, true, this)),
      mSafe(new cQtBooleanSwitchDriver(ApplyPrefix(GetPosition(), "Digital Input Socket Safe").Text(), kReadDivider,
                                       true, this))
{
    connect(mSrcBypass, &cQtBooleanSwitchDriver::valueChanged, this, &cAESInSRCBypassController::srcBypassChanged);
    connect(mSafe, &cQtBooleanSwitchDriver::valueChanged, this, &cAESInSRCBypassController::safeChanged);
}

cAESInSRCBypassController::~cAESInSRCBypassController() = default;

bool cAESInSRCBypassController::GetSrcBypass() const { return mSrcBypass->GetValue(); }
bool cAESInSRCBypassController::GetSafe() const { return mSafe->GetValue(); }

void cAESInSRCBypassController::link(cSocket* socket)
{
    if (mLinked)
    {
        // Must come before the fields below are overwritten, because the removal uses the previous
        // link's names and parameters.
        unlink();
    }
    mSocket = socket;
    if (socket == nullptr)
    {
        mRemembered = false;
        return;
    }
    mDigitalInputName = socket->GetDigitalInputName();
    mBypassParameter = socket->GetDigitalInputSRCBypassParameter();
    // Decides for the whole life of the link: when it is false, Links leaves the safe driver alone
    // on making and on removing.
    mSafeLinked = cMicPreController::SafeApplies(*socket);
    mSafeName = mSafeLinked ? socket->GetSceneSafeManagerName() : "";
    mSafeParameter = mSafeLinked ? socket->GetSceneSafeParam() : 0;
    mRemembered = true;
    Links(kMake);
    mLinked = true;
}

void cAESInSRCBypassController::unlink()
{
    // True before the first link and after link(nullptr). After an ordinary unlink the copies
    // stay, so a second unlink sends the same removal again.
    if (!mRemembered)
    {
        return;
    }
    Links(kRemove);
    mLinked = false;
}

void cAESInSRCBypassController::Links(UBYTE remove)
{
    mSrcBypass->Link(mDigitalInputName.c_str(), mBypassParameter, remove, 1, true);
    if (mSafeLinked)
    {
        mSafe->Link(mSafeName.c_str(), mSafeParameter, remove, 1, true);
    }
}

void cAESInSRCBypassController::setSrcBypass(bool srcBypass)
{
    // A value the driver already holds is not sent again, which also stops a bound control from
    // echoing a change back.
    if (srcBypass != GetSrcBypass())
    {
        mSrcBypass->setValue(srcBypass);
    }
}

void cAESInSRCBypassController::setSafe(bool safe)
{
    if (safe != GetSafe())
    {
        mSafe->setValue(safe);
    }
}

void cAESInSRCBypassController::DestroyDrivers()
{
    mSrcBypass->DestroyDriver();
    mSafe->DestroyDriver();
}
