#pragma once

// The gate graph's drivers, bound by name to a gate object's type, threshold,
// depth and bypass: "<name> Thresh", "<name> Depth", "<name> Bypass" and
// "<name> Type", children of the back end. Made, linked and destroyed on the
// GUI thread (the drivers make and delete their net objects under the
// message-poll lock); the owner calls DestroyDrivers before deleting it.
#include "JVNet/Core/Types.h"
#include "TouchScreen/Core/DuckerGraphBackend.h"

class cQtIntegerSwitchDriver;

class cGateGraphBackend : public cDuckerGraphBackend
{
    Q_OBJECT
    Q_PROPERTY(cQtIntegerSwitchDriver* typeDriver READ GetTypeDriver CONSTANT)
public:
    static constexpr UWORD kThresholdMinimum = 0x3800;
    static constexpr UWORD kThresholdMaximum = 0x8C00;
    static constexpr UWORD kDepthMinimum = 0x8000;
    static constexpr UWORD kDepthMaximum = 0xBC00;
    static constexpr UBYTE kReadDivider = 50;

    cGateGraphBackend(const char* name, QObject* parent);
    ~cGateGraphBackend() override;

    cQtSignalSlotContinuousControllerDriver* GetThresholdDriver() const override { return mThresholdDriver; }
    cQtSignalSlotContinuousControllerDriver* GetDepthDriver() const override { return mDepthDriver; }
    cQtBooleanSwitchDriver* GetBypassDriver() const override { return mBypassDriver; }
    cQtIntegerSwitchDriver* GetTypeDriver() const { return mTypeDriver; }

    // Every link two-way and asking for the current value; remove takes them away.
    void Link(const char* object, bool remove, UWORD typeParam, UWORD thresholdParam, UWORD depthParam,
              UWORD bypassParam);
    void DestroyDrivers();

private:
    cQtSignalSlotContinuousControllerDriver* mThresholdDriver;
    cQtSignalSlotContinuousControllerDriver* mDepthDriver;
    cQtBooleanSwitchDriver* mBypassDriver;
    cQtIntegerSwitchDriver* mTypeDriver;
};
