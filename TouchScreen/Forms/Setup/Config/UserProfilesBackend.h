#pragma once

// The user-profiles setup page's back end: whether the logged-in user may
// change profiles (only the administrator, ID 0, may) and the scenes a
// profile can pick as its login scene, "No Scene" first. It follows logins
// through the user-profile manager's CurrentUserChanged, queued, so the flag
// changes on the GUI thread. Made and deleted on the GUI thread by the page's
// owner; no drivers, no lock.
#include "JVNet/Core/Types.h"
#include "QtGUIComponents/ControlData.h"

#include <QObject>

class cSceneInfoBase;
template <typename T>
class cOptionalListModel;

class cUserProfilesBackend : public QObject, public cControlData
{
    Q_OBJECT
    Q_PROPERTY(QObject* sceneModel READ GetSceneModelObject CONSTANT)
    Q_PROPERTY(bool changesAllowed READ changesAllowed NOTIFY changesAllowedChanged)
public:
    cUserProfilesBackend(const cControlData& controlData, QObject* parent);
    ~cUserProfilesBackend() override;

    bool changesAllowed() const { return mChangesAllowed; }
    UWORD GetLoggedInUser() const { return mUser; }
    cOptionalListModel<cSceneInfoBase>* GetSceneModel() const { return mSceneModel; }
    // The connection the constructor makes; a second call adds none.
    void ConnectSignalSlots();

public slots:
    void LoggedInUserChanged(UWORD user);

signals:
    void changesAllowedChanged();

private:
    QObject* GetSceneModelObject() const;

    UWORD mUser = 0;
    bool mChangesAllowed = false;
    // Children of this object.
    cOptionalListModel<cSceneInfoBase>* mSceneModel = nullptr;
};
