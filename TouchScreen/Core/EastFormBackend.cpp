/*
 * Builds the parts of a screen's east panel and answers the held view key. The constructor runs
 * Setup, which reads the surface's unit type once and then makes the scene choice, the channel
 * strip and the popout as children of this object. The unit type later decides whether a held key
 * acts, and DestroyDrivers passes the shutdown on to the strip and the popout.
 */
#include "TouchScreen/Core/EastFormBackend.h"

#include "Common/SurfaceDiscovery.h"
#include "Common/TouchScreen/UIManagers/NoSceneInfo.h"
#include "Common/TouchScreen/UIManagers/SceneManagerIntermediateClient.h"
#include "Common/TouchScreen/UIManagers/UIManagerHolder.h"
#include "QtGUIComponents/Widgets/TabModel.h"
#include "TouchScreen/Core/EastPopoutBackend.h"
#include "TouchScreen/Core/UserInterfaceDialog.h"
#include "TouchScreen/Forms/Processing/MultiChannelWidget.h"
#include "TouchScreen/Forms/Setup/SetupFormBackend.h"

namespace
{
// The east strip shows strips 9 to 12 of the bank.
constexpr int kFirstStrip = 8;
// One past the last: the zero-based indices 8 to 11 are strips 9 to 12.
constexpr int kEndStrip = 12;

// Without a discovered surface the type is unknown, and viewButtonHeld then acts for neither
// screen.
eUnitType SurfaceUnitType()
{
    cSurfaceDiscovery* const surfaces = cSurfaceDiscovery::Instance();
    const cSurfaceDiscoveryObjectBase* const surface =
        surfaces != nullptr ? surfaces->GetSurfaceDiscoveryObject() : nullptr;
    return surface != nullptr ? surface->GetUnitType() : UNIT_TYPE_UNKNOWN;
}
} // namespace

cEastFormBackend::cEastFormBackend(const cControlData& controlData, QObject* parent)
    : QObject(parent), cControlData(controlData)
{
    Setup();
}

cEastFormBackend::~cEastFormBackend() = default;

void cEastFormBackend::Setup()
{
    // A second run would make the children again and lose the pointers to the first ones.
    if (IsSetUp())
    {
        return;
    }
    mUnitType = SurfaceUnitType();
    cUIManagerHolder* const holder = cUIManagerHolder::Instance();
    cSceneManagerIntermediateClient* const scenes = holder != nullptr ? holder->GetSceneManagerClient() : nullptr;
    QAbstractItemModel* const allScenes = scenes != nullptr ? scenes->GetAllScenes() : nullptr;
    mSceneSelection = new cOptionalListModel<cSceneInfoBase>(new NoSceneInfo(this), allScenes, this);
    const bool wide = GetPosition() == nTouchScreen::Right || (holder != nullptr && holder->isTarquelHalf());
    mMultiChannelWidget = new cMultiChannelWidget(kFirstStrip, kEndStrip, "East", wide, *this, this);
    // Made last, because IsSetUp tests this pointer: once it is set, the other parts exist too.
    mPopoutBackend = new cEastPopoutBackend(*this, this);
}

void cEastFormBackend::setCurrentIndex(int index)
{
    if (index != mCurrentIndex)
    {
        mCurrentIndex = index;
        emit currentIndexChanged();
    }
}

void cEastFormBackend::viewButtonHeld(bool rightScreen)
{
    // The view key beside the right screen on a full-size console, beside the left on a half-size one.
    const bool acts = (rightScreen && mUnitType == TRELON_FULL) || (!rightScreen && mUnitType == TRELON_HALF);
    if (!acts)
    {
        return;
    }
    // The owner is used when it is the dialog itself; otherwise the holder finds the dialog by
    // this panel's screen position.
    cUserInterfaceDialog* dialog = qobject_cast<cUserInterfaceDialog*>(GetOwner());
    if (dialog == nullptr)
    {
        cUIManagerHolder* const holder = cUIManagerHolder::Instance();
        dialog = holder != nullptr ? holder->userInterfaceDialog(int(GetPosition())) : nullptr;
    }
    // A key held during a disabled transition is dropped, not kept for later.
    if (dialog == nullptr || dialog->IsScreenTransitionDisabled())
    {
        return;
    }
    cSetupFormBackend* const setup = dialog->GetSetupFormBackend();
    if (setup == nullptr)
    {
        return;
    }
    // The form gets its brightness state before its tab is selected, and the brightness control is
    // connected last.
    setup->SetScreenState(cScreen::TFT_BRIGHTNESS_SCREEN_STATE);
    dialog->GetMainTabModel()->setCurrentTabId(kBrightnessTab);
    setup->ConnectTouchScreenBacklightBrightnessControl();
}

void cEastFormBackend::DestroyDrivers()
{
    // Set before the parts are told, so AreDriversDestroyed already answers true while they shut
    // down.
    mDriversDestroyed = true;
    if (mMultiChannelWidget != nullptr)
    {
        mMultiChannelWidget->DestroyDrivers();
    }
    if (mPopoutBackend != nullptr)
    {
        mPopoutBackend->DestroyDrivers();
    }
}
