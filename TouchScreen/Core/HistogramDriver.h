#pragma once

// One gain-reduction histogram source of the touch screen: the meter net
// object named after it takes a compressor's or gate's gain-reduction meter
// from the metering repeater and its bypass switch, and the driver keeps the
// last values in a ring buffer for whichever histogram back end shows its
// channel. Values and the bypass arrive on the syscall thread inside a
// delivery; their signals go out on the driver's own (GUI) thread outside it
// (DriverSignals.h), and NewNetworkValue fills the buffer there, so the buffer
// is touched on the GUI thread alone and a receiver that lets go races no
// emission. The bypass flag is atomic. The display driver is made and deleted
// under the message-poll lock. Owned by the histogram manager.
#include "JVNet/Core/MeterDriverBase.h"
#include "JVNet/Core/Types.h"

#include <QObject>

#include <atomic>
#include <memory>
#include <vector>

class cMeterWidgetDisplayDriver;

class cHistogramDriver : public QObject, public cMeterDriverBase
{
    Q_OBJECT
public:
    static constexpr UWORD kMeterParameter = 0x1000;
    static constexpr UWORD kBypassParameter = 0x1006;
    static constexpr SWORD kNoValue = -32767;

    // GUI thread; takes the message-poll lock for the display driver.
    cHistogramDriver(QObject* parent, const char* name, UWORD capacity);
    ~cHistogramDriver() override;

    // Queue a link from a source object's parameter to the meter or bypass input.
    void LinkMeteringParameter(const char* source, UWORD parameter, UBYTE remove);
    void LinkBypassParameter(const char* source, UWORD parameter, UBYTE remove);

    // Syscall thread, from the display driver.
    void SetName(const char* name) override;
    void NewMeterValueLog(GAIN level, GAIN peak) override;
    void SetDisplayStateToggle(bool enabled) override;
    bool UseDisplayValueNoBallistics() override { return false; }

    // GUI thread: fills the buffer with "no value" without signals.
    void Reset();
    UWORD GetCapacity() const { return mCapacity; }
    UWORD GetCount() const { return mCount; }
    // The values from the oldest to the newest.
    std::vector<SWORD> GetValues() const;
    bool IsEnabled() const { return mEnabled.load(); }
    const char* GetMeterNetName() const;

signals:
    void CacheUpdated(short value);
    void EnabledChanged(bool enabled);
    void NewNetworkValue(short value);

public slots:
    void NetworkValueRecieved(short value);

private:
    void Add(SWORD value);

    const UWORD mCapacity;
    std::atomic<bool> mEnabled{false};
    std::vector<SWORD> mBuffer;
    UWORD mOldest = 0;
    UWORD mWrite = 0;
    UWORD mCount = 0;
    std::unique_ptr<cMeterWidgetDisplayDriver> mDisplayDriver;
};
