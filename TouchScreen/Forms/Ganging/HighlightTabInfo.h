#pragma once

// A gang tab of the ganging page: a tab that is highlighted while its gang is
// in use. GUI thread only; owned by its tab model.
#include "QtGUIComponents/Widgets/TabInfo.h"

class cHighlightTabInfo : public cTabInfo
{
    Q_OBJECT
    Q_PROPERTY(bool highlight READ GetHighlight WRITE SetHighlight NOTIFY highlightChanged)
public:
    cHighlightTabInfo(QString name, int tabId, bool enabled, bool visible, QVariant tabData)
        : cTabInfo(std::move(name), tabId, enabled, visible, std::move(tabData))
    {
    }

    bool GetHighlight() const { return mHighlight; }
    // Tells only a change.
    void SetHighlight(bool highlight)
    {
        if (highlight != mHighlight)
        {
            mHighlight = highlight;
            emit highlightChanged();
        }
    }

signals:
    void highlightChanged();

private:
    bool mHighlight = false;
};
