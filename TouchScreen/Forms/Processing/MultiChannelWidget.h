#pragma once

// A strip of channel widgets on a page edge (the east panel's, for one): its
// size in columns and rows, the name its drivers are known by and whether it
// is the wide form. This much is what the pages read until the strip gets its
// channel widgets; it makes no driver yet. GUI thread only.
#include "QtGUIComponents/ControlData.h"

#include <QObject>
#include <QString>

class cMultiChannelWidget : public QObject, public cControlData
{
    Q_OBJECT
    Q_PROPERTY(int columns READ GetColumns CONSTANT)
    Q_PROPERTY(int rows READ GetRows CONSTANT)
    Q_PROPERTY(QString name READ GetName CONSTANT)
    Q_PROPERTY(bool wide READ IsWide CONSTANT)
public:
    cMultiChannelWidget(int columns, int rows, const char* name, bool wide, const cControlData& controlData,
                        QObject* parent);

    int GetColumns() const { return mColumns; }
    int GetRows() const { return mRows; }
    QString GetName() const { return mName; }
    bool IsWide() const { return mWide; }
    bool AreDriversDestroyed() const { return mDriversDestroyed; }
    void DestroyDrivers();

private:
    const int mColumns;
    const int mRows;
    const QString mName;
    const bool mWide;
    bool mDriversDestroyed = false;
};
