#pragma once

// The transparent yellow overlay over a block of neighbouring strips chosen by two presses in
// block-select mode: dragging it drags the whole block as one cDraggableBlock. Members are kept
// by their channel's position (its index, FX returns after the 56 mix positions); members whose
// key has no channel are left out, and a block without draggable members offers nothing to drag.
// The sources frame keeps the block state and owns the overlay. GUI thread.
#include "QtGUIComponents/Widgets/DragSource.h"

#include <QList>
#include <QMap>

class cChannelStripDragSource;

class cChannelBlockDragSource : public cDragSource
{
    Q_OBJECT

public:
    enum eBlockState
    {
        NOTHING_SELECTED = 0,
        ONE_STRIP_MARKED = 1,
        BLOCK_COMPLETE = 2,
    };
    // The FX returns follow the mixes' positions.
    static constexpr int kFXReturnPositionOffset = 56;

    explicit cChannelBlockDragSource(QWidget* parent);

    void AddBlockMembers(const QList<cChannelStripDragSource*>& strips);
    void ClearBlockMembers();

    QWidget* CreateDraggableWidget(QPoint globalPos) const override;
    int DragThreshold() const override;
    QRect DraggableGeometry() const override { return mBlockRect; }
    void DropEvent(cDropReceiver* target) override;

    // The position of a strip's channel; false when its key has no channel.
    static bool PositionOf(const cChannelStripDragSource* strip, UBYTE& position);

    int mBlockState = NOTHING_SELECTED;
    const QMap<int, cChannelStripDragSource*>& GetDraggableMembers() const { return mDraggableMembers; }
    const QMap<int, cChannelStripDragSource*>& GetAllMembers() const { return mAllMembers; }
    QRect GetBlockRect() const { return mBlockRect; }
    bool IsMultiRow() const { return mMultiRow; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QMap<int, cChannelStripDragSource*> mDraggableMembers;
    QMap<int, cChannelStripDragSource*> mAllMembers;
    QRect mBlockRect;
    bool mMultiRow = false;
};
