#pragma once

// A boolean switch driver whose writes from the page need a permission of the
// current user: without it a write is traced and changes nothing, while the
// engine's values still come in. QML writes through this class's value
// property; C++ callers of the base are not checked. GUI thread, owned as any
// switch driver.
#include "JVNet/Core/UserPermissions.h"
#include "QtGUIComponents/Drivers/QtBooleanSwitchDriver.h"

class cPermittedSwitchDriver : public cQtBooleanSwitchDriver
{
    Q_OBJECT
    Q_PROPERTY(bool value READ GetValue WRITE setValue NOTIFY ValuePropertyChanged)
public:
    cPermittedSwitchDriver(const char* name, nPermissions::eUserPermissions permission, QObject* parent);

    nPermissions::eUserPermissions GetPermission() const { return mPermission; }

public slots:
    void setValue(bool value);

private:
    const nPermissions::eUserPermissions mPermission;
};
