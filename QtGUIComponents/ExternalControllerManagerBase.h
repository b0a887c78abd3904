#pragma once

// Keeps the one widget of a screen that is bound to the screen's hardware
// control, and the parameter links that bind it: the widget's object value
// (and range) to the hardware control's net object, whose name a derived
// class gives. The bound widget hears of it through its slots
// "ConnectedToExternalControl()" and "DisconnectedFromExternalControl()". The
// links are queued on the global system builder, which makes and removes them
// later on the syscall thread; nothing here waits for them. Owned by the
// screen's control-data record. GUI thread only.
#include "JVNet/Core/Types.h"

#include <QObject>

struct sParameterLinkingCommand;

class cExternalControllerManagerBase : public QObject
{
    Q_OBJECT
public:
    enum eControlType
    {
        // The value parameter 0x1000, the current value sent at once.
        ABSOLUTE_CONTROL = 0,
        // The delta parameter 0x1004, nothing sent at once.
        DELTA_CONTROL = 1,
    };

    static constexpr UWORD kValueParameter = 0x1000;
    static constexpr UWORD kRangeParameter = 0x1002;
    static constexpr UWORD kDeltaParameter = 0x1004;

    cExternalControllerManagerBase();
    ~cExternalControllerManagerBase() override;

    // The hardware control's net object.
    virtual const char* GetExternalControlNetObjectName() = 0;
    virtual void InitialEnquiryComplete() = 0;

    // Drivers call it when they are deleted: a bound widget is forgotten, its links left in place.
    virtual void WidgetDriverDeleted(QObject* widget);
    void DisconnectThisWidget(QObject* widget);
    void DisconnectCurrentWidget();

    QObject* GetWidget() const { return mWidget; }
    const char* GetObjectName() const { return mObjectName; }
    UWORD GetValueParameter() const { return mValueParameter; }
    UWORD GetRangeParameter() const { return mRangeParameter; }
    UWORD GetControlParameter() const { return mControlParameter; }

signals:
    void ConnectedToExternalControlSignal();
    void DisconnectedFromExternalControlSignal();

public slots:
    // Unbinds the widget bound before, if any, and binds this one. objectName is not copied: it
    // must outlive the binding.
    virtual void ConnectWidget(QObject* Object, const char* ObjectName, UWORD ValueParameter, UWORD RangeParameter,
                               eControlType ControlType);
    // Only the bound widget is unbound; any other (or null) is ignored. Also invoked queued.
    virtual void DisconnectWidget(QObject* Object);

private slots:
    void WidgetDeleted(QObject* Widget);

private:
    void SetNULL();
    // Removes the bound widget's links and tells it, then drops the connections to it.
    void Unbind();
    void QueueLink(UWORD sourceParameter, UWORD destinationParameter, bool remove, bool sendCurrentValue,
                   bool bidirectional);

    QObject* mWidget = nullptr;
    const char* mObjectName = nullptr;
    UWORD mValueParameter = 0;
    UWORD mRangeParameter = 0;
    UWORD mControlParameter = 0;
};
