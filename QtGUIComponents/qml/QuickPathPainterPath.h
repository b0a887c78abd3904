#pragma once

// A QML path element that puts a painter path computed in C++ into a Path or
// ShapePath: it follows a path wrapper of a graph back end, takes the
// wrapper's path whenever it announces a change and appends it, joined by a
// line, where the element stands in the path. Reading the wrapper is what
// makes a lazy wrapper rebuild. Made and owned by its QML path; the wrapper
// belongs to its back end and is only watched. GUI thread only.
//
// The one file that builds on Qt Quick's private path classes.
#include "QtGUIComponents/qml/QPainterPathWrapperBase.h"

#include <QtQuick/private/qquickpath_p.h>

#include <QPainterPath>
#include <QPointer>

class QQuickPathPainterPath : public QQuickCurve
{
    Q_OBJECT
    Q_PROPERTY(QPainterPathWrapperBase* path READ path WRITE setPath NOTIFY pathChanged)
public:
    explicit QQuickPathPainterPath(QObject* parent = nullptr);

    // Null once the followed wrapper is deleted.
    QPainterPathWrapperBase* path() const { return mWrapper.data(); }
    QPainterPath contributedPath() const { return mPath; }

    void addToPath(QPainterPath& path, const QQuickPathData& data) override;

public slots:
    void setPath(QPainterPathWrapperBase* Path);
    void setPathInternal(QPainterPath path);
    void updatePathFromWrapper();

signals:
    void pathChanged();

private:
    QPainterPath mPath;
    QPointer<QPainterPathWrapperBase> mWrapper;
};
