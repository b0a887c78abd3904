#pragma once

// The base of a patch matrix's header regions: a sub-surface that fills itself with header cells
// made from one QML file, keeps the cells it takes back in a pool for the next build, and carries
// the active and alternate-colour flags its matrix sets. GUI thread only; made and owned by the
// matrix (or its header surface). A region owns its cells (QObject children), pooled or in use.
#include "TouchScreen/Forms/IO/IOQmlItemFactory.h"
#include "TouchScreen/Forms/IO/SubSurface.h"

#include <QList>
#include <QUrl>

class cPatchingMatrixHeaderRegion : public cSubSurface
{
    Q_OBJECT
    Q_PROPERTY(bool Active READ Active WRITE setActive NOTIFY ActiveChanged)
    Q_PROPERTY(bool alternateColour READ alternateColour WRITE setAlternateColour NOTIFY alternateColourChanged)
public:
    cPatchingMatrixHeaderRegion(const QUrl& cellUrl, double cellSize, ePatchingMatrixType type,
                                cQtIntegerSwitchDriver* vsModeDriver, QQuickItem* parent);
    ~cPatchingMatrixHeaderRegion() override;

    virtual bool Active() const { return mActive; }
    bool alternateColour() const { return mAlternateColour; }
    // A cell from the pool, or a new one of the region's file: the properties set, shown or not,
    // under the parent item. Null when the file cannot make one (traced): the caller skips it.
    QQuickItem* CreateCell(const cIOQmlItemFactory::tProperties& properties, QQuickItem* parent, bool visible);
    // Hidden, back under the region and into the pool.
    void ReleaseCells(const QList<QQuickItem*>& cells);
    int PooledCellCount() const { return mPool.size(); }
    const QUrl& CellUrl() const { return mCellUrl; }

    // " Inputs" or " Outputs" after a location's name, by the matrix's direction.
    static QString SocketLocationSuffix(ePatchingMatrixType type);

public slots:
    void setActive(bool active);
    void setAlternateColour(bool alternate);
    virtual void CleanupCells() = 0;
    virtual void CreateCells() = 0;

signals:
    void ActiveChanged(bool active);
    void alternateColourChanged(bool alternate);

protected:
    // Items of other files (the group titles), not pooled.
    QQuickItem* CreateItem(const QUrl& url, const cIOQmlItemFactory::tProperties& properties);
    cIOQmlItemFactory& Factory() { return mFactory; }

private:
    bool mActive = false;
    bool mAlternateColour = false;
    QList<QQuickItem*> mPool;
    cIOQmlItemFactory mFactory;
    const QUrl mCellUrl;
};
