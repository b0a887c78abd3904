/*
 * Keeps the row's layout in step with the slot map of the base class, and passes channel changes
 * on to the slots. A whole-row update walks the map, while a bank event looks up one slot by its
 * strip number.
 */
#include "TouchScreen/Forms/Setup/LayerWidget.h"

#include "JVNet/Core/Trace.h"
#include "QtGUIComponents/ThemeColours.h"
#include "QtGUIComponents/Widgets/ChannelStrips/ChannelStripDropReceiver.h"
#include "QtGUIComponents/Widgets/ChannelStrips/ChannelStripDropReceiverBase.h"

#include <QHBoxLayout>
#include <QSpacerItem>

cLayerWidget::cLayerWidget(cLayerWidget* next, QWidget* parent)
    : cLayerWidgetBase(next, parent), mLayout(new QHBoxLayout(this))
{
    // Unscaled where no theme was published (a page built outside the screens).
    const double scale = cThemeColours::IsPublished() ? cThemeColours::Instance()->GetScaleFactor() : 1.0;
    // The cast drops the fraction: at a scale of 0.75 the margin is 220.5 and becomes 220.
    mLayout->setContentsMargins(0, 0, int(scale * kRightMargin), 0);
    mLayout->setSpacing(0);
    mLayout->addItem(new QSpacerItem(0, 0, QSizePolicy::Expanding, QSizePolicy::Fixed));
    mLayout->addItem(new QSpacerItem(0, 0, QSizePolicy::Expanding, QSizePolicy::Fixed));
}

void cLayerWidget::AddStrip(UBYTE index, cChannelStripDropReceiverBase* strip)
{
    cLayerWidgetBase::AddStrip(index, strip);
    if (strip != nullptr)
    {
        // The base call has already counted this strip, and that offsets the leading spacer at
        // position 0: the first strip goes to 1, the second to 2, each pushing the trailing spacer
        // along.
        mLayout->insertWidget(mStrips.size(), strip);
    }
}

void cLayerWidget::UpdateStrips(const QList<sChannelStripKey>& keys)
{
    if (keys.size() < mStrips.size())
    {
        DEBUG_ERR_TRACE("%d keys for a layer of %d strips", int(keys.size()), int(mStrips.size()));
    }
    for (auto entry = mStrips.cbegin(); entry != mStrips.cend(); ++entry)
    {
        // The slot number picks the key, not the position in the walk, so each entry needs its own
        // bounds test.
        if (int(entry.key()) < keys.size())
        {
            entry.value()->InputOrMixConfigChanged(keys[entry.key()]);
        }
    }
}

void cLayerWidget::BankConfigChanged(cUIBankSwitcherManager::sUIStripAssignmentEvent event)
{
    cChannelStripDropReceiverBase* const strip = GetReceiver(event.mStrip);
    // The cast also gives null for a receiver of another type. Such a slot ignores the event
    // quietly; only a missing slot is traced.
    if (auto* const slot = qobject_cast<cChannelStripDropReceiver*>(strip))
    {
        slot->BankConfigChanged(event);
    }
    else if (strip == nullptr)
    {
        DEBUG_ERR_TRACE("Bank change for strip %d of a layer of %d strips", int(event.mStrip), int(mStrips.size()));
    }
}
