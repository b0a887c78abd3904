#pragma once

// What forms use to bind a user control (rotary, value box, fader, pan) by
// name to a continuous-controller parameter: makes the driver of the
// control's controller type under the message-poll lock, forwards links and
// postings to it, and deletes it (under the lock) as soon as the control
// announces its deletion or the wrapper goes, whichever is first; after that
// every operation is a traced no-op. GUI thread; a child of the control.
#include "QtGUIComponents/Widgets/UserControl.h"

#include "JVNet/Core/Types.h"

#include <QObject>

class cAudioDriver;
class cContinuousControllerDriver;
class cExternalControllerManagerBase;
class cJVCCFormat;
class cNetObject;
class cNonLinearContCntrDriver;
class cNonLinearLookup;
class cValueInterpreterQObject;

class cUserControlDriverWrapper : public QObject
{
    Q_OBJECT
public:
    using eContinuousControllerType = cUserControl::eContinuousControllerType;

    // No driver yet: a derived binding calls Init.
    cUserControlDriverWrapper(cUserControl* control, eContinuousControllerType type);
    cUserControlDriverWrapper(const cJVCCFormat* format, cUserControl* control, const char* name, UWORD minimum,
                              UWORD maximum, bool levelType, cExternalControllerManagerBase* manager,
                              eContinuousControllerType type);
    cUserControlDriverWrapper(const cJVCCFormat* format, cUserControl* control, const char* name,
                              const cNonLinearLookup* lookup, cExternalControllerManagerBase* manager);
    ~cUserControlDriverWrapper() override;

    void Link(const char* objectName, UWORD parameter, UBYTE remove, bool twoWay);
    void ReverseLink(const char* objectName, UWORD parameter, UBYTE remove, bool twoWay);
    void LinkRange(const char* objectName, UWORD parameter, UBYTE remove);
    void ReverseLinkRange(const char* objectName, UWORD parameter, UBYTE remove);
    // Any thread: queued to the net object, which applies them on the syscall thread.
    void PostContinuousControllerValue(UWORD value);
    void PostContinuousControllerRangeAndValue(UWORD minimum, UWORD maximum, UWORD value);
    // GUI thread: the same, taken by the net object before this returns (under the message-poll lock,
    // so the driver's signals are queued), for a control set up by a press: a posted range is handled
    // on the syscall thread, on a busy machine after the drag's first moves, which it puts back.
    void TakeContinuousControllerRangeAndValue(UWORD minimum, UWORD maximum, UWORD value);

    UWORD GetControllerRangeLower() const;
    UWORD GetControllerRangeUpper() const;
    cNetObject* GetAudioObject() const;
    cValueInterpreterQObject* GetValueInterpreter() const { return mValueInterpreter; }
    eContinuousControllerType GetControllerType() const { return mControllerType; }
    cContinuousControllerDriver* GetDriver() const { return mDriver; }
    cNonLinearContCntrDriver* GetNonLinearDriver() const { return mNonLinearDriver; }
    bool IsDriverDeleted() const { return mDriverDeleted; }

signals:
    void ValueChangedSignal();

protected:
    void Init(const cJVCCFormat* format, cUserControl* control, const char* name, UWORD minimum, UWORD maximum,
              bool levelType, const cNonLinearLookup* lookup, cExternalControllerManagerBase* manager);
    // False, with a trace naming the operation, once the driver is gone.
    bool CanForward(const char* operation) const;

protected slots:
    virtual void ValueChanged();

private slots:
    void UserControlAboutToBeDeleted();

private:
    QObject* MakeDriver(const cJVCCFormat* format, cUserControl* control, const char* name, UWORD minimum,
                        UWORD maximum, bool levelType, const cNonLinearLookup* lookup,
                        cExternalControllerManagerBase* manager);
    void DeleteDriver();
    cAudioDriver* DriverPart() const;

    eContinuousControllerType mControllerType;
    cContinuousControllerDriver* mDriver = nullptr;
    cNonLinearContCntrDriver* mNonLinearDriver = nullptr;
    cValueInterpreterQObject* mValueInterpreter = nullptr;
    QObject* mDriverObject = nullptr;
    bool mDriverDeleted = false;
};
