#pragma once

// The form that edits the scene filter of the current user role: the grid's
// role-filter states against the role's records, kept by its net object and
// linked to the role's "Role Scene Safe Manager %d" and "Surface Role Scene
// Safe Manager %d". It follows the current role (dropping unapplied edits
// first), is locked without the ROLES permission (rechecked on apply), polls
// its dirty state every 500 ms while shown and holds back a tab change while
// edits are unapplied. A QML page shows it through sceneSafeFormBackend and
// says while it is shown through shown, as a tab container would by showing
// and hiding the form. GUI thread; owns its net object (made and deleted
// under the message-poll lock), its form back end and its pop-up.
#include "Common/TouchScreen/UIManagers/UISceneSafeNetObject.h"
#include "JVNet/Core/UserPermissions.h"
#include "QtGUIComponents/Widgets/FormBase.h"

#include <QMetaObject>

#include <memory>
#include <string>

template <typename T>
class QQmlObjectListModel;
class cPopupMessage;
class cSafesModel;
class cSceneSafeFormBackend;
class cUIRoleManager;

class cRoleFilterForm : public cFormBase
{
    Q_OBJECT
    Q_PROPERTY(QObject* sceneSafeFormBackend READ GetSceneSafeFormBackendObject CONSTANT)
    Q_PROPERTY(bool shown READ IsPolling WRITE setShown NOTIFY shownChanged)
public:
    typedef cUISceneSafeNetObject<RoleFilters> tNetObject;
    static constexpr int DIRTY_CHECK_INTERVAL = 500;
    static constexpr const char* kOwnName = "UI Role Filter Manager Name";
    static constexpr UBYTE kNumberOfRoles = 5;

    // grid null takes the UI manager holder's safes-model manager's grid and models; roles null the
    // holder's role manager.
    cRoleFilterForm(const cControlData& controlData, QWidget* parent, cUISceneSafeManager* grid = nullptr,
                    QQmlObjectListModel<cSafesModel>* models = nullptr, cUIRoleManager* roles = nullptr);
    ~cRoleFilterForm() override;

    void DestroyDrivers() override;
    bool TabCanClose() override;
    void ActionPopupResult(cPopupMessage* popup, eMessageResult result) override;
    void AboutToShowForm() override;
    void AboutToHideForm() override;

    // For a QML page, which shows the unsaved-changes question itself: true when there is nothing
    // unapplied; otherwise false, and unsavedChangesAsked() asks the page to put the question.
    Q_INVOKABLE bool leaveRequested();
    // The question's answer as the widget pop-up's would be: 0 "Apply", 1 "Discard", any other
    // "Cancel". True when the page may be left (ResumeTabChange is emitted too).
    Q_INVOKABLE bool answerUnsavedChanges(int answer);
    bool HasUnappliedEdits() const;

    cSceneSafeFormBackend* GetSceneSafeFormBackend() const { return mSceneSafeFormBackend; }
    QObject* GetSceneSafeFormBackendObject() const;
    cPopupMessage* GetUnsavedChangesPopup() const { return mUnsavedChangesPopup; }
    UBYTE GetRoleID() const { return mRoleID; }
    bool IsPolling() const { return mTimerId != 0; }
    tNetObject* GetNetObject() const { return mNetObject.get(); }
    // The peers of a role: "<prefix>Role Scene Safe Manager <role + 1>" and the surface's.
    static std::string StageBoxPeer(UBYTE role);
    static std::string SurfacePeer(UBYTE role);

public slots:
    // AboutToShowForm or AboutToHideForm, once for each change.
    void setShown(bool shown);
    void ApplyPressed();
    void CancelPressed();
    void NewMixerConfiguration(bool ShowRestore = false);
    void NewInputConfiguration();
    void UserPermissionChanged(bool NewPermission, nPermissions::eUserPermissions Permission);
    void ChangeRole(UBYTE role);

signals:
    void shownChanged();
    void unsavedChangesAsked();

protected:
    void timerEvent(QTimerEvent* event) override;

private slots:
    void FollowPermissionSource();

private:
    void CreateUI(cUISceneSafeManager* grid, QQmlObjectListModel<cSafesModel>* models, cUIRoleManager* roles);
    void Link(bool remove) const;

    cSceneSafeFormBackend* mSceneSafeFormBackend = nullptr;
    std::unique_ptr<tNetObject> mNetObject;
    int mTimerId = 0;
    cPopupMessage* mUnsavedChangesPopup = nullptr;
    UBYTE mRoleID = 0;
    QMetaObject::Connection mPermissionConnection;
};
