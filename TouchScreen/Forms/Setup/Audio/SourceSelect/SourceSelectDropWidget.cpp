/*
 * Lays out the slots and stands between them and the manager. Requests from a slot go out with the
 * current selector added and change nothing here; the manager's SourcesChanged signal then brings
 * the new keys back through ResetAll. A change of selector or configuration takes the same path,
 * so the manager stays the one holder of the sources.
 */
#include "TouchScreen/Forms/Setup/Audio/SourceSelect/SourceSelectDropWidget.h"

#include "Common/TouchScreen/UIManagers/SourceSelectorManager.h"
#include "QtGUIComponents/Widgets/DragAndDropFramework.h"
#include "QtGUIComponents/Widgets/ScreenScaling.h"
#include "TouchScreen/Forms/Setup/Audio/SourceSelect/SourceSelectDropReceiver.h"

cSourceSelectDropWidget::cSourceSelectDropWidget(cDragAndDropFramework* framework, cSourceSelectorManager* manager,
                                                 UBYTE selector, const cControlData& controlData, QWidget* parent)
    : QWidget(parent), cControlData(controlData), mManager(manager), mSelector(selector), mFramework(framework)
{
    const double scale = cScreenScaling::GetScalingFactor();
    for (int slot = 0; slot < kNumberOfSlots; ++slot)
    {
        const sChannelStripKey key =
            mManager != nullptr ? mManager->GetSourceChannelStripKey(mSelector, UBYTE(slot)) : sChannelStripKey();
        auto* const receiver = new cSourceSelectDropReceiver(this, UBYTE(slot), mSelector, key, int(kSlotWidth * scale),
                                                             int(kSlotHeight * scale), controlData, this);
        receiver->SetDynamicName(QStringLiteral("SourceSelectDropReceiver"), UBYTE(slot));
        // Slots fill row by row: slot 7 is column 2, row 1, at 333,85 before scaling. The steps of
        // 159 and 70 are the slot's 147 by 58 plus a gap of 12.
        const int column = slot % kColumns;
        const int row = slot / kColumns;
        receiver->move(int((15 + 159 * column) * scale), int((15 + 70 * row) * scale));
        if (mFramework != nullptr)
        {
            mFramework->RegisterSource(receiver);
            mFramework->RegisterReceiver(receiver);
        }
        mReceivers[size_t(slot)] = receiver;
    }
    if (mManager != nullptr)
    {
        connect(mManager, &cSourceSelectorManager::SourcesChanged, this, &cSourceSelectDropWidget::SourcesChanged);
    }
}

cSourceSelectDropWidget::~cSourceSelectDropWidget()
{
    // The framework keeps plain pointers to its receivers.
    if (mFramework != nullptr)
    {
        // The receivers are child widgets, deleted only after this body ends, so the pointers are
        // still valid here. mFramework is a QPointer and reads null if the framework went first.
        for (cSourceSelectDropReceiver* const receiver : mReceivers)
        {
            mFramework->UnRegisterReceiver(receiver);
            mFramework->UnRegisterSource(receiver);
        }
    }
}

cSourceSelectDropReceiver* cSourceSelectDropWidget::GetReceiver(int slot) const
{
    // Any number outside 0 to 19 gives null, so callers may pass an unchecked slot.
    return slot >= 0 && slot < kNumberOfSlots ? mReceivers[size_t(slot)] : nullptr;
}

void cSourceSelectDropWidget::ResetAll(bool force)
{
    // All slots are read again, because the signal names the selector but not the slot that
    // changed. The constructor filled every entry, so none is null.
    for (int slot = 0; slot < kNumberOfSlots; ++slot)
    {
        const sChannelStripKey key =
            mManager != nullptr ? mManager->GetSourceChannelStripKey(mSelector, UBYTE(slot)) : sChannelStripKey();
        mReceivers[size_t(slot)]->ResetSourceChannel(mSelector, key, force);
    }
}

void cSourceSelectDropWidget::SourcesChanged(UBYTE selector)
{
    if (selector == mSelector)
    {
        ResetAll(false);
    }
}

void cSourceSelectDropWidget::SetCurrentSourceSelector(UBYTE selector)
{
    if (selector != mSelector)
    {
        // Must be set before ResetAll, which reads the sources of mSelector.
        mSelector = selector;
        ResetAll(false);
    }
}

void cSourceSelectDropWidget::ConfigChanged()
{
    // Passes force on to every picture, unlike the two calls above, as the configuration changed
    // rather than just the keys.
    ResetAll(true);
}

void cSourceSelectDropWidget::SetSourceChannel(UBYTE slot, sChannelStripKey key, bool takeNameAndColour)
{
    if (mManager != nullptr)
    {
        mManager->SetSourceChannelStripKey(mSelector, slot, key, takeNameAndColour);
    }
}

void cSourceSelectDropWidget::SwapSourceChannel(UBYTE a, UBYTE b)
{
    if (mManager != nullptr)
    {
        mManager->SwapSourceChannelStripKey(mSelector, a, b);
    }
}

bool cSourceSelectDropWidget::CanSetSourceChannel(sChannelStripKey key)
{
    // With no manager nothing is accepted, so strips get neither an overlay nor a request.
    return mManager != nullptr && mManager->CanSetSourceChannelStripKey(mSelector, key);
}
