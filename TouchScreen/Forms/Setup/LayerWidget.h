#pragma once

// A strip-assignment layer laid out in a row: its strip slots side by side, centred between two
// expanding spacers, with a margin on the right. It follows the bank configuration slot by slot and
// can be given a whole row of strips at once. GUI thread; the page owns it, it owns its slots.
#include "Common/TouchScreen/UIManagers/UIBankSwitcherManager.h"
#include "TouchScreen/Forms/Setup/LayerWidgetBase.h"

class QHBoxLayout;

class cLayerWidget : public cLayerWidgetBase
{
    Q_OBJECT

public:
    static constexpr int kRightMargin = 294;

    cLayerWidget(cLayerWidget* next, QWidget* parent);

    // Also puts the slot's widget into the row, before the trailing spacer when added in slot order.
    void AddStrip(UBYTE index, cChannelStripDropReceiverBase* strip) override;
    // Slot n shows keys[n]; a list shorter than the row is traced and leaves the rest alone.
    void UpdateStrips(const QList<sChannelStripKey>& keys);
    // The slot of the event's strip rebuilds its picture for the newly assigned channel.
    void BankConfigChanged(cUIBankSwitcherManager::sUIStripAssignmentEvent event);

    QHBoxLayout* GetLayout() const { return mLayout; }

private:
    QHBoxLayout* mLayout;
};
