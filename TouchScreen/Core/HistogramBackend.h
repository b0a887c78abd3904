#pragma once

// The least form of a histogram view's back end: it is told each new value of
// the driver it draws and which driver that is. It keeps the driver through a
// guarded pointer, so a driver that the manager replaces and deletes reads as
// none rather than as a dangling one. GUI thread only.
#include "TouchScreen/Core/HistogramDriver.h"

#include <QObject>
#include <QPointer>

class cHistogramBackend : public QObject
{
    Q_OBJECT
public:
    explicit cHistogramBackend(QObject* parent = nullptr) : QObject(parent) {}

    void SetSource(cHistogramDriver* source) { mSource = source; }
    cHistogramDriver* GetSource() const { return mSource.data(); }
    int GetNumberOfValues() const { return mValues; }
    short GetLastValue() const { return mLastValue; }

public slots:
    void NewMeterValueLog(short value)
    {
        ++mValues;
        mLastValue = value;
    }

private:
    QPointer<cHistogramDriver> mSource;
    int mValues = 0;
    short mLastValue = 0;
};
