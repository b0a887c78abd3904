/*
 * Builds and runs the page of one insert point of the selected channel: send, return and operating
 * level controls, or in their place the panels of the FX or dynamics unit the insert is patched
 * to. Construction makes the widgets, then the drivers, then connects signals, links parameters
 * and takes the dialog's current channel. From there a channel change or a patch update leads to
 * CheckIfAssigned, which reads the patch points and hands the result to SwitchMode to choose the
 * view. Unit panels are made when first needed, then hidden and shown again. The units on view,
 * the "controls shown" flags and the dirty test suspension are shared by these steps, so their
 * order matters.
 */
#include "TouchScreen/Forms/Processing/InsertForm.h"

#include "Common/StageBox/AudioSource.h"
#include "Common/StageBox/AudioTarget.h"
#include "Common/TouchScreen/DynamicsUnitClient.h"
#include "Common/TouchScreen/FXUnits/FXControlUnitBase.h"
#include "Common/TouchScreen/FXUnits/FXImages.h"
#include "Common/TouchScreen/FXUnits/FXRack.h"
#include "Common/TouchScreen/FXUnits/FXUnit.h"
#include "Common/TouchScreen/UIManagers/AudioSendReceivePoint.h"
#include "Common/TouchScreen/UIManagers/AudioSendReceivePointManager.h"
#include "Common/TouchScreen/UIManagers/UIManagerHolder.h"
#include "JVNet/Core/Trace.h"
#include "JVNet/Core/UserPermissions.h"
#include "QtGUIComponents/ExternalControllerManagerBase.h"
#include "QtGUIComponents/HeaderConstants.h"
#include "QtGUIComponents/Widgets/BlockingWidget.h"
#include "QtGUIComponents/Widgets/ImageWidget.h"
#include "QtGUIComponents/Widgets/ListboxControlDriverWrapper.h"
#include "QtGUIComponents/Widgets/PopupMessage.h"
#include "QtGUIComponents/Widgets/PopupMessageTypes.h"
#include "QtGUIComponents/Widgets/ScreenScaling.h"
#include "QtGUIComponents/Widgets/SwitchControlDriverWrapper.h"
#include "QtGUIComponents/Widgets/SwitchWidget.h"
#include "QtGUIComponents/Widgets/TextDisplay.h"
#include "QtGUIComponents/Widgets/TrelonListSelectionWidget.h"
#include "QtGUIComponents/Widgets/TrelonStyledPanel.h"
#include "QtGUIComponents/Widgets/UserControlDataRepresenter.h"
#include "QtGUIComponents/Widgets/ValueWidget.h"
#include "QtGUIComponents/ProjectUIUtility.h"
#include "TouchScreen/Core/SimpleFilterModelObject.h"
#include "TouchScreen/Core/TouchScreenFontManager.h"
#include "TouchScreen/Core/UserInterfaceDialog.h"
#include "TouchScreen/Forms/DynamicsInsertForm.h"
#include "TouchScreen/Forms/FX/FXForm.h"
#include "TouchScreen/Forms/FX/FXFormKit.h"
#include "TouchScreen/Forms/FX/FXInsertControlForm.h"
#include "TouchScreen/Forms/FX/FXLibraryForm.h"
#include "TouchScreen/Forms/FX/FXPEQObject.h"
#include "TouchScreen/Forms/Processing/InsertFormUi.h"

#include <QCoreApplication>
#include <QPainter>

#include <cstdio>

using namespace nFXFormKit;

namespace
{
// The trace macros name this file; the page's messages name the form's source path as well.
#define INSERT_TRACE(...) DEBUG_ERR_TRACE(__VA_ARGS__)

// The second argument is Qt's disambiguation text, so a short word such as "In" can be translated
// differently as a button label and as a processing control. It has to match the translation
// entry, or the source text comes back untranslated.
QString CommonText(const char* text, const char* comment)
{
    return QCoreApplication::translate("cUICommonTr", text, comment);
}

// Texts of this page alone are looked up under the class name as context. A text moved between
// this helper and CommonText changes context and needs a translation entry there.
QString FormText(const char* text)
{
    return QCoreApplication::translate("cInsertForm", text);
}

// The letter filled into a "%s" name, then the screen's prefix.
QByteArray ScreenName(const cControlData& data, const char* format, const QString& letter)
{
    // With "Insert %s In Switch" and the letter A this gives "Insert A In Switch", to which the
    // prefix of the screen's position is added. The format must hold exactly one %s, and a name
    // longer than the buffer is cut and still terminated.
    char name[sScreenObjectName::kCapacity];
    std::snprintf(name, sizeof(name), format, letter.toLatin1().constData());
    return QByteArray(cControlData::ApplyPrefix(data.GetPosition(), name).Text());
}

// Must run before items are added to the list. The font manager supplies separate styles for
// selected, normal, touched and inactive rows; when there is no manager, all of these states share
// the VALUE style.
void InitList(cTrelonListSelectionWidget* list, cFormBase* form)
{
    const sFontStyle selected = Style(cTouchScreenFontManager::VALUE);
    const cTouchScreenFontManager* const fonts = cTouchScreenFontManager::Instance();
    if (fonts != nullptr)
    {
        list->Init(form, form, selected, fonts->mListSelectedStyle, fonts->mListNormalStyle, fonts->mListTouchedStyle,
                   fonts->mListInactiveStyle);
        return;
    }
    list->Init(form, form, selected, selected, selected, selected, selected);
}

// The order of the sources is the order of the rows, so a row's index depends on the list it is
// in. Items are queued first and the list is updated once, after which row 0 becomes current.
void AddSources(cTrelonListSelectionWidget* list, std::initializer_list<eSourceSelection> sources)
{
    for (const eSourceSelection source : sources)
    {
        list->AddItemLater(new cSourcesListItem(source, list), true);
    }
    list->UpdateList();
    list->SetCurrentIndex(0);
}

// Sets up the value widget and puts a representer over it that starts on the project's default
// represented data. The form keeps the returned pointer, because SetChannelAndInitState connects
// to its TextChanged signal.
cUserControlDataRepresenter* MakeRepresenter(cValueWidget* widget, const QByteArray& name,
                                             cExternalControllerManagerBase* manager)
{
    widget->Init(Style(cTouchScreenFontManager::VALUE), cValueWidgetBase::eDisplayStyle(0));
    return new cUserControlDataRepresenter(widget, name.constData(), cProjectUIUtility::GetDefaultRepresentedData(),
                                           manager, cUserControl::LINEAR, false, nullptr);
}
} // namespace

// The insert letter has to be set before CreateUI, which builds object and driver names from it.
// The dirty test starts suspended and stays so until ChangeChannel has loaded a channel, so that
// filling the controls does not count as an edit. Without a UI manager holder the point manager
// keeps its initial value, which ChangeChannel tests before use.
cInsertForm::cInsertForm(const cControlData& controlData, cChannel::eInsertPoint point, QObject* helpBackend)
    : cFormBase(controlData, nullptr), mInsertPoint(point), mHelpBackend(helpBackend),
      mUi(new cInsertFormUi(controlData))
{
    if (cUIManagerHolder* const holder = cUIManagerHolder::Instance())
    {
        mPointManager = holder->GetAudioSendReceivePointManager();
    }
    mDirtyTestSuspended = true;
    mUpdatingFromPoints = false;
    mInsertLetter = point == cChannel::INSERT_A ? QStringLiteral("A") : QStringLiteral("B");
    emit dynamicsLibraryPanelCanShow();
    CreateUI();
    SetChannelAndInitState();
}

// The channel and its partner outlive this form, so their signals are disconnected first, while
// the form is still whole.
cInsertForm::~cInsertForm()
{
    if (mChannel)
    {
        ConnectChannel(mChannel, false);
    }
    // The socket models are the socket manager's; the helpers only let go of them.
    mSendLeftSockets.reset();
    mSendRightSockets.reset();
    mReturnSockets.reset();
}

// The order matters: setupUi makes the panels that the selectors are placed in, and the selectors
// must exist before CreateDrivers fills and wraps them.
void cInsertForm::CreateUI()
{
    setObjectName(QStringLiteral("Insert%1Form").arg(mInsertLetter));
    mUi->setupUi(this);
    CreateSelectors();
    const double s = cScreenScaling::GetScalingFactor();
    // Sizes are design units times the scaling factor, cut to whole pixels: at a factor of 0.5 the
    // form is 580 by 411.
    setFixedSize(int(1160 * s), int(822 * s));
    for (cTrelonStyledPanel* const panel : {mUi->mControlPanel, mUi->mSendPanel, mUi->mReturnPanel})
    {
        panel->SetStyle(QStringLiteral("FAKE_QML_STYLE"), true);
    }
    CreateButtons();
    CreateLabels();
    CreateDrivers();
    // A user without the patchbay permission sees the page but cannot operate it.
    mPermissionBlocker = new cPermissionBlockingWidget(this, nPermissions::OUTPUT_INSERT_FX_ROUTING);
    const QByteArray name = QStringLiteral("Insert %1").arg(mInsertLetter).toLatin1();
    mFXLibraryForm = new cFXLibraryForm(name.constData(), 185, FX_BOTTOM_PANEL_HEIGHT, 147, *this, this);
    mFXLibraryForm->setGeometry(
        cQRMScreenScaling::GetScaledGeometry(12, FX_BOTTOM_PANEL_TOP - 70, 185, FX_BOTTOM_PANEL_HEIGHT));
    AddChildForm(mFXLibraryForm);
    mFXLibraryForm->show();
    // The library form starts out added and visible, and the flag records that. HideFXUnitControls
    // tests it, so with the flag left false the first switch to the socket view would leave the
    // library on screen.
    mFXControlsShown = true;
}

void cInsertForm::CreateSelectors()
{
    struct sSelector
    {
        // A reference to the form's own member pointer, so that the loop's new widget is stored in
        // the form and not just in the table.
        cTrelonListSelectionWidget*& mList;
        const char* mName;
        QWidget* mParent;
        int mX;
        int mY;
        int mWidth;
    };
    // Positions are relative to each parent panel, which is why the return and left send selectors
    // share 22, 132. At a factor of 1.5 that x becomes 33 and the width of 294 becomes 441.
    const sSelector selectors[] = {
        {mOperatingLevelModeSelect, "mOperatingLevelModeSelect", mUi->mControlPanel, 639, 58, 235},
        {mReturnSourceSelect, "mReturnSourceSelect", mUi->mReturnPanel, 22, 132, 294},
        {mSendLeftTargetSelect, "mSendLeftTargetSelect", mUi->mSendPanel, 22, 132, 294},
        {mSendRightTargetSelect, "mSendRightTargetSelect", mUi->mSendPanel, 543, 132, 294},
    };
    const double s = cScreenScaling::GetScalingFactor();
    for (const sSelector& selector : selectors)
    {
        selector.mList = new cTrelonListSelectionWidget(*this, selector.mParent, true);
        selector.mList->setObjectName(QString::fromLatin1(selector.mName));
        selector.mList->setGeometry(int(selector.mX * s), int(selector.mY * s), int(selector.mWidth * s),
                                    int(40 * s));
    }
}

// Apply and Cancel start disabled because nothing is pending yet. Unassign is enabled here, but
// CreateDrivers turns it off again until a channel with this insert point is loaded. The slots run
// on release, not on press.
void cInsertForm::CreateButtons()
{
    struct sButton
    {
        cSwitchWidget* mButton;
        const char* mStyle;
        QString mLabel;
        bool mEnabled;
        void (cInsertForm::*mSlot)();
    };
    const sButton buttons[] = {
        {mUi->mApplyButton, "MOMENTARY_GREEN", CommonText("Apply", "Button label"), false, &cInsertForm::ApplyPressed},
        {mUi->mCancelButton, "MOMENTARY_RED", CommonText("Cancel", "Button label"), false,
         &cInsertForm::CancelPressed},
        {mUi->mUnassignSwitch, "MOMENTARY_DEFAULT", FormText("Unassign"), true, &cInsertForm::UnassignPressed},
    };
    for (const sButton& button : buttons)
    {
        ApplySwitchStyle(button.mButton, QString::fromLatin1(button.mStyle));
        button.mButton->SetLabelText(button.mLabel);
        button.mButton->setEnabled(button.mEnabled);
        connect(button.mButton, &cSwitchWidget::Released, this, button.mSlot);
    }
    mUi->mCancelCross->SetIcon(QStringLiteral("CROSS"), cImageWidget::eScaleMode(1));
    mUi->mCancelCross->hide();

    const double s = cScreenScaling::GetScalingFactor();
    cSwitchWidget* const in = mUi->mInSwitch;
    in->setFixedSize(qRound(90 * s), qRound(45 * s));
    ApplySwitchStyle(in, QStringLiteral("LATCHING_GREY_GREEN"));
    // The parameter behind this switch is a bypass, and InsertInStateChanged takes a nonzero state
    // as bypassed. The labels speak of the insert being in or out, the opposite sense, hence the
    // inversion.
    in->SetInverted(true);
    in->SetLabelText(CommonText("Out", "Processing control"), CommonText("In", "Processing control"));
    // The driver is only named here. It gets its parameter in SetChannelAndInitState, where insert
    // A and insert B go to different ones.
    mInSwitchDriver = new cSwitchControlDriverWrapper(in, ScreenName(*this, "Insert %s In Switch", mInsertLetter));
    connect(in, &cSwitchWidget::StateChangedSignal, this, &cInsertForm::InsertInStateChanged);

    mUnassignPopup = new cPopupMessage(this, FormText("Unassign?"), FormText("Unassign insert.\nContinue?"),
                                       nDialogButtons::YesNoButtons(), QUESTION_ICON, true, this, false);
}

void cInsertForm::CreateLabels()
{
    const sFontStyle label = Style(cTouchScreenFontManager::HEADING);
    const sFontStyle description = Style(cTouchScreenFontManager::DETAIL);
    const sFontStyle warning = Style(cTouchScreenFontManager::WARNING);
    const sFontStyle bypass = Style(cTouchScreenFontManager::CAUTION);
    const Qt::Alignment right = Qt::Alignment(0x86);
    const Qt::Alignment left = Qt::AlignLeft | Qt::AlignVCenter;
    struct sLabel
    {
        cTextDisplay* mDisplay;
        // Refers to one of the local styles above, so the table must not outlive this function.
        const sFontStyle& mStyle;
        Qt::Alignment mAlignment;
        QString mText;
    };
    const sLabel labels[] = {
        {mUi->mCurrentSendLeftLabel, label, right, FormText("Current Left:")},
        {mUi->mCurrentSendRightLabel, label, right, FormText("Current Right:")},
        {mUi->mCurrentReturnLabel, label, right, FormText("Current:")},
        {mUi->mCurrentSendLeftDescription, label, Qt::Alignment(), QString()},
        {mUi->mCurrentSendRightDescription, label, Qt::Alignment(), QString()},
        {mUi->mCurrentReturnDescription, label, Qt::Alignment(), QString()},
        {mUi->mInsertLabel, label, left, QStringLiteral("Insert ") + mInsertLetter},
        {mUi->mInsertBypassedLabel, bypass, left, QString()},
        {mUi->mOperatingLevelLabel, label, Qt::AlignHCenter | Qt::AlignVCenter, FormText("Operating Level")},
        {mUi->mSendLabel, label, left, FormText("Send")},
        {mUi->mReturnLabel, label, left, FormText("Return")},
        {mUi->mSendLeftSocketLabel, label, Qt::Alignment(), QString()},
        {mUi->mSendRightSocketLabel, label, Qt::Alignment(), QString()},
        {mUi->mReturnSocketLabel, label, Qt::Alignment(), QString()},
        {mUi->mSendLeftSameAsRightLabel, label, left, FormText("Same as Left")},
        {mUi->mSendLeftDescription, description, Qt::Alignment(), QString()},
        {mUi->mSendRightDescription, description, Qt::Alignment(), QString()},
        {mUi->mSendLeftSecondDescription, description, Qt::Alignment(), QString()},
        {mUi->mReturnDescription, description, Qt::Alignment(), QString()},
        {mUi->mReturnSecondDescription, description, Qt::Alignment(), QString()},
        {mUi->mSendWistroResetWarning, warning, Qt::Alignment(), QString()},
        {mUi->mReturnWistroResetWarning, warning, Qt::Alignment(), QString()},
    };
    for (const sLabel& entry : labels)
    {
        entry.mDisplay->SetFontStyle(entry.mStyle);
        // An empty alignment in the table means "leave it": the display keeps the alignment it
        // already has.
        if (entry.mAlignment != Qt::Alignment())
        {
            entry.mDisplay->SetAlignment(entry.mAlignment);
        }
        entry.mDisplay->SetText(entry.mText);
    }
    // The points' descriptions are channels' and units' names of any length: drawn whole, smaller.
    for (cTextDisplay* const display :
         {mUi->mCurrentSendLeftDescription, mUi->mCurrentSendRightDescription, mUi->mCurrentReturnDescription,
          mUi->mSendLeftDescription, mUi->mSendRightDescription, mUi->mSendLeftSecondDescription,
          mUi->mReturnDescription, mUi->mReturnSecondDescription})
    {
        display->SetShrinkToFit(true);
    }
    // These lines belong to particular patches, so they start hidden.
    mUi->mSendLeftSecondDescription->hide();
    mUi->mSendWistroResetWarning->hide();
    mUi->mReturnWistroResetWarning->hide();
    mUi->mSendLeftSameAsRightLabel->hide();
}

// Each list is initialised and filled before a driver is put over its control, so the driver meets
// a complete list. The links to parameters and the signal connections come later, in
// SetChannelAndInitState.
void cInsertForm::CreateDrivers()
{
    cExternalControllerManagerBase* const manager = GetExternalControllerManager();
    InitList(mOperatingLevelModeSelect, this);
    // The order fixes the indexes: Digital is 0, Analogue 1 and -10 dBV 2. The level driver wraps
    // this list as a multipole switch on the insert's level parameter, so moving or inserting a
    // row changes what an index stands for.
    for (const char* level : {"Digital", "Analogue", "-10 dBV"})
    {
        mOperatingLevelModeSelect->AddItemLater(QString::fromLatin1(level), true);
    }
    mOperatingLevelModeSelect->UpdateList();
    mOperatingLevelModeSelect->SetCurrentIndex(0);
    mLevelModeDriver =
        new cListboxControlDriverWrapper(mOperatingLevelModeSelect->GetUserControl(),
                                         ScreenName(*this, "Insert %s Level Mode", mInsertLetter).constData(), manager,
                                         cListboxControlDriverWrapper::MULTIPOLE_SWITCH);

    InitList(mSendLeftTargetSelect, this);
    InitList(mSendRightTargetSelect, this);
    InitList(mReturnSourceSelect, this);
    AddSources(mSendLeftTargetSelect, {SOURCE_SELECTION_UNASSIGNED, SOURCE_SELECTION_WISTRO, SOURCE_SELECTION_RACK_FX, SOURCE_SELECTION_LOCAL_SOCKETS, SOURCE_SELECTION_ULVRIN,
                                       SOURCE_SELECTION_IO_PORT_1, SOURCE_SELECTION_IO_PORT_2});
    // The right leg offers fewer sources than the left: no unassigned, Wistro or rack FX row. The
    // same source therefore has different indexes in the two lists; local sockets is row 3 on the
    // left and row 0 on the right. Compare the sources of the items, not the row numbers.
    AddSources(mSendRightTargetSelect, {SOURCE_SELECTION_LOCAL_SOCKETS, SOURCE_SELECTION_ULVRIN, SOURCE_SELECTION_IO_PORT_1, SOURCE_SELECTION_IO_PORT_2});
    AddSources(mReturnSourceSelect, {SOURCE_SELECTION_UNASSIGNED, SOURCE_SELECTION_WISTRO, SOURCE_SELECTION_RACK_FX, SOURCE_SELECTION_LOCAL_SOCKETS, SOURCE_SELECTION_ULVRIN,
                                     SOURCE_SELECTION_IO_PORT_1, SOURCE_SELECTION_IO_PORT_2});
    mSendLeftTargetSelectDriver = new cListboxControlDriverWrapper(
        mSendLeftTargetSelect->GetUserControl(),
        ScreenName(*this, "Insert %s Send Left Target Select Driver", mInsertLetter).constData(), manager,
        cListboxControlDriverWrapper::MULTIPOLE_SWITCH);
    mSendRightTargetSelectDriver = new cListboxControlDriverWrapper(
        mSendRightTargetSelect->GetUserControl(),
        ScreenName(*this, "Insert %s Send Right Target Select Driver", mInsertLetter).constData(), manager,
        cListboxControlDriverWrapper::MULTIPOLE_SWITCH);
    mReturnSourceSelectDriver = new cListboxControlDriverWrapper(
        mReturnSourceSelect->GetUserControl(),
        ScreenName(*this, "Insert %s Return Source Select Driver", mInsertLetter).constData(), manager,
        cListboxControlDriverWrapper::MULTIPOLE_SWITCH);

    mSendLeftSocketDriver = MakeRepresenter(
        mUi->mSendLeftSocketValue, ScreenName(*this, "Insert %s Send Left Socket Driver", mInsertLetter), manager);
    mSendRightSocketDriver = MakeRepresenter(
        mUi->mSendRightSocketValue, ScreenName(*this, "Insert %s Send Right Socket Driver", mInsertLetter), manager);
    mReturnSocketDriver = MakeRepresenter(
        mUi->mReturnSocketValue, ScreenName(*this, "Insert %s Return Socket Driver", mInsertLetter), manager);

    // Until a channel with this insert point is loaded there is nothing to patch.
    for (QWidget* const widget : {static_cast<QWidget*>(mSendLeftTargetSelect),
                                  static_cast<QWidget*>(mSendRightTargetSelect),
                                  static_cast<QWidget*>(mReturnSourceSelect),
                                  static_cast<QWidget*>(mUi->mUnassignSwitch)})
    {
        widget->setEnabled(false);
    }
}

// Call it once, after CreateUI. The connections are plain ones, so a second call would make each
// slot run twice per change. Because they are made after the lists were filled, the initial
// SetCurrentIndex(0) calls do not reach the slots.
void cInsertForm::SetChannelAndInitState()
{
    connect(mSendLeftTargetSelect, &cTrelonListSelectionWidget::CurrentIndexChanged, this,
            &cInsertForm::SendLeftTargetSelectChanged);
    connect(mSendRightTargetSelect, &cTrelonListSelectionWidget::CurrentIndexChanged, this,
            &cInsertForm::SendRightTargetSelectChanged);
    connect(mSendLeftSocketDriver, &cUserControlDataRepresenter::TextChanged, this,
            &cInsertForm::SendLeftSocketViewChanged);
    connect(mSendRightSocketDriver, &cUserControlDataRepresenter::TextChanged, this,
            &cInsertForm::SendRightSocketViewChanged);
    connect(mReturnSourceSelect, &cTrelonListSelectionWidget::CurrentIndexChanged, this,
            &cInsertForm::ReturnSourceSelectChanged);
    connect(mReturnSocketDriver, &cUserControlDataRepresenter::TextChanged, this,
            &cInsertForm::ReturnSocketViewChanged);
    connect(mSendLeftTargetSelect, &cTrelonListSelectionWidget::DisplayStateChangedSignal, this,
            &cInsertForm::SendLeftTargetDisplayStateChanged);
    connect(mReturnSourceSelect, &cTrelonListSelectionWidget::DisplayStateChangedSignal, this,
            &cInsertForm::ReturnSourceDisplayStateChanged);

    // The channel selector is the engine's, by the stage box's prefix.
    const QByteArray selector = EnginePrefix() + QByteArray(GetChannelSelectorName().Text());
    const bool a = mInsertPoint == cChannel::INSERT_A;
    // Both links go to the channel selector and not to one channel, so ChangeChannel has no links
    // to redo. The insert point picks between the A and B parameters on that selector.
    mInSwitchDriver->Link(selector.constData(), a ? kInsertABypassParameter : kInsertBBypassParameter, 0, 1);
    mLevelModeDriver->Link(selector.constData(), a ? kInsertALevelParameter : kInsertBLevelParameter, 0);

    // With an owner of another type there is no selection to follow: the form stays without a
    // channel and the selectors stay disabled, as CreateDrivers left them.
    if (auto* const dialog = qobject_cast<cUserInterfaceDialog*>(GetOwner()))
    {
        connect(dialog, &cUserInterfaceDialog::selectedChannelChanged, this, &cInsertForm::ChangeChannel);
        // The signal reports later changes only, so the channel already selected has to be fetched
        // by hand.
        ChangeChannel(dialog->GetSelectedChannel());
    }
}

// Announces a real change only, so code bound to the property is not woken when the same form is
// set again.
void cInsertForm::setDynamicsInsertForm(cDynamicsInsertForm* form)
{
    if (form == mDynamicsInsertForm)
    {
        return;
    }
    mDynamicsInsertForm = form;
    emit dynamicsInsertFormChanged();
}

// The flag behind this property is also the one that ShowDynamicsUnitControls,
// HideDynamicsUnitControls and the show and hide hooks go by. Change it through this setter, or
// the page will not hear of it.
void cInsertForm::setDynamicsLibraryPanelCanShow(bool canShow)
{
    if (canShow == mDynamicsControlsShown)
    {
        return;
    }
    mDynamicsControlsShown = canShow;
    emit dynamicsLibraryPanelCanShow();
}

bool cInsertForm::IsStereo() const
{
    return mChannel && mChannel->IsStereo();
}

// The gate for reading the insert's patch points: the methods that follow the patch return early
// when this is false. A mix channel on the insert B page gives false even if it reports an insert
// there, while the same channel on the insert A page gives true.
bool cInsertForm::HasLoadedChannel() const
{
    if (!mChannel || !mChannel->HasInserts(mInsertPoint))
    {
        return false;
    }
    // Insert B is an input channel's only.
    return mInsertPoint == cChannel::INSERT_A || mChannel->GetChannelType() == cChannel::INPUT_CHANNEL;
}

// Gives null for a number outside the rack, such as -1 or kNumberOfFXUnits, and also for a unit
// whose panel has not been made yet. Callers have to test the result.
cFormBase* cInsertForm::GetFXControlUnit(int unit) const
{
    return unit >= 0 && unit < kNumberOfFXUnits ? mFXControlUnits[size_t(unit)] : nullptr;
}

// Sets the text only. Whether the label is visible at all is decided by CheckIfAssigned, which
// hides it while nothing is patched.
void cInsertForm::InsertInStateChanged(UBYTE state)
{
    mUi->mInsertBypassedLabel->SetText(state != 0 ? FormText("Insert Bypassed") : QString());
}

// Passes the event on to the nested form of the unit in use, but only when its controls are the
// ones on view. The IsShowing tests keep a nested form from being told twice, since the Show
// methods also tell it when a unit arrives while the page is up.
void cInsertForm::AboutToShowForm()
{
    cFormBase::AboutToShowForm();
    if (mFXControlsShown && mCurrentFXUnit != nullptr && !mFXLibraryForm->IsShowing())
    {
        mFXLibraryForm->AboutToShowForm();
    }
    if (mDynamicsControlsShown && mCurrentDynamicsUnit != nullptr && mDynamicsInsertForm != nullptr &&
        !mDynamicsInsertForm->IsShowing())
    {
        mDynamicsInsertForm->AboutToShowForm();
    }
    SetActiveHelpTag(true);
}

// The counterpart of AboutToShowForm. The nested forms are told to hide but stay visible widgets
// with their flags set, so the next show can wake them again.
void cInsertForm::AboutToHideForm()
{
    cFormBase::AboutToHideForm();
    if (mFXControlsShown && mFXLibraryForm->IsShowing())
    {
        mFXLibraryForm->AboutToHideForm();
    }
    if (mDynamicsControlsShown && mDynamicsInsertForm != nullptr && mDynamicsInsertForm->IsShowing())
    {
        mDynamicsInsertForm->AboutToHideForm();
    }
    SetActiveHelpTag(false);
}

// Clears all three tags before adding one, so at most one of them is active at a time, both in the
// form's own list and in the help backend. The backend is called by method name, so this form
// needs no knowledge of its class, and it may be absent.
void cInsertForm::SetActiveHelpTag(bool active)
{
    const QStringList all = {QStringLiteral("InsertSocketAssign"), QStringLiteral("InsertDynamics"),
                             QStringLiteral("InsertFX")};
    for (const QString& tag : all)
    {
        mActiveHelpTags.removeAll(tag);
        if (mHelpBackend)
        {
            QMetaObject::invokeMethod(mHelpBackend, "removeHelpTag", Q_ARG(QString, tag));
        }
    }
    if (!active)
    {
        SetHelpTag(QString());
        return;
    }
    // The unit pointer alone is not enough, because hiding a unit's controls leaves the pointer
    // set. A unit whose controls are off view gives InsertSocketAssign. Dynamics is tested first
    // and so wins over FX.
    const QString tag = mShownDynamicsUnit != nullptr && mDynamicsControlsShown ? all[1]
                        : mShownFXUnit != nullptr && mFXControlsShown         ? all[2]
                                                                              : all[0];
    mActiveHelpTags.append(tag);
    SetHelpTag(tag);
    if (mHelpBackend)
    {
        QMetaObject::invokeMethod(mHelpBackend, "addHelpTag", Q_ARG(QString, tag));
    }
}

void cInsertForm::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(rect(), QColor(127, 127, 127));
    painter.setPen(QPen(QBrush(QColor(127, 127, 127)), 1, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    // A one pixel outline is drawn one pixel beyond the rectangle's width and height, so the
    // rectangle is shrunk by one to keep the right and bottom edges inside the widget.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

// ---- Following the channel and the engine: the display modes and the unit controls.

void cInsertForm::ConnectChannel(cChannel* channel, bool make)
{
    cChannel* const partner = channel->GetPairedChannel();
    if (make)
    {
        // A unique connection makes a repeated call for the same channel harmless; otherwise each
        // patch change would be handled twice.
        connect(channel, &cChannel::InsertSendPointUpdated, this, &cInsertForm::SendPointUpdated,
                Qt::UniqueConnection);
        connect(channel, &cChannel::InsertReturnReceivePointUpdated, this, &cInsertForm::ReceivePointUpdated,
                Qt::UniqueConnection);
        // Just the partner's send is followed. The return is read from the shown channel alone, so
        // a change of the partner's return does not concern this page.
        if (partner != nullptr)
        {
            connect(partner, &cChannel::InsertSendPointUpdated, this, &cInsertForm::SendPointUpdated,
                    Qt::UniqueConnection);
        }
        return;
    }
    disconnect(channel, &cChannel::InsertSendPointUpdated, this, &cInsertForm::SendPointUpdated);
    disconnect(channel, &cChannel::InsertReturnReceivePointUpdated, this, &cInsertForm::ReceivePointUpdated);
    if (partner != nullptr)
    {
        disconnect(partner, &cChannel::InsertSendPointUpdated, this, &cInsertForm::SendPointUpdated);
    }
}

// Tears down the old channel and loads the new one in a fixed order: disconnect, swap, find the
// units, exchange their controls, connect, then refresh the assignment. A null channel or one
// without inserts is ignored, and the page keeps the channel it had.
void cInsertForm::ChangeChannel(cChannel* channel)
{
    if (channel == nullptr || !channel->HasInserts())
    {
        return;
    }
    // Remembered before the swap, because the decisions below compare the old channel's units with
    // the new one's.
    cFXUnit* const oldFX = mCurrentFXUnit;
    cDynamicsUnitClient* const oldDynamics = mCurrentDynamicsUnit;
    if (mChannel)
    {
        // Has to come before mChannel is replaced, or the old channel would go on sending updates
        // to this form.
        ConnectChannel(mChannel, false);
    }
    // Set for the whole reload, so that controls changing under the new channel are not taken for
    // the user's edits.
    mDirtyTestSuspended = true;
    mChannel = channel;
    const bool loadable = HasLoadedChannel();
    for (QWidget* const widget : {static_cast<QWidget*>(mSendLeftTargetSelect),
                                  static_cast<QWidget*>(mSendRightTargetSelect),
                                  static_cast<QWidget*>(mReturnSourceSelect),
                                  static_cast<QWidget*>(mUi->mUnassignSwitch)})
    {
        widget->setEnabled(loadable);
    }
    // This early return connects nothing and leaves the dirty test suspended. Both are put right
    // when a channel that can be loaded is selected.
    if (!loadable)
    {
        // Insert B of a mix: recorded, not loaded; nothing may be applied to it.
        mUi->mApplyButton->setEnabled(false);
        mUi->mCancelButton->setEnabled(false);
        return;
    }
    // Both lookups read mChannel, so they must follow the swap above.
    mCurrentFXUnit = GetCurrentFXUnit();
    mCurrentDynamicsUnit = GetCurrentDynamicsUnit();
    const auto fx = [&] {
        // Also runs when only the old channel had a unit. The null then passed on is what takes
        // the old controls off the page.
        if (oldFX != nullptr || mCurrentFXUnit != nullptr)
        {
            FXUnitChanged(mCurrentFXUnit);
        }
    };
    const auto dynamics = [&] {
        if (oldDynamics != nullptr || mCurrentDynamicsUnit != nullptr)
        {
            DynamicsUnitChanged(mCurrentDynamicsUnit);
        }
        // When the old channel had a dynamics unit and the page is visible, the external
        // controller lets go of its current widget, which may belong to the dynamics controls just
        // exchanged.
        if (oldDynamics != nullptr && isVisible() && GetExternalControllerManager() != nullptr)
        {
            GetExternalControllerManager()->DisconnectCurrentWidget();
        }
    };
    // The outgoing kind of unit is handled first, so its controls come down before the incoming
    // ones go up. Going from dynamics to FX runs dynamics first; going from FX to dynamics takes
    // the other branch and runs FX first.
    if (oldFX == nullptr && oldDynamics != nullptr)
    {
        dynamics();
        fx();
    }
    else
    {
        fx();
        dynamics();
    }
    ConnectChannel(channel, true);
    cChannel* const partner = channel->GetPairedChannel();
    // For a paired channel this is the partner's send of the same insert point. Otherwise the
    // muted send point stands in, or null without a manager. CheckIfAssigned uses it for stereo
    // channels and copes with null.
    mPairedInsertSendPoint =
        partner != nullptr ? partner->GetInsertSendPoint(mInsertPoint)
                           : (mPointManager != nullptr ? mPointManager->GetMutedSendPoint() : nullptr);
    CancelPressed();
    CheckIfAssigned();
    // The suspension ends after the controls have been refreshed, and the test then runs once on
    // the settled state.
    mDirtyTestSuspended = false;
    TestForDirtyStatus();
}

// The return side decides which unit is in use: the point feeding the insert return must belong to
// an FX unit. A send into a unit whose return is not patched back gives null here.
cFXUnit* cInsertForm::GetCurrentFXUnit() const
{
    if (!HasLoadedChannel())
    {
        return nullptr;
    }
    const cAudioReceivePoint* const ret = mChannel->GetInsertReturnPoint(mInsertPoint);
    const cAudioSendPoint* const source = ret != nullptr ? ret->GetSendPoint() : nullptr;
    return source != nullptr && source->GetParentType() == AUDIO_POINT_PARENT_FX_UNIT
               ? dynamic_cast<cFXUnit*>(source->GetParent())
               : nullptr;
}

// Reads the return in the same way as GetCurrentFXUnit. One return has one source with one parent
// type, so at most one of the two methods gives a unit for a channel.
cDynamicsUnitClient* cInsertForm::GetCurrentDynamicsUnit() const
{
    if (!HasLoadedChannel())
    {
        return nullptr;
    }
    const cAudioReceivePoint* const ret = mChannel->GetInsertReturnPoint(mInsertPoint);
    const cAudioSendPoint* const source = ret != nullptr ? ret->GetSendPoint() : nullptr;
    return source != nullptr && source->GetParentType() == AUDIO_POINT_PARENT_DYNAMICS
               ? dynamic_cast<cDynamicsUnitClient*>(source->GetParent())
               : nullptr;
}

void cInsertForm::SendPointUpdated(cChannel* channel)
{
    if (!mChannel || !HasLoadedChannel())
    {
        return;
    }
    // The partner's insert send belongs to the shown stereo channel too.
    if (channel != mChannel && channel != mChannel->GetPairedChannel())
    {
        return;
    }
    // The dirty test is held off while the controls are refreshed. The value returned here must be
    // given to PerformTestForDirtyStatus, so the two calls belong together.
    const bool resume = SuspendTestForDirtyStatus();
    CancelPressed();
    CheckIfAssigned();
    PerformTestForDirtyStatus(resume);
}

void cInsertForm::ReceivePointUpdated(cChannel* channel)
{
    // Stricter than SendPointUpdated: the partner is turned away, since the page shows the return
    // of the selected channel alone.
    if (!mChannel || channel != mChannel || !HasLoadedChannel())
    {
        return;
    }
    const bool resume = SuspendTestForDirtyStatus();
    CancelPressed();
    CheckIfAssigned();
    PerformTestForDirtyStatus(resume);
}

// Works out two results from the patch: whether any leg is patched, and whether all are. For a
// mono channel with its send patched and its return muted, left and right are true and returned is
// false. That gives any true and full false, so the switches appear but the socket panels stay on
// view.
void cInsertForm::CheckIfAssigned()
{
    if (!HasLoadedChannel())
    {
        return;
    }
    // Looks at the first receive point of the send only. A send with no receive point, or whose
    // first one has no target, counts as unassigned.
    const auto assigned = [](const cAudioSendPoint* send) {
        const cAudioReceivePoint* const first = send != nullptr ? send->GetFirstReceivePoint() : nullptr;
        return first != nullptr && first->GetTarget().mTargetType != TARGET_NONE;
    };
    const bool left = assigned(mChannel->GetInsertSendPoint(mInsertPoint));
    // A mono channel has no right leg, so it copies the left and cannot hold back the "full"
    // result.
    const bool right = IsStereo() ? assigned(mPairedInsertSendPoint) : left;
    const cAudioReceivePoint* const ret = mChannel->GetInsertReturnPoint(mInsertPoint);
    const cAudioSendPoint* const source = ret != nullptr ? ret->GetSendPoint() : nullptr;
    // An insert return fed by a muted source is treated as not patched, the same as having no
    // source.
    const bool returned = source != nullptr && source->GetSource().mSourceType != SOURCE_MUTED_CHANNEL;
    const bool any = left || right || returned;
    const bool full = left && right && returned;
    mUi->mInsertBypassedLabel->setVisible(any);
    mUi->mInSwitch->setVisible(any);
    mUi->mUnassignSwitch->setEnabled(any);
    SwitchMode(full, any);
}

void cInsertForm::SwitchMode(bool fullyAssigned, bool anyAssigned)
{
    SwitchDisplayMode(fullyAssigned, anyAssigned);
    // Widgets created or raised during a mode switch end up above their siblings, so the
    // permission blocker has to be brought back to the front afterwards. Otherwise a user without
    // the permission could reach the new panels.
    if (mPermissionBlocker != nullptr)
    {
        mPermissionBlocker->raise();
    }
}

// There are three outcomes: dynamics controls, FX controls, or the socket panels. A unit's
// controls need a full assignment, so an insert with its return from an FX unit but its send
// unpatched still shows the sockets, where the missing leg can be set.
void cInsertForm::SwitchDisplayMode(bool fullyAssigned, bool anyAssigned)
{
    const cAudioReceivePoint* const ret = mChannel ? mChannel->GetInsertReturnPoint(mInsertPoint) : nullptr;
    const cAudioSendPoint* const source = ret != nullptr ? ret->GetSendPoint() : nullptr;
    const int parent = source != nullptr ? int(source->GetParentType()) : int(AUDIO_POINT_PARENT_NONE);
    const auto hidePatching = [this] {
        mUi->mOperatingLevelLabel->hide();
        mOperatingLevelModeSelect->hide();
        mUi->mSendPanel->hide();
        mUi->mReturnPanel->hide();
    };
    if (fullyAssigned && parent == AUDIO_POINT_PARENT_DYNAMICS)
    {
        hidePatching();
        // One kind of unit is hidden before the other is shown, because both use the same area of
        // the page.
        HideFXUnitControls();
        ShowDynamicsUnitControls();
        return;
    }
    if (fullyAssigned && parent == AUDIO_POINT_PARENT_FX_UNIT)
    {
        hidePatching();
        if (mDynamicsControlsShown)
        {
            HideDynamicsUnitControls();
        }
        ShowFXUnitControls();
        return;
    }
    // The operating level applies once some leg is patched, so it stays hidden for an empty insert
    // while the send and return panels are shown regardless.
    mUi->mOperatingLevelLabel->setVisible(anyAssigned);
    mOperatingLevelModeSelect->setVisible(anyAssigned);
    mUi->mSendPanel->show();
    mUi->mReturnPanel->show();
    HideFXUnitControls();
    HideDynamicsUnitControls();
}

// Puts another unit's controls on the page, or takes them off for null. ChangeChannel calls
// CheckIfAssigned afterwards, and that hides the controls again if the insert is only partly
// patched.
void cInsertForm::FXUnitChanged(cFXUnit* fxUnit)
{
    if (fxUnit != mShownFXUnit)
    {
        // Must run while mShownFXUnit still names the old unit, because the panel to hide is found
        // by that unit's number.
        HideFXUnitControls();
        mShownFXUnit = fxUnit;
        if (auto* const dialog = qobject_cast<cUserInterfaceDialog*>(GetOwner()))
        {
            dialog->HideHelp();
        }
        if (fxUnit != nullptr)
        {
            mFXLibraryForm->SetFXUnit(fxUnit->GetFXUnitNumber());
            // The control form and the PEQ panel may not exist yet. In that case
            // ShowFXUnitControls makes them below and gives them the unit itself.
            if (mFXInsertControlForm != nullptr)
            {
                mFXInsertControlForm->SetFXUnit(fxUnit, mChannel);
            }
            if (mFXPEQPanel != nullptr)
            {
                mFXPEQPanel->SetFXUnit(fxUnit->GetFXUnitNumber());
            }
            // The program type arrives on the syscall thread.
            connect(fxUnit, &cFXUnit::EFXUnitTypeChanged, this, &cInsertForm::FXUnitTypeChanged,
                    Qt::ConnectionType(Qt::QueuedConnection | Qt::UniqueConnection));
        }
        SetActiveHelpTag(true);
        ShowFXUnitControls();
        return;
    }
    // The same unit can arrive with a different channel, so the control form is reset to the
    // current one although no panel changes.
    if (fxUnit != nullptr && mFXInsertControlForm != nullptr)
    {
        mFXInsertControlForm->Reset(fxUnit, mChannel);
    }
}

// Makes the panel for the unit's present type, named for example "Insert A FX 3", places it and
// adds it as a child form. It does not show it; that is left to the caller. The result is null
// when no panel could be created, and callers have to allow for that.
cFormBase* cInsertForm::MakeFXControlUnit(cFXUnit* unit)
{
    char name[64];
    std::snprintf(name, sizeof(name), "Insert %s FX %d", mInsertLetter.toLatin1().constData(),
                  int(unit->GetFXUnitNumber()));
    cFormBase* const panel = cFXForm::CreateFXControlUnit(name, this, unit);
    if (panel == nullptr)
    {
        return nullptr;
    }
    const double s = cScreenScaling::GetScalingFactor();
    panel->move(int(21 * s), int(s * (FX_PANEL_TOP - 70)));
    AddChildForm(panel);
    return panel;
}

// Makes whatever is still missing, then shows it, so calling it again for the same unit is
// harmless. Without a unit it does nothing.
void cInsertForm::ShowFXUnitControls()
{
    if (mShownFXUnit == nullptr)
    {
        return;
    }
    const UBYTE number = mShownFXUnit->GetFXUnitNumber();
    // The number indexes mFXControlUnits, so it has to be checked before any use of the array.
    if (number >= kNumberOfFXUnits)
    {
        INSERT_TRACE("%s: FX unit %d is outside the rack", kTraceFile, int(number));
        return;
    }
    if (mFXUnitBorder == nullptr)
    {
        mFXUnitBorder = new cImageWidget(this);
        mFXUnitBorder->setObjectName(QStringLiteral("mFXUnitBorder"));
        mFXUnitBorder->SetImage(cFXImages::Current().GetFXUnitBorder(), cImageWidget::eScaleMode(1));
        mFXUnitBorder->setGeometry(cQRMScreenScaling::GetScaledGeometry(12, FX_PANEL_FRAME_TOP - 70, 1136, 400));
        // The frame is made after other widgets and would lie on top of them, so it is sent to the
        // back.
        mFXUnitBorder->lower();
    }
    // Panels are kept per unit number, so returning to a unit reuses its panel. If none could be
    // made the slot stays null and the next call tries again, which is why the show at the end
    // tests it once more.
    if (mFXControlUnits[number] == nullptr)
    {
        mFXControlUnits[number] = MakeFXControlUnit(mShownFXUnit);
    }
    const QByteArray name = QStringLiteral("Insert %1").arg(mInsertLetter).toLatin1();
    if (mFXInsertControlForm == nullptr)
    {
        mFXInsertControlForm = new cFXInsertControlForm(this, true);
        mFXInsertControlForm->setGeometry(
            cQRMScreenScaling::GetScaledGeometry(209, FX_BOTTOM_PANEL_TOP - 70, 939, FX_BOTTOM_PANEL_HEIGHT));
        mFXInsertControlForm->CreateComponents(name.constData());
        mFXInsertControlForm->SetFXUnit(mShownFXUnit, mChannel);
        AddChildForm(mFXInsertControlForm);
    }
    if (mFXPEQPanel == nullptr)
    {
        mFXPEQPanel = new cFXPEQObject(this, name.constData());
        mFXPEQPanel->hide();
        mFXPEQPanel->SetFXUnit(number);
        // Connected where the PEQ panel is made, which happens once, so a press is handled once.
        // The control form exists by now because the block above made it.
        connect(mFXInsertControlForm, &cFXInsertControlForm::FXUnitPEQPressed, this,
                &cInsertForm::PEQButtonPressedRequested);
    }
    if (!mFXControlsShown)
    {
        AddChildForm(mFXLibraryForm);
        // The library is told only while the page itself is up. If the page is hidden,
        // AboutToShowForm tells it later.
        if (IsShowing() && !mFXLibraryForm->IsShowing())
        {
            mFXLibraryForm->AboutToShowForm();
        }
        mFXLibraryForm->show();
        mFXControlsShown = true;
    }
    mFXInsertControlForm->show();
    mFXUnitBorder->show();
    if (mFXControlUnits[number] != nullptr)
    {
        mFXControlUnits[number]->show();
    }
}

// Undoes ShowFXUnitControls but keeps the widgets and mShownFXUnit for the next show. The flag
// covers the library form only; the panel, the border and the control form are handled separately
// below and may not exist yet.
void cInsertForm::HideFXUnitControls()
{
    if (mFXControlsShown)
    {
        // If the page is not showing, AboutToHideForm has already told the library, so only the
        // widget itself is hidden.
        if (IsShowing())
        {
            mFXLibraryForm->SetPopupState(false);
            if (mFXLibraryForm->IsShowing())
            {
                mFXLibraryForm->AboutToHideForm();
            }
        }
        mFXLibraryForm->hide();
        RemoveChildForm(mFXLibraryForm);
        mFXControlsShown = false;
    }
    if (mShownFXUnit != nullptr)
    {
        if (cFormBase* const panel = GetFXControlUnit(mShownFXUnit->GetFXUnitNumber()))
        {
            RemoveChildForm(panel);
            panel->hide();
        }
    }
    if (mFXUnitBorder != nullptr)
    {
        mFXUnitBorder->hide();
    }
    if (mFXInsertControlForm != nullptr)
    {
        // An open PEQ pop-up sits in its own layer and would stay on screen after the control form
        // is gone, so it is closed first.
        if (mFXInsertControlForm->GetPEQSwitchState() != 0)
        {
            ClosePEQPopup();
        }
        RemoveChildForm(mFXInsertControlForm);
        mFXInsertControlForm->hide();
    }
}

// A panel suits one program type, so a type change throws the unit's panel away. The signal stays
// connected when the page moves on to another unit, so this also runs for units no longer on view
// and drops their kept panels.
void cInsertForm::FXUnitTypeChanged(cFXUnit* fxUnit)
{
    if (fxUnit == nullptr)
    {
        return;
    }
    const UBYTE number = fxUnit->GetFXUnitNumber();
    if (number >= kNumberOfFXUnits)
    {
        INSERT_TRACE("%s: type change of FX unit %d, outside the rack", kTraceFile, int(number));
        return;
    }
    // The panel leaves the child forms and its slot is cleared before the delete, so no later
    // lookup by unit number can return a deleted panel. The wait for the builder also has to come
    // before the delete.
    if (cFormBase* const panel = mFXControlUnits[number])
    {
        panel->hide();
        RemoveChildForm(panel);
        mFXControlUnits[number] = nullptr;
        cFXForm::WaitForIdleBuilder("the insert form's panel replacement");
        delete panel;
    }
    // Rebuilt at once only if the unit is on view. For another unit the empty slot is enough, as
    // ShowFXUnitControls fills it when that unit is next shown.
    if (fxUnit == mShownFXUnit && mFXControlsShown)
    {
        mFXControlUnits[number] = MakeFXControlUnit(fxUnit);
        if (mFXControlUnits[number] != nullptr)
        {
            mFXControlUnits[number]->show();
        }
    }
}

// The PEQ switch on the control form is the source of truth: nonzero opens the pop-up and zero
// closes it.
void cInsertForm::PEQButtonPressedRequested()
{
    if (mFXInsertControlForm == nullptr || mFXPEQPanel == nullptr)
    {
        return;
    }
    if (mFXInsertControlForm->GetPEQSwitchState() != 0)
    {
        mFXPEQPanel->show();
        AddToLocalLayer(mFXPEQPanel, cQRMScreenScaling::GetScaledGeometry(INSERT_PEQ_RECT), eUILayer(2), false);
        return;
    }
    ClosePEQPopup();
}

// Also used when the FX controls are hidden, not just for a press of the switch. The switch is
// therefore set back to 0 here, or it would show the PEQ as open with the pop-up gone.
void cInsertForm::ClosePEQPopup()
{
    if (mFXPEQPanel == nullptr || mFXInsertControlForm == nullptr)
    {
        return;
    }
    mFXPEQPanel->hide();
    RemoveFromLocalLayer(mFXPEQPanel);
    mFXInsertControlForm->SetPEQSwitchState(0);
}

void cInsertForm::DynamicsUnitChanged(cDynamicsUnitClient* dynamicsUnitClient)
{
    // From here on a unit outside the range counts as null: unit 15 goes through, unit 16 does
    // not. The controls of the unit shown before are then taken off and no new ones appear.
    if (dynamicsUnitClient != nullptr && dynamicsUnitClient->GetDynamicsUnitNumber() >= kNumberOfDynamicsUnits)
    {
        // The page assigns units 0 to 15 only; a patch to another unit is shown as sockets are.
        INSERT_TRACE("%s: dynamics unit %d is outside the insert page's units", kTraceFile,
                     int(dynamicsUnitClient->GetDynamicsUnitNumber()));
        dynamicsUnitClient = nullptr;
    }
    if (dynamicsUnitClient != mShownDynamicsUnit)
    {
        // Takes the old unit's form off the page before the new one is recorded, as FXUnitChanged
        // does.
        HideDynamicsUnitControls();
        mShownDynamicsUnit = dynamicsUnitClient;
        if (auto* const dialog = qobject_cast<cUserInterfaceDialog*>(GetOwner()))
        {
            dialog->HideHelp();
        }
        // On first use there is no form yet; ShowDynamicsUnitControls then creates it with the
        // unit and channel already set.
        if (dynamicsUnitClient != nullptr && mDynamicsInsertForm != nullptr)
        {
            mDynamicsInsertForm->SetDynamicsUnit(dynamicsUnitClient, mChannel);
        }
        ShowDynamicsUnitControls();
        return;
    }
    // The unit is unchanged but the channel may not be, so the form is still given the current
    // pair.
    if (dynamicsUnitClient != nullptr && mDynamicsInsertForm != nullptr)
    {
        mDynamicsInsertForm->SetDynamicsUnit(dynamicsUnitClient, mChannel);
    }
}

// Makes the dynamics form on first use and keeps it afterwards. A kept form is not given a unit
// here; DynamicsUnitChanged must have done that beforehand.
void cInsertForm::ShowDynamicsUnitControls()
{
    if (mShownDynamicsUnit == nullptr)
    {
        return;
    }
    if (mDynamicsInsertForm == nullptr)
    {
        auto* const form = new cDynamicsInsertForm(*this, this);
        form->setGeometry(cQRMScreenScaling::GetScaledGeometry(0, 0, 1161, 823));
        const QByteArray name = QStringLiteral("Insert %1").arg(mInsertLetter).toLatin1();
        form->CreateComponents(mInsertPoint, name.constData(), mShownDynamicsUnit, mChannel);
        // Stored through the setter so that code bound to the property learns that the form now
        // exists.
        setDynamicsInsertForm(form);
    }
    AddChildForm(mDynamicsInsertForm);
    // Told at once only if the page is up; otherwise AboutToShowForm passes the event on later,
    // going by the flag set below.
    if (IsShowing() && !mDynamicsInsertForm->IsShowing())
    {
        mDynamicsInsertForm->AboutToShowForm();
    }
    mDynamicsInsertForm->show();
    // The dynamics form covers the whole page, so it has to lie above the other widgets.
    // SwitchMode then lifts the permission blocker over it again.
    mDynamicsInsertForm->raise();
    setDynamicsLibraryPanelCanShow(true);
    // Hidden here and brought back by HideDynamicsUnitControls, so the two have to stay paired.
    mUi->mControlPanel->hide();
}

void cInsertForm::HideDynamicsUnitControls()
{
    // The flag is read before it is cleared below. When the dynamics controls were not on view
    // nothing is touched, so this can be called on each switch to the socket view.
    if (mDynamicsControlsShown && mDynamicsInsertForm != nullptr)
    {
        RemoveChildForm(mDynamicsInsertForm);
        mDynamicsInsertForm->hide();
        mUi->mControlPanel->show();
    }
    setDynamicsLibraryPanelCanShow(false);
}
