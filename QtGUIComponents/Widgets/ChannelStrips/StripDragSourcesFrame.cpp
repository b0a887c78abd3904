/*
 * Turns presses on strips into a block selection. The event filter passes them to Press, which
 * steps through the states held in the overlay's mBlockState, and GetBlock picks the strips
 * between two presses by their place in mStrips, not in the grid. Outside block-select mode the
 * filter lets events through, so that the framework handles the strips one by one.
 */
#include "QtGUIComponents/Widgets/ChannelStrips/StripDragSourcesFrame.h"

#include "QtGUIComponents/Widgets/ChannelStrips/ChannelBlockDragSource.h"
#include "QtGUIComponents/Widgets/ChannelStrips/ChannelStripDragSource.h"
#include "QtGUIComponents/Widgets/DragAndDropFramework.h"
#include "QtGUIComponents/Widgets/ScreenScaling.h"
#include "QtGUIComponents/Widgets/SwitchWidget.h"

#include <QEvent>
#include <QGridLayout>
#include <QSpacerItem>

#include <algorithm>

cStripDragSourcesFrame::cStripDragSourcesFrame(cDragAndDropFramework* framework, int topMargin,
                                               int horizontalSpacing, QWidget* parent)
    : cTabLinkedWidget(parent), mGrid(new QGridLayout(this))
{
    mGrid->setContentsMargins(0, topMargin, 0, 0);
    mGrid->setHorizontalSpacing(horizontalSpacing);
    mGrid->setVerticalSpacing(int(10 * cScreenScaling::GetScalingFactor()));
    MakeBlockSource(framework);
}

// Without a framework the overlay is not registered here, and Clear has nothing to take the strips
// out of.
cStripDragSourcesFrame::cStripDragSourcesFrame(QWidget* parent) : cTabLinkedWidget(parent), mGrid(new QGridLayout(this))
{
    mGrid->setContentsMargins(0, 0, 0, 0);
    mGrid->setSpacing(0);
    MakeBlockSource(nullptr);
}

void cStripDragSourcesFrame::MakeBlockSource(cDragAndDropFramework* framework)
{
    mFramework = framework;
    mBlockSource = new cChannelBlockDragSource(this);
    mBlockSource->hide();
    mBlockSource->lower();
    if (framework != nullptr)
    {
        // Must come before the filter is installed below, since Qt calls the filter installed last
        // first.
        framework->RegisterSource(mBlockSource);
    }
    // A marked strip lets its presses through to the overlay: the frame sees them there, before
    // the framework, which takes a touch's begin for itself.
    mBlockSource->installEventFilter(this);
}

void cStripDragSourcesFrame::AddStrip(int index, cChannelStripDragSource* strip, int row, int column)
{
    // An index such as -1, or one past the end, appends. The index settles which strips a block
    // spans; row and column only settle where the strip is drawn.
    if (index < 0 || index > mStrips.size())
    {
        mStrips.append(strip);
    }
    else
    {
        mStrips.insert(index, strip);
    }
    mGrid->addWidget(strip, row, column);
    strip->installEventFilter(this);
}

void cStripDragSourcesFrame::FillRemainingSpace(int row, int column)
{
    // Spacers beyond the last column and row keep the strips packed at the top left.
    while (mGrid->columnCount() <= column)
    {
        // With three columns and column 4 asked for, spacers go into columns 3 and 4 of the last
        // row. A grid's counts do not shrink, so a repeated call with the same values adds
        // nothing.
        mGrid->addItem(new QSpacerItem(0, 0, QSizePolicy::MinimumExpanding, QSizePolicy::MinimumExpanding),
                       std::max(0, mGrid->rowCount() - 1), mGrid->columnCount());
    }
    while (mGrid->rowCount() <= row)
    {
        mGrid->addItem(new QSpacerItem(0, 0, QSizePolicy::Minimum, QSizePolicy::MinimumExpanding), mGrid->rowCount(),
                       0);
    }
}

void cStripDragSourcesFrame::Clear()
{
    // The block must not keep strips that are going.
    mBlockSource->ClearBlockMembers();
    mAnchor = nullptr;
    while (!mStrips.isEmpty())
    {
        cChannelStripDragSource* const strip = mStrips.takeFirst();
        strip->removeEventFilter(this);
        // The QPointer turns null if the framework is deleted first.
        if (mFramework != nullptr)
        {
            mFramework->UnRegisterSource(strip);
        }
        strip->hide();
        // Deletion waits for the event loop, so a strip whose event is still being handled stays
        // valid until then.
        strip->deleteLater();
    }
}

void cStripDragSourcesFrame::InstallBlockSelectSwitch(cSwitchWidget* blockSelect)
{
    connect(blockSelect, &cSwitchWidget::StateChangedSignal, this, &cStripDragSourcesFrame::BlockSelectModeChanged);
}

void cStripDragSourcesFrame::BlockSelectModeChanged(UBYTE on)
{
    mBlockSelectMode = on != 0;
    if (!mBlockSelectMode)
    {
        // Switching on leaves the selection alone; only switching off clears it.
        mBlockSource->ClearBlockMembers();
    }
}

void cStripDragSourcesFrame::TabChanged()
{
    // Block-select mode itself stays on, so the next press can start a new block on the new tab.
    mBlockSource->ClearBlockMembers();
}

QList<cChannelStripDragSource*> cStripDragSourcesFrame::GetBlock(cChannelStripDragSource* first,
                                                                 cChannelStripDragSource* second)
{
    const int a = mStrips.indexOf(first);
    const int b = mStrips.indexOf(second);
    // A null strip or one not in the frame has index -1 and gives an empty block.
    if (a < 0 || b < 0)
    {
        return {};
    }
    // Works in either press order: indices 5 and 2 give mid(2, 4), strips 2 to 5. The same strip
    // twice gives a block of one.
    return mStrips.mid(std::min(a, b), std::abs(a - b) + 1);
}

void cStripDragSourcesFrame::Press(cChannelStripDragSource* strip)
{
    switch (mBlockSource->mBlockState)
    {
    case cChannelBlockDragSource::NOTHING_SELECTED:
        // Counts only while the state is ONE_STRIP_MARKED: clearing the block leaves this pointer
        // set, so check the state before using it.
        mAnchor = strip;
        mBlockSource->AddBlockMembers({strip});
        mBlockSource->mBlockState = cChannelBlockDragSource::ONE_STRIP_MARKED;
        break;
    case cChannelBlockDragSource::ONE_STRIP_MARKED:
        mBlockSource->AddBlockMembers(GetBlock(mAnchor, strip));
        mBlockSource->mBlockState = cChannelBlockDragSource::BLOCK_COMPLETE;
        break;
    default:
        // This press marks nothing itself. No code here sets the state back to NOTHING_SELECTED;
        // that is left to ClearBlockMembers.
        mBlockSource->ClearBlockMembers();
        break;
    }
}

bool cStripDragSourcesFrame::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == mBlockSource)
    {
        // A second press on the one marked strip makes a block of that strip; the press still
        // goes on to the framework, which drags the block from it.
        if (mBlockSelectMode && mAnchor != nullptr && mBlockSource->mBlockState == cChannelBlockDragSource::ONE_STRIP_MARKED &&
            (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::TouchBegin))
        {
            // GetBlock then gets the anchor as both ends and returns that single strip.
            Press(mAnchor);
        }
        return false;
    }
    cChannelStripDragSource* const strip = qobject_cast<cChannelStripDragSource*>(watched);
    // Strips that cannot be dragged are never marked by a press, though a block may still span
    // them.
    if (!mBlockSelectMode || strip == nullptr || !strip->IsDraggable())
    {
        return false;
    }
    switch (event->type())
    {
    case QEvent::MouseButtonPress:
    case QEvent::TouchBegin:
        Press(strip);
        // Consumed, so the press reaches neither the framework's filter nor the strip, and no
        // single drag begins.
        return true;
    // Single strips are not dragged in block-select mode.
    case QEvent::MouseButtonRelease:
    case QEvent::MouseMove:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
        // The rest of the gesture is held back as well, since its press was never passed on.
        return true;
    default:
        return false;
    }
}
