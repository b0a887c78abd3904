#pragma once

// What every dynamics graph reads of its back end: the threshold, depth and
// bypass drivers (null in this base). GUI thread; the derived back end owns
// the drivers.
#include <QObject>

class cQtBooleanSwitchDriver;
class cQtSignalSlotContinuousControllerDriver;

class cDuckerGraphBackend : public QObject
{
    Q_OBJECT
    Q_PROPERTY(cQtSignalSlotContinuousControllerDriver* thresholdDriver READ GetThresholdDriver CONSTANT)
    Q_PROPERTY(cQtSignalSlotContinuousControllerDriver* depthDriver READ GetDepthDriver CONSTANT)
    Q_PROPERTY(cQtBooleanSwitchDriver* bypassDriver READ GetBypassDriver CONSTANT)
public:
    explicit cDuckerGraphBackend(QObject* parent) : QObject(parent) {}

    virtual cQtSignalSlotContinuousControllerDriver* GetThresholdDriver() const { return nullptr; }
    virtual cQtSignalSlotContinuousControllerDriver* GetDepthDriver() const { return nullptr; }
    virtual cQtBooleanSwitchDriver* GetBypassDriver() const { return nullptr; }
};
