/*
 * Requests are posted to the interpreter's own thread and applied there, and a change ends in
 * Broadcast, which formats the value and emits the texts. Two copies of the value exist: the last
 * one requested, compared on the caller's side, and the one in effect, which changes when the
 * posted call runs. Separately, the control's connection signals are passed on to the external
 * controller manager once SetExternalControllerParams has supplied both.
 */
#include "QtGUIComponents/Widgets/JVCCValueInterpreterQObject.h"

#include "QtGUIComponents/JVCCFormat.h"
#include "QtGUIComponents/Widgets/UserControl.h"

#include <cmath>

cJVCCValueInterpreterQObject::cJVCCValueInterpreterQObject(UWORD initialValue, const cJVCCFormat* format,
                                                           QObject* parent)
    : cValueInterpreterQObject(parent), mValue(initialValue), mLastEmittedValue(initialValue), mFormat(format)
{
    // Lets queued connections to the request signals copy these argument types, which Qt looks up
    // by name.
    qRegisterMetaType<UWORD>("UWORD");
    qRegisterMetaType<const cJVCCFormat*>("const cJVCCFormat*");
}

// Posted, not connected: three connections to itself on each of thousands of interpreters cost their
// memory. Each request is still handled later on the interpreter's thread, in the order asked.
void cJVCCValueInterpreterQObject::SetFormat(const cJVCCFormat* format)
{
    QMetaObject::invokeMethod(this, [this, format] { FormatChangeRequested(format); }, Qt::QueuedConnection);
    emit RequestFormatChange(format);
}

void cJVCCValueInterpreterQObject::SetExponent(double exponent)
{
    QMetaObject::invokeMethod(this, [this, exponent] { ExponentChangeRequested(exponent); }, Qt::QueuedConnection);
    emit RequestExponentChange(exponent);
}

cJVCCValueInterpreterQObject::~cJVCCValueInterpreterQObject()
{
    if (mExternalControllerManager != nullptr)
    {
        mExternalControllerManager->WidgetDriverDeleted(mUserControl);
    }
}

void cJVCCValueInterpreterQObject::EmitInterpretedValue(UWORD value)
{
    // Compared with the last request, not with mValue, which lags until the posted call runs. With
    // 5 in effect, requests for 7 and then 5 are both posted; against mValue the 5 would be
    // dropped and 7 would stay.
    if (value != mLastEmittedValue)
    {
        mLastEmittedValue = value;
        QMetaObject::invokeMethod(this, [this, value] { InterpretedValueRequested(value); }, Qt::QueuedConnection);
        emit RequestInterpretedValue(value);
    }
}

void cJVCCValueInterpreterQObject::InterpretedValueRequested(UWORD value)
{
    if (value != mValue)
    {
        mValue = value;
        Broadcast();
    }
}

void cJVCCValueInterpreterQObject::ExponentChangeRequested(double exponent)
{
    // NaN is unequal even to itself, so a NaN exponent is broadcast on each request.
    if (std::isnan(exponent) || exponent != mExponent)
    {
        mExponent = exponent;
        Broadcast();
    }
}

void cJVCCValueInterpreterQObject::FormatChangeRequested(const cJVCCFormat* format)
{
    // Addresses are compared, so a format altered in place needs a direct Broadcast. The pointer
    // is kept and read at each broadcast, so the format has to outlive its use here.
    if (format != mFormat)
    {
        mFormat = format;
        Broadcast();
    }
}

void cJVCCValueInterpreterQObject::Broadcast()
{
    // Without a usable format the texts stay as they were, but ValueChanged still tells listeners
    // to read the number.
    if (mFormat != nullptr && mFormat->GetType() != cJVCCFormat::DONT_INTERPRET)
    {
        const QPair<QString, QString> texts = mFormat->InterpretValue(mValue, mExponent);
        emit ValueTextChanged(texts.first);
        emit UnitsTextChanged(texts.second);
    }
    emit ValueChanged();
}

void cJVCCValueInterpreterQObject::SetExternalControllerParams(
    cUserControl* control, const char* objectName, cExternalControllerManagerBase* manager, UWORD valueParameter,
    UWORD rangeParameter, cExternalControllerManagerBase::eControlType controlType)
{
    mUserControl = control;
    // The name pointer is stored, not the characters, so it has to stay valid for later
    // connections.
    mExternalObjectName = objectName;
    mExternalControllerManager = manager;
    mValueParameter = valueParameter;
    mRangeParameter = rangeParameter;
    mControlType = controlType;
    if (control == nullptr)
    {
        return;
    }
    // A control that the hardware can drive stops taking mouse drags.
    control->SetMouseControlSuspended(control->IsExternalControlEnabled());
    connect(control, &cUserControl::ToggleConnection, this, &cJVCCValueInterpreterQObject::ToggleConnection);
    connect(control, &cUserControl::ConnectionRequested, this, &cJVCCValueInterpreterQObject::ConnectionRequested);
    connect(control, &cUserControl::DisconnectionRequested, this,
            &cJVCCValueInterpreterQObject::DisconnectionRequested);
}

void cJVCCValueInterpreterQObject::Connect()
{
    // The manager is used unchecked here, since both callers test it first.
    mExternalControllerManager->ConnectWidget(mUserControl, mExternalObjectName, mValueParameter, mRangeParameter,
                                              mControlType);
}

void cJVCCValueInterpreterQObject::ToggleConnection()
{
    if (mExternalControllerManager == nullptr || mUserControl == nullptr)
    {
        return;
    }
    if (mUserControl->IsControlConnected())
    {
        mExternalControllerManager->DisconnectWidget(mUserControl);
    }
    else
    {
        Connect();
    }
}

void cJVCCValueInterpreterQObject::ConnectionRequested()
{
    // Unlike a toggle, a repeated request leaves an existing connection alone.
    if (mExternalControllerManager != nullptr && mUserControl != nullptr && !mUserControl->IsControlConnected())
    {
        Connect();
    }
}

void cJVCCValueInterpreterQObject::DisconnectionRequested()
{
    if (mExternalControllerManager != nullptr && mUserControl != nullptr && mUserControl->IsControlConnected())
    {
        mExternalControllerManager->DisconnectWidget(mUserControl);
    }
}
