#pragma once

// Turns a raw controller value into value and units texts with a value format,
// on the interpreter's (GUI) thread whichever thread hands it the number, and
// carries the control's touch-to-connect binding to an external controller.
// EmitInterpretedValue, SetFormat and SetExponent may be called from any
// thread (drivers on the syscall thread); the rest runs on the GUI thread.
#include "QtGUIComponents/ExternalControllerManagerBase.h"
#include "QtGUIComponents/Widgets/ValueInterpreterQObject.h"

#include "JVNet/Core/Types.h"

class cJVCCFormat;
class cUserControl;

class cJVCCValueInterpreterQObject : public cValueInterpreterQObject
{
    Q_OBJECT
public:
    cJVCCValueInterpreterQObject(UWORD initialValue, const cJVCCFormat* format, QObject* parent);
    ~cJVCCValueInterpreterQObject() override;

    void Broadcast() override;
    virtual UWORD GetCurrentValue() const { return mValue; }
    // Any thread: repeats are dropped here, then queued to the interpreter's thread.
    virtual void EmitInterpretedValue(UWORD value);
    // Any thread: queued to the interpreter's thread; RequestFormatChange or RequestExponentChange is emitted.
    void SetFormat(const cJVCCFormat* format);
    void SetExponent(double exponent);
    void SetExternalControllerParams(cUserControl* control, const char* objectName,
                                     cExternalControllerManagerBase* manager, UWORD valueParameter,
                                     UWORD rangeParameter, cExternalControllerManagerBase::eControlType controlType);

signals:
    void RequestInterpretedValue(UWORD NewValue);
    void RequestExponentChange(double NewExponent);
    void RequestFormatChange(const cJVCCFormat* Format);

public slots:
    void ToggleConnection();
    void ConnectionRequested();
    void DisconnectionRequested();

private slots:
    void InterpretedValueRequested(UWORD value);
    void ExponentChangeRequested(double exponent);
    void FormatChangeRequested(const cJVCCFormat* format);

private:
    void Connect();

    UWORD mValue;
    UWORD mLastEmittedValue;
    const cJVCCFormat* mFormat;
    double mExponent = 1.0;
    cUserControl* mUserControl = nullptr;
    const char* mExternalObjectName = nullptr;
    cExternalControllerManagerBase* mExternalControllerManager = nullptr;
    UWORD mValueParameter = 0;
    UWORD mRangeParameter = 0;
    cExternalControllerManagerBase::eControlType mControlType = cExternalControllerManagerBase::ABSOLUTE_CONTROL;
};
