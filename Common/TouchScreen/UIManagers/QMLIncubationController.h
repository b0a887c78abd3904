#pragma once

// Spreads the engine's asynchronous creation of QML objects over the passes of the event loop,
// kIncubationSliceMilliseconds at a time, and tells the UI manager holder (when there is one)
// whenever the number still being created changes. Made and owned by the QML engine manager; GUI
// thread, as its engine.
#include <QObject>
#include <QQmlIncubationController>

class cQMLIncubationController : public QObject, public QQmlIncubationController
{
    Q_OBJECT
public:
    static constexpr int kIncubationSliceMilliseconds = 2;

    cQMLIncubationController();

    // The running timer's id; 0 while idle.
    int GetTimerId() const { return mTimerId; }
    // Called by the engine whenever the number of objects it is creating asynchronously changes.
    void incubatingObjectCountChanged(int count) override;

protected:
    void timerEvent(QTimerEvent* event) override;

private:
    int mTimerId = 0;
};
