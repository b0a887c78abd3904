#pragma once

// The compressor graph's drivers, bound by name to a compressor object's type, threshold, makeup
// gain, ratio, depth, knee and bypass: "<name> Thresh", "<name> Makeup Gain", "<name> Ratio",
// "<name> Depth", "<name> SoftKnee", "<name> Bypass" and "<name> Type", children of the back end
// until it goes, when each is handed to the event loop for deletion (QML may still read it during
// the frame). Made, linked and destroyed on the GUI thread; the drivers make and delete their net
// objects under the message-poll lock; the owner calls DestroyDrivers before deleting it.
#include "JVNet/Core/Types.h"
#include "TouchScreen/Core/DuckerGraphBackend.h"

class cQtIntegerSwitchDriver;

class cCompGraphBackend : public cDuckerGraphBackend
{
    Q_OBJECT
    Q_PROPERTY(cQtSignalSlotContinuousControllerDriver* gainDriver READ GetGainDriver CONSTANT)
    Q_PROPERTY(cQtSignalSlotContinuousControllerDriver* ratioDriver READ GetRatioDriver CONSTANT)
    Q_PROPERTY(cQtBooleanSwitchDriver* kneeDriver READ GetKneeDriver CONSTANT)
    Q_PROPERTY(cQtIntegerSwitchDriver* typeDriver READ GetTypeDriver CONSTANT)
public:
    static constexpr UWORD kThresholdMinimum = 0x5200;
    static constexpr UWORD kThresholdMaximum = 0x9200;
    static constexpr UWORD kGainMinimum = 0x6E00;
    static constexpr UWORD kGainMaximum = 0x9200;
    static constexpr UWORD kRatioMinimum = 0;
    static constexpr UWORD kRatioMaximum = 40;
    static constexpr UWORD kDepthMinimum = 0x8000;
    static constexpr UWORD kDepthMaximum = 0xBC00;
    static constexpr UBYTE kReadDivider = 50;
    // Every driver's net object takes its value on its first parameter.
    static constexpr UWORD kDriverParameter = 0x1000;

    cCompGraphBackend(const char* name, QObject* parent);
    ~cCompGraphBackend() override;

    cQtSignalSlotContinuousControllerDriver* GetThresholdDriver() const override { return mThresholdDriver; }
    cQtSignalSlotContinuousControllerDriver* GetDepthDriver() const override { return mDepthDriver; }
    cQtBooleanSwitchDriver* GetBypassDriver() const override { return mBypassDriver; }
    cQtSignalSlotContinuousControllerDriver* GetGainDriver() const { return mGainDriver; }
    cQtSignalSlotContinuousControllerDriver* GetRatioDriver() const { return mRatioDriver; }
    cQtBooleanSwitchDriver* GetKneeDriver() const { return mKneeDriver; }
    cQtIntegerSwitchDriver* GetTypeDriver() const { return mTypeDriver; }

    // Seven links from the object's parameters to the drivers, each asking for the current value;
    // type and bypass are only heard, the others are sent back too. remove takes them away. False,
    // with a trace, when a link could not be queued (no builder, a destroyed driver, a long name).
    bool Link(const char* object, bool remove, UWORD typeParameter, UWORD thresholdParameter, UWORD gainParameter,
              UWORD ratioParameter, UWORD depthParameter, UWORD kneeParameter, UWORD bypassParameter);
    void DestroyDrivers();

public slots:
    // A drag on the graph: x from 0 to 1 spans -72 dB to +20 dB, which the threshold driver clamps
    // to its range and sends on its next tick; y plays no part.
    void setThresholdFromPos(double x, double y);

private:
    cQtSignalSlotContinuousControllerDriver* mThresholdDriver;
    cQtSignalSlotContinuousControllerDriver* mGainDriver;
    cQtSignalSlotContinuousControllerDriver* mRatioDriver;
    cQtSignalSlotContinuousControllerDriver* mDepthDriver;
    cQtBooleanSwitchDriver* mKneeDriver;
    cQtBooleanSwitchDriver* mBypassDriver;
    cQtIntegerSwitchDriver* mTypeDriver;
};
