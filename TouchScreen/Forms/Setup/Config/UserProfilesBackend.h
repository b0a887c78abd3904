#pragma once

// The user-profiles setup page's back end: whether the logged-in user may
// change profiles (only the administrator, ID 0, may), the page's edits of a
// profile, which it refuses for anyone else, and the scenes a profile can
// pick as its login scene, "No Scene" first. It follows logins
// through the user-profile manager's CurrentUserChanged, queued, so the flag
// changes on the GUI thread. Made and deleted on the GUI thread by the page's
// owner; no drivers, no lock.
#include "JVNet/Core/Types.h"
#include "QtGUIComponents/ControlData.h"

#include <QObject>

class cSceneInfoBase;
class cUserProfileInfo;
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

    // The page's edits of a profile item: while the logged-in user may not change profiles each is
    // refused with a trace, changes nothing and returns false; otherwise the item takes it.
    Q_INVOKABLE bool setUserName(QObject* user, const QString& name);
    Q_INVOKABLE bool setComment(QObject* user, const QString& comment);
    Q_INVOKABLE bool setActive(QObject* user, bool active);
    Q_INVOKABLE bool setSceneIndex(QObject* user, int index);
    Q_INVOKABLE bool applyPermissions(QObject* user);
    // The page's refusal text, or an empty text once the password's hash is stored.
    Q_INVOKABLE QString setPassword(QObject* user, const QString& password);

    static constexpr const char* kNotAllowedText = "Only the administrator can change user profiles";
    static constexpr const char* kPasswordTooLongText = "The password is longer than 16 characters";

public slots:
    void LoggedInUserChanged(UWORD user);

signals:
    void changesAllowedChanged();

private:
    QObject* GetSceneModelObject() const;
    // The item when the logged-in user may change it; null, traced with what was refused, otherwise.
    cUserProfileInfo* Editable(QObject* user, const char* what) const;

    UWORD mUser = 0;
    bool mChangesAllowed = false;
    // Children of this object.
    cOptionalListModel<cSceneInfoBase>* mSceneModel = nullptr;
};
