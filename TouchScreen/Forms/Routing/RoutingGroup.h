#pragma once

// One headed block of the routing page's output list: the destination type's
// short name over a model of its cells, with the number of rows that model
// shows now. Made by the routing page back end on the GUI thread with the back
// end as parent; the model is not owned (the back end keeps it).
#include <QObject>
#include <QPointer>
#include <QString>

class QAbstractItemModel;

class cRoutingGroup : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QAbstractItemModel* unwrap READ unwrap CONSTANT)
    Q_PROPERTY(QString name READ name CONSTANT)
    Q_PROPERTY(int number READ number NOTIFY numberChanged)
public:
    cRoutingGroup(QString name, QAbstractItemModel* model, QObject* parent);

    QAbstractItemModel* unwrap() const { return mModel; }
    const QString& name() const { return mName; }
    // Read from the model each time; 0 once the model is gone.
    int number() const;

signals:
    void numberChanged();

private:
    const QString mName;
    const QPointer<QAbstractItemModel> mModel;
};
