#pragma once

// One page of up to 32 channel strips (16 × 2) that can become sources of the
// current source selector. Its strips may wait to be made until the page is
// first shown: a console's pages hold hundreds of strips, and an opening of
// the form shows one page. GUI thread; its range tab widget owns it.
#include "JVNet/Core/Types.h"
#include "QtGUIComponents/Widgets/ChannelStrips/StripDragSourcesFrame.h"

#include <functional>

class cSourceSelectChannelStripDragSource;

class cSourceSelectStripDragSourcesFrame : public cStripDragSourcesFrame
{
    Q_OBJECT
public:
    cSourceSelectStripDragSourcesFrame(cDragAndDropFramework* framework, int topMargin, int horizontalSpacing,
                                       QWidget* parent = nullptr);

    void AddStrip(int index, cSourceSelectChannelStripDragSource* strip, int row, int column);
    void SetCurrentSourceSelector(UBYTE selector);
    // The page's strips are made by fill when the page is first shown (or at MakeStrips), laid out
    // before it is drawn; Clear drops a fill still waiting.
    void MakeStripsAtFirstShow(std::function<void()> fill);
    void MakeStrips();
    bool AreStripsWaiting() const { return bool(mFill); }
    void Clear();

protected:
    void showEvent(QShowEvent* event) override;

private:
    std::function<void()> mFill;
};
