#pragma once

// Draws, once, one small example of each kind of drawing that a page's first frame would otherwise
// be the first of in its window: every bar meter look (standard, gain reduction, RTA) through the
// pages' own node, material and texture path, and the kinds of picture (with or without opacity,
// smoothed or not, clamped or tiled) that the main pages are first to draw. A window's scene graph
// makes each kind's shader program once, and a software rasteriser generates its code for each kind
// and target once; drawn into a picture of the kind the screens draw their pages into, before the
// first page is shown, that work is not paid by the first page's first frame. drawn turns true
// after the frame that drew them; the item may then go. The nodes are made during sync, on the
// render thread with the GUI thread held.
#include <QQuickItem>

class DrawingWarmUp : public QQuickItem
{
    Q_OBJECT
    Q_PROPERTY(bool drawn READ drawn NOTIFY drawnChanged)
public:
    explicit DrawingWarmUp(QQuickItem* parent = nullptr);

    bool drawn() const { return mDrawn; }
    // How many examples a frame draws, and how many of them are meters.
    static int Kinds();
    static int MeterKinds();

signals:
    void drawnChanged();

protected:
    QSGNode* updatePaintNode(QSGNode* old, UpdatePaintNodeData* data) override;

private:
    bool mDrawn = false;
};
