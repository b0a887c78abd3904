#pragma once

// One section of a channel strip on a page (its preamp, filter, gate, EQ,
// dynamics, insert or delay area, or a panel such as an options area), over
// which the highlight overlays lie: its channel, its processing tab, its look
// flags and whether its sub-target list is unfolded over the page. The base
// of the QML component "StripSection" ("StripSectionBase" in "Trelon" 1.0).
// The sub-target list stays open only while the blocking parent is shown: a
// section is its own blocking parent until the page names another one.
// GUI thread only.
#include "Common/TouchScreen/UIManagers/Channel.h"
#include "TouchScreen/Forms/Processing/ProcessingTabs.h"

#include <QPointer>
#include <QQuickItem>

class cStripSectionBase : public QQuickItem
{
    Q_OBJECT
    Q_PROPERTY(cProcessingTabs::eTab processingTab READ processingTab WRITE setProcessingTab NOTIFY processingTabChanged)
    Q_PROPERTY(cChannel* channel READ channel WRITE setChannel NOTIFY channelChanged)
    Q_PROPERTY(bool noMargins READ noMargins WRITE setNoMargins NOTIFY noMarginsChanged)
    Q_PROPERTY(bool compact READ compact WRITE setCompact NOTIFY compactChanged)
    Q_PROPERTY(bool noSelect READ noSelect WRITE setNoSelect NOTIFY noSelectChanged)
    Q_PROPERTY(bool showSubTargets READ showSubTargets WRITE setShowSubTargets NOTIFY showSubTargetsChanged)
    Q_PROPERTY(bool highlightWidgetsVisible READ highlightWidgetsVisible WRITE setHighlightWidgetsVisible NOTIFY
                   highlightWidgetsVisibleChanged)
    Q_PROPERTY(QQuickItem* blockingParent READ blockingParent WRITE setBlockingParent NOTIFY blockingParentChanged)
public:
    explicit cStripSectionBase(QQuickItem* parent = nullptr);

    cProcessingTabs::eTab processingTab() const { return mProcessingTab; }
    cChannel* channel() const { return mChannel; }
    bool noMargins() const { return mNoMargins; }
    bool compact() const { return mCompact; }
    bool noSelect() const { return mNoSelect; }
    bool showSubTargets() const { return mShowSubTargets; }
    bool highlightWidgetsVisible() const { return mHighlightWidgetsVisible; }
    // Null once the item named is deleted.
    QQuickItem* blockingParent() const { return mBlockingParent; }

    void setProcessingTab(cProcessingTabs::eTab tab);
    void setChannel(cChannel* channel);
    void setNoMargins(bool noMargins);
    void setCompact(bool compact);
    void setNoSelect(bool noSelect);
    // Shows or hides the blocking parent with the list.
    void setShowSubTargets(bool show);
    void setHighlightWidgetsVisible(bool visible);
    void setBlockingParent(QQuickItem* item);

public slots:
    // The blocking parent hidden from elsewhere closes an open list.
    void blockingParentVisibleChanged();

signals:
    void processingTabChanged();
    void channelChanged();
    void noMarginsChanged();
    void compactChanged();
    void noSelectChanged();
    void showSubTargetsChanged(bool showSubTargets);
    void highlightWidgetsVisibleChanged();
    void blockingParentChanged(QQuickItem* blockingParent);
    // The section was touched and no touch handler took it.
    void pressed();

private:
    cProcessingTabs::eTab mProcessingTab = cProcessingTabs::eTab(0);
    QPointer<cChannel> mChannel;
    bool mNoMargins = false;
    bool mCompact = false;
    bool mNoSelect = false;
    bool mShowSubTargets = false;
    bool mHighlightWidgetsVisible = false;
    QPointer<QQuickItem> mBlockingParent;
};
