#pragma once

// A painter path rebuilt only when it is read after being marked dirty: a
// back end that takes many values between two frames marks the path dirty on
// each and builds it once, when QML's path element next reads it. Owned by
// its QObject parent, normally the path owner itself; GUI thread only.
#include "QtGUIComponents/qml/QPainterPathWrapperBase.h"

class QPainterPathWrapperParent;

class cLazyQPainterPathWrapper : public QPainterPathWrapperBase
{
    Q_OBJECT
public:
    // owner builds the path; a null owner leaves the path as it is.
    cLazyQPainterPathWrapper(QPainterPathWrapperParent* owner, QObject* parent);

    // Asks the owner for a new path first when marked dirty.
    QPainterPath painterPath() const override;
    void markDirty();
    // Takes the owner's path at once and is clean, without an announcement.
    void update();
    bool IsDirty() const { return mDirty; }

private:
    QPainterPathWrapperParent* const mOwner;
    // Rebuilt from within the const read QML makes.
    mutable QPainterPath mPath;
    mutable bool mDirty = false;
};
