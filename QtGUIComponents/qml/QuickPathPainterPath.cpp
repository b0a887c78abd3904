/*
 * Keeps a copy of the followed wrapper's path and adds that copy when Qt Quick builds the whole
 * path. A wrapper's signal refreshes the copy, and changed() then asks for a rebuild.
 */
#include "QtGUIComponents/qml/QuickPathPainterPath.h"

#include <utility>

QQuickPathPainterPath::QQuickPathPainterPath(QObject* parent) : QQuickCurve(parent) {}

void QQuickPathPainterPath::setPath(QPainterPathWrapperBase* Path)
{
    if (Path == mWrapper.data())
    {
        return;
    }
    // Without this the previous wrapper's signals would still trigger updates.
    if (mWrapper != nullptr)
    {
        disconnect(mWrapper.data(), &QPainterPathWrapperBase::painterPathChanged, this,
                   &QQuickPathPainterPath::updatePathFromWrapper);
    }
    mWrapper = Path;
    if (Path != nullptr)
    {
        connect(Path, &QPainterPathWrapperBase::painterPathChanged, this,
                &QQuickPathPainterPath::updatePathFromWrapper);
        // Takes the present path at once, as the wrapper may not signal again soon.
        setPathInternal(Path->painterPath());
    }
    emit pathChanged();
}

void QQuickPathPainterPath::updatePathFromWrapper()
{
    if (mWrapper != nullptr)
    {
        setPathInternal(mWrapper->painterPath());
    }
}

void QQuickPathPainterPath::setPathInternal(QPainterPath path)
{
    // An equal path stops here and causes no rebuild.
    if (path == mPath)
    {
        return;
    }
    mPath = std::move(path);
    emit changed();
}

void QQuickPathPainterPath::addToPath(QPainterPath& path, const QQuickPathData&)
{
    path.connectPath(mPath);
}
