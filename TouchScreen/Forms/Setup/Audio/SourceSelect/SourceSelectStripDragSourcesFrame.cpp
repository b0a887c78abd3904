#include "TouchScreen/Forms/Setup/Audio/SourceSelect/SourceSelectStripDragSourcesFrame.h"

#include "TouchScreen/Forms/Setup/Audio/SourceSelect/SourceSelectChannelStripDragSource.h"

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
