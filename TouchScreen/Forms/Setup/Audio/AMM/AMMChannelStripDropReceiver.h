#pragma once

// One channel of one automatic mic mixer on the input assignment: it shows the input assigned to that
// channel and takes drops. An input strip dropped on it assigns the input; another receiver dropped
// on it swaps the two channels, also between mixers, in one manager call; a block is handed to its
// drop widget; its own strip dropped on no receiver empties its channel. Every change goes to the
// holder's AMM manager, and only while the user has the right to assign AMM inputs. GUI thread; its
// drop widget owns it and takes it out of the drag-and-drop framework before deleting it.
#include "Common/TouchScreen/UIManagers/UIAutoMicMixerManager.h"
#include "QtGUIComponents/Widgets/ChannelStrips/ChannelStripDropReceiverBase.h"

class cAMMChannelStripWidget;
class cColouredWidget;

class cAMMChannelStripDropReceiver : public cChannelStripDropReceiverBase
{
    Q_OBJECT

public:
    typedef cUIAutoMicMixerManager::eAMMNumber eAMMNumber;

    cAMMChannelStripDropReceiver(eAMMNumber number, UBYTE channel, sChannelStripKey key, int width, QWidget* parent);

    QWidget* CreateDraggableWidget(QPoint globalPos) const override;
    void DropEvent(cDropReceiver* target) override;
    void RecreateStripWidget(sChannelStripKey key) override;
    void AssignStrip(sChannelStripKey key) override;
    void HoverEnter(cDragSource* source) override;
    void HoverEnterSecondary(cDragSource* source) override;
    void HoverLeave() override;
    virtual void SwapStrips(cAMMChannelStripDropReceiver* other);

    eAMMNumber GetAMMNumber() const { return mNumber; }
    UBYTE GetAMMChannel() const { return mChannel; }
    cColouredWidget* GetHighlight() const { return mHighlight; }
    bool IsHighlighted() const;
    cAMMChannelStripWidget* GetAMMStripWidget() const;

    // The right that every change here needs; traced when it is missing.
    static bool MayAssign();

public slots:
    void DropAction(cDragSource* source) override;

private:
    eAMMNumber mNumber;
    UBYTE mChannel;
    cColouredWidget* mHighlight = nullptr;
};
