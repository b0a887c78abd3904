#pragma once

// What the I/O pages' pinch-zoom area zooms: the patch matrix with its header strips, whose size
// is the matrix's implicit size plus the row header's width and the column header's height in
// cells. Made by the QML page as "IOPatchingContentObject" on the GUI thread and owned by it; the
// matrix is not owned.
#include "QtGUIComponents/qml/ZoomedContentObject.h"

#include <QMetaObject>
#include <QPointer>

class cQuickMatrix;

class cIOPatchingContentObject : public cZoomedContentObject
{
    Q_OBJECT
    Q_PROPERTY(cQuickMatrix* contentMatrix READ contentMatrix WRITE setContentMatrix NOTIFY contentMatrixChanged)
    Q_PROPERTY(int columnHeaderHeight READ columnHeaderHeight WRITE setColumnHeaderHeight NOTIFY
                   columnHeaderHeightChanged)
    Q_PROPERTY(int rowHeaderWidth READ rowHeaderWidth WRITE setRowHeaderWidth NOTIFY rowHeaderWidthChanged)
public:
    explicit cIOPatchingContentObject(QObject* parent = nullptr);
    ~cIOPatchingContentObject() override;

    double contentWidth(double zoom) const override;
    double contentHeight(double zoom) const override;

    cQuickMatrix* contentMatrix() const { return mMatrix.data(); }
    int columnHeaderHeight() const { return mColumnHeaderHeight; }
    int rowHeaderWidth() const { return mRowHeaderWidth; }

public slots:
    void setContentMatrix(cQuickMatrix* matrix);
    void setColumnHeaderHeight(int height);
    void setRowHeaderWidth(int width);

signals:
    void contentMatrixChanged();
    void columnHeaderHeightChanged();
    void rowHeaderWidthChanged();

private:
    QPointer<cQuickMatrix> mMatrix;
    int mColumnHeaderHeight = 0;
    int mRowHeaderWidth = 0;
};
