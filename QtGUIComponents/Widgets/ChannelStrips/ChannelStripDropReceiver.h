#pragma once

// A strip slot of a bank's layer on the strip-assignment pages: every change of its strip is an
// assignment task for the holder's bank switcher manager, one event per slot that changes. A strip
// dropped on it swaps with the slot it came from, or is copied in from a list of available strips;
// a block is handed to the slot's layer widget; the slot's own strip dropped on no slot is thrown
// away. It follows the bank configuration through BankConfigChanged from its layer widget. GUI
// thread; owned by its layer widget.
#include "Common/TouchScreen/UIManagers/UIBankSwitcherManager.h"
#include "QtGUIComponents/Widgets/ChannelStrips/StripAssignChannelStripDropReceiverBase.h"

class cChannelStripDropReceiver : public cStripAssignChannelStripDropReceiverBase
{
    Q_OBJECT

public:
    cChannelStripDropReceiver(eBank bank, UBYTE layer, UBYTE strip, sChannelStripKey key, int minimumWidth,
                              QWidget* parent);

    void DropEvent(cDropReceiver* target) override;
    void AssignStrip(sChannelStripKey key) override;
    void RecreateStripWidget(sChannelStripKey key) override;
    void BankConfigChanged(cUIBankSwitcherManager::sUIStripAssignmentEvent event);

    eBank GetBank() const { return mBank; }

public slots:
    void DropAction(cDragSource* source) override;

private:
    eBank mBank;
};
