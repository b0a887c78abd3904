#pragma once

// Tells the pinch-zoom area around a scene-safes matrix how large its content
// is at a zoom: the header band (4 cells at zoom 1) plus the grid's lines and
// one more, zoomed. Follows the spans of the two root headers the page binds.
// GUI thread; made and owned by its QML page; the roots are not owned.
#include "QtGUIComponents/qml/ZoomedContentObject.h"

#include <QPointer>

class cSceneSafeHeader;

class cSceneSafesContentObject : public cZoomedContentObject
{
    Q_OBJECT
    Q_PROPERTY(cSceneSafeHeader* rootColumn READ rootColumn WRITE setRootColumn NOTIFY rootColumnChanged)
    Q_PROPERTY(cSceneSafeHeader* rootRow READ rootRow WRITE setRootRow NOTIFY rootRowChanged)
public:
    explicit cSceneSafesContentObject(QObject* parent = nullptr);
    ~cSceneSafesContentObject() override;

    cSceneSafeHeader* rootColumn() const { return mRootColumn.data(); }
    cSceneSafeHeader* rootRow() const { return mRootRow.data(); }

    // Without a root the grid counts as no lines.
    double contentWidth(double zoom) const override;
    double contentHeight(double zoom) const override;

public slots:
    void setRootColumn(cSceneSafeHeader* header);
    void setRootRow(cSceneSafeHeader* header);

signals:
    void rootColumnChanged(cSceneSafeHeader* rootColumn);
    void rootRowChanged(cSceneSafeHeader* rootRow);

private:
    static double Extent(const cSceneSafeHeader* root, double zoom);

    QPointer<cSceneSafeHeader> mRootColumn;
    QPointer<cSceneSafeHeader> mRootRow;
};
