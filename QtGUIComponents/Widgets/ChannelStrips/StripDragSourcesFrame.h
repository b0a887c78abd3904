#pragma once

// The grid of channel strips that a page offers for dragging. Normally each strip is dragged on its
// own; with the block-select switch on, a first press marks a strip, a second marks every strip
// between the two, and the block overlay then drags them all; a third press, switching block select
// off, a tab change or a drop of the block on a slot clear the block. Pages register each strip
// with the framework first and add it here afterwards, so that this frame's event filter, installed
// last, screens the strip's events first. Clear takes the strips out of the framework at once, so
// that a strip waiting for its deletion starts no drag. Sizes come scaled, so the screen scaling leaves it alone.
// GUI thread; the page owns the strips and refills the frame, the frame owns the overlay.
#include "QtGUIComponents/Widgets/TabLinkedWidget.h"

#include "JVNet/Core/Types.h"

#include <QList>
#include <QPointer>

class QGridLayout;
class cChannelBlockDragSource;
class cChannelStripDragSource;
class cDragAndDropFramework;
class cSwitchWidget;

class cStripDragSourcesFrame : public cTabLinkedWidget
{
    Q_OBJECT

public:
    cStripDragSourcesFrame(cDragAndDropFramework* framework, int topMargin, int horizontalSpacing, QWidget* parent);
    explicit cStripDragSourcesFrame(QWidget* parent);

    void AddStrip(int index, cChannelStripDragSource* strip, int row, int column);
    void FillRemainingSpace(int row, int column);
    void Clear();
    void InstallBlockSelectSwitch(cSwitchWidget* blockSelect);
    // The strips from the lower to the higher index of the two, both included.
    virtual QList<cChannelStripDragSource*> GetBlock(cChannelStripDragSource* first, cChannelStripDragSource* second);

    const QList<cChannelStripDragSource*>& GetStrips() const { return mStrips; }
    cChannelBlockDragSource* GetBlockSource() const { return mBlockSource; }
    bool IsBlockSelectMode() const { return mBlockSelectMode; }
    QGridLayout* GetGrid() const { return mGrid; }

public slots:
    void TabChanged();
    void BlockSelectModeChanged(UBYTE on);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void MakeBlockSource(cDragAndDropFramework* framework);
    void Press(cChannelStripDragSource* strip);

    QList<cChannelStripDragSource*> mStrips;
    cChannelStripDragSource* mAnchor = nullptr;
    bool mBlockSelectMode = false;
    QGridLayout* mGrid = nullptr;
    cChannelBlockDragSource* mBlockSource = nullptr;
    QPointer<cDragAndDropFramework> mFramework;
};
