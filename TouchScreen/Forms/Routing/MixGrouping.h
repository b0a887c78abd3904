#pragma once

// One header over the routing page's source cells: a run of cells of one
// channel type, by the type's short name and the number of cells in the run.
// Fixed when made; made by the routing page back end on the GUI thread with
// the back end as parent.
#include <QObject>
#include <QString>

class cMixGrouping : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString name READ name CONSTANT)
    Q_PROPERTY(int number READ number CONSTANT)
public:
    cMixGrouping(QString name, int number, QObject* parent);

    const QString& name() const { return mName; }
    int number() const { return mNumber; }

private:
    const QString mName;
    const int mNumber;
};
