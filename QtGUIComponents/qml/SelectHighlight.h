#pragma once

// The select highlight of a strip section ("SelectHighlightBase" in "Trelon"
// 1.0): shown only while no overlay is active and its section has neither its
// sub-target list open nor selection switched off. The page's touch
// distribution tells it of entering, leaving and releasing; selected follows
// the first two. Visibility is computed on an overlay, sub-target or no-select
// change only, so a new highlight keeps the item's default until then. The
// overlay manager is taken from the UI manager holder at construction. GUI
// thread only.
#include "QtGUIComponents/qml/StripSectionBase.h"

#include <QPointer>
#include <QQuickItem>

class cOverlayManager;

class cSelectHighlight : public QQuickItem
{
    Q_OBJECT
    Q_PROPERTY(bool selected READ selected WRITE setSelected NOTIFY selectedChanged)
    Q_PROPERTY(bool highlightWidgetsVisible READ highlightWidgetsVisible WRITE setHighlightWidgetsVisible NOTIFY
                   highlightWidgetsVisibleChanged)
    Q_PROPERTY(cStripSectionBase* stripSection READ stripSection WRITE setStripSection NOTIFY stripSectionChanged)
public:
    explicit cSelectHighlight(QQuickItem* parent = nullptr);

    bool selected() const { return mSelected; }
    bool highlightWidgetsVisible() const { return mHighlightWidgetsVisible; }
    cStripSectionBase* stripSection() const { return mStripSection; }

    void setSelected(bool selected);
    void setHighlightWidgetsVisible(bool visible);
    // Moves the connections to the new section; does not compute the visibility.
    void setStripSection(cStripSectionBase* section);

public slots:
    void updateVisibility();

signals:
    void selectedChanged();
    void highlightWidgetsVisibleChanged();
    void stripSectionChanged();
    void entered();
    void exited();
    void released();

private:
    QPointer<cOverlayManager> mOverlayManager;
    bool mSelected = false;
    bool mHighlightWidgetsVisible = false;
    QPointer<cStripSectionBase> mStripSection;
};
