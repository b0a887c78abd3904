#pragma once

// What forms use to bind a switch widget or switch control object to a switch
// parameter by name: creates the driver under the message-poll lock, links it
// both ways, re-emits its Pressed on the GUI thread, and deletes the driver
// (under the lock) as soon as the switch announces its deletion or the wrapper
// goes, whichever comes first. GUI thread; a child of the switch.
#include "JVNet/Core/Types.h"

#include <QObject>

class cNetObject;
class cSwitchControlObject;
class cSwitchControlWidget;
class cSwitchWidgetDriver;

class cSwitchControlDriverWrapper : public QObject
{
    Q_OBJECT
public:
    explicit cSwitchControlDriverWrapper(QObject* parent);
    cSwitchControlDriverWrapper(cSwitchControlWidget* widget, const char* name);
    cSwitchControlDriverWrapper(cSwitchControlObject* control, const char* name);
    ~cSwitchControlDriverWrapper() override;

    void Link(const char* objectName, UWORD parameter, UBYTE remove, UBYTE sendCurrentValue);
    cNetObject* GetAudioObject() const;
    cSwitchWidgetDriver* GetDriver() const { return mDriver; }

signals:
    void Pressed(UBYTE Pressed);

protected slots:
    void SwitchControlAboutToBeDeleted();

protected:
    // For a wrapper of another driver kind: takes over a driver made under the poll lock, re-emits its
    // Pressed and deletes it when the widget announces its deletion. GUI thread, once, without a driver.
    void AdoptDriver(cSwitchWidgetDriver* driver, cSwitchControlWidget* widget);

private:
    void DeleteDriver();

    cSwitchWidgetDriver* mDriver = nullptr;
};
