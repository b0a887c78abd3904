#pragma once

// What the tab controllers need of a screen's user-interface dialog: after a
// tab change its help bubbles follow the new page. GUI thread only.
class cHelpBubbleDialog
{
public:
    virtual ~cHelpBubbleDialog() = default;
    virtual bool IsHelpActive() const = 0;
    virtual void UpdateHelpBubblesVisible() = 0;
};
