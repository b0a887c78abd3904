/*
 * Shows a panel with a library button and a store button, plus a pop-up in which libraries of FX
 * settings are listed, recalled and overwritten for one FX unit. SetFXUnit names the target; until
 * it has run, store, recall and overwrite stay disabled. The pop-up switches between a factory
 * view, with one list per effect class, and a joint user and USB view, and the widgets, keys and
 * painters of a list share one index. Notices from the library client mark lists stale and queue a
 * rebuild, which ends by working out the enabled buttons again. Overwriting waits for a question
 * whose answer comes back through ActionPopupResult.
 */
#include "TouchScreen/Forms/FX/FXLibraryForm.h"

#include "Common/Discovery.h"
#include "Common/TouchScreen/FXUnits/FXRack.h"
#include "Common/TouchScreen/FXUnits/FXUnit.h"
#include "Common/TouchScreen/FXUnits/FXUnitTypes.h"
#include "Common/TouchScreen/UIManagers/LibraryManagerClient.h"
#include "Common/TouchScreen/UIManagers/UIManagerHolder.h"
#include "Common/TouchScreen/UIManagers/UIUserProfileManager.h"
#include "JVNet/Core/Convert.h"
#include "JVNet/Core/Trace.h"
#include "QtGUIComponents/ExternalControllerManagerBase.h"
#include "QtGUIComponents/Widgets/BlockingWidget.h"
#include "QtGUIComponents/Widgets/ImageWidget.h"
#include "QtGUIComponents/Widgets/LibraryListWidgetPainter.h"
#include "QtGUIComponents/Widgets/ListboxControlDriverWrapper.h"
#include "QtGUIComponents/Widgets/PolygonPanel.h"
#include "QtGUIComponents/Widgets/PopupMessage.h"
#include "QtGUIComponents/Widgets/ScreenScaling.h"
#include "QtGUIComponents/Widgets/SwitchWidget.h"
#include "QtGUIComponents/Widgets/TrelonStyledPanel.h"
#include "TouchScreen/Core/CharSetValidator.h"
#include "TouchScreen/Core/QRMListboxWidget.h"
#include "TouchScreen/Core/TouchScreenFontManager.h"
#include "TouchScreen/Forms/FX/FXClassTypeListWidgetPainter.h"
#include "TouchScreen/Forms/KeyboardForm.h"

#include <QCoreApplication>
#include <QPolygon>

#include <algorithm>
#include <cstdio>

using namespace nLibrary;

namespace
{
constexpr const char* kCommonContext = "cUICommonTr";
constexpr const char* kButtonLabel = "Button label";
constexpr nCharSets::eCharSet kNameCharSet = nCharSets::RESTRICTED_CHARS;

QString ButtonLabel(const char* text)
{
    return QCoreApplication::translate(kCommonContext, text, kButtonLabel);
}

QString PopupText(const char* text, const char* comment = "Library popups")
{
    return QCoreApplication::translate("cFXLibraryForm", text, comment);
}

int Scaled(int value)
{
    // The conversion truncates, so with a factor of 1.5 a value of 5 gives 7, not 8.
    return int(value * cScreenScaling::GetScalingFactor());
}

// The engine's name prefix, "" when the engine is this process or not found.
QByteArray EnginePrefix()
{
    cDiscovery* const discovery = cDiscovery::Instance();
    const cDiscoveryObjectBase* const engine = discovery != nullptr ? discovery->GetStageBoxDiscoveryObject() : nullptr;
    return engine != nullptr ? QByteArray(engine->GetHostPrefix()) : QByteArray();
}

cSwitchWidget* MakeButton(QWidget* parent, const char* objectName, const QString& style, const QRect& rect)
{
    auto* const button = new cSwitchWidget(parent);
    button->setObjectName(QLatin1String(objectName));
    ApplySwitchStyle(button, style);
    button->setGeometry(cQRMScreenScaling::GetScaledGeometry(rect));
    return button;
}

void AddIcon(cSwitchWidget* button, const char* style, const QRect& rect)
{
    auto* const image = new cImageWidget(button);
    image->setObjectName(QLatin1String(style));
    image->setGeometry(cQRMScreenScaling::GetScaledGeometry(rect));
    image->SetIcon(QLatin1String(style), cImageWidget::STRETCH_TO_WIDGET);
    // The icon lies on top of the button, so without this attribute a touch on it would land on
    // the image and not press the button.
    image->setAttribute(Qt::WA_TransparentForMouseEvents);
}

// Sorted as the painters' compare orders them: by the lower-cased names.
void SortKeys(QList<sLibraryKey>& keys)
{
    // A stable sort keeps names that differ only in case, or not at all, in the order they were
    // fetched. In the user list that puts a USB library ahead of a local one of the same name.
    std::stable_sort(keys.begin(), keys.end(), &sLibraryKey::CaseInsensitiveLibraryCompare);
}
} // namespace

cFXLibraryForm::cFXLibraryForm(const char* name, int width, int height, int popupTop,
                               const cControlData& controlData, QWidget* parent)
    : cFormBase(controlData, parent), mPopupTop(popupTop)
{
    setObjectName(QStringLiteral("FXLibraryForm - ") + QLatin1String(name));
    // Init comes first because the later steps use its widgets: the signals are connected to its
    // buttons and lists, and the blocking widget covers its panel.
    Init(name, width, height);
    CreateMessagePopups();
    ConnectSignals();
    new cPermissionBlockingWidget(mLibraryPanel, this, nPermissions::LIBRARY, 0, 0);
}

cFXLibraryForm::~cFXLibraryForm()
{
    // The lists hold the painters without owning them: empty the lists first.
    mClassTypeList->RemoveAllItems();
    qDeleteAll(mClassTypePainters);
    // The bound is inclusive because kUserList is itself a valid index, the one of the user and
    // USB list.
    for (int list = 0; list <= kUserList; ++list)
    {
        ClearList(list);
    }
}

cLibraryManagerClient* cFXLibraryForm::Client() const
{
    return mClient.data();
}

bool cFXLibraryForm::IsAcceptableStoreName(const QString& name)
{
    // The length is counted in QString's UTF-16 units. An empty name is refused here too, although
    // PerformAdd catches it earlier to show its own message.
    if (name.isEmpty() || name.size() > kMaximumNameLength)
    {
        return false;
    }
    const cCharSetValidator validator(kNameCharSet, kMaximumNameLength);
    return validator.IsValid(name);
}

// ---------------------------------------------------------------- construction

void cFXLibraryForm::Init(const char* name, int width, int height)
{
    const int x = (width - kButtonWidth) / 2;
    // The height left over by the two buttons is split into three equal gaps: above, between and
    // below. With a height of 200 and buttons 50 high the gap is 100 / 3 = 33, so the buttons
    // start at 33 and 116 and the odd pixel ends up at the bottom.
    const int gap = (height - 2 * kButtonHeight) / 3;

    mLibraryPanel = new cTrelonStyledPanel(this);
    mLibraryPanel->setObjectName(QStringLiteral("FXLibraryPanel"));
    mLibraryPanel->SetStyle(QStringLiteral("FX_PANEL_STYLE"));
    mLibraryPanel->setGeometry(cQRMScreenScaling::GetScaledGeometry(0, 0, width, height));
    resize(mLibraryPanel->size());

    mLibraryButton = MakeButton(mLibraryPanel, "Library", QStringLiteral("LATCHING_GREY_GREEN"),
                                QRect(x, gap, kButtonWidth, kButtonHeight));
    mLibraryButton->SetLabelText(ButtonLabel("Library"), ButtonLabel("Exit Library"));
    mStoreNewButton = MakeButton(mLibraryPanel, "Store New", QStringLiteral("MOMENTARY_YELLOW"),
                                 QRect(x, 2 * gap + kButtonHeight, kButtonWidth, kButtonHeight));
    mStoreNewButton->SetLabelText(ButtonLabel("Store New"));

    mPopupPanel = new cPolygonPanel(this);
    mPopupPanel->setObjectName(QStringLiteral("FXLibraryPopup"));
    mPopupPanel->hide();
    mFactoryButton = MakeButton(mPopupPanel, "Factory", QStringLiteral("MOMENTARY_DEFAULT"),
                                QRect(x, 29, kButtonWidth, kButtonHeight));
    mFactoryButton->SetLabelText(ButtonLabel("Factory"));
    AddIcon(mFactoryButton, "FACTORY", QRect(8, 10, 23, 23));
    AddIcon(mFactoryButton, "FACTORY", QRect(129, 10, 23, 23));
    mUserUSBButton = MakeButton(mPopupPanel, "User/USB", QStringLiteral("MOMENTARY_DEFAULT"),
                                QRect(x, 102, kButtonWidth, kButtonHeight));
    mUserUSBButton->SetLabelText(tr("User/USB"));
    AddIcon(mUserUSBButton, "USER", QRect(7, 11, 20, 20));
    AddIcon(mUserUSBButton, "USB", QRect(135, 11, 20, 20));
    mRecallButton = MakeButton(mPopupPanel, "Recall", QStringLiteral("MOMENTARY_GREEN"),
                               QRect(x, 245, kButtonWidth, kButtonHeight));
    mRecallButton->SetLabelText(ButtonLabel("Recall"));
    mOverwriteButton = MakeButton(mPopupPanel, "Overwrite", QStringLiteral("MOMENTARY_YELLOW"),
                                  QRect(x, 333, kButtonWidth, kButtonHeight));
    mOverwriteButton->SetLabelText(ButtonLabel("Overwrite"));

    const cTouchScreenFontManager* const fonts = cTouchScreenFontManager::Instance();
    // The font style takes a pointer to the colour, so the colour is static to outlive this
    // function; a local one would leave the lists with a dangling pointer.
    static const QColor kRed(255, 0, 0);
    sFontStyle red;
    red.mColour = &kRed;
    // Makes a hidden or visible list in the pop-up at a given left edge. The factory lists all
    // share the place to the right of the class list and are shown one at a time, while the user
    // list takes the class list's own place in the other view.
    const auto makeList = [&](const QString& objectName, int left, bool visible) {
        auto* const list = new cQRMListboxWidget(GetFlags(), mPopupPanel);
        list->setObjectName(objectName);
        list->setGeometry(
            cQRMScreenScaling::GetScaledGeometry(left, LIST_WIDGETS_PAD, LIST_WIDGETS_WIDTH, LIST_WIDGETS_HEIGHT));
        if (fonts != nullptr)
        {
            list->SetFontStyles(fonts->mListSelectedStyle, fonts->mListNormalStyle, fonts->mListTouchedStyle, red);
        }
        list->setVisible(visible);
        return list;
    };
    mClassTypeList = makeList(QStringLiteral("FXClassTypeList"), kListLeft, true);
    for (int index = 0; index < kNumberOfClasses; ++index)
    {
        mLists[size_t(index)] = makeList(QStringLiteral("FXFactoryList %1").arg(index + 1),
                                         kListLeft + LIST_WIDGETS_WIDTH + LIST_WIDGETS_PAD, false);
    }
    mUserList = makeList(QStringLiteral("FXUserUSBList"), kListLeft, false);
    // The user list is also entered in the array, so that ClearList, FillList, SelectedKey and
    // CurrentList can handle it by index like a factory list.
    mLists[kUserList] = mUserList;

    // The view has to be set before the first refresh, which reads it to choose the list to show.
    mFactoryView = true;
    for (const QLatin1String& className : FX_CLASS_TYPE_LIST)
    {
        auto* const painter = new cFXClassTypeListWidgetPainter(sFXClassType{QString(className)});
        mClassTypePainters.append(painter);
        mClassTypeList->AddItemLater(painter);
    }
    mClassTypeList->UpdateList();

    // The holder's managers, and the first fill of the factory and user lists; the USB flag stays.
    FollowManagers();
    // If FollowManagers found a client, it has already filled both lists and cleared their flags,
    // and these calls then do no more than set the enabled buttons again.
    RefreshLibraryLists(FACTORY_LIBRARIES);
    RefreshLibraryLists(LOCAL_LIBRARIES);
    if (cUIManagerHolder* const holder = cUIManagerHolder::Instance())
    {
        connect(holder, &cUIManagerHolder::managersChanged, this, &cFXLibraryForm::FollowManagers);
    }
    CreateDrivers(name);
}

void cFXLibraryForm::FollowManagers()
{
    cUIManagerHolder* const holder = cUIManagerHolder::Instance();
    cLibraryManagerClient* const client = holder != nullptr ? holder->libraryManager() : nullptr;
    // This runs at construction and again whenever the holder's managers change, so an unchanged
    // client is left alone: its connection is not doubled and the lists keep their selection.
    if (client != mClient)
    {
        if (mClient != nullptr)
        {
            disconnect(mClient, nullptr, this, nullptr);
        }
        mClient = client;
        if (client != nullptr)
        {
            // Queued, so the slot runs from this form's event loop and not inside the client's own
            // emit.
            connect(client, &cLibraryManagerClient::LibraryChangedSignal, this, &cFXLibraryForm::LibrariesChanged,
                    Qt::QueuedConnection);
        }
        // Another client's libraries: both lists afresh.
        mFactoryStale = mUserStale = true;
        // The flags were raised just above because RefreshLibraryLists skips a list that is not
        // stale. With no client the rebuild simply leaves the lists empty.
        RefreshLibraryLists(FACTORY_LIBRARIES);
        RefreshLibraryLists(LOCAL_LIBRARIES);
    }
    cUIUserProfileManager* const users = holder != nullptr ? holder->GetUserProfileManager() : nullptr;
    if (users != mUsers)
    {
        if (mUsers != nullptr)
        {
            disconnect(mUsers, nullptr, this, nullptr);
        }
        mUsers = users;
        if (users != nullptr)
        {
            connect(users, &cUIUserProfileManager::CurrentUserChanged, this, &cFXLibraryForm::UserChanged);
        }
    }
}

void cFXLibraryForm::CreateDrivers(const char* name)
{
    // The driver names are built from the library type's alias, the list and the form's name, then
    // prefixed for the position. For the first class and a form called "X" the text is "<alias>
    // Library List Box Factory Type 1 X"; the class list's own driver has "FactoryType" in one
    // word and no number. Text beyond 127 characters would be cut off by snprintf.
    cExternalControllerManagerBase* const manager = GetExternalControllerManager();
    const QByteArray alias = sLibraryKey::GetTypeAlias(mLibraryType, false).toLatin1();
    char text[128];
    std::snprintf(text, sizeof(text), "%s Library List Box %s %s", alias.constData(), "FactoryType", name);
    new cListboxControlDriverWrapper(mClassTypeList, cControlData::ApplyPrefix(GetPosition(), text).Text(), manager,
                                     cListboxControlDriverWrapper::MULTIPOLE_SWITCH);
    for (int index = 0; index < kNumberOfClasses; ++index)
    {
        std::snprintf(text, sizeof(text), "%s Library List Box %s %d %s", alias.constData(), "Factory Type",
                      index + 1, name);
        new cListboxControlDriverWrapper(mLists[size_t(index)], cControlData::ApplyPrefix(GetPosition(), text).Text(),
                                         manager, cListboxControlDriverWrapper::MULTIPOLE_SWITCH);
    }
    std::snprintf(text, sizeof(text), "%s Library List Box %s %s", alias.constData(), "UserAndUSB", name);
    new cListboxControlDriverWrapper(mUserList, cControlData::ApplyPrefix(GetPosition(), text).Text(), manager,
                                     cListboxControlDriverWrapper::DELTA_CC);
}

cPopupMessage* cFXLibraryForm::MakeMessage(const QString& title, const QString& text, const sButtonDetail* buttons,
                                           eMessageIcon icon)
{
    auto* const message = new cPopupMessage(this, title, text, buttons, icon, true, this, false);
    return message;
}

void cFXLibraryForm::CreateMessagePopups()
{
    // The alias is put in after translation, so the text that is looked up keeps its %1 and one
    // translation serves any library type.
    const QString alias = sLibraryKey::GetTypeAlias(mLibraryType, false);
    const char* const typeComment = "Library popups - %1:Library type";
    mRecallError = MakeMessage(PopupText("Recall %1 Error", typeComment).arg(alias), PopupText("Select a library"),
                               nDialogButtons::OkButtons(), WARNING_ICON);
    mOverwriteError = MakeMessage(PopupText("Overwrite %1 Error", typeComment).arg(alias),
                                  PopupText("Select a library"), nDialogButtons::OkButtons(), WARNING_ICON);
    mEmptyNameMessage =
        MakeMessage(QCoreApplication::translate(nCommonPopupMessages::kContext, nCommonPopupMessages::EMPTY_NAME_TITLE),
                    QCoreApplication::translate(nCommonPopupMessages::kContext, nCommonPopupMessages::ENTER_NAME_TEXT),
                    nDialogButtons::OkButtons(), WARNING_ICON);
    mMemoryError = MakeMessage(PopupText("Memory Error"), PopupText("Out of library memory"),
                               nDialogButtons::OkButtons(), WARNING_ICON);
}

void cFXLibraryForm::ConnectSignals()
{
    // The pop-up follows the button's state and not a click: SetPopupState merely sets that state
    // and relies on this signal to reach LibraryButtonClicked, the one place that changes
    // mPopupOpen.
    connect(mLibraryButton, &cSwitchWidget::StateChangedSignal, this, &cFXLibraryForm::LibraryButtonClicked);
    connect(mStoreNewButton, &cSwitchWidget::Released, this, &cFXLibraryForm::StoreNewButtonClicked);
    connect(mRecallButton, &cSwitchWidget::Released, this, &cFXLibraryForm::RecallButtonClicked);
    connect(mOverwriteButton, &cSwitchWidget::Released, this, &cFXLibraryForm::OverwriteButtonClicked);
    connect(mFactoryButton, &cSwitchWidget::Pressed, this, &cFXLibraryForm::FactoryButtonClicked);
    connect(mUserUSBButton, &cSwitchWidget::Pressed, this, &cFXLibraryForm::UserUSBButtonClicked);
    connect(mClassTypeList, &cListboxWidget::SelectedItemChanged, this, &cFXLibraryForm::SelectedLibraryTypeChanged);
    for (int index = 0; index < kNumberOfClasses; ++index)
    {
        connect(mLists[size_t(index)], &cListboxWidget::SelectedItemChanged, this,
                &cFXLibraryForm::SelectedLibraryChanged);
    }
    connect(mUserList, &cListboxWidget::SelectedItemChanged, this, &cFXLibraryForm::SelectedLibraryChanged);
}

void cFXLibraryForm::CreateConfirmOverwriteMessage(const sLibraryKey& key)
{
    // At most one question exists at a time. ActionPopupResult recognises the answer by comparing
    // with this pointer, so the previous message goes before a new one is made.
    delete mConfirmOverwrite;
    // The key is kept with the question because the answer arrives later, when the list may have
    // been rebuilt or another row selected.
    mConfirmKey = key;
    mConfirmOverwrite =
        MakeMessage(PopupText("Overwrite Library?"),
                    PopupText("%1 will lose old settings.\nContinue?", "Library popups - %1:Library name").arg(key.mName),
                    nDialogButtons::YesNoButtons(), QUESTION_ICON);
}

// ---------------------------------------------------------------- embedding form's calls

void cFXLibraryForm::SetFXUnit(UBYTE unit)
{
    mFXUnitNumber = unit;
    char name[64];
    // The unit number counts from 0 but the manager's name counts from 1 with at least two digits:
    // unit 0 becomes "FX Manager 01" and unit 9 "FX Manager 10", after the engine's prefix. This
    // name is the object that recall, store and overwrite address.
    std::snprintf(name, sizeof(name), "%sFX Manager %02d", EnginePrefix().constData(), int(unit) + 1);
    mFXManagerName = QLatin1String(name);
    // The name is no longer empty, so the store button can now be enabled, and the other two if a
    // library is selected.
    ResetEnabledStatus();
}

void cFXLibraryForm::SetPopupState(bool open)
{
    mLibraryButton->SetState(open ? 1 : 0);
}

void cFXLibraryForm::DisableLibrarySwitchAction(bool disabled)
{
    // The flag is tested in LibrarySwitchStatusChanged alone, so the on-screen library button
    // keeps working while the switch is disabled. Listeners also get the pop-up's present state.
    mLibrarySwitchDisabled = disabled;
    emit LibrarySwitchDisabled(disabled, mPopupOpen);
}

void cFXLibraryForm::LibrarySwitchStatusChanged(bool LibrarySwitchPressed)
{
    // A form that is hidden or about to be hidden ignores the switch, so its pop-up does not open
    // out of sight.
    if (IsShowing() && !mLibrarySwitchDisabled)
    {
        SetPopupState(LibrarySwitchPressed);
    }
}

void cFXLibraryForm::AboutToHideForm()
{
    mLibrarySwitchDisabled = true;
    emit LibrarySwitchDisabled(true, mPopupOpen);
    cFormBase::AboutToHideForm();
}

void cFXLibraryForm::AboutToShowForm()
{
    // Showing the form clears the flag whatever DisableLibrarySwitchAction last set, so a caller
    // that wants the switch to stay disabled has to say so again afterwards.
    mLibrarySwitchDisabled = false;
    emit LibrarySwitchDisabled(false, mPopupOpen);
    cFormBase::AboutToShowForm();
}

void cFXLibraryForm::UserChanged()
{
    // The pop-up does not stay open from one user to the next; closing goes through the button, so
    // its state follows.
    SetPopupState(false);
}

void cFXLibraryForm::ActionPopupResult(cPopupMessage* message, eMessageResult result)
{
    if (message == mRecallError || message == mOverwriteError)
    {
        return;
    }
    // The null test matters because mConfirmOverwrite is null until the first question is made,
    // and a null message would then compare equal to it. An answer other than the positive one
    // changes nothing.
    if (result == POSITIVE_ACTION && message != nullptr && message == mConfirmOverwrite)
    {
        PerformOverwrite();
    }
}

// ---------------------------------------------------------------- the pop-up

void cFXLibraryForm::SetPopupPolygon()
{
    const int width = mFactoryView ? kFactoryPopupWidth : kUserPopupWidth;
    // The rectangle is stored because AddToLocalLayer places the pop-up by it, so this method has
    // to run before the pop-up is added to its layer or moved to a new width.
    mPopupRect = QRect(Scaled(kPopupLeft), Scaled(mPopupTop), Scaled(width), Scaled(kPopupHeight));
    // The outline's far corner is the rectangle's last pixel, so that its bounds are the rectangle.
    const int w = mPopupRect.width() - 1;
    const int h = mPopupRect.height() - 1;
    // The outline is an L: a notch at the bottom left, as large as the library panel plus the
    // margin, leaves that panel's buttons uncovered. The panel's size is already in screen pixels,
    // so only the margin is scaled. With h = 399, a panel 100 high and a margin of 10, the notch
    // starts at y = 399 - 100 - 10 = 289.
    const int panelWidth = mLibraryPanel->width();
    const int panelHeight = mLibraryPanel->height();
    const int margin = Scaled(POPUP_PANEL_MARGIN);
    QPolygon outline;
    outline << QPoint(0, 0) << QPoint(w, 0) << QPoint(w, h) << QPoint(panelWidth + margin, h)
            << QPoint(panelWidth + margin, h - panelHeight - margin) << QPoint(0, h - panelHeight - margin)
            << QPoint(0, 0);
    mPopupPanel->SetPolygon(outline);
    emit LibraryPopupAreaResized();
}

void cFXLibraryForm::LibraryButtonClicked(UBYTE NewState)
{
    // The outline is worked out before the test for a change, so even a repeated state updates the
    // rectangle and emits LibraryPopupAreaResized.
    SetPopupPolygon();
    const bool open = UBYTEToBool(NewState);
    // A repeated state stops here, so the pop-up is not added to or removed from its layer twice
    // in a row.
    if (open == mPopupOpen)
    {
        return;
    }
    cExternalControllerManagerBase* const manager = GetExternalControllerManager();
    if (open)
    {
        if (manager != nullptr)
        {
            manager->DisconnectCurrentWidget();
        }
        AddToLocalLayer(mPopupPanel, mPopupRect, eUILayer(kPopupLayer), false);
    }
    else
    {
        if (mFactoryView)
        {
            // The lists of the view on show are released from the external controller before they
            // disappear with the pop-up, so that it is not left driving a list nobody can see.
            DisconnectFromExternalControl(mClassTypeList);
            DisconnectFromExternalControl(CurrentList());
        }
        else
        {
            DisconnectFromExternalControl(mUserList);
        }
        RemoveFromLocalLayer(mPopupPanel);
    }
    mPopupOpen = open;
    // The signal's sense is inverted: it carries true when the pop-up has closed.
    emit PopupClosedHasChanged(!open);
}

void cFXLibraryForm::DisconnectFromExternalControl(cListboxWidget* list)
{
    cExternalControllerManagerBase* const manager = GetExternalControllerManager();
    if (manager != nullptr && list != nullptr)
    {
        manager->DisconnectThisWidget(list);
    }
}

void cFXLibraryForm::FactoryButtonClicked()
{
    if (mFactoryView)
    {
        return;
    }
    mFactoryView = true;
    DisconnectFromExternalControl(mUserList);
    mUserList->hide();
    SetPopupPolygon();
    if (mPopupOpen)
    {
        // The layer places the pop-up by its entry: give it the new width.
        AddToLocalLayer(mPopupPanel, mPopupRect, eUILayer(kPopupLayer), false);
    }
    mClassTypeList->show();
    // The view flag was set above, so CurrentList now gives the list of the selected class and no
    // longer the user list.
    CurrentList()->show();
    ResetEnabledStatus();
}

void cFXLibraryForm::UserUSBButtonClicked()
{
    if (!mFactoryView)
    {
        return;
    }
    ToUserUSBView();
}

void cFXLibraryForm::ToUserUSBView()
{
    // The factory list has to be fetched before the view flag changes. Afterwards CurrentList
    // returns the user list, and the factory list would stay visible and connected.
    cQRMListboxWidget* const classList = CurrentList();
    mFactoryView = false;
    DisconnectFromExternalControl(mClassTypeList);
    DisconnectFromExternalControl(classList);
    mClassTypeList->hide();
    classList->hide();
    SetPopupPolygon();
    if (mPopupOpen)
    {
        AddToLocalLayer(mPopupPanel, mPopupRect, eUILayer(kPopupLayer), false);
    }
    mUserList->show();
    ResetEnabledStatus();
}

void cFXLibraryForm::SelectedLibraryTypeChanged()
{
    // A factory refresh resets the class selection even while the user view is showing. Nothing
    // has to be shown then; FactoryButtonClicked picks the right list when the view comes back.
    if (!mFactoryView)
    {
        return;
    }
    // The signal does not tell which class was selected before, so the lists of all classes are
    // hidden before the new one is shown.
    for (int index = 0; index < kNumberOfClasses; ++index)
    {
        mLists[size_t(index)]->hide();
    }
    CurrentList()->show();
    ResetEnabledStatus();
}

void cFXLibraryForm::SelectedLibraryChanged()
{
    ResetEnabledStatus();
}

int cFXLibraryForm::SelectedClass() const
{
    const int index = mClassTypeList->GetSelectedIndex();
    // With no row selected, or one beyond the known classes, the first class is used, so the
    // result can index mLists without a further test: -1 gives 0, for example.
    return index >= 0 && index < kNumberOfClasses ? index : 0;
}

int cFXLibraryForm::CurrentListIndex() const
{
    return mFactoryView ? SelectedClass() : kUserList;
}

cQRMListboxWidget* cFXLibraryForm::CurrentList() const
{
    return mLists[size_t(CurrentListIndex())];
}

cQRMListboxWidget* cFXLibraryForm::GetFactoryList(int classIndex) const
{
    return classIndex >= 0 && classIndex < kNumberOfClasses ? mLists[size_t(classIndex)] : nullptr;
}

const QList<sLibraryKey>& cFXLibraryForm::GetKeys(int list) const
{
    // The method returns a reference, so an index out of range needs an empty list that outlives
    // the call.
    static const QList<sLibraryKey> kNone;
    return list >= 0 && list <= kUserList ? mKeys[size_t(list)] : kNone;
}

bool cFXLibraryForm::SelectedKey(int list, sLibraryKey& key) const
{
    const cQRMListboxWidget* const box = mLists[size_t(list)];
    const int index = box->GetSelectedIndex();
    // A row number stands for a key only because FillList adds the painters in the order of mKeys.
    // Both bounds are tested, so an empty list or a missing selection gives false and leaves the
    // caller's key untouched.
    if (!box->IndexIsInBounds(index) || index >= mKeys[size_t(list)].size())
    {
        return false;
    }
    key = mKeys[size_t(list)].at(index);
    return true;
}

void cFXLibraryForm::ResetEnabledStatus()
{
    // Without a manager name there is no unit to recall to or store from. These states are more
    // than display: PerformRecall and PerformAdd read them and refuse to act when their button is
    // disabled.
    if (mFXManagerName.isEmpty())
    {
        mStoreNewButton->setEnabled(false);
        mRecallButton->setEnabled(false);
        mOverwriteButton->setEnabled(false);
        return;
    }
    sLibraryKey key;
    if (SelectedKey(CurrentListIndex(), key))
    {
        mRecallButton->setEnabled(true);
        // Factory libraries can be recalled but not overwritten, while user and USB libraries
        // allow both.
        mOverwriteButton->setEnabled(key.mLocation != FACTORY_LIBRARIES);
    }
    else
    {
        mRecallButton->setEnabled(false);
        mOverwriteButton->setEnabled(false);
    }
    mStoreNewButton->setEnabled(true);
}

// ---------------------------------------------------------------- refreshing the lists

void cFXLibraryForm::LibrariesChanged(nLibrary::eLocation Location)
{
    // The notice just raises a flag and the rebuild is queued. Three local notices in a row queue
    // three calls: the first rebuilds the list and clears the flag, and the other two only set the
    // enabled buttons.
    switch (Location)
    {
    case FACTORY_LIBRARIES:
        mFactoryStale = true;
        break;
    case LOCAL_LIBRARIES:
        mUserStale = true;
        break;
    default:
        mUSBStale = true;
        break;
    }
    // Later notices of the same burst find the flag cleared by the first refresh.
    QMetaObject::invokeMethod(
        this, [this, Location] { RefreshLibraryLists(Location); }, Qt::QueuedConnection);
}

void cFXLibraryForm::RefreshLibraryLists(nLibrary::eLocation location)
{
    if (location == FACTORY_LIBRARIES && mFactoryStale)
    {
        RefreshFactoryLibraryLists();
        mFactoryStale = false;
    }
    else if (location == LOCAL_LIBRARIES && mUserStale)
    {
        // Local and USB libraries share one list, so either flag leads to the same full rebuild,
        // and each branch clears its own flag alone.
        RefreshUserAndUSBLibraryLists();
        mUserStale = false;
    }
    else if (location == USB_LIBRARIES && mUSBStale)
    {
        RefreshUserAndUSBLibraryLists();
        mUSBStale = false;
    }
    ResetEnabledStatus();
}

void cFXLibraryForm::ClearList(int list)
{
    // The list goes first because it still points at the painters that the next line deletes. The
    // keys are cleared too, so that SelectedKey finds nothing until the list is filled again.
    mLists[size_t(list)]->RemoveAllItems();
    qDeleteAll(mPainters[size_t(list)]);
    mPainters[size_t(list)].clear();
    mKeys[size_t(list)].clear();
}

void cFXLibraryForm::FillList(int list, const QList<sLibraryKey>& keys)
{
    // The list must have been cleared before this call: painters are appended but the keys are
    // replaced, so leftover rows would shift every row away from its key.
    QList<sLibraryKey> sorted = keys;
    SortKeys(sorted);
    cQRMListboxWidget* const box = mLists[size_t(list)];
    for (const sLibraryKey& key : sorted)
    {
        auto* const painter = new cLibraryListWidgetPainter(key, false);
        mPainters[size_t(list)].append(painter);
        box->AddItemLater(painter);
    }
    mKeys[size_t(list)] = sorted;
    box->UpdateList();
}

void cFXLibraryForm::RefreshFactoryLibraryLists()
{
    ++mFactoryRefreshes;
    std::array<QList<sLibraryKey>, kNumberOfClasses> byClass;
    for (int index = 0; index < kNumberOfClasses; ++index)
    {
        ClearList(index);
    }
    QList<sLibraryKey> keys;
    if (Client() != nullptr)
    {
        Client()->GetLibraries(keys, FACTORY_LIBRARIES, mLibraryType);
    }
    for (const sLibraryKey& key : keys)
    {
        // Client() needs no null test in this loop, because without a client no keys were fetched
        // and the loop does not run.
        const UBYTE classIndex = cFXUnit::GetFXClassTypeIndex(key, Client()->GetCopyOfLibraryDataList(key));
        // An index outside the known classes is filed under the empty-rack class, which keeps the
        // array access in range and the library reachable.
        byClass[classIndex < kNumberOfClasses ? classIndex : FX_CLASS_INDEX_EMPTY_RACK].append(key);
    }
    for (int index = 0; index < kNumberOfClasses; ++index)
    {
        FillList(index, byClass[size_t(index)]);
        // A class without libraries gets index 0 as well; SelectedKey's bounds test then reports
        // that nothing is selected.
        mLists[size_t(index)]->SetSelectedIndex(0);
    }
    if (mFactoryView)
    {
        // The first class's list is shown directly and not left to the class list's signal, which
        // is not yet connected when Init fills the lists for the first time.
        mLists[0]->show();
    }
    mClassTypeList->SetSelectedIndex(0);
}

void cFXLibraryForm::RefreshUserAndUSBLibraryLists()
{
    ++mUserRefreshes;
    // Clearing and refilling moves the selection several times. The slot is detached meanwhile so
    // that it does not work out the buttons from a half-built list.
    disconnect(mUserList, &cListboxWidget::SelectedItemChanged, this, &cFXLibraryForm::SelectedLibraryChanged);
    sLibraryKey selected;
    // If no row is selected the key stays as constructed, and IsValid below tells the two cases
    // apart.
    SelectedKey(kUserList, selected);
    ClearList(kUserList);
    QList<sLibraryKey> keys;
    if (Client() != nullptr)
    {
        Client()->GetLibraries(keys, USB_LIBRARIES, mLibraryType);
        // Both calls collect into the same list, USB first, which decides the order of equal names
        // after the stable sort.
        Client()->GetLibraries(keys, LOCAL_LIBRARIES, mLibraryType);
    }
    FillList(kUserList, keys);
    if (selected.IsValid())
    {
        // Row numbers may have shifted in the rebuild, so the earlier selection is found again by
        // its name and location.
        SelectLibraryByNameAndLocation(selected.mName, selected.mLocation);
    }
    else
    {
        mUserList->SetSelectedIndex(0);
    }
    connect(mUserList, &cListboxWidget::SelectedItemChanged, this, &cFXLibraryForm::SelectedLibraryChanged);
}

void cFXLibraryForm::SelectLibraryByNameAndLocation(const QString& name, nLibrary::eLocation location)
{
    const QList<sLibraryKey>& keys = mKeys[kUserList];
    for (int index = 0; index < keys.size(); ++index)
    {
        // Both parts have to match, and the name exactly, including case: "Hall" on USB and "Hall"
        // in local memory are different rows. If neither fits, the first row is selected below.
        if (keys[index].mLocation == location && keys[index].mName == name)
        {
            mUserList->SetSelectedIndex(index);
            return;
        }
    }
    mUserList->SetSelectedIndex(0);
}

bool cFXLibraryForm::HoldsLibrary(const sLibraryKey& key) const
{
    if (Client() == nullptr)
    {
        return false;
    }
    QList<sLibraryKey> keys;
    // The client is asked afresh because mKeys can lag behind it until a queued refresh has run.
    Client()->GetLibraries(keys, key.mLocation, key.mType);
    return keys.contains(key);
}

// ---------------------------------------------------------------- recall

void cFXLibraryForm::RecallButtonClicked()
{
    PerformRecall();
}

void cFXLibraryForm::PerformRecall()
{
    // The button's state is tested as well as the name, so a recall from elsewhere in the class
    // obeys the same conditions as a press.
    if (mFXManagerName.isEmpty() || !mRecallButton->isEnabled())
    {
        return;
    }
    sLibraryKey key;
    if (!SelectedKey(CurrentListIndex(), key))
    {
        mRecallError->Display();
        return;
    }
    if (Client() == nullptr)
    {
        DEBUG_ERR_TRACE("FX library: no library client to recall \"%s\" from", key.mName.toLocal8Bit().constData());
        return;
    }
    Client()->RecallObjectFromLibrary(key, OBJECT_FX_UNIT, mFXManagerName);
    SetPopupState(false);
}

// ---------------------------------------------------------------- store new

void cFXLibraryForm::StoreNewButtonClicked()
{
    // The keyboard is made on first use and kept, so its signals are connected once; its position
    // is worked out again at each opening.
    if (mKeyboard == nullptr)
    {
        mKeyboard = new cKeyboardForm(*this, kMaximumNameLength, kNameCharSet, this, this);
        mKeyboard->setObjectName(QStringLiteral("FXLibraryKeyboard"));
        connect(mKeyboard, &cKeyboardForm::ApplyButtonPressedSignal, this,
                &cFXLibraryForm::KeyboardApplyButtonPressed);
        connect(mKeyboard, &cKeyboardForm::CloseRequested, this, [this] { RemoveFromLocalLayer(mKeyboard); });
    }
    mKeyboard->SetLocation(KeyboardPosition());
    mKeyboard->Open();
}

void cFXLibraryForm::KeyboardApplyButtonPressed(QString name)
{
    PerformAdd(name);
}

void cFXLibraryForm::KeyboardResult(cKeyboardForm* Source, eMessageResult Result)
{
    if (Result == POSITIVE_ACTION && Source != nullptr)
    {
        PerformAdd(Source->GetText());
    }
}

void cFXLibraryForm::PerformAdd(const QString& name)
{
    if (mFXManagerName.isEmpty() || !mStoreNewButton->isEnabled())
    {
        return;
    }
    if (name.isEmpty())
    {
        mEmptyNameMessage->Display();
        return;
    }
    // This repeats the keyboard's own limits for a name that arrives some other way. Such a name
    // leaves a trace and is not stored, and the user sees no message.
    if (!IsAcceptableStoreName(name))
    {
        DEBUG_ERR_TRACE("FX library: refused to store \"%s\": more than %d characters or outside the keyboard's set",
                        name.toLocal8Bit().constData(), kMaximumNameLength);
        return;
    }
    if (Client() == nullptr)
    {
        DEBUG_ERR_TRACE("FX library: no library client to store \"%s\" in", name.toLocal8Bit().constData());
        return;
    }
    if (!Client()->localLibraryMemoryFree())
    {
        mMemoryError->Display();
        return;
    }
    if (mFactoryView)
    {
        // The view changes before the search for the name, so the user sees the list in which the
        // new library, or the one to be overwritten, belongs.
        ToUserUSBView();
    }
    QList<sLibraryKey> local;
    Client()->GetLibraries(local, LOCAL_LIBRARIES, mLibraryType);
    for (const sLibraryKey& key : local)
    {
        // Only local libraries are compared, and with exact case, so "Hall" on USB or "hall" in
        // local memory does not raise the question. A match stores nothing yet: a positive answer
        // leads to PerformOverwrite.
        if (key.mName == name)
        {
            SelectLibraryByNameAndLocation(name, LOCAL_LIBRARIES);
            CreateConfirmOverwriteMessage(key);
            mUserList->PublicRequestDisconnection();
            mConfirmOverwrite->Display();
            return;
        }
    }
    ActionAdd(name);
}

void cFXLibraryForm::ActionAdd(const QString& name)
{
    cFXRack* const rack = cUIManagerHolder::Instance() != nullptr ? cUIManagerHolder::Instance()->GetFXRack() : nullptr;
    // The unit is given the name before the library is created, and PerformOverwrite keeps the
    // same order. If the rack or the unit is missing, the name is not sent but the library is
    // still created.
    if (cFXUnit* const unit = rack != nullptr ? rack->GetFXUnit(mFXUnitNumber) : nullptr)
    {
        unit->SendProgramName(name);
    }
    const sLibraryKey key(name, LOCAL_LIBRARIES, mLibraryType);
    // The client is used without a null test, so this method relies on PerformAdd having made one.
    Client()->CreateLibrary(key, {mFXManagerName});
    // A rebuild still pending from an earlier notice is done now so that the selection below works
    // on current rows; the queued call then finds the flag cleared.
    if (mUserStale)
    {
        RefreshUserAndUSBLibraryLists();
        mUserStale = false;
    }
    ResetEnabledStatus();
    SelectLibraryByNameAndLocation(name, LOCAL_LIBRARIES);
}

// ---------------------------------------------------------------- overwrite

void cFXLibraryForm::OverwriteButtonClicked()
{
    // Overwriting belongs to the user and USB view, so a call from the factory view ends without a
    // message.
    if (mFactoryView)
    {
        return;
    }
    sLibraryKey key;
    if (!SelectedKey(kUserList, key))
    {
        mOverwriteError->Display();
        return;
    }
    CreateConfirmOverwriteMessage(key);
    mUserList->PublicRequestDisconnection();
    mConfirmOverwrite->Display();
}

void cFXLibraryForm::PerformOverwrite()
{
    if (mFXManagerName.isEmpty())
    {
        return;
    }
    // The question named its library; the list may have moved on since it was asked.
    const sLibraryKey key = mConfirmKey;
    // The key is invalid as long as no question has been prepared, and the user is then told to
    // select a library.
    if (!key.IsValid())
    {
        mOverwriteError->Display();
        return;
    }
    if (key.mLocation == FACTORY_LIBRARIES)
    {
        return;
    }
    // The library may have been deleted, or its USB stick removed, while the question was open.
    // HoldsLibrary is also false without a client, so the update at the end has one to call.
    if (!HoldsLibrary(key))
    {
        DEBUG_ERR_TRACE("FX library: \"%s\" (location %d) is gone; nothing overwritten",
                        key.mName.toLocal8Bit().constData(), int(key.mLocation));
        return;
    }
    cFXRack* const rack = cUIManagerHolder::Instance() != nullptr ? cUIManagerHolder::Instance()->GetFXRack() : nullptr;
    if (cFXUnit* const unit = rack != nullptr ? rack->GetFXUnit(mFXUnitNumber) : nullptr)
    {
        unit->SendProgramName(key.mName);
    }
    Client()->UpdateLibrary(key, {mFXManagerName});
}
