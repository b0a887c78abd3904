#pragma once

// What a pinch-zoom item needs of the content it zooms: the content's width and height in item
// pixels at a zoom, and signals when they change. The base has no content (0 x 0); the pages'
// content objects derive from it. Made by the page (QML or C++) on the GUI thread and owned by it;
// the pinch-zoom item only points at it.
#include <QObject>

class cZoomedContentObject : public QObject
{
    Q_OBJECT
public:
    explicit cZoomedContentObject(QObject* parent = nullptr);
    ~cZoomedContentObject() override;

    virtual double contentWidth(double zoom) const;
    virtual double contentHeight(double zoom) const;

signals:
    void contentWidthChanged();
    void contentHeightChanged();
};
