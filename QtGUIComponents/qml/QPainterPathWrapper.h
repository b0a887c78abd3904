#pragma once

// A painter path that its owner replaces whole; every replacement is
// announced, equal or not. Owned by its QObject parent. GUI thread.
#include "QtGUIComponents/qml/QPainterPathWrapperBase.h"

class QPainterPathWrapper : public QPainterPathWrapperBase
{
    Q_OBJECT
public:
    explicit QPainterPathWrapper(QObject* parent);

    QPainterPath painterPath() const override { return mPath; }
    void setPainterPath(QPainterPath path);

private:
    QPainterPath mPath;
};
