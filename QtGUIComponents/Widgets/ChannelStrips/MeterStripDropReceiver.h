#pragma once

// A slot of a row of meter strips that the meter layout page rearranges by dragging: a strip slot,
// or an empty gap between strips that takes insertions. Dragging a strip onto a gap moves it there;
// onto another strip swaps the two; out of every slot removes it (the overlay turns red while it
// would). Moving a strip into the gap next to it would change nothing, so that gap refuses it. The
// page reacts to EmptyFilled(), StateChanged() and StripRemoved(). GUI thread; owned by the page.
#include "QtGUIComponents/Widgets/ChannelStrips/ChannelStripDragSource.h"
#include "QtGUIComponents/Widgets/DropReceiver.h"

class cColouredWidget;

class cMeterStripDropReceiver : public cChannelStripDragSource, public cDropReceiver
{
    Q_OBJECT

public:
    enum eOverlayPosition
    {
        OVERLAY_LEFT = 0,
        OVERLAY_RIGHT = 1,
        OVERLAY_CENTRE = 2,
    };

    // A strip slot.
    cMeterStripDropReceiver(sChannelStripKey key, QWidget* parent);
    // A gap.
    explicit cMeterStripDropReceiver(QWidget* parent);
    ~cMeterStripDropReceiver() override;

    void SetEndStrip(bool endStrip, eOverlayPosition position);
    sChannelStripKey GetChannelStripKey() const { return mKey; }
    void SetupLayout();
    void SetFixedSize();
    // This slot was the origin of a strip dropped on target: it takes target's strip, or empties.
    void ReciprocalDropAction(cMeterStripDropReceiver* target);

    bool IsEmpty() const { return mEmpty; }
    bool IsEndStrip() const { return mEndStrip; }
    cColouredWidget* GetOverlay() const { return mOverlay; }

    void SourceHoverEnter(cDropReceiver* target) override;
    void SourceHoverLeave() override;
    void DropEvent(cDropReceiver* target) override;

    int mIndex = -1;
    bool mAcceptsFromOtherGroups = true;
    int mGroup = -1;

signals:
    void EmptyFilled();
    void StateChanged();
    void StripRemoved();

public slots:
    QWidget* GetWidget() override { return this; }
    void DropAction(cDragSource* source) override;
    void HoverEnter(cDragSource* source) override;
    void HoverLeave() override;
    bool AcceptsDrop(cDragSource* source) override;

private:
    cMeterStripDropReceiver(sChannelStripKey key, bool gap, QWidget* parent);
    // The gap right beside this one in the same row: a drop from it changes nothing.
    bool IsNeighbourInGroup(const cMeterStripDropReceiver* source) const;
    // Takes key as a drop does; true when a gap was filled.
    void TakeKey(sChannelStripKey key);

    bool mEmpty;
    bool mEndStrip;
    eOverlayPosition mOverlayPosition;
    cColouredWidget* mOverlay = nullptr;
};
