#pragma once

// One tab as a tab bar draws it: a background from the graphics factory for
// its place on the bar (first, last, single or between) and state, with the
// label or icon over it, rotated for a vertical bar. A touch or left press on
// a tab that is not active asks for it; the controller decides. GUI thread.
#include "QtGUIComponents/Widgets/SingleTouchWidget.h"

#include <QPixmap>
#include <QPointer>

class cTab;
class cTabBar;
struct sTabWidgetStyle;

class cStyledTab : public cSingleTouchWidget
{
    Q_OBJECT
    Q_PROPERTY(bool MousePressRedirect READ CanMousePressRedirect WRITE SetMousePressRedirect)
public:
    cStyledTab(cTab* tab, const sTabWidgetStyle* style, cTabBar* bar);

    cTab* GetTab() const { return mTab; }
    void SetActive(bool active);
    bool IsActive() const { return mActive; }
    void Highlight(bool on);
    bool IsHighlighted() const { return mHighlighted; }
    void SetIsFirst(bool first);
    bool IsFirst() const { return mFirst; }
    void SetIsLast(bool last);
    bool IsLast() const { return mLast; }
    bool CanMousePressRedirect() const { return mMousePressRedirect; }
    void SetMousePressRedirect(bool redirect) { mMousePressRedirect = redirect; }

    // "SINGLE_TAB", the style's first or last kind, or "NORMAL_TAB".
    QString TabKind() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    void BeginGesture(QPoint point) override;
    void UpdateGesture(QPoint) override {}
    void EndGesture(QPoint) override {}

signals:
    void TabSelected(cStyledTab* Tab);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private slots:
    void FontSizeAdjusterChanged();
    void Repaint();

private:
    void UpdatePixmaps();
    void Select();

    // The tab goes with its last group; a styled tab may outlive it on its bar.
    QPointer<cTab> mTab;
    QPixmap mInactivePixmap;
    QPixmap mActivePixmap;
    bool mPixmapsDirty = true;
    bool mActive = false;
    bool mFirst = false;
    bool mLast = false;
    bool mHighlighted = false;
    bool mMousePressRedirect = false;
    const sTabWidgetStyle* mStyle;
};
