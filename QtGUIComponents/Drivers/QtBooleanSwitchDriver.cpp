#include "QtGUIComponents/Drivers/QtBooleanSwitchDriver.h"

#include "JVNet/Core/Convert.h"

cQtBooleanSwitchDriver::cQtBooleanSwitchDriver(QObject* parent, const char* name, UBYTE, bool)
    : QObject(parent),
      mState(
          *this, name,
          [](const QObject& owner) { return BoolToUBYTE(static_cast<const cQtBooleanSwitchDriver&>(owner).GetValue()); },
          [](QObject& owner, UBYTE value) { static_cast<cQtBooleanSwitchDriver&>(owner).OnNetworkValue(value != 0); },
          // Read on the syscall thread, so a stray byte is reported where it arrived.
          [](UBYTE value) { return BoolToUBYTE(UBYTEToBool(value)); })
{
}

cQtBooleanSwitchDriver::~cQtBooleanSwitchDriver()
{
    DestroyDriver();
}

bool cQtBooleanSwitchDriver::Link(const char* path, UWORD parameter, UBYTE remove, UBYTE sendCurrentValue,
                                  bool twoWay)
{
    return mState.Link(path, parameter, remove, sendCurrentValue, twoWay);
}

void cQtBooleanSwitchDriver::SetValue(bool value)
{
    if (mValue.exchange(value) == value || !mState.IsLive())
    {
        return;
    }
    mState.Inform(BoolToUBYTE(value));
    emit valueChanged();
}

void cQtBooleanSwitchDriver::OnNetworkValue(bool value)
{
    if (mValue.exchange(value) != value)
    {
        emit valueChanged();
    }
}

void cQtBooleanSwitchDriver::DestroyDriver()
{
    mState.Destroy();
}
