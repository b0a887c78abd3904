/*
 * Carries one binding between a widget and the hardware control through its life: ConnectWidget
 * stores the parameters, queues the links and announces them, Unbind queues the matching removals,
 * and SetNULL forgets the widget. The stored fields are the only record of which links were made,
 * so Unbind has to run before they are overwritten or cleared. A requested disconnect takes both
 * steps, while a deleted widget goes straight to SetNULL.
 */
#include "QtGUIComponents/ExternalControllerManagerBase.h"

#include "JVNet/Core/AudioDriver.h"
#include "JVNet/Core/Trace.h"

cExternalControllerManagerBase::cExternalControllerManagerBase() : QObject(nullptr)
{
    SetNULL();
}

cExternalControllerManagerBase::~cExternalControllerManagerBase() = default;

void cExternalControllerManagerBase::SetNULL()
{
    mWidget = nullptr;
    mObjectName = nullptr;
    mValueParameter = 0;
    // Zero here or in the control parameter means that no such link was made, and Unbind then
    // skips its removal.
    mRangeParameter = 0;
    mControlParameter = 0;
}

void cExternalControllerManagerBase::QueueLink(UWORD sourceParameter, UWORD destinationParameter, bool remove,
                                               bool sendCurrentValue, bool bidirectional)
{
    // Reads mObjectName, so a new binding must store its name before it queues a link, and a
    // removal must come before the name is replaced.
    cAudioDriver::QueueLinkCommand(mObjectName, sourceParameter, GetExternalControlNetObjectName(),
                                   destinationParameter, remove, sendCurrentValue, bidirectional);
}

// Needs a bound widget, which both callers check. The fields stay set: ConnectWidget overwrites
// them and DisconnectWidget clears them.
void cExternalControllerManagerBase::Unbind()
{
    if (mRangeParameter != 0)
    {
        QueueLink(mRangeParameter, kRangeParameter, true, false, false);
    }
    if (mControlParameter != 0)
    {
        // Not made for an unknown control type.
        QueueLink(mValueParameter, mControlParameter, true, false, true);
    }
    // Emitted before the connections are dropped, or the widget's own slot would not hear of it.
    emit DisconnectedFromExternalControlSignal();
    // Left in place, these connections would double when the same widget is bound again, and its
    // slots would run twice for one signal.
    disconnect(this, SIGNAL(ConnectedToExternalControlSignal()), mWidget, SLOT(ConnectedToExternalControl()));
    disconnect(this, SIGNAL(DisconnectedFromExternalControlSignal()), mWidget,
               SLOT(DisconnectedFromExternalControl()));
    disconnect(mWidget, &QObject::destroyed, this, &cExternalControllerManagerBase::WidgetDeleted);
}

void cExternalControllerManagerBase::ConnectWidget(QObject* Object, const char* ObjectName, UWORD ValueParameter,
                                                   UWORD RangeParameter, eControlType ControlType)
{
    if (Object == nullptr)
    {
        // Links made for no widget could never be let go.
        DEBUG_ERR_TRACE("ConnectWidget refused: no widget (object \"%s\")", ObjectName != nullptr ? ObjectName : "");
        return;
    }
    // Also taken when Object is already the bound widget, since its old links may use other
    // parameters.
    if (mWidget != nullptr)
    {
        Unbind();
    }
    mWidget = Object;
    mObjectName = ObjectName;
    mValueParameter = ValueParameter;
    mRangeParameter = RangeParameter;
    // Object is a plain QObject, so the slots are found by name at run time: renaming one in a
    // widget still compiles but ends the notification.
    connect(this, SIGNAL(ConnectedToExternalControlSignal()), Object, SLOT(ConnectedToExternalControl()));
    connect(this, SIGNAL(DisconnectedFromExternalControlSignal()), Object, SLOT(DisconnectedFromExternalControl()));
    connect(Object, &QObject::destroyed, this, &cExternalControllerManagerBase::WidgetDeleted);
    if (RangeParameter != 0)
    {
        // The control learns the range at once.
        QueueLink(RangeParameter, kRangeParameter, false, true, false);
    }
    bool sendCurrentValue = false;
    switch (ControlType)
    {
    case ABSOLUTE_CONTROL:
        mControlParameter = kValueParameter;
        sendCurrentValue = true;
        break;
    case DELTA_CONTROL:
        mControlParameter = kDeltaParameter;
        sendCurrentValue = false;
        break;
    default:
        DebugErrTrace("QtGUIComponents/ExternalControllerManagerBase", __LINE__, "ConnectWidget",
                      "Unhandled eControlType");
        // The widget still counts as bound, keeps its range link if it has one, and is told it is
        // connected; only the value link is left out.
        mControlParameter = 0;
        break;
    }
    if (mControlParameter != 0)
    {
        QueueLink(ValueParameter, mControlParameter, false, sendCurrentValue, true);
    }
    // Comes last, so that a directly connected receiver finds the widget and its parameters
    // already stored.
    emit ConnectedToExternalControlSignal();
}

void cExternalControllerManagerBase::DisconnectWidget(QObject* Object)
{
    // A queued request may arrive after another widget was bound; the comparison keeps it from
    // unbinding the newcomer.
    if (Object == nullptr || Object != mWidget)
    {
        return;
    }
    Unbind();
    SetNULL();
}

void cExternalControllerManagerBase::WidgetDeleted(QObject* Widget)
{
    // QObject emits destroyed from its destructor, so the pointer is only compared here, not
    // dereferenced.
    if (Widget != nullptr && Widget == mWidget)
    {
        // The links stay: the widget's object still exists and a later binding replaces them.
        SetNULL();
    }
}

void cExternalControllerManagerBase::WidgetDriverDeleted(QObject* widget)
{
    WidgetDeleted(widget);
}

void cExternalControllerManagerBase::DisconnectThisWidget(QObject* widget)
{
    if (widget != nullptr && widget == mWidget)
    {
        DisconnectWidget(widget);
    }
}

void cExternalControllerManagerBase::DisconnectCurrentWidget()
{
    if (mWidget != nullptr)
    {
        DisconnectWidget(mWidget);
    }
}
