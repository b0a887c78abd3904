/*
 * Holds the selected controller's unit name as local 8-bit bytes without the closing NUL, which
 * exists only in the messages. SetUnitName trims a new name, stores it and sends it to the holder.
 * Answers are checked in StoreUnitName on the syscall thread and reach mUnitName through a queued
 * call to Apply, which also signals.
 */
#include "Common/TouchScreen/UIManagers/IPCtlrUnitNameNetObject.h"

#include "Common/TouchScreen/UIManagers/UINetworkSettingsManager.h"
#include "JVNet/Core/Syscall.h"
#include "JVNet/Core/Trace.h"
#include "TouchScreen/Forms/Setup/IPController/IPCtlrPermission.h"

#include <QMetaObject>

#include <cstring>

cIPCtlrUnitNameNetObject::cIPCtlrUnitNameNetObject(const char* name, const char* holderName)
    : QObject(nullptr), cIPCtlrHolderRequester(name, holderName, M_GET_UNIT_NAME)
{
    setObjectName(QStringLiteral("IPCtlrUnitNameNetObject"));
}

cIPCtlrUnitNameNetObject::~cIPCtlrUnitNameNetObject()
{
    DestroyDrivers();
}

void cIPCtlrUnitNameNetObject::DestroyDrivers()
{
    if (!IsRegistered())
    {
        return;
    }
    cSyscallMessagesPollLocker pollLock;
    Unregister();
}

void cIPCtlrUnitNameNetObject::SetUnitName(QString name)
{
    // Without a found holder there is nowhere to send the name, so mUnitName must not change
    // either.
    if (!IsPeerFound())
    {
        DEBUG_ERR_TRACE("SetUnitName before SeekObject Complete");
        return;
    }
    if (!nIPCtlrPermission::AllowedOrTraced(nPermissions::IP_CONTROLLER_SETUP, "IP controller unit name",
                                            "a new name"))
    {
        return;
    }
    QByteArray bytes = cUINetworkSettingsManager::LocalBytes(name, kMaximumLength);
    // The name ends at its first NUL: what is sent is what is kept.
    if (const int end = bytes.indexOf('\0'); end >= 0)
    {
        bytes.truncate(end);
    }
    mUnitName = bytes;
    // The NUL is added after the cut, so a name of 16 bytes goes out as 17. StoreUnitName requires
    // the same ending in answers.
    SendToHolder(M_SET_UNIT_NAME, bytes + QByteArray(1, '\0'), false, "SetUnitName");
}

void cIPCtlrUnitNameNetObject::EntrypointMessage(cJVNetMessage& message)
{
    if (!TakeAnswer(message, "unit name"))
    {
        return;
    }
    if (message.mMethod != M_REPLY)
    {
        DEBUG_ERR_TRACE("StoreUnitName Failure");
        return;
    }
    StoreUnitName(message);
}

void cIPCtlrUnitNameNetObject::StoreUnitName(cJVNetMessage& message)
{
    const char* const data = reinterpret_cast<const char*>(message.GetDataBuffer());
    const size_t length = message.GetLength();
    // The NUL must lie within the message, because QByteArray(data) below reads up to the first
    // one and would otherwise run past the buffer. A lone NUL passes and gives an empty name.
    if (data == nullptr || length == 0 || std::memchr(data, '\0', length) == nullptr)
    {
        DEBUG_ERR_TRACE("StoreUnitName Failure: a name of %d bytes without its end", int(length));
        return;
    }
    const QByteArray name = QByteArray(data).left(kMaximumLength);
    // The name is captured by value, as the message may be gone when the GUI thread runs this.
    QMetaObject::invokeMethod(this, [this, name] { Apply(name); }, Qt::QueuedConnection);
}

void cIPCtlrUnitNameNetObject::Apply(const QByteArray& name)
{
    mUnitName = name;
    emit unitNameChanged(QString::fromLocal8Bit(mUnitName));
}
