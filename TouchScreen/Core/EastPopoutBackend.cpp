/*
 * Keeps the rows of soft-rotary blocks that the popout shows and asks for the popout to open when
 * one of the rotaries moves. Blocks come from the shared soft control net object, whose change
 * signal replaces only the rows that differ, while a configuration change rebuilds them all. A
 * single listener driver is linked to the surface rotary of each row, and a move opens the popout
 * only if the timeout is above zero and some control is visible. After DestroyDrivers no more
 * blocks are made.
 */
#include "TouchScreen/Core/EastPopoutBackend.h"

#include "Common/TouchScreen/UIManagers/DiscoveryPrefixes.h"
#include "Common/TouchScreen/UIManagers/UIManagerHolder.h"
#include "JVNet/Core/Trace.h"
#include "QtGUIComponents/Drivers/QtBooleanSwitchDriver.h"
#include "QtGUIComponents/Drivers/QtSignalSlotContinuousControllerDriver.h"
#include "TouchScreen/Core/EastSoftRotaryControlNetObject.h"

#include <QMutexLocker>

#include <cstdio>
#include <string>

namespace
{
constexpr UBYTE kReadDivider = 50;
} // namespace

// The list must exist before the signals are connected, since their slots use it, and the rows
// must be loaded before the listener is created, since it takes its links from them.
cEastPopoutBackend::cEastPopoutBackend(const cControlData& controlData, QObject* parent)
    : QObject(parent), cControlData(controlData)
{
    UpdatePopoutTimer();
    mControlBlocks = new QQmlObjectListModel<cEastComponentBlock>(this);
    if (cEastSoftRotaryControlNetObject* const softControls = SoftControls())
    {
        connect(softControls, &cEastSoftRotaryControlNetObject::SoftControlsChanged, this,
                &cEastPopoutBackend::ReloadControlBlocks);
        connect(softControls->GetTimerSelectionDriver(), &cQtSignalSlotContinuousControllerDriver::ValuePropertyChanged,
                this, &cEastPopoutBackend::UpdatePopoutTimer);
    }
    if (cUIManagerHolder* const holder = cUIManagerHolder::Instance())
    {
        connect(holder, &cUIManagerHolder::mixerConfigurationChanged, this,
                &cEastPopoutBackend::MixerConfigurationChanged);
        connect(holder, &cUIManagerHolder::inputConfigurationChanged, this,
                &cEastPopoutBackend::MixerConfigurationChanged);
    }
    LoadControlBlocks();
    CreateRotaryListener();
}

cEastPopoutBackend::~cEastPopoutBackend() = default;

// Looked up anew on each call and null without a holder, so callers have to check it.
cEastSoftRotaryControlNetObject* cEastPopoutBackend::SoftControls()
{
    cUIManagerHolder* const holder = cUIManagerHolder::Instance();
    return holder != nullptr ? holder->GetEastSoftControlNetObject() : nullptr;
}

// The screens share one array of slots: the left screen starts at slot 0, any other position at
// kBlocksPerScreen.
int cEastPopoutBackend::SlotOfRow(int row) const
{
    const int screen = GetPosition() != nTouchScreen::Left ? 1 : 0;
    return cEastSoftRotaryControlNetObject::kBlocksPerScreen * screen + row;
}

void cEastPopoutBackend::UpdatePopoutTimer()
{
    const cEastSoftRotaryControlNetObject* const softControls = SoftControls();
    // Without the net object the timeout becomes 0, which keeps the popout from opening by itself.
    const int value = softControls != nullptr ? softControls->GetTimerSelectionDriver()->GetNetworkValue() : 0;
    // The value counts 1/256 s.
    mPopoutTimeout = (value * 1000) >> 8;
    // Sent even if the timeout is unchanged.
    emit popoutTimeoutChanged();
}

cEastComponentBlock* cEastPopoutBackend::MakeBlock(int row, const sSoftControlBlock& block)
{
    // The top row is block 2, the bottom one block 0.
    cEastComponentBlock* const made = new cEastComponentBlock(UBYTE(kRows - 1 - row), *this, block, this);
    // Connected after construction, so the block's initial visibility is not heard here; both
    // loaders therefore call ControlVisibilityChanged when they are done.
    connect(made, &cEastComponentBlock::controlVisibleChanged, this, &cEastPopoutBackend::ControlVisibilityChanged);
    return made;
}

void cEastPopoutBackend::Retire(cEastComponentBlock* block)
{
    // The driver goes at once, but the object lives until the event loop runs again, as a page may
    // still be bound to it and the caller may still have it in the list.
    block->DestroyDriver();
    block->deleteLater();
}

void cEastPopoutBackend::LoadControlBlocks()
{
    // A signal can still arrive after DestroyDrivers, and new blocks would bring new drivers that
    // nobody destroys.
    if (mDestroyed)
    {
        return;
    }
    while (mControlBlocks->count() > 0)
    {
        cEastComponentBlock* const block = mControlBlocks->at(0);
        mControlBlocks->remove(0);
        Retire(block);
    }
    const cEastSoftRotaryControlNetObject* const softControls = SoftControls();
    for (int row = 0; row < kRows; ++row)
    {
        // Blank blocks fill in for a missing net object, so the list has kRows entries either way.
        const sSoftControlBlock block = softControls != nullptr ? softControls->GetSoftControl(SlotOfRow(row))
                                                                : cEastSoftRotaryControlNetObject::BlankBlock();
        mControlBlocks->append(MakeBlock(row, block));
    }
    ControlVisibilityChanged();
}

void cEastPopoutBackend::ReloadControlBlocks()
{
    if (mDestroyed)
    {
        return;
    }
    const cEastSoftRotaryControlNetObject* const softControls = SoftControls();
    if (mControlBlocks->count() == 0 || softControls == nullptr)
    {
        LoadControlBlocks();
        return;
    }
    for (int row = 0; row < mControlBlocks->count() && row < kRows; ++row)
    {
        const sSoftControlBlock block = softControls->GetSoftControl(SlotOfRow(row));
        cEastComponentBlock* const old = mControlBlocks->at(row);
        // An unchanged row keeps its block and driver: if only row 1 differs, rows 0 and 2 are
        // left alone.
        if (old->GetBlock() == block)
        {
            continue;
        }
        Retire(old);
        mControlBlocks->replace(row, MakeBlock(row, block));
    }
    ControlVisibilityChanged();
}

void cEastPopoutBackend::MixerConfigurationChanged()
{
    // Rebuilds also the rows whose block compares equal, which ReloadControlBlocks would have
    // kept.
    LoadControlBlocks();
}

void cEastPopoutBackend::CreateRotaryListener()
{
    // The listener is made and linked once; reloading the blocks does not touch its links.
    if (mRotaryListener != nullptr)
    {
        return;
    }
    mRotaryListener = new cQtBooleanSwitchDriver(ApplyPrefix(GetPosition(), kRotaryListenerName).Text(),
                                                 kReadDivider, false, this);
    const std::string prefix = nDiscoveryPrefixes::Surface();
    for (int row = 0; row < mControlBlocks->count(); ++row)
    {
        char name[128];
        snprintf(name, sizeof(name), kSurfaceRotaryFormat, prefix.c_str(),
                 int(mControlBlocks->at(row)->GetSurfaceRotaryNumber()));
        // Every row's rotary is linked to the same driver, so a move of any of them is heard as
        // one boolean.
        mRotaryListener->Link(name, kRotaryMovedParameter, 0, 0, false);
    }
    // Only a move counts: the listener set back, and a rotary let go, are heard as false. The value is
    // the one the signal carries, since the rotary may be let go before the signal arrives.
    connect(mRotaryListener, &cQtBooleanSwitchDriver::valueChanged, this, [this](bool moved) {
        if (moved)
        {
            RotaryValueChanged();
        }
    });
}

void cEastPopoutBackend::RotaryValueChanged()
{
    if (mRotaryListener == nullptr)
    {
        return;
    }
    // Set back first, whether or not the popout opens, so that the next move is again a change
    // from false to true. The false this causes is ignored by the handler above.
    mRotaryListener->setValue(false);
    if (mPopoutTimeout > 0 && !mAllHidden)
    {
        emit openPopupOnValueChange();
    }
}

void cEastPopoutBackend::ControlVisibilityChanged()
{
    // Stays true for an empty list, so no rows count as all hidden.
    bool allHidden = true;
    for (int row = 0; row < mControlBlocks->count(); ++row)
    {
        if (mControlBlocks->at(row)->controlVisible())
        {
            allHidden = false;
        }
    }
    mAllHidden = allHidden;
}

void cEastPopoutBackend::DestroyDrivers()
{
    // Set first, to stop the load slots from making blocks from here on. The blocks stay in the
    // list and the listener object stays too; only their drivers are destroyed.
    mDestroyed = true;
    for (int row = 0; row < mControlBlocks->count(); ++row)
    {
        mControlBlocks->at(row)->DestroyDriver();
    }
    if (mRotaryListener != nullptr)
    {
        mRotaryListener->DestroyDriver();
    }
}
