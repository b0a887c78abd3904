#pragma once

// The back end of the Control tab's "SoftKeys" page: the surface's 24 user keys bound to the touch
// screen's soft-control client, the list of functions a key can be given, and which key the page
// shows. Made on first use by the Control tab's lazy holder with the screen's control data, on the
// GUI thread, where it lives; the tab calls DestroyDrivers before it goes. Keys, list and drivers
// are its Qt children. The client announces changes on the message thread; they arrive here queued.
#include "Common/SoftSettings/SoftKeyTypes.h"
#include "JVNet/Core/Types.h"
#include "QtGUIComponents/ControlData.h"
#include "QtGUIComponents/Drivers/QtIntegerSwitchDriver.h"
#include "QtGUIComponents/Drivers/QtListBoxBackend.h"
#include "QtGUIComponents/QQmlObjectListModel.h"

#include <QList>
#include <QObject>

class cSoftKey;

class cSoftkeySetupFormBackend : public QObject, public cControlData
{
    Q_OBJECT
    Q_PROPERTY(QObject* softKeys READ GetSoftKeysObject CONSTANT)
    Q_PROPERTY(cQtListBoxBackend<nSoftKey::eFunction>* functionSelectDriver READ GetFunctionSelectDriver CONSTANT)
    Q_PROPERTY(cQtIntegerSwitchDriver* softkeySelectionDriver READ GetSoftkeySelectionDriver CONSTANT)
    // Whether the current user may give keys functions.
    Q_PROPERTY(bool haveSetupPermission READ HaveSetupPermission NOTIFY haveSetupPermissionChanged)
public:
    static constexpr UBYTE kReadDivider = 50;
    static constexpr UWORD kNumberOfKeys = 24;

    cSoftkeySetupFormBackend(const cControlData& controlData, QObject* parent);
    ~cSoftkeySetupFormBackend() override;

    // The functions a key can be given, in the list's order; built once for the program.
    static const QList<nSoftKey::eFunction>& SelectableFunctions();

    // The function list's driver; again, nothing.
    void DestroyDrivers();

    QQmlObjectListModel<cSoftKey>* GetSoftKeys() const { return mKeys; }
    QObject* GetSoftKeysObject() const { return mKeys; }
    cQtListBoxBackend<nSoftKey::eFunction>* GetFunctionSelectDriver() const { return mFunctions; }
    cQtIntegerSwitchDriver* GetSoftkeySelectionDriver() const { return mSelection; }
    bool HaveSetupPermission() const;

public slots:
    // The key at the index re-reads its setting; the selected key moves the function list too.
    void SwitchSettingChanged(UWORD SwitchIndex);
    void ConfigChanged();
    // The list's entry for the function; a function without one leaves the list where it was.
    void selectFunctionInList(nSoftKey::eFunction Function);

signals:
    void haveSetupPermissionChanged();

private:
    cQtListBoxBackend<nSoftKey::eFunction>* mFunctions = nullptr;
    QQmlObjectListModel<cSoftKey>* mKeys = nullptr;
    cQtIntegerSwitchDriver* mSelection = nullptr;
    bool mDestroyed = false;
};
