#pragma once

// A meter driver that also counts its level against a list of gain
// thresholds (highest first, in 1/256 dB), after adding an alignment, into
// the state of a stepped meter: the lit steps and the peak step. Made, linked
// and destroyed like any meter driver by the page back end that owns it (GUI
// thread, net object under the message-poll lock). NewMeterValueLog runs on
// the syscall thread; the state is one 64-bit atomic word, so the render
// thread's paint reads a lit count and a peak step of the same update, and
// meterStateChanged goes out on the driver's thread (DriverSignals.h).
#include "JVNet/Core/Types.h"
#include "QtGUIComponents/Drivers/QtSignalSlotMeterDriver.h"
#include "QtGUIComponents/qml/SteppedMeterState.h"

#include <QList>
#include <QVariantList>

#include <atomic>
#include <cstdint>
#include <vector>

class cSteppedMeterDriver : public cQtSignalSlotMeterDriver
{
    Q_OBJECT
    Q_PROPERTY(cMeterState meterState READ meterState WRITE setMeterState NOTIFY meterStateChanged)
    // For a page that draws the steps itself: how many, and their thresholds as the list gives them.
    Q_PROPERTY(int stepCount READ GetStepCount CONSTANT)
    Q_PROPERTY(QVariantList thresholds READ GetThresholdList CONSTANT)
public:
    // The list must not be empty: its lowest entry is the driver's bottomOfMeter, its highest the topOfMeter.
    cSteppedMeterDriver(const QList<GAIN>& gainThresholds, GAIN alignment, QObject* parent, const char* name,
                        GAIN attackStep, GAIN decayStep, bool startAtZero, eBallisticsSetting ballistics);

    // Any thread.
    cMeterState meterState() const { return cMeterState::Unpack(mMeterState.load(std::memory_order_acquire)); }
    // GUI thread; a different state is stored and announced.
    void setMeterState(const cMeterState& state);

    // Syscall thread: counts the aligned level and peak, then hands both on unaligned to the base.
    void NewMeterValueLog(GAIN gain, GAIN peak) override;

    // The level plus the alignment, held at 32767; minus infinity stays minus infinity.
    GAIN Align(GAIN gain) const;
    // The steps the aligned level lights.
    int GetPipIndex(GAIN gain) const;
    GAIN GetAlignment() const { return mAlignment; }
    const std::vector<GAIN>& GetGainThresholds() const { return mThresholds; }
    int GetStepCount() const { return int(mThresholds.size()); }
    QVariantList GetThresholdList() const;

signals:
    void meterStateChanged(cMeterState state);

private:
    // Stores the state when it differs; true when it did.
    bool Store(const cMeterState& state);

    const std::vector<GAIN> mThresholds;
    const GAIN mAlignment;
    std::atomic<std::uint64_t> mMeterState{0};
};
