#pragma once

// The drag image of a block of strips: the strips in a row, a status icon in the top-left corner
// and a message beside it that say whether the block fits from the slot under it, wraps into the
// next layer, or does not fit. The image widens once so that a long message shows whole. Made by
// the block overlay; the drag-and-drop framework owns it. GUI thread.
#include "QtGUIComponents/Widgets/DraggableWidget.h"

class QSpacerItem;
class cImageWidget;
class cOutlinedTextDisplay;

class cDraggableBlock : public cDraggableWidget
{
    Q_OBJECT

public:
    // cLayerWidgetBase::eLayersHaveSpace, as the layer widgets answer.
    enum eHoverState
    {
        FITS = 0,
        WRAPS = 1,
        WRAPS_AND_DOES_NOT_FIT = 2,
        DOES_NOT_FIT = 3,
    };

    cDraggableBlock(int count, int stripWidth, QWidget* parent);
    ~cDraggableBlock() override;

    void HoverEnter(cDropReceiver* receiver) override;
    void HoverLeave() override;
    QRect ActiveGeometry() const override;
    void UpdateHoverState();

    void SetStripWidth(int width) { mStripWidth = width; }
    int GetCount() const { return mCount; }
    int GetHoverState() const { return mHoverState; }
    int GetExtraWidth() const { return mExtraWidth; }
    cImageWidget* GetIcon() const { return mIcon; }
    cOutlinedTextDisplay* GetMessage() const { return mMessage; }
    QString GetIconName() const { return mIconName; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    int mCount;
    cImageWidget* mIcon = nullptr;
    cOutlinedTextDisplay* mMessage = nullptr;
    int mHoverState = FITS;
    int mStripWidth;
    int mExtraWidth = 0;
    // Owned here until the layout takes it.
    QSpacerItem* mSpacer = nullptr;
    bool mSpacerAdded = false;
    QString mIconName;
};
