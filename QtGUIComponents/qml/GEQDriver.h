#pragma once

// The graph driver of one graphic EQ: keeps the latest bypass state and band
// coefficients that the engine sent to its net object and hands them to the
// response graph by signals and getters. The net object writes on the message
// thread, and the signals that tell of it go out on the driver's thread, never
// inside a delivery (DriverSignals.h): a GUI receiver that disconnects then
// races no emission. The graph reads through the getters, so the band
// table is guarded by mBandsLock (no other lock is taken under it, and no
// signal is emitted while it is held); the bypass flag is atomic. Made, linked
// and destroyed on the GUI thread by its page or strip back end; the net
// object is made and deleted under the message-poll lock.
#include "JVNet/Core/AudioDriver.h"
#include "QtGUIComponents/qml/GEQDriverInterface.h"

#include <QMutex>

#include <atomic>
#include <vector>

class cGEQNetObject;

class cGEQDriver : public cGEQDriverInterface, public cAudioDriver
{
    Q_OBJECT
public:
    // 1 to 255 bands; 0 is traced and taken as 1.
    cGEQDriver(const char* name, UBYTE bands, QObject* parent);
    ~cGEQDriver() override;

    UBYTE GetNumberOfBands() const { return mBands; }
    // Null once destroyed.
    cGEQNetObject* GetNetObject() const;

    // The named object's bypass, band-data and redraw parameters to ours, or with remove their
    // removal; false, with a trace, once the net object is destroyed or a link could not be queued.
    bool Link(const char* object, UWORD bypassParam, UWORD bandParam, UWORD redrawParam, UBYTE remove);
    // Harmless twice.
    void DestroyDriver();

    bool GetBypassed() const override { return mBypassed.load(std::memory_order_relaxed); }
    // A band past the last reads as zeros, with a trace.
    sGEQBandCoefficients GetBandData(UBYTE band) const override;

public slots:
    // Message thread (from the net object); store and announce what differs. A band past the last
    // is traced and dropped.
    void WriteBypassed(bool Bypassed) override;
    void WriteBandData(UBYTE BandIndex, SLONG A0, SLONG A1, SLONG A2, SLONG B1, SLONG B2) override;
    void RequestRedraw() override;

private:
    const UBYTE mBands;
    mutable QMutex mBandsLock;
    std::vector<sGEQBandCoefficients> mBandTable;
    std::atomic<bool> mBypassed{false};
};
