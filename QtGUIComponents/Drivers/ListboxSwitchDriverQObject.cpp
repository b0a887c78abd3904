/*
 * Keeps one atomic index in step with three sources: network values, rotary steps and selections
 * made on the list. Rotary and list changes are recorded through mUnsent for the next ReadSwitch,
 * while network values pass through mUnsent.Receive, which can refuse them. Accepted network
 * values and rotary steps then reach the list through SelectOnList. The fine position holds 256
 * units per item and is realigned whenever the index is set from the network or the list.
 */
#include "QtGUIComponents/Drivers/ListboxSwitchDriverQObject.h"

#include "QtGUIComponents/Drivers/DeltaControlBinding.h"
#include "QtGUIComponents/Widgets/ListboxWidget.h"

#include "JVNet/Core/SwitchObject.h"
#include "JVNet/Core/Trace.h"

#include <QThread>

#include <algorithm>

namespace
{
constexpr UWORD kSwitchDeltaParameter = 0x1001;
}

cListboxSwitchDriverQObject::cListboxSwitchDriverQObject(cListboxWidget* list, const char* name,
                                                         cExternalControllerManagerBase* manager)
    : QObject(list), cSwitchBaseDriver(name, true), mListbox(list), mManager(manager)
{
    if (list == nullptr)
    {
        return;
    }
    if (list->GetItemCount() >= uint(kMaxItems))
    {
        // Only reported: the driver goes on working with the items a byte can name.
        DEBUG_ERR_TRACE("cListboxWidget has too many members for a MULTIPOLE_SWITCH, use DELTA_CC! %d -- \"%s\"",
                        int(list->GetItemCount()), name != nullptr ? name : "");
    }
    list->setObjectName(QString::fromUtf8(name != nullptr ? name : ""));
    connect(list, &cListboxWidget::SelectedItemChanged, this, &cListboxSwitchDriverQObject::ListSelectionIndexChanged);
    connect(list, &cUserControl::ToggleConnection, this, &cListboxSwitchDriverQObject::ToggleConnection);
    connect(list, &cUserControl::ConnectionRequested, this, &cListboxSwitchDriverQObject::ConnectionRequested);
    connect(list, &cUserControl::DisconnectionRequested, this, &cListboxSwitchDriverQObject::DisconnectionRequested);
}

int cListboxSwitchDriverQObject::SwitchItemCount() const
{
    // Items past the first 256 have no switch value.
    return mListbox != nullptr ? std::min(int(mListbox->GetItemCount()), kMaxItems) : 0;
}

UBYTE cListboxSwitchDriverQObject::ReadSwitch()
{
    // Reading through mUnsent rather than straight from mCurrentIndex lets it know that a pending
    // change has been picked up.
    return mUnsent.Read(mCurrentIndex);
}

bool cListboxSwitchDriverQObject::IndexForValue(UBYTE value, UBYTE& index) const
{
    const int count = SwitchItemCount();
    if (count == 0)
    {
        return false;
    }
    // A value past the end selects the last item: 9 in a list of 5 gives index 4. The count is
    // capped at 256, so count - 1 fits the byte.
    index = int(value) < count ? value : UBYTE(count - 1);
    return true;
}

void cListboxSwitchDriverQObject::SelectOnList(int index)
{
    // The queued call captures the list, not the driver, so it may outlive the driver; with the
    // list as its context object, Qt drops it if the list is deleted first.
    cListboxWidget* const list = mListbox;
    if (QThread::currentThread() == list->thread())
    {
        list->SetSelectedIndex(index, true);
        return;
    }
    // The selection's other fields belong to the GUI thread.
    QMetaObject::invokeMethod(list, [list, index] { list->SetSelectedIndex(index, true); }, Qt::QueuedConnection);
}

void cListboxSwitchDriverQObject::SetValue(UBYTE value)
{
    UBYTE index = 0;
    if (!IndexForValue(value, index))
    {
        return;
    }
    // The exchange stores the index and yields the old one in a single step, so the list is only
    // called for a real change. mUnsent is not told of it.
    if (mCurrentIndex.exchange(index) != index)
    {
        SelectOnList(index);
    }
}

void cListboxSwitchDriverQObject::WriteSwitch(UBYTE value)
{
    UBYTE index = 0;
    if (!IndexForValue(value, index))
    {
        // With no items the index stays, but rotary movement within the item is dropped: index 3
        // puts the fine position back to 768.
        mFinePosition.store(UWORD(mCurrentIndex.load() * 256));
        return;
    }
    const cUnsentSwitchChange::eReceived received = mUnsent.Receive(mCurrentIndex, index);
    if (received == cUnsentSwitchChange::NETWORK_VALUE_REFUSED)
    {
        // The echo of the selection before: the tick sends the unread one.
        return;
    }
    // Also done when the index is unchanged, so a repeated network value clears a partly turned
    // step.
    mFinePosition.store(UWORD(index * 256));
    if (received == cUnsentSwitchChange::NETWORK_VALUE_CHANGED)
    {
        SelectOnList(index);
    }
}

void cListboxSwitchDriverQObject::WriteSwitchDelta(SWORD delta)
{
    const int count = SwitchItemCount();
    if (count == 0)
    {
        return;
    }
    // At most 255 * 256 = 65280, which still fits a UWORD.
    const int top = UWORD((count - 1) * 256);
    // Units per count, so that a short list takes about 85 counts end to end: 5 items give 12
    // units, or 22 counts from the start of one item to the next. From 87 items on the cap of 256
    // makes each count a whole item.
    const int units = top == 0 ? 1 : std::min((count - 1) * 3, 256);
    // Clamping the stored position means that turning on past an end collects nothing, and turning
    // back takes effect at once.
    const int fine = std::max(0, std::min(int(mFinePosition.load()) + int(SWORD(units * delta)), top));
    mFinePosition.store(UWORD(fine));
    const UBYTE index = UBYTE(std::min(fine / 256, count - 1));
    // A step is this driver's own change, for the tick to send.
    if (mUnsent.Change(mCurrentIndex, index))
    {
        SelectOnList(index);
    }
}

void cListboxSwitchDriverQObject::ListSelectionIndexChanged()
{
    const int selected = mListbox->GetSelectedIndex();
    // A list without a selection leaves the last index as the switch value. A selection that
    // SetValue made is already in mCurrentIndex, so its report from the list is not published
    // again.
    if (selected < 0 || selected == int(mCurrentIndex.load()))
    {
        return;
    }
    if (selected >= kMaxItems)
    {
        // A byte cannot name it: published wrapped, it would select another item.
        DEBUG_ERR_TRACE("Item %d of \"%s\" has no switch value; the selection is not published", selected,
                        GetSwitchObject() != nullptr ? GetSwitchObject()->GetName() : "");
        return;
    }
    mUnsent.Change(mCurrentIndex, UBYTE(selected));
    // The position lands on the item's lower edge: in a list of 5, item 3 starts at 768, and one
    // count back gives 756, which is item 2.
    mFinePosition.store(UWORD(selected * 256));
}

void cListboxSwitchDriverQObject::ToggleConnection()
{
    nDeltaControlBinding::Toggle(mManager, mListbox, GetSwitchObject(), kSwitchDeltaParameter);
}

void cListboxSwitchDriverQObject::ConnectionRequested()
{
    nDeltaControlBinding::Connect(mManager, mListbox, GetSwitchObject(), kSwitchDeltaParameter);
}

void cListboxSwitchDriverQObject::DisconnectionRequested()
{
    nDeltaControlBinding::Disconnect(mManager, mListbox);
}
