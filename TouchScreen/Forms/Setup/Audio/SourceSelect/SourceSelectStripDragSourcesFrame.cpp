#include "TouchScreen/Forms/Setup/Audio/SourceSelect/SourceSelectStripDragSourcesFrame.h"

#include "TouchScreen/Forms/Setup/Audio/SourceSelect/SourceSelectChannelStripDragSource.h"

#include <QGridLayout>

cSourceSelectStripDragSourcesFrame::cSourceSelectStripDragSourcesFrame(cDragAndDropFramework* framework, int topMargin,
                                                                       int horizontalSpacing, QWidget* parent)
    : cStripDragSourcesFrame(framework, topMargin, horizontalSpacing, parent)
{
}

void cSourceSelectStripDragSourcesFrame::AddStrip(int index, cSourceSelectChannelStripDragSource* strip, int row,
                                                  int column)
{
    cStripDragSourcesFrame::AddStrip(index, strip, row, column);
}

void cSourceSelectStripDragSourcesFrame::SetCurrentSourceSelector(UBYTE selector)
{
    for (cChannelStripDragSource* const strip : GetStrips())
    {
        if (auto* const source = qobject_cast<cSourceSelectChannelStripDragSource*>(strip))
        {
            source->SetCurrentSourceSelector(selector);
        }
    }
}

void cSourceSelectStripDragSourcesFrame::MakeStripsAtFirstShow(std::function<void()> fill)
{
    mFill = std::move(fill);
    if (mFill && isVisible())
    {
        MakeStrips();
    }
}

void cSourceSelectStripDragSourcesFrame::MakeStrips()
{
    if (!mFill)
    {
        return;
    }
    // Taken first: the fill clears the page, which drops a waiting fill.
    const std::function<void()> fill = std::move(mFill);
    mFill = nullptr;
    fill();
    if (isVisible())
    {
        // Made under a page already shown: shown and placed now, not at the next pass of the
        // event loop, which may come after the page's first picture.
        for (cChannelStripDragSource* const strip : GetStrips())
        {
            strip->show();
        }
        GetGrid()->activate();
    }
}

void cSourceSelectStripDragSourcesFrame::Clear()
{
    mFill = nullptr;
    cStripDragSourcesFrame::Clear();
}

void cSourceSelectStripDragSourcesFrame::showEvent(QShowEvent* event)
{
    MakeStrips();
    cStripDragSourcesFrame::showEvent(event);
}
