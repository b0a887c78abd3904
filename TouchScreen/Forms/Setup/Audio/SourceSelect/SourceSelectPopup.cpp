/*
 * Keeps a two-step choice, type and then channel, in step with the output that the manager holds
 * for one selector. A new output, a new selector or a changed configuration goes through
 * SetTargetChannelStripKey, which stores mTarget and runs CancelPressed to move both lists onto
 * it. A change of type rebuilds mItems and the channel rows, and CheckDirtyStatus then compares
 * the selected row with mTarget to set the two buttons. mUpdating holds that check back while the
 * lists are moved. Apply writes to the manager alone; mTarget follows when OutputChanged comes
 * back.
 */
#include "TouchScreen/Forms/Setup/Audio/SourceSelect/SourceSelectPopup.h"

#include "Common/TouchScreen/UIManagers/Channel.h"
#include "Common/TouchScreen/UIManagers/ChannelManager.h"
#include "Common/TouchScreen/UIManagers/SourceSelectorManager.h"
#include "Common/TouchScreen/UIManagers/UIManagerHolder.h"
#include "JVNet/Core/Trace.h"
#include "QtGUIComponents/FontManager.h"
#include "QtGUIComponents/ProjectUIUtility.h"
#include "QtGUIComponents/Widgets/ListboxControlDriverWrapper.h"
#include "QtGUIComponents/Widgets/PopupMessageTypes.h"
#include "QtGUIComponents/Widgets/ScreenScaling.h"
#include "QtGUIComponents/Widgets/SwitchWidget.h"
#include "QtGUIComponents/Widgets/TextDisplay.h"
#include "QtGUIComponents/Widgets/TrelonListSelectionPopup.h"
#include "QtGUIComponents/Widgets/TrelonListSelectionWidget.h"
#include "QtGUIComponents/Widgets/TrelonListSelectionWidgetParent.h"
#include "QtGUIComponents/Widgets/TrelonStyledPanel.h"
#include "TouchScreen/Core/QRMListboxWidget.h"
#include "TouchScreen/Forms/Setup/Audio/SourceSelect/SourceOutputSelectListWidgetPainter.h"

// A QRect made of two points includes both corners, so this one is 836 - 323 + 1 = 514 wide and
// 700 - 51 + 1 = 650 high. That is POPUP_WIDTH by POPUP_HEIGHT; change them together.
const QRect cSourceSelectPopup::POPUP_LOCATION(QPoint(323, 51), QPoint(836, 700));

namespace
{
// The type list's rows and the strip types they offer; row 0 is "Unassigned".
constexpr eChannelStripType kTypes[] = {NO_CHANNEL, MONO_AUX_CHANNEL, STEREO_AUX_CHANNEL, MONO_MATRIX_CHANNEL,
                                        STEREO_MATRIX_CHANNEL};
// Counts row 0 as well, so the rows that name a channel type are 1 to kNumberOfTypes - 1, here 1
// to 4.
constexpr int kNumberOfTypes = int(sizeof(kTypes) / sizeof(kTypes[0]));

// Cuts the fraction off each number by itself: at a factor of 1.5 an x of 81 gives 121.5 and
// becomes 121.
QRect Scaled(int x, int y, int width, int height)
{
    const double s = cScreenScaling::GetScalingFactor();
    return QRect(int(x * s), int(y * s), int(width * s), int(height * s));
}

// Null while there is no manager holder, so callers test the result before they use it.
cChannelManager* Channels()
{
    cUIManagerHolder* const holder = cUIManagerHolder::Instance();
    return holder != nullptr ? holder->GetChannelManager() : nullptr;
}
} // namespace

// The manager is looked up once and kept. Without a holder it stays null; the output then reads as
// an empty key and the source text as "Unavailable".
cSourceSelectPopup::cSourceSelectPopup(UBYTE selector, cTrelonListSelectionWidgetParent* parent,
                                       const cControlData& controlData)
    : QWidget(nullptr), cControlData(controlData),
      mManager(cUIManagerHolder::Instance() != nullptr ? cUIManagerHolder::Instance()->GetSourceSelectorManager()
                                                       : nullptr),
      mSelector(selector), mParent(parent)
{
    setObjectName(QStringLiteral("cSourceSelectPopup"));
    mTarget = mManager != nullptr ? mManager->GetOutputChannelStripKey(mSelector) : sChannelStripKey();
    const double s = cScreenScaling::GetScalingFactor();
    const cFontManager* const fonts = cFontManager::Instance();
    resize(int(POPUP_WIDTH * s), int(POPUP_HEIGHT * s));

    mPanel = new cTrelonStyledPanel(this);
    mPanel->setObjectName(QStringLiteral("Panel"));
    mPanel->setGeometry(Scaled(0, 0, 513, 649));
    mPanel->SetStyle(QStringLiteral("FAKE_QML_STYLE"));
    mPanel->SetFont(fonts->mStyle12White);
    mPanel->SetTitle(tr("Set Output"), UBYTE(58 * s), Qt::Horizontal, Qt::AlignCenter);

    mOutputHeading = new cTextDisplay(tr("Output"), fonts->mStyle12White, this);
    mOutputHeading->setGeometry(Scaled(169, 51, 176, 44));

    mTypeList = new cTrelonListSelectionWidget(controlData, this);
    // A cast across to the widget side of the parent object. It gives null for a null parent or
    // one that is no QWidget, and the list then opens on this pop-up instead.
    QWidget* const popupParent = dynamic_cast<QWidget*>(mParent);
    mTypeList->Init(mParent, popupParent != nullptr ? popupParent : this, fonts->mStyle12White,
                    fonts->mListboxSelectedStyle, fonts->mListboxNormalStyle, fonts->mListboxTouchedStyle,
                    fonts->mStyle12Grey);
    mTypeList->setGeometry(Scaled(81, 88, LIST_WIDTH, 45));
    // Filled before CurrentIndexChanged is connected: ChannelTypeChanged uses the channel list and
    // the two "no channels" texts, which are not made yet.
    PopulateChannelTypeList();
    mTypeListDriver = new cListboxControlDriverWrapper(
        mTypeList->GetUserControl(), ApplyPrefix(GetPosition(), "Source Selector Select Type List").Text(),
        GetExternalControllerManager(), cListboxControlDriverWrapper::MULTIPOLE_SWITCH);
    mTypeList->setObjectName(QStringLiteral("SourceSelect Channel Type List"));
    connect(mTypeList, &cTrelonListSelectionWidget::CurrentIndexChanged, this, &cSourceSelectPopup::ChannelTypeChanged);

    mChannelList = new cQRMListboxWidget({}, this);
    mChannelList->SetFontStyles(fonts->mListboxSelectedStyle, fonts->mListboxNormalStyle, fonts->mListboxTouchedStyle,
                                fonts->mStyle12Grey);
    mChannelList->setGeometry(Scaled(81, 154, LIST_WIDTH, LIST_HEIGHT));
    mChannelList->hide();
    mChannelListDriver = new cListboxControlDriverWrapper(
        mChannelList, ApplyPrefix(GetPosition(), "Source Selector Select Channel List").Text(),
        GetExternalControllerManager(), cListboxControlDriverWrapper::DELTA_CC);
    mChannelList->setObjectName(QStringLiteral("SourceSelect Available Channel List"));

    mNoChannels = new cTextDisplay(tr("No Channels"), fonts->mStyle12White, this);
    mNoChannels->setGeometry(Scaled(169, 154, 176, 44));
    mNoChannels->hide();
    mOfThisType = new cTextDisplay(tr("of this type"), fonts->mStyle12White, this);
    mOfThisType->setGeometry(Scaled(169, 198, 176, 44));
    mOfThisType->hide();

    // The buttons end 15 pixels above the lower edge: at a factor of 1 the top is 650 - 44 - 15 =
    // 591. The 15 is not scaled, so at a factor of 2 the top is 1300 - 88 - 15 = 1197.
    const int buttonTop = int(650 * s - 44 * s - 15);
    mApply = new cSwitchWidget(this);
    mApply->setObjectName(QStringLiteral("SourceSelect Apply Button"));
    mApply->SetMomentary(true);
    ApplySwitchStyle(mApply, QStringLiteral("MOMENTARY_GREEN"));
    mApply->SetLabelText(tr("Apply", "Button label"));
    mApply->setGeometry(int(82 * s), buttonTop, int(BUTTON_WIDTH * s), int(BUTTON_HEIGHT * s));
    mCancel = new cSwitchWidget(this);
    mCancel->setObjectName(QStringLiteral("SourceSelect Cancel Button"));
    mCancel->SetMomentary(true);
    ApplySwitchStyle(mCancel, QStringLiteral("MOMENTARY_RED"));
    mCancel->SetLabelText(tr("Cancel", "Button label"));
    mCancel->setGeometry(int(271 * s), buttonTop, int(BUTTON_WIDTH * s), int(BUTTON_HEIGHT * s));
    connect(mApply, &cSwitchWidget::Released, this, &cSourceSelectPopup::ApplyPressed);
    connect(mCancel, &cSwitchWidget::Released, this, &cSourceSelectPopup::CancelPressed);

    if (cUIManagerHolder* const holder = cUIManagerHolder::Instance())
    {
        connect(holder, &cUIManagerHolder::inputConfigurationChanged, this,
                &cSourceSelectPopup::InputConfigurationChanged);
        connect(holder, &cUIManagerHolder::mixerConfigurationChanged, this,
                &cSourceSelectPopup::MixerConfigurationChanged);
    }
    connect(mTypeList, &cTrelonListSelectionWidget::DisplayStateChangedSignal, this,
            &cSourceSelectPopup::ChannelTypeListClosed);
    if (mManager != nullptr)
    {
        connect(mManager, &cSourceSelectorManager::OutputChanged, this, &cSourceSelectPopup::OutputChanged);
        connect(mManager, &cSourceSelectorManager::OutputDescriptionChanged, this,
                &cSourceSelectPopup::OutputDescriptionChanged);
    }
    // The output as SetCurrentSourceSelector would take it (a stereo input by its left leg), so
    // that the owner need not set the same selector again and fill the channel list a second time.
    SetTargetChannelStripKey(mTarget);
}

cSourceSelectPopup::~cSourceSelectPopup()
{
    // The rows leave the list before their painters are deleted, because the list is a child
    // widget and lives on until the base class destructor runs.
    mChannelList->RemoveAllItems();
    qDeleteAll(mItems);
    mItems.clear();
}

// The row order must be that of kTypes, since the other methods use the row number as an index
// into that array.
void cSourceSelectPopup::PopulateChannelTypeList()
{
    mTypeList->AddItem(tr("Unassigned"), false);
    for (int index = 1; index < kNumberOfTypes; ++index)
    {
        mTypeList->AddItem(cProjectUIUtility::GetChannelTypeFullName(kTypes[index], true), false);
    }
    mTypeList->SetCurrentIndex(0);
}

// mItems owns the painters while the list only shows them, so the list lets go of them first.
void cSourceSelectPopup::DeleteItems()
{
    mChannelList->RemoveAllItems();
    qDeleteAll(mItems);
    mItems.clear();
}

// Reads the row from the list and ignores the argument, which lets SetTypeIndex call it directly
// to force a rebuild.
void cSourceSelectPopup::ChannelTypeChanged(int)
{
    // The old value is put back at the end rather than false: inside CancelPressed it is already
    // true, and the check must wait until the target's row is selected too.
    const bool updating = mUpdating;
    mUpdating = true;
    // Filling the list and selecting a row would otherwise run the check on a half-built list. It
    // also keeps the connect below from adding one more connection at each rebuild.
    disconnect(mChannelList, &cListboxWidget::SelectedItemChanged, this, &cSourceSelectPopup::CheckDirtyStatus);
    DeleteItems();
    const int index = mTypeList->CurrentIndex();
    QList<cChannel*> channels;
    cChannelManager* const manager = Channels();
    if (index >= 1 && index < kNumberOfTypes)
    {
        if (manager != nullptr)
        {
            for (cChannel* const channel : manager->GetChannels(kTypes[index]))
            {
                // A stereo output is named by its left leg: the right legs are not offered.
                if (channel != nullptr && channel->LeftHandSide())
                {
                    channels.append(channel);
                }
            }
        }
    }
    else if (index != CHANNEL_TYPE_UNASSIGNED)
    {
        DEBUG_ERR_TRACE("Unhandled ChannelType: %d", index);
    }
    mChannelList->setVisible(!channels.isEmpty());
    // "Unassigned" has no channels either, but it is a valid choice and so shows neither the list
    // nor the texts.
    const bool none = channels.isEmpty() && index != CHANNEL_TYPE_UNASSIGNED;
    mNoChannels->setVisible(none);
    mOfThisType->setVisible(none);
    for (cChannel* const channel : channels)
    {
        auto* const item = new cSourceOutputSelectListWidgetPainter(channel, mSelector, mManager);
        mItems.append(item);
        mChannelList->AddItem(item);
    }
    mChannelList->UpdateList();
    if (!mItems.isEmpty())
    {
        // A new type starts on its first channel, so a choice exists at once. CancelPressed moves
        // on to the target's row afterwards.
        mChannelList->SetSelectedIndex(0);
    }
    connect(mChannelList, &cListboxWidget::SelectedItemChanged, this, &cSourceSelectPopup::CheckDirtyStatus);
    mUpdating = updating;
    CheckDirtyStatus();
}

// The chosen channel's key, or an empty key for "Unassigned", for a type without channels and for
// a missing selection. Rows and mItems are filled in the same order, so the row number finds the
// painter.
sChannelStripKey cSourceSelectPopup::GetSelectedChannelStripKey()
{
    const int index = mTypeList->CurrentIndex();
    if (index == CHANNEL_TYPE_UNASSIGNED || (index >= 1 && index < kNumberOfTypes && mItems.isEmpty()))
    {
        return sChannelStripKey();
    }
    if (index < 1 || index >= kNumberOfTypes)
    {
        DEBUG_ERR_TRACE("Unhandled ChannelType: %d", index);
        return sChannelStripKey();
    }
    const int row = mChannelList->GetSelectedIndex();
    if (row < 0 || row >= mItems.size() || mItems[row]->GetChannel() == nullptr)
    {
        return sChannelStripKey();
    }
    return mItems[row]->GetChannel()->GetKey();
}

// Only strip types numbered 2 to 10 are looked up in the mixer configuration; another type counts
// as existing. Within that range the answer is false when there is no channel manager.
bool cSourceSelectPopup::TargetExists() const
{
    const int type = int(mTarget.mChannelStripType);
    if (type < 2 || type > 10)
    {
        return true;
    }
    cChannelManager* const manager = Channels();
    return manager != nullptr && manager->GetMixerConfiguration().DoesMixChannelExist(mTarget);
}

// Sets both buttons from the selection, the target and the outputs of all selectors. With aux 1 as
// target and aux 2 selected, while another selector already feeds aux 2, Apply is off and Cancel
// is on.
void cSourceSelectPopup::CheckDirtyStatus()
{
    if (mUpdating)
    {
        return;
    }
    const sChannelStripKey selected = GetSelectedChannelStripKey();
    const bool differs = !IsSameStripKey(selected, mTarget);
    bool inUse = false;
    // An unassigned choice is never "in use": several selectors may be without an output at the
    // same time.
    if (selected.mChannelStripType != NO_CHANNEL && mManager != nullptr)
    {
        for (UBYTE selector = 0; selector < cSourceSelectorManager::kNumberOfSelectors; ++selector)
        {
            const sChannelStripKey output = mManager->GetOutputChannelStripKey(selector);
            if (output.mChannelStripType != NO_CHANNEL && IsSameStripKey(output, selected))
            {
                inUse = true;
                break;
            }
        }
    }
    mApply->setEnabled(differs && !inUse);
    // When the target is gone the lists stand on "Unassigned". Cancel stays off, as there is no
    // row to go back to, while Apply can still clear the output.
    mCancel->setEnabled(differs && TargetExists());
}

// In both branches mItems must be rebuilt on return, because CancelPressed searches it right
// after. The second branch gets its rebuild through CurrentIndexChanged.
void cSourceSelectPopup::SetTypeIndex(int index)
{
    if (mTypeList->CurrentIndex() == index)
    {
        // The list still rebuilds: the channels or their marks may have changed.
        ChannelTypeChanged(index);
    }
    else
    {
        mTypeList->SetCurrentIndex(index);
    }
}

// Serves the Cancel button and also SetTargetChannelStripKey, so it has to cope with every kind of
// target and not just with those the lists offer.
void cSourceSelectPopup::CancelPressed()
{
    const bool updating = mUpdating;
    mUpdating = true;
    const int type = int(mTarget.mChannelStripType);
    if (type == NO_CHANNEL)
    {
        SetTypeIndex(CHANNEL_TYPE_UNASSIGNED);
    }
    else if (type >= 2 && type <= 10 && !TargetExists())
    {
        SetTypeIndex(CHANNEL_TYPE_UNASSIGNED);
    }
    else
    {
        // Stays -1 for a type that the list does not offer, and the lists then fall back to
        // "Unassigned". A stereo aux gives 2.
        int index = -1;
        for (int i = 1; i < kNumberOfTypes; ++i)
        {
            if (kTypes[i] == mTarget.mChannelStripType)
            {
                index = i;
            }
        }
        if (index > 0)
        {
            SetTypeIndex(index);
            // If no row carries the target's key, the first row stays selected from the rebuild.
            for (int row = 0; row < mItems.size(); ++row)
            {
                cChannel* const channel = mItems[row]->GetChannel();
                if (channel != nullptr && IsSameStripKey(channel->GetKey(), mTarget))
                {
                    mChannelList->SetSelectedIndex(row);
                    break;
                }
            }
        }
        else
        {
            SetTypeIndex(CHANNEL_TYPE_UNASSIGNED);
            DEBUG_ERR_TRACE("Unhandled Channel Strip Type, %d, %d", type, int(mTarget.mChannelStripTypeNumber));
        }
    }
    mChannelList->PublicRequestDisconnection();
    mUpdating = updating;
    CheckDirtyStatus();
}

// Leaves mTarget alone: the manager's OutputChanged brings the new output in, as it does for a
// change made elsewhere.
void cSourceSelectPopup::ApplyPressed()
{
    if (mManager != nullptr)
    {
        mManager->SetOutputChannelStripKey(mSelector, GetSelectedChannelStripKey());
    }
    mChannelList->PublicRequestDisconnection();
    if (mParent != nullptr)
    {
        mParent->RemoveFromLocalLayer(this);
    }
    // Cleared before the type list is closed: its close signal runs ChannelTypeListClosed, which
    // would connect the channel list again if the pop-up still counted as displayed.
    mDisplaying = false;
    mTypeList->CloseListBox();
}

// Changes neither the output nor the selection, so an unapplied choice stays in the lists until
// the target is set again.
void cSourceSelectPopup::Close()
{
    if (mParent != nullptr)
    {
        mParent->RemoveFromLocalLayer(this);
    }
    mDisplaying = false;
    mTypeList->CloseListBox();
    mChannelList->PublicRequestDisconnection();
}

// Tests against the same scaled rectangle that Display places the pop-up in, so a touch on the
// pop-up itself does not close it.
void cSourceSelectPopup::ExternalCloseRequest(QPoint point)
{
    if (!cQRMScreenScaling::GetScaledGeometry(POPUP_LOCATION).contains(point))
    {
        Close();
    }
}

void cSourceSelectPopup::Display()
{
    if (mParent != nullptr)
    {
        mParent->AddToLocalLayer(this, cQRMScreenScaling::GetScaledGeometry(POPUP_LOCATION), eUILayer(kPopupLayer),
                                 true);
    }
    mDisplaying = true;
}

// Once the type list has closed, the channel list asks for its connection only if it can be used:
// the pop-up is displayed, the list is visible and Apply is enabled. In any other case it gives
// the connection up.
void cSourceSelectPopup::ChannelTypeListClosed(bool opened)
{
    if (opened)
    {
        return;
    }
    if (mDisplaying && mApply->isEnabled() && mChannelList->isVisible())
    {
        mChannelList->PublicRequestConnection();
    }
    else
    {
        mChannelList->PublicRequestDisconnection();
    }
}

void cSourceSelectPopup::SetTargetChannelStripKey(sChannelStripKey key)
{
    mTarget = key;
    // The right leg of a pair is replaced by its left leg; a right leg without a partner keeps its
    // own key. The type list offers no inputs, so the lists show "Unassigned" while mTarget still
    // holds the input.
    if (key.mChannelStripType == INPUT_CHANNEL)
    {
        cChannelManager* const manager = Channels();
        cChannel* const channel = manager != nullptr ? manager->GetChannel(key) : nullptr;
        if (channel != nullptr && !channel->LeftHandSide() && channel->GetPairedChannel() != nullptr)
        {
            mTarget = channel->GetPairedChannel()->GetKey();
        }
    }
    CancelPressed();
    NotifySourceText();
}

void cSourceSelectPopup::SetCurrentSourceSelector(UBYTE selector)
{
    const bool changed = selector != mSelector;
    mSelector = selector;
    for (cSourceOutputSelectListWidgetPainter* const item : qAsConst(mItems))
    {
        item->SetCurrentSourceSelector(selector);
    }
    if (changed)
    {
        mChannelList->update();
    }
    SetTargetChannelStripKey(mManager != nullptr ? mManager->GetOutputChannelStripKey(mSelector) : sChannelStripKey());
    NotifySourceText();
}

// The key argument is ignored and the output is read back from the manager.
void cSourceSelectPopup::OutputChanged(UBYTE selector, sChannelStripKey)
{
    if (selector == mSelector)
    {
        SetTargetChannelStripKey(mManager != nullptr ? mManager->GetOutputChannelStripKey(mSelector)
                                                     : sChannelStripKey());
    }
    // Done for a change of any selector: the rows carry descriptions of their own, and a channel
    // just taken or freed elsewhere changes whether Apply may be offered.
    for (cSourceOutputSelectListWidgetPainter* const item : qAsConst(mItems))
    {
        item->SetDescription();
    }
    CheckDirtyStatus();
}

void cSourceSelectPopup::OutputDescriptionChanged(UBYTE selector, QString)
{
    if (selector == mSelector)
    {
        NotifySourceText();
    }
}

void cSourceSelectPopup::NotifySourceText()
{
    emit SelectedSourceText(mManager != nullptr ? mManager->GetOutputDescription(mSelector)
                                                : QStringLiteral("Unavailable"));
}

// Setting the same key again is not idle: the pairing is resolved anew and the lists are rebuilt,
// which also drops an unapplied choice.
void cSourceSelectPopup::InputConfigurationChanged()
{
    SetTargetChannelStripKey(mTarget);
}

// If the target's channel no longer exists in the new configuration, this moves the lists to
// "Unassigned".
void cSourceSelectPopup::MixerConfigurationChanged()
{
    SetTargetChannelStripKey(mTarget);
}
