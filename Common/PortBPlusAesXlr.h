#pragma once

// The port-B AES/XLR card (card IDs 28 to 31): three digital inputs with
// sample-rate converters and a digital output. Its net object "Port B Plus
// AES Option Card, %02d" keeps the sample rate, the three SRC bypasses and
// the output mode across restarts and carries them on JVNet; the card's
// set-up cycle takes a pending hardware update from it. The output mode is
// left out of the status message: the port-B output-mode show helper keeps
// it for shows.
//
// The net object's mutex guards its values and the hardware-update flag; the
// card's cycle (on the USB thread, under the USB manager's lock) takes it too,
// after the USB manager's lock, never across a device-file access. Created
// and destroyed by the port-B manager under the message-poll lock.
#include "Common/OptionCardDriverBase.h"
#include "Common/Qt/GuardedStorageBlock.h"
#include "JVNet/Core/NetObject.h"
#include "JVNet/Core/Types.h"

#include <chrono>
#include <memory>
#include <mutex>

class cPortBPlusAESXLRNetObject;

// The hardware's own codes, kept and sent as they are.
enum ePortBPlusAESXlrMode : SLONG
{
    PORT_B_AES_XLR_MODE_0 = 0,
    PORT_B_AES_XLR_MODE_1 = 1,
};
enum ePortBPlusAESXlrSampleRate : SLONG
{
    PORT_B_AES_XLR_SAMPLE_RATE_DEFAULT = 3,
};

class cPortBPlusAesXlr : public cOptionCardDriverBase
{
public:
    static constexpr UBYTE kUSBAddress = 21;
    static constexpr SLONG kStateRunning = 8;
    static constexpr std::chrono::milliseconds kSettle{4};

    cPortBPlusAesXlr(cUSBManager* usb, UBYTE programmingDevice, UBYTE cardDevice, bool newHardware);
    ~cPortBPlusAesXlr() override;

    bool USBSetup() override;
    void USBReturn() override;
    void CreateNetObjects(cNonVolatileStorageManager& storage, UBYTE index) override;
    cNetObject* GetNetObject() override;
    void SetRecallFilter(bool filter) override;

    // Mode 0 until the net object exists.
    ePortBPlusAESXlrMode GetDigiOutMode() const;
    void SetDigiOutMode(ePortBPlusAESXlrMode mode);
    SLONG GetSetupState() const { return mSetupState; }
    // Starts the set-up sequence from the idle state.
    void StartSetup();
    cPortBPlusAESXLRNetObject* GetAESNetObject() const { return mNetObject.get(); }

    void ProgRegSPI(UBYTE) {}
    void ProgDIRs() {}
    void ProgDITs(UBYTE, UBYTE) {}
    void ProgAndCtrlRegSPI(UBYTE, UBYTE) {}

private:
    [[maybe_unused]] UBYTE mProgrammingDevice;
    SLONG mSetupState = 0;
    bool mNewHardware;
    std::unique_ptr<cPortBPlusAESXLRNetObject> mNetObject;
    std::chrono::steady_clock::time_point mWaitUntil{};
};

class cPortBPlusAESXLRNetObject : public cNetObject
{
public:
    static constexpr const char* kNameFormat = "Port B Plus AES Option Card, %02d";
    static constexpr UWORD kNumberOfParameters = 5;
    static constexpr UWORD SENTINEL_BEGINNING = 0xFF45;
    static constexpr UWORD SENTINEL_END = 0x5678;
    static constexpr UBYTE kStatusVersion = 1;
    static constexpr UBYTE kStatusLength = 5;
    static constexpr UBYTE kNumberOfInputs = 3;
    enum eParameter : UWORD
    {
        PARAM_SAMPLE_RATE = PARAMETER_BASE + 0,
        PARAM_SRC_BYPASS_1 = PARAMETER_BASE + 1,
        PARAM_SRC_BYPASS_3 = PARAMETER_BASE + 3,
        PARAM_OUTPUT_MODE = PARAMETER_BASE + 4,
    };

    cPortBPlusAESXLRNetObject(const char* name, cNonVolatileStorageManager& storage, bool newHardware,
                              cPortBPlusAesXlr* card);
    ~cPortBPlusAESXLRNetObject() override;

    void EntrypointMessage(cJVNetMessage& message) override;
    void UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod, UWORD sourceMethod) override;

    void SetRecallFilter(bool filter) { mRecallFilter = filter; }
    void SetDigiOutMode(ePortBPlusAESXlrMode mode);
    ePortBPlusAESXlrMode GetDigiOutMode() const;
    SLONG GetSampleRate() const;
    bool GetSRCBypass(UBYTE input) const;
    bool IsHardwareUpdatePending() const;
    // Clears the pending flag and answers whether it was set.
    bool TakeHardwareUpdate();
    bool HasChangedSinceTracking() const { return mChanged; }

    template <class tObject>
    friend bool TakeCardSceneMethod(tObject&, cJVNetMessage&, bool, bool&, bool&);

private:
    void HandleParameter(cJVNetMessage& message);
    // The stored byte of parameter 0..4.
    UBYTE ParameterValue(UWORD parameter) const;
    void StoreParameter(UWORD parameter, UBYTE value);
    void AnswerStatus(const cJVNetMessage& request);
    void SetStatus(const cJVNetMessage& message);

    [[maybe_unused]] cPortBPlusAesXlr* mCard;
    mutable std::mutex mLock;
    bool mHardwareUpdatePending = true;
    bool mRecallFilter = false;
    bool mTrackingChanges = false;
    bool mChanged = false;
    cGuardedStorageBlock<sUnalignedValue<SLONG>, sUnalignedValue<SLONG>, UBYTE, UBYTE, UBYTE> mStored;
};
