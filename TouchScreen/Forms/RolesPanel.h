#pragma once

// The roles panel: selects the current user role, shows and edits the current role's range of
// scenes (counted from 1 on the panel) and renames it, all through the touch screen's role
// manager, which sends each change on to the role's owner and reports the answer back; the panel
// follows those reports; its keyboard for the name shows only when "Rename" is pressed. It lies
// centred on its hosting form's local layer. Changes need the
// current user's ROLES permission: without it the controls are greyed and the slots refuse.
// Role 0 ("No Role") has a fixed range and no name: its scenes show but do not move, and its
// name is not edited. GUI thread;
// a child of its hosting form, which outlives it; its drivers go with it, under the message-poll
// lock.
#include "JVNet/Core/Types.h"
#include "QtGUIComponents/ControlData.h"
#include "QtGUIComponents/Widgets/PopupMessageTypes.h"

#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QString>
#include <QWidget>

class cFormBase;
class cKeyboardForm;
class cLabeledComponent;
class cListboxControlDriverWrapper;
class cSwitchWidget;
class cTrelonListSelectionWidget;
class cTrelonStyledPanel;
class cUIRoleManager;
class cUserControlDriverWrapper;
class cValueWidget;

class cRolesPanel : public QWidget, public cControlData
{
    Q_OBJECT
public:
    static constexpr int kWidth = 1093;
    static constexpr int kHeight = 700;
    // The area it is centred in: the forms' design size.
    static constexpr int kAreaWidth = 1160;
    static constexpr int kAreaHeight = 892;
    static constexpr int kLayer = 2;
    static constexpr int kValueWidth = 118;
    static constexpr int kValueHeight = 59;
    static constexpr int kMaxNameLength = 8;
    // The scene controls count from 1.
    static constexpr UWORD kFirstSceneValue = 1;
    static constexpr UWORD kLastSceneValue = 500;
    static constexpr const char* kNoRoleText = "No Role";
    static constexpr const char* kRefusedTrace = "Roles panel: the current user may not change roles, nothing sent";

    // The hosting form gives its control data and its local layer; roles is the holder's role
    // manager unless given.
    cRolesPanel(QWidget* parent, cFormBase* form, cUIRoleManager* roles = nullptr);
    ~cRolesPanel() override;

    void BuildRolesList();
    void ApplyNameChanges(QString name);
    void KeyboardApplyPressed(QString name);
    void KeyboardCancelPressed() {}
    // The 0-based scenes the controls show.
    UWORD GetStartSceneIndex() const;
    UWORD GetEndSceneIndex() const;
    void ShowControls(bool) {}
    // On the hosting form's local layer, centred in the forms' area.
    void Display();

    cUIRoleManager* GetRoleManager() const;
    cTrelonListSelectionWidget* GetRoleList() const { return mRoleList; }
    cValueWidget* GetStartScene() const { return mStartScene; }
    cValueWidget* GetEndScene() const { return mEndScene; }
    cUserControlDriverWrapper* GetStartSceneDriver() const { return mStartSceneDriver; }
    cUserControlDriverWrapper* GetEndSceneDriver() const { return mEndSceneDriver; }
    cKeyboardForm* GetKeyboard() const { return mKeyboard; }
    cSwitchWidget* GetRenameButton() const { return mRename; }
    cSwitchWidget* GetCloseButton() const { return mClose; }
    QRect GetDisplayRect() const { return mDisplayRect; }
    // The rows of the role list, in order.
    QStringList GetRoleTexts() const;

signals:
    // The panel has left its form's layer.
    void Closed();

public slots:
    void RolesListCurrentIndexChanged(int index);
    void CurrentRoleIDChanged(UBYTE role);
    void RoleProfileChanged(UBYTE role);
    void ApplyName(QString name);
    void KeyboardResult(cKeyboardForm* keyboard, eMessageResult result);
    void CloseButtonPressed();
    void ExternalCloseRequest(QPoint point);
    void StartSceneChanged() {}
    void EndSceneChanged() {}
    // "Rename": the keyboard over the panel's lower part, from the role's stored name; refused with
    // a trace without the right, and for role 0, which has no name.
    void RoleNameEditButtonPressed();
    // The keyboard's close key and an applied name put it away; the panel stays.
    void HideKeyboard();

private:
    void CreateRoleList();
    // name is the control's driver name, before the screen's prefix.
    cValueWidget* CreateSceneControl(const char* name, const QString& label, int x, UWORD parameter,
                                     cUserControlDriverWrapper*& driver);
    void CreateKeyboard();
    void CreateRenameButton();
    void CreateCloseButton();
    // The keyboard's field: the current role's name as the manager holds it.
    void ShowCurrentRoleName();
    void Close();
    // Whether the current user may change roles; traces the refusal.
    bool MayChange() const;
    // Greys everything without the right; holds role 0's range and name.
    void UpdateControls();

    cFormBase* const mForm;
    QPointer<cUIRoleManager> mRoles;
    cTrelonStyledPanel* mPanel = nullptr;
    cTrelonListSelectionWidget* mRoleList = nullptr;
    cListboxControlDriverWrapper* mRoleListDriver = nullptr;
    cValueWidget* mStartScene = nullptr;
    cValueWidget* mEndScene = nullptr;
    cUserControlDriverWrapper* mStartSceneDriver = nullptr;
    cUserControlDriverWrapper* mEndSceneDriver = nullptr;
    cKeyboardForm* mKeyboard = nullptr;
    cSwitchWidget* mRename = nullptr;
    cSwitchWidget* mClose = nullptr;
    QRect mDisplayRect;
    UBYTE mCurrentRole = 0;
    // While the list is rebuilt its index is set from the manager: no user's pick.
    bool mBuilding = false;
};
