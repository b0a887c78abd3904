/*
 * Lets the user choose the current role, rename it and set its first and last scene. Choices and
 * names are posted to the role manager, whose signals bring the list up to date, while the two
 * scene boxes are linked straight to the manager's net object. The panel's copy of the current
 * role decides, together with the ROLES permission, which controls can be used. A flag keeps the
 * list's own refill from being taken for a user's choice. Display puts the panel on its form's
 * local layer for each showing; Close takes it off and emits Closed.
 */
#include "TouchScreen/Forms/RolesPanel.h"

#include "Common/StageBox/RoleProfile.h"
#include "Common/TouchScreen/UIManagers/UIManagerHolder.h"
#include "Common/TouchScreen/UIManagers/UIRoleManager.h"
#include "JVNet/Core/Trace.h"
#include "QtGUIComponents/FontManager.h"
#include "QtGUIComponents/HeaderConstants.h"
#include "QtGUIComponents/JVCCFormat.h"
#include "QtGUIComponents/Widgets/AbstractListItem.h"
#include "QtGUIComponents/ExternalControllerManagerBase.h"
#include "QtGUIComponents/Widgets/FormBase.h"
#include "QtGUIComponents/Widgets/LabeledComponent.h"
#include "QtGUIComponents/Widgets/ListboxControlDriverWrapper.h"
#include "QtGUIComponents/Widgets/ListboxWidget.h"
#include "QtGUIComponents/Widgets/ScreenScaling.h"
#include "QtGUIComponents/Widgets/SwitchWidget.h"
#include "QtGUIComponents/Widgets/TrelonListSelectionPopup.h"
#include "QtGUIComponents/Widgets/TrelonListSelectionWidget.h"
#include "QtGUIComponents/Widgets/TrelonStyledPanel.h"
#include "QtGUIComponents/Widgets/UserControlDriverWrapper.h"
#include "QtGUIComponents/Widgets/UserPermissionSource.h"
#include "QtGUIComponents/Widgets/ValueInterpreterQObject.h"
#include "QtGUIComponents/Widgets/ValueWidget.h"
#include "TouchScreen/Core/TouchScreenFontManager.h"
#include "TouchScreen/Forms/KeyboardForm.h"
#include "TouchScreen/Forms/Setup/PermissionFollower.h"

#include <initializer_list>

namespace
{
QRect Scaled(int x, int y, int width, int height)
{
    return cQRMScreenScaling::GetScaledGeometry(x, y, width, height);
}

sFontStyle Style(cTouchScreenFontManager::eStyle style)
{
    const cTouchScreenFontManager* const fonts = cTouchScreenFontManager::Instance();
    // Without a font manager the default style is used, so the panel can still be built.
    return fonts != nullptr ? fonts->GetStyle(style) : sFontStyle();
}

cUIRoleManager* HolderRoles()
{
    cUIManagerHolder* const holder = cUIManagerHolder::Instance();
    return holder != nullptr ? holder->GetRoleManager() : nullptr;
}


// Design units, scaled where they are used. The labelled scene boxes start at 78 and are 90 high,
// so they end at 168, above the keyboard at 176. The controls without a label start 22 lower, at
// 100.
constexpr int kControlsTop = 78;
constexpr int kKeyboardTop = 176;
// Between the end scene and "Close".
constexpr int kRenameLeft = 760;
// The end scene's component ends at 600 + 150 = 750, and this button takes 760 to 880.
constexpr int kRenameWidth = 120;
} // namespace

// A null manager argument falls back to the holder's manager. If there is none either, the panel
// is still built in full, with numbered rows that carry no names, and the handlers for choosing
// and renaming return before they post anything. A null form leaves default control data, and
// Display then refuses to show the panel.
cRolesPanel::cRolesPanel(QWidget* parent, cFormBase* form, cUIRoleManager* roles)
    : QWidget(parent), cControlData(form != nullptr ? static_cast<const cControlData&>(*form) : cControlData()),
      mForm(form), mRoles(roles != nullptr ? roles : HolderRoles())
{
    setObjectName(QStringLiteral("RolesPanel"));
    const QRect size = Scaled(0, 0, kWidth, kHeight);
    setFixedSize(size.size());
    mPanel = new cTrelonStyledPanel(this);
    mPanel->setObjectName(QStringLiteral("RolesPanelBackground"));
    mPanel->setGeometry(size);
    mPanel->SetStyle(QStringLiteral("FAKE_QML_STYLE"));
    mPanel->SetFont(Style(cTouchScreenFontManager::LARGE_LABEL));
    mPanel->SetTitle(tr("Roles"), UBYTE(58 * cScreenScaling::GetScalingFactor()), Qt::Horizontal, Qt::AlignCenter);
    if (mRoles == nullptr)
    {
        DEBUG_ERR_TRACE("Roles panel: no role manager, the panel changes nothing");
    }
    // Without a manager this is 0, the entry for no role, so UpdateControls keeps the keyboard,
    // the Rename button and scene dragging off.
    mCurrentRole = mRoles != nullptr ? mRoles->GetCurrentRoleID() : 0;
    CreateRoleList();
    BuildRolesList();
    CreateKeyboard();
    mStartScene = CreateSceneControl("Start Scene", tr("Start Scene"), 430, cUIRoleManager::START_SCENE_PARAMETER,
                                     mStartSceneDriver);
    connect(mStartSceneDriver->GetValueInterpreter(), &cValueInterpreterQObject::ValueChanged, this,
            &cRolesPanel::StartSceneChanged);
    mEndScene =
        CreateSceneControl("End Scene", tr("End Scene"), 600, cUIRoleManager::END_SCENE_PARAMETER, mEndSceneDriver);
    connect(mEndSceneDriver->GetValueInterpreter(), &cValueInterpreterQObject::ValueChanged, this,
            &cRolesPanel::EndSceneChanged);
    CreateRenameButton();
    CreateCloseButton();
    if (mRoles != nullptr)
    {
        connect(mRoles, &cUIRoleManager::CurrentRoleIDChanged, this, &cRolesPanel::CurrentRoleIDChanged);
        connect(mRoles, &cUIRoleManager::RoleProfileChanged, this, &cRolesPanel::RoleProfileChanged);
    }
    nPermissionFollower::Follow(this, nPermissions::ROLES, [this] { UpdateControls(); });
    // Called once here for the starting state, and only at the end: it touches the role list, both
    // scene boxes, the keyboard and the Rename button, which must all exist by now.
    UpdateControls();
    // Hidden until Display puts the panel on the form's local layer.
    hide();
}

// The list's rows go with its list box, the drivers with their controls.
cRolesPanel::~cRolesPanel() = default;

cUIRoleManager* cRolesPanel::GetRoleManager() const
{
    // The manager taken at construction; nothing here replaces it later. The form compares it with
    // the holder's present manager to decide whether the panel must be rebuilt.
    return mRoles;
}

// ---------------------------------------------------------------- building

void cRolesPanel::CreateRoleList()
{
    const cFontManager* const fonts = cFontManager::HasInstance() ? cFontManager::Instance() : nullptr;
    mRoleList = new cTrelonListSelectionWidget(*this, this);
    mRoleList->setObjectName(QStringLiteral("Role List"));
    if (fonts != nullptr)
    {
        mRoleList->Init(mForm, mForm != nullptr ? static_cast<QWidget*>(mForm) : this, fonts->mStyle12White,
                        fonts->mListboxSelectedStyle, fonts->mListboxNormalStyle, fonts->mListboxTouchedStyle,
                        fonts->mStyle12Grey);
    }
    else
    {
        mRoleList->Init(mForm, mForm != nullptr ? static_cast<QWidget*>(mForm) : this, sFontStyle(), sFontStyle(),
                        sFontStyle(), sFontStyle(), sFontStyle());
    }
    // Centred on the form: its holder may not be laid out yet when the panel is made.
    const QSize area = mForm != nullptr ? mForm->size() : Scaled(0, 0, kAreaWidth, kAreaHeight).size();
    // An area 892 high gives 743 as the last limit: 892 * 5 is 4460, and the integer division by 6
    // drops the fraction. Dividing first would lose more.
    mRoleList->GetPopup()->SetListLimits(area.width(), area.height(), area.height() * 5 / 6);
    mRoleList->setGeometry(Scaled(40, kControlsTop + 22, 352, kValueHeight));
    // Not linked: the role manager carries the choice.
    mRoleListDriver = new cListboxControlDriverWrapper(
        mRoleList->GetUserControl(), ApplyPrefix(GetPosition(), "Role List Select Combo").Text(),
        GetExternalControllerManager(), cListboxControlDriverWrapper::MULTIPOLE_SWITCH);
    connect(mRoleList, &cTrelonListSelectionWidget::CurrentIndexChanged, this,
            &cRolesPanel::RolesListCurrentIndexChanged);
}

// Makes one labelled box and the driver behind it. The box is returned and the driver handed out
// through the reference, since the constructor also needs the driver's value interpreter. The name
// serves as the box's object name and, with the position code in front, as the driver's name, so
// the two scene controls must be given different ones.
cValueWidget* cRolesPanel::CreateSceneControl(const char* name, const QString& label, int x, UWORD parameter,
                                              cUserControlDriverWrapper*& driver)
{
    auto* const box = new cValueWidget(Style(cTouchScreenFontManager::VALUE),
                                       Scaled(0, 0, kValueWidth, kValueHeight).size(), GetFlags(),
                                       cValueWidget::PICTURE_BY_STATE, nullptr);
    box->setObjectName(QString::fromLatin1(name));
    box->setFixedSize(Scaled(0, 0, kValueWidth, kValueHeight).size());
    auto* const labelled = new cLabeledComponent(this);
    labelled->setObjectName(QString::fromLatin1(name) + QStringLiteral(" Label"));
    labelled->Init(label, Style(cTouchScreenFontManager::LABEL), box, 2, ALIGN_TOP);
    labelled->setGeometry(Scaled(x, kControlsTop, 150, 90));
    driver = new cUserControlDriverWrapper(SharedValueFormat(cJVCCFormat::NO_UNITS), box,
                                           ApplyPrefix(GetPosition(), name).Text(), kFirstSceneValue, kLastSceneValue,
                                           false, GetExternalControllerManager(), cUserControl::DELAYED_DELTA);
    // The manager answers for the current role: its first and last scene, counted from 1.
    driver->Link(cUIRoleManager::kName, parameter, 0, true);
    box->ConnectToValueInterpreter(driver->GetValueInterpreter());
    return box;
}

void cRolesPanel::CreateKeyboard()
{
    mKeyboard = new cKeyboardForm(*this, kMaxNameLength, nCharSets::ALL_CHARS, nullptr, this);
    mKeyboard->setObjectName(QStringLiteral("Role Name Keyboard"));
    mKeyboard->setGeometry(Scaled(31, kKeyboardTop, 1030, 500));
    // KeyboardApplyPressed puts the keyboard away itself, after the name has been dealt with.
    mKeyboard->SetCloseOnApply(false);
    connect(mKeyboard, &cKeyboardForm::ApplyButtonPressedSignal, this, &cRolesPanel::KeyboardApplyPressed);
    // Its close key puts the keyboard away; the panel's own "Close" leaves the page.
    connect(mKeyboard, &cKeyboardForm::CloseRequested, this, &cRolesPanel::HideKeyboard);
    ShowCurrentRoleName();
    // Until "Rename" asks for it: the page opens on its role list and scenes, not under a keyboard.
    mKeyboard->hide();
}

void cRolesPanel::CreateRenameButton()
{
    mRename = new cSwitchWidget(this);
    mRename->setObjectName(QStringLiteral("Roles Rename Button"));
    mRename->SetMomentary(true);
    ApplySwitchStyle(mRename, QStringLiteral("MOMENTARY_DEFAULT"));
    mRename->SetLabelText(tr("Rename", "Button label"));
    mRename->setGeometry(Scaled(kRenameLeft, kControlsTop + 22, kRenameWidth, kValueHeight));
    connect(mRename, &cSwitchWidget::Released, this, &cRolesPanel::RoleNameEditButtonPressed);
}

void cRolesPanel::RoleNameEditButtonPressed()
{
    // The permission is asked last, so a refusal is traced only when there is a role that could be
    // renamed.
    if (mRoles == nullptr || mCurrentRole == 0 || !MayChange())
    {
        return;
    }
    // From the stored name, not from typing left unapplied last time.
    ShowCurrentRoleName();
    mKeyboard->show();
    // The scene boxes and the buttons are made after the keyboard and so stack above it until it
    // is raised.
    mKeyboard->raise();
    mKeyboard->setFocus();
}

void cRolesPanel::HideKeyboard()
{
    mKeyboard->hide();
}

void cRolesPanel::ShowCurrentRoleName()
{
    if (mRoles != nullptr)
    {
        // Read as Latin-1, the encoding in which ApplyName stores the name, so an accented letter
        // comes back as it was typed.
        mKeyboard->SetText(QString::fromLatin1(mRoles->GetCurrentRoleProfile().mRoleName));
    }
}

void cRolesPanel::CreateCloseButton()
{
    mClose = new cSwitchWidget(this);
    mClose->setObjectName(QStringLiteral("Roles Close Button"));
    mClose->SetMomentary(true);
    ApplySwitchStyle(mClose, QStringLiteral("MOMENTARY_DEFAULT"));
    mClose->SetLabelText(tr("Close", "Button label"));
    // The button's right edge stays 40 units inside the panel's, and its top is level with the
    // role list and the Rename button.
    mClose->setGeometry(Scaled(kWidth - 40 - 161, kControlsTop + 22, 161, kValueHeight));
    connect(mClose, &cSwitchWidget::Released, this, &cRolesPanel::CloseButtonPressed);
}

void cRolesPanel::BuildRolesList()
{
    // Emptying, filling and selecting can make the list report a new index. While this is set
    // RolesListCurrentIndexChanged ignores such reports; without it a rebuild could post a role
    // that nobody chose.
    mBuilding = true;
    mRoleList->RemoveAndDeleteAllItems();
    // This entry takes row 0, so that row n stands for role n. The selection below and
    // RolesListCurrentIndexChanged both use the row index as the role's ID, so no row may be left
    // out or moved.
    mRoleList->AddItem(tr(kNoRoleText), true);
    for (UBYTE role = 1; role < cUIRoleManager::kNumberOfRoles; ++role)
    {
        // Role 2 named "Mon" gives "2) Mon". The name is filled in after the number, so a "%1"
        // inside a name stays plain text.
        const QString name =
            mRoles != nullptr ? QString::fromLatin1(mRoles->GetRoleProfile(role).mRoleName) : QString();
        // An empty name still gives a row, so the list always has five.
        mRoleList->AddItem(name.isEmpty() ? QStringLiteral("%1) ").arg(role)
                                          : QStringLiteral("%1) %2").arg(role).arg(name),
                           true);
    }
    mRoleList->UpdateList();
    // Taken from the manager, not from the row the user touched, which is how a refused choice
    // jumps back to the role in force.
    mRoleList->SetCurrentIndex(mRoles != nullptr ? mRoles->GetCurrentRoleID() : 0);
    mBuilding = false;
}

QStringList cRolesPanel::GetRoleTexts() const
{
    QStringList texts;
    for (const cAbstractListItem* const item : mRoleList->GetUserControl()->GetItems())
    {
        // The texts as the rows show them, with the number in front, not the bare role names.
        texts << item->GetDescription();
    }
    return texts;
}

// ---------------------------------------------------------------- the user's changes

bool cRolesPanel::MayChange() const
{
    // Asked at the moment of each change, as the enabled state of the controls is only as recent
    // as the last UpdateControls. A refusal leaves a trace.
    if (cUserPermissionSource::CurrentUserHasPermission(nPermissions::ROLES))
    {
        return true;
    }
    DEBUG_ERR_TRACE("%s", kRefusedTrace);
    return false;
}

void cRolesPanel::UpdateControls()
{
    const bool allowed = cUserPermissionSource::CurrentUserHasPermission(nPermissions::ROLES);
    // Role 0 locks the name and the scenes but not the list, or the user could not leave it. With
    // the permission and role 0, the list and the scene boxes are enabled, the boxes do not follow
    // a drag, and the keyboard and the Rename button are disabled.
    const bool fixed = mCurrentRole == 0;
    mRoleList->setEnabled(allowed);
    for (cValueWidget* const scene : {mStartScene, mEndScene})
    {
        scene->setEnabled(allowed);
        // Role 0's range shows, but neither a drag nor the external controller moves it.
        scene->SetMouseMoveControlEnabled(!fixed);
        scene->SetDontToggleConnection(fixed);
    }
    mKeyboard->setEnabled(allowed && !fixed);
    mRename->setEnabled(allowed && !fixed);
    if (!allowed || fixed)
    {
        // The keyboard may be open when the role changes to 0 or the permission goes; it would
        // otherwise stay up, disabled.
        HideKeyboard();
        // A rotary left on a control that may not move would still move it.
        if (cExternalControllerManagerBase* const external = GetExternalControllerManager())
        {
            external->DisconnectCurrentWidget();
        }
    }
}

void cRolesPanel::RolesListCurrentIndexChanged(int index)
{
    // Choosing the role that is already current posts nothing. A negative index must stop here,
    // because the conversion to UBYTE below would turn -1 into 255.
    if (mBuilding || mRoles == nullptr || index < 0 || index == mRoles->GetCurrentRoleID())
    {
        return;
    }
    if (!MayChange())
    {
        // Back to the role that is current.
        BuildRolesList();
        return;
    }
    // The list follows when the manager reports the change.
    mRoles->PostCurrentRoleID(UBYTE(index));
}

void cRolesPanel::CurrentRoleIDChanged(UBYTE role)
{
    // Compared before the copy is overwritten, as the two would be equal afterwards. The copy must
    // in turn be set before UpdateControls, which reads it to lock or free the controls.
    const bool changed = role != mCurrentRole;
    mCurrentRole = role;
    BuildRolesList();
    // A repeated report of the same role rebuilds the list but leaves the text in the keyboard
    // alone.
    if (changed)
    {
        ShowCurrentRoleName();
    }
    UpdateControls();
}

void cRolesPanel::RoleProfileChanged(UBYTE role)
{
    // The list shows the names of all roles, so it is rebuilt whichever profile changed; the
    // keyboard is concerned only with the current role.
    BuildRolesList();
    // The current role's name may come after the panel was built, or be changed elsewhere; a change
    // of its scenes alone leaves the typing in the field.
    if (mRoles != nullptr && role == mRoles->GetCurrentRoleID() &&
        QString::fromLatin1(mRoles->GetRoleProfile(role).mRoleName) != mKeyboard->GetText())
    {
        ShowCurrentRoleName();
    }
}

void cRolesPanel::ApplyName(QString name)
{
    if (mRoles == nullptr || !MayChange())
    {
        return;
    }
    // The manager's current role at this moment, so the name goes to the role in force when it is
    // applied.
    const UBYTE role = mRoles->GetCurrentRoleID();
    if (role == 0)
    {
        // The engine keeps role 0 as it is: a name sent for it would stay here only.
        DEBUG_ERR_TRACE("Roles panel: role 0 has no name, nothing sent");
        return;
    }
    // Works on a copy of the whole stored profile, as the post sends a complete one: only the name
    // is replaced and the rest goes back as it was.
    sRoleProfile profile = mRoles->GetRoleProfile(role);
    // Cut to 8 characters by the profile.
    profile.SetRoleName(name.toLatin1().constData());
    mRoles->PostRoleProfile(role, profile);
    BuildRolesList();
}

// Sends the name but leaves the keyboard as it is, unlike KeyboardApplyPressed.
void cRolesPanel::ApplyNameChanges(QString name)
{
    ApplyName(name);
}

void cRolesPanel::KeyboardApplyPressed(QString name)
{
    ApplyName(name);
    // Runs even if ApplyName sent nothing, for instance because the permission was refused; the
    // next Rename starts from the stored name again.
    HideKeyboard();
}

void cRolesPanel::KeyboardResult(cKeyboardForm* keyboard, eMessageResult result)
{
    // Results other than POSITIVE_ACTION send nothing. The text comes from the keyboard passed in,
    // while the one put away afterwards is the panel's own.
    if (keyboard != nullptr && result == POSITIVE_ACTION)
    {
        KeyboardApplyPressed(keyboard->GetText());
    }
}

UWORD cRolesPanel::GetStartSceneIndex() const
{
    // Turns the box's position back into a scene number and counts it from 0: scene 5 gives 4. The
    // range and the last argument must match those given to the driver in CreateSceneControl, or
    // the same position would stand for another scene.
    return UWORD(cUserControl::GetUWORDForFloat(mStartScene->GetPosition(), kFirstSceneValue, kLastSceneValue, false) -
                 1);
}

UWORD cRolesPanel::GetEndSceneIndex() const
{
    // The same conversion as for the start scene, so the two indexes can be compared directly.
    return UWORD(cUserControl::GetUWORDForFloat(mEndScene->GetPosition(), kFirstSceneValue, kLastSceneValue, false) -
                 1);
}

// ---------------------------------------------------------------- showing

void cRolesPanel::Display()
{
    if (mForm == nullptr)
    {
        DEBUG_ERR_TRACE("Roles panel: no hosting form, not shown");
        return;
    }
    const double scale = cScreenScaling::GetScalingFactor();
    // Centres the panel in the scaled area. The panel's own width and height are already in pixels
    // and are not scaled again. At scale 1, an area 1000 wide and a panel 800 wide would give x =
    // 500 - 400 = 100.
    mDisplayRect = QRect(int(scale * kAreaWidth * 0.5 - width() / 2), int(scale * kAreaHeight * 0.5 - height() / 2),
                         width(), height());
    // Each showing starts from the stored name, not from typing left unapplied last time, and
    // without the keyboard.
    ShowCurrentRoleName();
    HideKeyboard();
    mForm->AddToLocalLayer(this, mDisplayRect, eUILayer(kLayer), true);
}

void cRolesPanel::Close()
{
    if (cExternalControllerManagerBase* const external = GetExternalControllerManager())
    {
        // Let go before the panel leaves the layer, so that a rotary does not go on moving a scene
        // box that is no longer shown.
        external->DisconnectCurrentWidget();
    }
    if (mForm != nullptr)
    {
        mForm->RemoveFromLocalLayer(this);
    }
    // Sent last, so a listener finds the panel already off the layer, and sent even without a
    // form. The form passes it on as its own panelClosed.
    emit Closed();
}

void cRolesPanel::CloseButtonPressed()
{
    Close();
}

void cRolesPanel::ExternalCloseRequest(QPoint)
{
    // The position is not used: a request from any point closes the panel just as its own button
    // does.
    Close();
}
