#pragma once

// What forms use to bind a list box to a parameter by name, as a multi-pole
// switch or as a 16-bit controller with delta: makes the driver under the
// message-poll lock, links it both ways, and deletes it (under the lock) as
// soon as the list box announces its deletion or the wrapper goes. GUI
// thread; a child of the list box.
#include "JVNet/Core/Types.h"

#include <QObject>

class cExternalControllerManagerBase;
class cListboxCCDeltaDriverQObject;
class cListboxSwitchDriverQObject;
class cListboxWidget;

class cListboxControlDriverWrapper : public QObject
{
    Q_OBJECT
public:
    enum eListboxType : int
    {
        MULTIPOLE_SWITCH = 0,
        DELTA_CC = 1,
    };

    cListboxControlDriverWrapper(cListboxWidget* list, const char* name, cExternalControllerManagerBase* manager,
                                 eListboxType type);
    ~cListboxControlDriverWrapper() override;

    void Link(const char* objectName, UWORD parameter, UBYTE remove);
    void PostValue(int value);

    eListboxType GetType() const { return mType; }
    cListboxSwitchDriverQObject* GetSwitchDriver() const { return mSwitchDriver; }
    cListboxCCDeltaDriverQObject* GetDeltaDriver() const { return mDeltaDriver; }

public slots:
    void UserControlAboutToBeDeleted();

private:
    void DeleteDrivers();

    cListboxSwitchDriverQObject* mSwitchDriver = nullptr;
    cListboxCCDeltaDriverQObject* mDeltaDriver = nullptr;
    eListboxType mType;
};
