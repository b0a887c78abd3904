#pragma once

// A painter path handed from a graph back end to QML's path element: the
// element listens to painterPathChanged and reads painterPath(). Owned by its
// QObject parent (the back end). GUI thread.
#include <QObject>
#include <QPainterPath>

class QPainterPathWrapperBase : public QObject
{
    Q_OBJECT
public:
    explicit QPainterPathWrapperBase(QObject* parent) : QObject(parent) {}

    virtual QPainterPath painterPath() const = 0;

signals:
    void painterPathChanged();
};
