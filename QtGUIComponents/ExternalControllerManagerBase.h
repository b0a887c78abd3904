#pragma once

// What a control's value interpreter asks of the external-controller manager,
// which binds one control at a time to a hardware control. GUI thread.
#include "JVNet/Core/Types.h"

class QObject;

class cExternalControllerManagerBase
{
public:
    enum eControlType
    {
        ABSOLUTE_CONTROL = 0,
        DELTA_CONTROL = 1,
    };

    virtual ~cExternalControllerManagerBase() = default;
    virtual void ConnectWidget(QObject* widget, const char* objectName, UWORD valueParameter, UWORD rangeParameter,
                               eControlType controlType) = 0;
    virtual void DisconnectWidget(QObject* widget) = 0;
    virtual void WidgetDriverDeleted(QObject* widget) = 0;
};
