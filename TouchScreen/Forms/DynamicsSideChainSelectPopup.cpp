/*
 * Keeps two versions of the side-chain source: the target, copied from the client's snapshot, and
 * the choice, held by the type list and the channel list. SetTargetSideChainSettings stores a new
 * target and lets CancelPressed bring both lists to it, then NotifySourceText sends out its name.
 * A pick in the type list rebuilds the channel list in ChannelTypeChanged, and RunDirtyCheck
 * enables Apply and Cancel while choice and target differ. While mUpdating is set the check is
 * held back, so it runs once, on finished lists.
 */
#include "TouchScreen/Forms/DynamicsSideChainSelectPopup.h"

#include "Common/TouchScreen/DynamicsUnitClient.h"
#include "Common/TouchScreen/UIManagers/Channel.h"
#include "Common/TouchScreen/UIManagers/ChannelManager.h"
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
#include "TouchScreen/Forms/DynamicsSideChainSelectListWidgetPainter.h"

#include <QCoreApplication>

namespace
{
// The type list's rows; row 0 is "Self Keyed".
constexpr eChannelStripType kTypes[cDynamicsSideChainSelectPopup::kNumberOfTypes] = {
    eChannelStripType(0), eChannelStripType(1), eChannelStripType(2), eChannelStripType(3), eChannelStripType(4),
    eChannelStripType(5), eChannelStripType(8), eChannelStripType(9), eChannelStripType(10)};
// The 16 side-chain flags are handled as four groups of this size. The first two groups, flags 0
// to 7, are the self-keyed ones; the pop-up counts the unit as wholly self keyed when all eight
// are true.
constexpr int kGroupSize = 4;

// Each value is scaled and cut to a whole pixel on its own: at a factor of 1.25, (75, 70, 200, 31)
// becomes (93, 87, 250, 38).
QRect Scaled(int x, int y, int width, int height)
{
    const double s = cScreenScaling::GetScalingFactor();
    return QRect(int(x * s), int(y * s), int(width * s), int(height * s));
}

cChannelManager* Channels()
{
    cUIManagerHolder* const holder = cUIManagerHolder::Instance();
    return holder != nullptr ? holder->GetChannelManager() : nullptr;
}

QString CommonButton(const char* text) { return QCoreApplication::translate("cUICommonTr", text, "Button label"); }
} // namespace

// The widget starts without a Qt parent; Display later puts it on the local layer of the list
// selection parent. The child widgets belong to the panel, and the panel to this widget.
cDynamicsSideChainSelectPopup::cDynamicsSideChainSelectPopup(const char* name, cTrelonListSelectionWidgetParent* parent,
                                                             const cControlData& controlData)
    : QWidget(nullptr), cControlData(controlData), mListSelectionParent(parent)
{
    const QString unit = QString::fromLatin1(name != nullptr ? name : "");
    setObjectName(QStringLiteral("DynamicsSideChainSelectPopup: %1").arg(unit));
    const double s = cScreenScaling::GetScalingFactor();
    const cFontManager* const fonts = cFontManager::Instance();
    resize(int(350 * s), int(450 * s));

    mPanel = new cTrelonStyledPanel(this);
    mPanel->setObjectName(QStringLiteral("Panel"));
    mPanel->SetStyle(QStringLiteral("FAKE_QML_STYLE"), true);
    mPanel->SetFont(fonts->mStyle12White);
    mPanel->SetTitle(tr("Side Chain Source Select"), UBYTE(40 * s), Qt::Horizontal, Qt::AlignHCenter);
    mPanel->setGeometry(Scaled(0, 0, 349, 449));

    mExternalSourceLabel = new cTextDisplay(tr("External Source Select"), fonts->mStyle12White, mPanel);
    mExternalSourceLabel->SetAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    mExternalSourceLabel->setGeometry(Scaled(75, 40, 200, 30));

    mChannelTypeList = new cTrelonListSelectionWidget(controlData, mPanel, true);
    // The parent interface need not be a widget. When the cast gives null, also for a null parent,
    // the pop-up itself serves as the widget handed to the list.
    QWidget* const popupParent = dynamic_cast<QWidget*>(mListSelectionParent);
    mChannelTypeList->Init(mListSelectionParent, popupParent != nullptr ? popupParent : this, fonts->mStyle12White,
                           fonts->mListboxSelectedStyle, fonts->mListboxNormalStyle, fonts->mListboxTouchedStyle,
                           fonts->mStyle12Grey);
    mChannelTypeList->setGeometry(Scaled(75, 70, 200, 31));
    mChannelTypeList->setObjectName(QStringLiteral("Sidechain Channel Type List"));
    PopulateChannelTypeList();
    const QByteArray typeListName = QByteArray(name != nullptr ? name : "") + " Side Chain Select Type List";
    mChannelTypeListDriver =
        new cListboxControlDriverWrapper(mChannelTypeList->GetUserControl(), typeListName.constData(),
                                         GetExternalControllerManager(), cListboxControlDriverWrapper::MULTIPOLE_SWITCH);
    // Connected only after PopulateChannelTypeList has selected row 0: ChannelTypeChanged uses the
    // channel list, which is still null at this point of the constructor.
    connect(mChannelTypeList, &cTrelonListSelectionWidget::CurrentIndexChanged, this,
            &cDynamicsSideChainSelectPopup::ChannelTypeChanged);

    mChannelList = new cQRMListboxWidget(GetFlags(), mPanel);
    mChannelList->SetFontStyles(fonts->mListboxSelectedStyle, fonts->mListboxNormalStyle, fonts->mListboxTouchedStyle,
                                fonts->mStyle12Grey);
    mChannelList->setGeometry(Scaled(75, 115, 200, 258));
    mChannelList->setObjectName(QStringLiteral("Available Channel List"));
    mChannelList->hide();
    const QByteArray channelListName = QByteArray(name != nullptr ? name : "") + " Side Chain Select Channel List";
    mChannelListDriver = new cListboxControlDriverWrapper(mChannelList, channelListName.constData(),
                                                          GetExternalControllerManager(),
                                                          cListboxControlDriverWrapper::DELTA_CC);

    mNoChannelsLabel = new cTextDisplay(tr("No Channels"), fonts->mStyle12White, mPanel);
    mNoChannelsLabel->setGeometry(Scaled(75, 115, 120, 30));
    mNoChannelsLabel->hide();
    mOfThisTypeLabel = new cTextDisplay(tr("of this type"), fonts->mStyle12White, mPanel);
    mOfThisTypeLabel->setGeometry(Scaled(75, 145, 120, 30));
    mOfThisTypeLabel->hide();

    mApplyButton = new cSwitchWidget(mPanel);
    mApplyButton->setGeometry(Scaled(65, 400, 100, 40));
    mApplyButton->SetMomentary(true);
    ApplySwitchStyle(mApplyButton, QStringLiteral("MOMENTARY_GREEN"));
    mApplyButton->SetLabelText(CommonButton("Apply"));
    mApplyButton->setObjectName(QStringLiteral("Sidechain Apply Button"));
    connect(mApplyButton, &cSwitchWidget::Released, this, &cDynamicsSideChainSelectPopup::ApplyPressed);
    mCancelButton = new cSwitchWidget(mPanel);
    mCancelButton->setGeometry(Scaled(185, 400, 100, 40));
    mCancelButton->SetMomentary(true);
    ApplySwitchStyle(mCancelButton, QStringLiteral("MOMENTARY_RED"));
    mCancelButton->SetLabelText(CommonButton("Cancel"));
    mCancelButton->setObjectName(QStringLiteral("Sidechain Cancel Button"));
    connect(mCancelButton, &cSwitchWidget::Released, this, &cDynamicsSideChainSelectPopup::CancelPressed);

    // A changed input or mixer configuration can alter the pairing of channels or remove a mix, so
    // both signals make the pop-up read the target again, even while it is hidden.
    if (cUIManagerHolder* const holder = cUIManagerHolder::Instance())
    {
        connect(holder, &cUIManagerHolder::inputConfigurationChanged, this,
                &cDynamicsSideChainSelectPopup::InputConfigurationChanged);
        connect(holder, &cUIManagerHolder::mixerConfigurationChanged, this,
                &cDynamicsSideChainSelectPopup::MixerConfigurationChanged);
    }
    connect(mChannelTypeList, &cTrelonListSelectionWidget::DisplayStateChangedSignal, this,
            &cDynamicsSideChainSelectPopup::ChannelTypeListClosed);
    // Until a unit is given: every band self keyed, none wide.
    for (int i = 0; i < 2 * kGroupSize; ++i)
    {
        mTargetSideChainFlags[size_t(i)] = true;
    }
}

// The rows are deleted here, while the channel list still exists; Qt destroys the child widgets
// only after this body has run.
cDynamicsSideChainSelectPopup::~cDynamicsSideChainSelectPopup() { DeletePainters(); }

QRect cDynamicsSideChainSelectPopup::Location() { return cQRMScreenScaling::GetScaledGeometry(405, 221, 350, 450); }

// The rows must be added in the order of kTypes, because the current row is later used directly as
// an index into that table. The list is not cleared first, so a second call would append the rows
// again.
void cDynamicsSideChainSelectPopup::PopulateChannelTypeList()
{
    mChannelTypeList->AddItem(tr("Self Keyed"), false);
    for (int index = 1; index < kNumberOfTypes; ++index)
    {
        mChannelTypeList->AddItem(cProjectUIUtility::GetChannelTypeFullName(kTypes[index], true), false);
    }
    mChannelTypeList->SetCurrentIndex(0);
}

// The rows are created without a Qt parent, so the pop-up has to delete them. The list is emptied
// first, so that it does not keep pointers to deleted rows.
void cDynamicsSideChainSelectPopup::DeletePainters()
{
    mChannelList->RemoveAllItems();
    qDeleteAll(mChannelPainters);
    mChannelPainters.clear();
}

// Only types 2 to 10 are looked up in the mixer configuration; an input (type 1) is never reported
// as missing. Without a channel manager nothing can be confirmed, and a mix then counts as
// missing.
bool cDynamicsSideChainSelectPopup::MixMissing(const sChannelStripKey& key) const
{
    const int type = int(key.mChannelStripType);
    if (type < 2 || type > 10)
    {
        return false;
    }
    cChannelManager* const manager = Channels();
    return manager == nullptr || !manager->GetMixerConfiguration().DoesMixChannelExist(key);
}

// The client is held as a plain pointer, so the caller must pass another client or null before the
// current one is destroyed. Passing the same client again does nothing and leaves a choice not yet
// applied as it is.
void cDynamicsSideChainSelectPopup::SetDynamicsUnit(cDynamicsUnitClient* client)
{
    if (client == mDynamicsUnitClient)
    {
        return;
    }
    disconnect(mClientConnection);
    mDynamicsUnitClient = client;
    if (client != nullptr)
    {
        mClientConnection = connect(client, &cDynamicsUnitClient::NetworkSelectedSource, this,
                                    &cDynamicsSideChainSelectPopup::NetworkSourceHeard);
    }
    SetTargetSideChainSettings();
}

// Without this step a source reported as the right-hand input of a pair would not be recognised as
// the same source as its left-hand partner. Keys of other types, and inputs without a pair or a
// known channel, come back unchanged.
sChannelStripKey cDynamicsSideChainSelectPopup::TargetKeyOf(sChannelStripKey key) const
{
    if (int(key.mChannelStripType) == 1)
    {
        cChannelManager* const manager = Channels();
        cChannel* const channel = manager != nullptr ? manager->GetChannel(key) : nullptr;
        if (channel != nullptr && !channel->LeftHandSide() && channel->GetPairedChannel() != nullptr)
        {
            // An input source is named by the left-hand channel of its pair.
            key = channel->GetPairedChannel()->GetKey();
        }
    }
    return key;
}

// The flags and the key are stored before the two calls at the end, since both work from the
// stored target. CancelPressed throws away a choice not yet applied. Without a client the target
// is a default key with flags 0 to 7 true and 8 to 15 false.
void cDynamicsSideChainSelectPopup::SetTargetSideChainSettings()
{
    std::array<bool, 16> flags{};
    sChannelStripKey key;
    if (mDynamicsUnitClient != nullptr)
    {
        // One snapshot: the flags and the source of the same message.
        const cDynamicsUnitClient::sSideChainSnapshot snapshot = mDynamicsUnitClient->GetSideChainSnapshot();
        flags = snapshot.mBands;
        key = TargetKeyOf(snapshot.mSource);
    }
    else
    {
        for (int i = 0; i < 2 * kGroupSize; ++i)
        {
            flags[size_t(i)] = true;
        }
    }
    mTargetSideChainFlags = flags;
    mTargetChannelStripKey = key;
    CancelPressed();
    NotifySourceText();
}

void cDynamicsSideChainSelectPopup::NetworkSourceHeard()
{
    if (mDynamicsUnitClient != nullptr)
    {
        const cDynamicsUnitClient::sSideChainSnapshot snapshot = mDynamicsUnitClient->GetSideChainSnapshot();
        // The stored key has already been through TargetKeyOf, so the new one must be converted
        // too before they are compared. When nothing differs only the text is sent again, and the
        // lists are left alone.
        if (snapshot.mBands == mTargetSideChainFlags &&
            IsSameStripKey(TargetKeyOf(snapshot.mSource), mTargetChannelStripKey))
        {
            NotifySourceText();
            return;
        }
    }
    SetTargetSideChainSettings();
}

void cDynamicsSideChainSelectPopup::InputConfigurationChanged() { SetTargetSideChainSettings(); }

void cDynamicsSideChainSelectPopup::MixerConfigurationChanged() { SetTargetSideChainSettings(); }

// Both buttons follow the same test, so there is something to apply exactly when there is
// something to cancel. It reads the lists as they stand and must therefore not run halfway through
// a rebuild.
void cDynamicsSideChainSelectPopup::RunDirtyCheck()
{
    const bool differs = !IsSameStripKey(GetSelectedChannelStripKey(), mTargetChannelStripKey);
    mApplyButton->setEnabled(differs);
    mCancelButton->setEnabled(differs);
}

void cDynamicsSideChainSelectPopup::CheckDirtyStatus()
{
    if (!mUpdating)
    {
        RunDirtyCheck();
    }
}

// The default key stands for "Self Keyed", and it is also the answer when there is no client, no
// valid row or no channel left behind the row. Callers cannot tell these cases apart.
sChannelStripKey cDynamicsSideChainSelectPopup::GetSelectedChannelStripKey() const
{
    if (mDynamicsUnitClient == nullptr)
    {
        return sChannelStripKey();
    }
    const int index = mChannelTypeList->CurrentIndex();
    if (index == 0)
    {
        return sChannelStripKey();
    }
    if (index < 1 || index >= kNumberOfTypes)
    {
        DEBUG_ERR_TRACE("Unhandled ChannelType: %d", index);
        return sChannelStripKey();
    }
    const int row = mChannelList->GetSelectedIndex();
    if (mChannelPainters.isEmpty() || row < 0 || row >= mChannelPainters.size() ||
        mChannelPainters[row]->GetChannel() == nullptr)
    {
        return sChannelStripKey();
    }
    return mChannelPainters[row]->GetChannel()->GetKey();
}

// The argument is ignored and the row is read from the list, so ResetToTargetChannel can call this
// directly to force a rebuild. The earlier value of mUpdating is kept and put back, which leaves
// the final check to an outer caller that had already set it.
void cDynamicsSideChainSelectPopup::ChannelTypeChanged(int)
{
    const bool updating = mUpdating;
    mUpdating = true;
    // The selection signal is cut off during the rebuild, and the matching connect below then adds
    // a single connection however often the type changes.
    disconnect(mChannelList, &cListboxWidget::SelectedItemChanged, this,
               &cDynamicsSideChainSelectPopup::CheckDirtyStatus);
    DeletePainters();
    bool allSelfKeyed = true;
    for (int i = 0; i < 2 * kGroupSize; ++i)
    {
        allSelfKeyed = allSelfKeyed && mTargetSideChainFlags[size_t(i)];
    }
    const int index = mChannelTypeList->CurrentIndex();
    QList<cChannel*> channels;
    if (index >= 1 && index < kNumberOfTypes)
    {
        if (cChannelManager* const manager = Channels())
        {
            for (cChannel* const channel : manager->GetChannels(kTypes[index]))
            {
                if (channel != nullptr)
                {
                    channels.append(channel);
                }
            }
        }
    }
    else if (index != 0)
    {
        DEBUG_ERR_TRACE("Unhandled ChannelType: %d", index);
    }
    mChannelList->setVisible(!channels.isEmpty());
    // The two labels explain an empty list only if a real type is picked and at least one of flags
    // 0 to 7 is false. With all eight true, an empty type shows neither list nor labels.
    const bool none = channels.isEmpty() && index != 0 && !allSelfKeyed;
    mNoChannelsLabel->setVisible(none);
    mOfThisTypeLabel->setVisible(none);
    for (cChannel* const channel : channels)
    {
        auto* const painter = new cDynamicsSideChainSelectListWidgetPainter(channel);
        mChannelPainters.append(painter);
        mChannelList->AddItemLater(painter);
    }
    mChannelList->UpdateList();
    // The first row is the starting choice for a newly picked type; ResetToTargetChannel moves the
    // selection on to the target afterwards.
    mChannelList->SetSelectedIndex(0, true);
    connect(mChannelList, &cListboxWidget::SelectedItemChanged, this, &cDynamicsSideChainSelectPopup::CheckDirtyStatus);
    mUpdating = updating;
    if (!updating)
    {
        RunDirtyCheck();
    }
}

// Needs the channel list already built for the target's type. If no row carries the target's key,
// the selection stays where ChannelTypeChanged put it.
void cDynamicsSideChainSelectPopup::SetAvailableChannelListToTarget()
{
    if (int(mTargetChannelStripKey.mChannelStripType) == 0)
    {
        if (!mChannelPainters.isEmpty())
        {
            mChannelList->SetSelectedIndex(0, true);
        }
        return;
    }
    for (int row = 0; row < mChannelPainters.size(); ++row)
    {
        cChannel* const channel = mChannelPainters[row]->GetChannel();
        if (channel != nullptr && IsSameStripKey(channel->GetKey(), mTargetChannelStripKey))
        {
            mChannelList->SetSelectedIndex(row, true);
            return;
        }
    }
}

void cDynamicsSideChainSelectPopup::ResetToTargetChannel()
{
    const bool updating = mUpdating;
    mUpdating = true;
    const int type = int(mTargetChannelStripKey.mChannelStripType);
    int index = -1;
    // A type's number is not its row: type 8 sits in row 6, and types 6 and 7 have no row. A type
    // that is not found is traced and shown as row 0.
    for (int i = 0; i < kNumberOfTypes; ++i)
    {
        if (int(kTypes[i]) == type)
        {
            index = i;
        }
    }
    if (index < 0)
    {
        DEBUG_ERR_TRACE("Unhandled Channel Strip Type, %d, %d", type, int(mTargetChannelStripKey.mChannelStripTypeNumber));
        index = 0;
    }
    if (mChannelTypeList->CurrentIndex() == index)
    {
        // The list still rebuilds: the channels may have changed.
        ChannelTypeChanged(index);
    }
    else
    {
        // The rebuild comes through CurrentIndexChanged here, and it has to be finished when this
        // call returns, because the next step searches the new rows for the target.
        mChannelTypeList->SetCurrentIndex(index);
    }
    SetAvailableChannelListToTarget();
    mUpdating = updating;
    if (!updating)
    {
        RunDirtyCheck();
    }
}

// Serves both the Cancel button and SetTargetSideChainSettings. The pop-up stays open. If an
// update is already running, its caller does the check; otherwise the flag is set here, so that
// the nested calls skip theirs and one check follows.
void cDynamicsSideChainSelectPopup::CancelPressed()
{
    if (mUpdating)
    {
        ResetToTargetChannel();
        return;
    }
    mUpdating = true;
    ResetToTargetChannel();
    mUpdating = false;
    RunDirtyCheck();
}

void cDynamicsSideChainSelectPopup::ApplyPressed()
{
    if (mDynamicsUnitClient == nullptr)
    {
        DEBUG_ERR_TRACE("no mDynamicsUnitClient!");
        return;
    }
    // The flags go out as they were read, in four runs starting at 0, 4, 8 and 12. Only the source
    // key comes from the user's choice. The target is not changed here; it follows when the client
    // reports the new source.
    const bool* const flags = mTargetSideChainFlags.data();
    mDynamicsUnitClient->SetSideChainChannel(flags, flags + kGroupSize, flags + 2 * kGroupSize,
                                             flags + 3 * kGroupSize, GetSelectedChannelStripKey());
    Close();
}

void cDynamicsSideChainSelectPopup::Display()
{
    if (mListSelectionParent != nullptr)
    {
        mListSelectionParent->AddToLocalLayer(this, Location(), eUILayer(kPopupLayer), true);
    }
    mDisplaying = true;
}

// Pos must be in the same coordinates as Location. With a rectangle of 350 by 450 at (405, 221), a
// press at x = 754 is still inside and one at x = 755 closes the pop-up.
void cDynamicsSideChainSelectPopup::ExternalCloseRequest(QPoint Pos)
{
    if (!Location().contains(Pos))
    {
        Close();
    }
}

void cDynamicsSideChainSelectPopup::Close()
{
    if (mListSelectionParent != nullptr)
    {
        mListSelectionParent->RemoveFromLocalLayer(this);
    }
    // Cleared before the type list is closed: if that closing reaches ChannelTypeListClosed, the
    // channel list is disconnected and not connected again for a pop-up that has gone.
    mDisplaying = false;
    mChannelTypeList->CloseListBox();
    mChannelList->PublicRequestDisconnection();
}

void cDynamicsSideChainSelectPopup::ChannelTypeListClosed(bool Visible)
{
    if (Visible)
    {
        return;
    }
    // The channel list asks for its connection only while the pop-up is displayed, a change is
    // waiting to be applied and the list has rows to show. isVisibleTo asks about visibility
    // within the panel, whatever the state of the panel's own parents.
    if (mDisplaying && mApplyButton->isEnabled() && mChannelList->isVisibleTo(mPanel))
    {
        mChannelList->PublicRequestConnection();
    }
    else
    {
        mChannelList->PublicRequestDisconnection();
    }
}

// A source whose mix no longer exists is shown as self keyed although the target still holds its
// key, so the name returns once the mix does.
bool cDynamicsSideChainSelectPopup::TreatAsSelfKeyed() const
{
    const int type = int(mTargetChannelStripKey.mChannelStripType);
    return type == 0 || MixMissing(mTargetChannelStripKey);
}

void cDynamicsSideChainSelectPopup::NotifySourceText()
{
    // The source may have moved to another channel since the last call, and a rename of the old
    // one must no longer trigger this slot.
    disconnect(mSourceNameConnection);
    QString text;
    const int type = int(mTargetChannelStripKey.mChannelStripType);
    const int number = int(mTargetChannelStripKey.mChannelStripTypeNumber);
    if (TreatAsSelfKeyed())
    {
        text = tr("Self Keyed");
    }
    else
    {
        cChannelManager* const manager = Channels();
        cChannel* channel = manager != nullptr ? manager->GetChannel(mTargetChannelStripKey) : nullptr;
        if (channel == nullptr)
        {
            text = QStringLiteral("Unknown: %1, %2").arg(type).arg(number);
        }
        else
        {
            // TargetKeyOf replaces the key only for inputs, so for other types the left-hand
            // channel of a pair is looked up here. The rename connection below then also watches
            // that channel, whose name is the one shown.
            if (!channel->LeftHandSide() && channel->GetPairedChannel() != nullptr)
            {
                channel = channel->GetPairedChannel();
            }
            text = cDynamicsSideChainSelectListWidgetPainter::SourceText(channel, type, number);
            if (type >= 1 && type <= 10)
            {
                mSourceNameConnection =
                    connect(channel, &cChannel::NameChanged, this, &cDynamicsSideChainSelectPopup::NotifySourceText);
            }
        }
    }
    emit SelectedSourceText(text);
}
