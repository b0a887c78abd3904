#include "QtGUIComponents/Drivers/QtIntegerSwitchDriver.h"

#include "JVNet/Core/Trace.h"

cQtIntegerSwitchDriver::cQtIntegerSwitchDriver(QObject* parent, const char* name, UBYTE, bool)
    : QObject(parent),
      mState(
          *this, name, [](const QObject& owner) { return static_cast<const cQtIntegerSwitchDriver&>(owner).GetValue(); },
          [](QObject& owner, UBYTE value) { static_cast<cQtIntegerSwitchDriver&>(owner).OnNetworkValue(value); })
{
}

cQtIntegerSwitchDriver::~cQtIntegerSwitchDriver()
{
    DestroyDriver();
}

const char* cQtIntegerSwitchDriver::GetName() const
{
    return mState.GetName();
}

bool cQtIntegerSwitchDriver::Link(const char* path, UWORD parameter, UBYTE remove, UBYTE sendCurrentValue,
                                  bool twoWay)
{
    return mState.Link(path, parameter, remove, sendCurrentValue, twoWay);
}

void cQtIntegerSwitchDriver::SetValue(UBYTE value)
{
    if (mValue.exchange(value) == value)
    {
        return;
    }
    mState.Inform(value);
    emit valueChanged();
}

void cQtIntegerSwitchDriver::SetIntValue(int value)
{
    if (value < 0 || value > 255)
    {
        DEBUG_ERR_TRACE("%s: state %d does not fit one byte", GetName(), value);
        return;
    }
    SetValue(UBYTE(value));
}

void cQtIntegerSwitchDriver::OnNetworkValue(UBYTE value)
{
    if (mValue.exchange(value) != value)
    {
        emit valueChanged();
    }
}

void cQtIntegerSwitchDriver::DestroyDriver()
{
    mState.Destroy();
}
