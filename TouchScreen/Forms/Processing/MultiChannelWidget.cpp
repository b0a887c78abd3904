#include "TouchScreen/Forms/Processing/MultiChannelWidget.h"

#include "Common/TouchScreen/UIManagers/Bank.h"
#include "Common/TouchScreen/UIManagers/Channel.h"
#include "Common/TouchScreen/UIManagers/DiscoveryPrefixes.h"
#include "Common/TouchScreen/UIManagers/LayerModel.h"
#include "Common/TouchScreen/UIManagers/SafeSwitchManager.h"
#include "Common/TouchScreen/UIManagers/UIBankSwitcherManager.h"
#include "Common/TouchScreen/UIManagers/UICopyPasteResetManager.h"
#include "Common/TouchScreen/UIManagers/UIListenManager.h"
#include "Common/TouchScreen/UIManagers/UIManagerHolder.h"
#include "Common/TouchScreen/UIManagers/UIUserProfileManager.h"
#include "JVNet/Core/Trace.h"
#include "QtGUIComponents/Drivers/QtBooleanSwitchDriver.h"
#include "QtGUIComponents/Drivers/QtIntegerSwitchDriver.h"
#include "QtGUIComponents/ThemeColours.h"
#include "QtGUIComponents/Widgets/ScreenScaling.h"
#include "QtGUIComponents/Widgets/TabModel.h"
#include "TouchScreen/Core/UserInterfaceDialog.h"
#include "TouchScreen/Forms/Processing/OverlaysPossible.h"
#include "TouchScreen/Forms/Processing/Overview/MultiChannelStripProxy.h"
#include "TouchScreen/Forms/Routing/SingleBankModel.h"

#include <cstdio>
#include <string>

namespace
{
constexpr UBYTE kReadDivider = 50;
constexpr int kSectionCount = 13;
constexpr int kOtherSectionHeight = 125;
// Base height and offset of each section, by section number.
constexpr int kBaseHeights[kSectionCount] = {165, 33, 100, 70, 61, 150, 70, 100, 100, 70, 52, 125, 125};
constexpr int kBaseOffsets[kSectionCount] = {0, 165, 198, 298, 368, 429, 579, 579, 649, 679, 749, 801, 0};

double ThemeScale()
{
    // Without a published theme (no QML engine yet) the base geometry stands.
    return cThemeColours::IsPublished() ? cThemeColours::Instance()->GetScaleFactor() : 1.0;
}

std::string DriverName(nTouchScreen::ePosition position, const char* name, const char* suffix)
{
    char buffer[128];
    std::snprintf(buffer, sizeof(buffer), "%s %s %s", cControlData::GetTouchScreenTypeString(position),
                  name != nullptr ? name : "", suffix);
    return buffer;
}

std::string ObjectName(const std::string& prefix, const char* name)
{
    char buffer[128];
    std::snprintf(buffer, sizeof(buffer), "%s%s", prefix.c_str(), name);
    return buffer;
}
} // namespace

cMultiChannelWidget::cMultiChannelWidget(int start, int end, const char* name, bool masterCapable,
                                         const cControlData& controlData, QObject* parent)
    : QObject(parent), cControlData(controlData), mStart(start), mEnd(end), mMasterCapable(masterCapable)
{
    // The grid's pages: the east panel draws its strips before any Bank page is made.
    Q_INIT_RESOURCE(overview);
    Setup(start, end, name);
    ConnectSignals();
}

cMultiChannelWidget::~cMultiChannelWidget() = default;

cUserInterfaceDialog* cMultiChannelWidget::Dialog() const
{
    if (auto* const dialog = qobject_cast<cUserInterfaceDialog*>(GetOwner()))
    {
        return dialog;
    }
    cUIManagerHolder* const holder = cUIManagerHolder::Instance();
    return holder != nullptr ? holder->userInterfaceDialog(int(GetPosition())) : nullptr;
}

cBankModel* cMultiChannelWidget::ScreenBankModel() const
{
    cUIManagerHolder* const holder = cUIManagerHolder::Instance();
    if (holder == nullptr)
    {
        return nullptr;
    }
    switch (GetBank())
    {
    case LEFT_BANK:
        return holder->leftBankModel();
    case RIGHT_BANK:
        return holder->rightBankModel();
    default:
        return nullptr;
    }
}

cBank* cMultiChannelWidget::GetBankObject() const
{
    cUIManagerHolder* const holder = cUIManagerHolder::Instance();
    cUIBankSwitcherManager* const switcher = holder != nullptr ? holder->bankSwitcher() : nullptr;
    const int bank = GetBank();
    return switcher != nullptr && (bank == LEFT_BANK || bank == RIGHT_BANK) ? switcher->GetBank(eBank(bank)) : nullptr;
}

bool cMultiChannelWidget::CurrentSpillChannelIsSet() const
{
    cUIManagerHolder* const holder = cUIManagerHolder::Instance();
    return holder != nullptr && holder->GetCurrentSpill() != nullptr;
}

void cMultiChannelWidget::Setup(int start, int end, const char* name)
{
    cBank* const bank = GetBankObject();
    mBankSpilt = bank != nullptr && bank->spilt();
    mCurrentSpill = mBankSpilt && CurrentSpillChannelIsSet() ? cBankModel::DCA1 : cBankModel::Unspilt;

    mLayerModel = new QQmlObjectListModel<cSingleBankModel>(this);
    cBankModel* const bankModel = ScreenBankModel();
    for (int state = 0; state < cBankModel::NumberOfSpillStates; ++state)
    {
        auto* const single = new cSingleBankModel(mLayerModel);
        mLayerModel->append(single);
        for (int layer = 0; layer < int(cBankModel::kNumberOfLayers); ++layer)
        {
            auto* const proxy = new cMultiChannelStripProxy(start, end, single->unwrap());
            single->unwrap()->insert(layer, proxy);
            cLayerModel* const strips =
                bankModel != nullptr ? bankModel->GetLayer(cBankModel::eSpillState(state), UBYTE(layer)) : nullptr;
            if (strips != nullptr)
            {
                proxy->UpdateSourceModel(strips->GetStrips());
            }
        }
    }

    const nTouchScreen::ePosition position = GetPosition();
    mVirtualSoundCheckDriver = new cQtIntegerSwitchDriver(
        this, DriverName(position, name, "MultiChannel Virtual SoundCheck Mode").c_str(), kReadDivider, true);
    connect(mVirtualSoundCheckDriver, &cQtIntegerSwitchDriver::ValueChanged, this,
            &cMultiChannelWidget::virtualSoundCheckModeChanged);
    LinkVirtualSoundCheck();
    mMasterModeDriver = new cQtBooleanSwitchDriver(
        this, DriverName(position, name, "MultiChannel Master Mode").c_str(), kReadDivider, true);
    connect(mMasterModeDriver, &cQtBooleanSwitchDriver::valueChanged, this,
            &cMultiChannelWidget::isMasterSectionChanged);
    mMasterModeDriver->Link(ObjectName(nDiscoveryPrefixes::Surface(), "Bank Switcher Manager").c_str(),
                            kMasterModeParameter, 0, 1, false);

    mTargetHighlight = false;
    mListenHighlight = false;
    cUIManagerHolder* const holder = cUIManagerHolder::Instance();
    cUICopyPasteResetManager* const copyPaste = holder != nullptr ? holder->copyPasteResetManager() : nullptr;
    if (copyPaste != nullptr)
    {
        connect(copyPaste, &cUICopyPasteResetManager::CPRHighlightWidgetsVisible, this,
                [this](bool visible) { SetTargetHighlightWidgetsVisible(visible); });
        connect(copyPaste, &cUICopyPasteResetManager::MostRecentCopiedTarget, this,
                [this](nCopyPasteReset::eTarget target) { SetTargetHighlightWidgetsVisible(int(target) != 0); });
    }
    else
    {
        DEBUG_ERR_TRACE("%s", kNoCopyPasteResetManagerTrace);
    }
    auto* const listen = holder != nullptr ? qobject_cast<cUIListenManager*>(holder->listenManager()) : nullptr;
    if (listen != nullptr)
    {
        connect(listen, &cUIListenManager::ListenSwitchStatusChanged, this,
                [this](bool on) { SetListenHighlightsVisible(on); });
    }
    else
    {
        DEBUG_ERR_TRACE("%s", kNoListenManagerTrace);
    }

    mOverlaysPossible = new cOverlaysPossible(this);
    connect(mOverlaysPossible, &cOverlaysPossible::possibleChanged, this, &cMultiChannelWidget::overlaysPossibleChanged);
}

void cMultiChannelWidget::ConnectSignals()
{
    if (cBank* const bank = GetBankObject())
    {
        connect(bank, &cBank::spiltChanged, this, &cMultiChannelWidget::BankSwitcherSpiltChanged);
    }
    if (cUIManagerHolder* const holder = cUIManagerHolder::Instance())
    {
        connect(holder, &cUIManagerHolder::SpillChannelChanged, this, &cMultiChannelWidget::SpillChannelChangedSlot);
    }
    if (cUserInterfaceDialog* const dialog = Dialog())
    {
        connect(dialog, &cUserInterfaceDialog::selectedChannelChanged, this,
                &cMultiChannelWidget::selectedChannelChanged);
    }
}

void cMultiChannelWidget::LinkVirtualSoundCheck()
{
    if (mVirtualSoundCheckDriver != nullptr)
    {
        mVirtualSoundCheckDriver->Link(ObjectName(nDiscoveryPrefixes::StageBox(), "Channel Mapper").c_str(),
                                       kVirtualSoundCheckModeParameter, 0, 1, true);
    }
}

void cMultiChannelWidget::DestroyDrivers()
{
    if (mVirtualSoundCheckDriver != nullptr)
    {
        mVirtualSoundCheckDriver->DestroyDriver();
    }
    if (mMasterModeDriver != nullptr)
    {
        mMasterModeDriver->DestroyDriver();
    }
}

int cMultiChannelWidget::GetVirtualSoundCheckMode() const
{
    return mVirtualSoundCheckDriver != nullptr ? mVirtualSoundCheckDriver->GetIntegerValue() : 0;
}

cChannel* cMultiChannelWidget::GetSelectedChannel() const
{
    cUserInterfaceDialog* const dialog = Dialog();
    return dialog != nullptr ? dialog->GetSelectedChannel() : nullptr;
}

double cMultiChannelWidget::GetScreenScalingFactor() const
{
    return cScreenScaling::GetScalingFactor();
}

bool cMultiChannelWidget::IsMasterSection() const
{
    return mMasterCapable && mMasterModeDriver != nullptr && mMasterModeDriver->GetValue();
}

cMultiChannelStripProxy* cMultiChannelWidget::GetProxy(cBankModel::eSpillState state, int layer) const
{
    cSingleBankModel* const single = int(state) < mLayerModel->count() ? mLayerModel->at(int(state)) : nullptr;
    if (single == nullptr || layer < 0 || layer >= single->unwrap()->count())
    {
        return nullptr;
    }
    return single->unwrap()->at(layer);
}

int cMultiChannelWidget::BaseHeight(int section)
{
    return section >= 0 && section < kSectionCount ? kBaseHeights[section] : kOtherSectionHeight;
}

int cMultiChannelWidget::BaseOffset(int section)
{
    return section >= 0 && section < kSectionCount ? kBaseOffsets[section] : 0;
}

double cMultiChannelWidget::blockHeight(eSection section) const
{
    return BaseHeight(int(section)) * ThemeScale();
}

double cMultiChannelWidget::blockYOffset(eSection section) const
{
    return BaseOffset(int(section)) * ThemeScale();
}

void cMultiChannelWidget::BankSwitcherSpiltChanged(bool spilt)
{
    if (spilt == mBankSpilt)
    {
        return;
    }
    mBankSpilt = spilt;
    mCurrentSpill = spilt && CurrentSpillChannelIsSet() ? cBankModel::DCA1 : cBankModel::Unspilt;
    emit currentSpillChanged(int(mCurrentSpill));
}

void cMultiChannelWidget::SpillChannelChangedSlot(cChannel* channel)
{
    cUIManagerHolder* const holder = cUIManagerHolder::Instance();
    cUIBankSwitcherManager* const switcher = holder != nullptr ? holder->bankSwitcher() : nullptr;
    const int bank = GetBank();
    if (channel == nullptr || switcher == nullptr || (bank != LEFT_BANK && bank != RIGHT_BANK) ||
        !switcher->GetBankSpilt(eBank(bank)))
    {
        return;
    }
    mCurrentSpill = cBankModel::DCA1;
    emit currentSpillChanged(int(mCurrentSpill));
}

void cMultiChannelWidget::SetTargetHighlightWidgetsVisible(bool visible)
{
    if (visible != mTargetHighlight)
    {
        mTargetHighlight = visible;
        emit highlightWidgetsVisibleChanged();
    }
}

void cMultiChannelWidget::SetListenHighlightsVisible(bool visible)
{
    if (visible != mListenHighlight)
    {
        mListenHighlight = visible;
        emit highlightWidgetsVisibleChanged();
    }
}

void cMultiChannelWidget::touched(cChannel* channel, cProcessingTabs::eTab tab)
{
    // While highlighted, a strip touch picks copy/paste targets or listens instead.
    if (mTargetHighlight || mListenHighlight)
    {
        return;
    }
    cUIManagerHolder* const holder = cUIManagerHolder::Instance();
    cUIUserProfileManager* const profiles = holder != nullptr ? holder->GetUserProfileManager() : nullptr;
    if (profiles != nullptr && !profiles->GetCurrentUserPermission(nPermissions::CHANNEL_SELECT))
    {
        profiles->SurfacePermissionBlocked();
        return;
    }
    cUserInterfaceDialog* const dialog = Dialog();
    if (dialog == nullptr)
    {
        return;
    }
    dialog->RequestChannelChange(channel);
    if (dialog->GetMainTabModel() != nullptr)
    {
        dialog->GetMainTabModel()->setCurrentTabId(0);
    }
    dialog->ChangeProcessingTab(tab);
}

void cMultiChannelWidget::setSelectedChannel(cChannel* channel)
{
    const QByteArray shortName = channel != nullptr ? channel->ShortName().toUtf8() : QByteArrayLiteral("nullptr");
    DEBUG_TRACE("%s cMultiChannelWidget::setSelectedChannel(%s)", GetTouchScreenTypeString(GetPosition()),
                shortName.constData());
    if (cUserInterfaceDialog* const dialog = Dialog())
    {
        dialog->RequestChannelChange(channel);
    }
}

bool cMultiChannelWidget::AreOverlaysPossible() const
{
    return mOverlaysPossible != nullptr && mOverlaysPossible->IsPossible();
}
