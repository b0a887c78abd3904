#pragma once

// The metering of one block of meters as the hub's drivers read it: each
// meter's value after ballistics, its held peak and the updates left before
// the peak falls back. ProcessMetering runs on the syscall thread and works
// in the buffer the drivers do not read; only the exchange of the two
// buffers, and each reader's copy of one entry, hold the mutex. Owned by the
// meter hub and made on its thread, which meteringProcessed() is emitted on.
#include "JVNet/Core/Types.h"

#include <QMutex>
#include <QObject>

#include <vector>

class cJVNetMessage;

class cMeterHubLookup : public QObject
{
    Q_OBJECT
public:
    struct sMeteringData
    {
        GAIN value;
        GAIN peak;
        UWORD hold;
    };

    static constexpr GAIN kNoSignal = -32767;
    // Anything quieter shows as -72 dB.
    static constexpr GAIN kFloor = -18432;
    static constexpr GAIN kAttackStep = 10240;
    static constexpr GAIN kDecayStep = -384;
    // A step of these sizes jumps straight to the incoming value.
    static constexpr GAIN kInstantAttack = 32767;
    static constexpr GAIN kInstantDecay = -32767;
    static constexpr UWORD kPeakHoldCount = 25;
    static constexpr sMeteringData kInitialEntry = {kNoSignal, kNoSignal, 0};

    explicit cMeterHubLookup(int numberOfMeters);
    ~cMeterHubLookup() override;

    int GetNumberOfMeters() const { return int(mFirst.size()); }

    // Syscall thread. Updates the first count meters from the message's big-endian values and
    // publishes them; a message holding fewer values updates only those it holds, the others keep
    // what was last published.
    void ProcessMetering(const cJVNetMessage& message, int count);
    // The ballistics of one update: entry's value moves toward value by at most one step.
    void RampMeter(sMeteringData& entry, GAIN value) const;
    // Publishes the buffer written last; syscall thread.
    void Swap();

    // Any thread: the published entry of one meter, read under the mutex; the initial entry, with a
    // trace, for an index beyond the block.
    sMeteringData ReadEntry(int index) const;

signals:
    void meteringProcessedThreadTransitionSignal();
    void meteringProcessed();

public slots:
    void meteringProcessedThreadTransitionSlot();

private:
    void UpdatePeak(sMeteringData& entry, GAIN value) const;

    GAIN mAttackStep = kAttackStep;
    GAIN mDecayStep = kDecayStep;
    UWORD mPeakHoldCount = kPeakHoldCount;
    std::vector<sMeteringData> mFirst;
    std::vector<sMeteringData> mSecond;
    // Guards mRead, and every read of an entry through it by another thread than the writer's.
    mutable QMutex mMutex;
    sMeteringData* mRead;
    sMeteringData* mWrite;
    // Syscall thread: the last short length traced, so that a peer sending short frames is traced once.
    int mLastShortLength = -1;
};
