#pragma once

// The one EQ graph driver: keeps the current values of its bands and owns the
// net object that exchanges them with the engine. The GUI thread writes and
// reads through the interface; the net object, on the syscall thread, reads on
// its tick and applies received values with the Update operations, which store
// a changed value and announce it (queued to the GUI thread when the message
// thread or the poll lock is where they run). Every value is one atomic, so the
// two threads share them without a lock. Made, linked and destroyed on the GUI
// thread; the net object is made and deleted under the message-poll lock.
#include "JVNet/Core/AudioDriver.h"
#include "QtGUIComponents/qml/PEQDriverInterface.h"

#include <atomic>
#include <memory>

class cPEQNetObject2;

class cPEQDriver : public cPEQDriverInterface, public cAudioDriver
{
    Q_OBJECT
public:
    static constexpr UWORD kDefaultBandPassFreq = 26007;

    // 1 to 255 bands; 0 is traced and taken as 1.
    cPEQDriver(const char* name, UBYTE bands, QObject* parent);
    ~cPEQDriver() override;

    UBYTE GetNumberOfBands() const { return mBands; }
    // Null once destroyed.
    cPEQNetObject2* GetNetObject() const;

    // Forwarded to the net object; false, with a trace, once it is destroyed.
    bool LinkBypass(const char* name, UWORD parameter, UBYTE remove);
    bool LinkBand(UBYTE band, const char* name, UWORD bypass, UWORD freqRange, UWORD freq, UWORD width, UWORD gain,
                  UWORD type, UWORD hpfType, UWORD lpfType, UWORD bandPass, UWORD bandPassFreq, UBYTE remove,
                  bool bypassDefault, UWORD freqRangeMinDefault, UWORD freqRangeMaxDefault, UWORD freqDefault,
                  UWORD widthDefault, GAIN gainDefault, UBYTE typeDefault, UBYTE hpfTypeDefault,
                  UBYTE lpfTypeDefault, bool bandPassDefault, UWORD bandPassFreqDefault);
    // Harmless twice.
    void DestroyDriver();

    // A band past the last reads 0 (false) with a trace.
    GAIN ReadBandGain(UBYTE band) const override;
    UWORD ReadBandFreq(UBYTE band) const override;
    UWORD ReadBandWidthIndex(UBYTE band) const override;
    UBYTE ReadBandEQType(UBYTE band) const override;
    UWORD ReadBandFreqRangeMin(UBYTE band) const override;
    UWORD ReadBandFreqRangeMax(UBYTE band) const override;
    bool ReadBandBypassed(UBYTE band) const override;
    UWORD ReadBandPassFreq() const override { return mBandPassFreq.load(std::memory_order_relaxed); }
    bool ReadBandPass() const override { return mBandPass.load(std::memory_order_relaxed); }
    bool ReadFullyBypassed() const override { return mFullyBypassed.load(std::memory_order_relaxed); }
    UBYTE ReadBandHPFType() const override { return mHPFType.load(std::memory_order_relaxed); }
    UBYTE ReadBandLPFType() const override { return mLPFType.load(std::memory_order_relaxed); }

    // Store a value that differs and announce it; a band past the last is traced and dropped.
    void UpdateBandGain(UBYTE band, GAIN gain);
    void UpdateBandFreq(UBYTE band, UWORD freq);
    void UpdateBandWidthIndex(UBYTE band, UWORD width);
    void UpdateBandEQType(UBYTE band, UBYTE type);
    void UpdateBandBypassed(UBYTE band, bool bypassed);
    void UpdateBandFreqRange(UBYTE band, UWORD min, UWORD max);
    void UpdateBandPass(bool bandPass);
    void UpdateBandPassFreq(UWORD freq);
    void UpdateFullyBypassed(bool bypassed);
    void UpdateHPFType(UBYTE type);
    void UpdateLPFType(UBYTE type);

public slots:
    // Store only: no signal, no message (the tick sends what differs).
    void WriteBandGain(UBYTE BandIndex, GAIN Gain) override;
    void WriteBandFreq(UBYTE BandIndex, UWORD Freq) override;
    void WriteBandWidthIndex(UBYTE BandIndex, UWORD WidthIndex) override;
    void WriteBandFreqRange(UBYTE BandIndex, UWORD FreqMin, UWORD FreqMax) override;
    void WriteBandEQType(UBYTE BandIndex, UBYTE Type) override;
    void WriteBandBypassed(UBYTE BandIndex, bool Bypass) override;
    void WriteBandPassFreq(UWORD BandPassFreq) override;
    void WriteBandPass(bool BandPass) override;
    void WriteFullyBypassed(bool Bypass) override;
    void WriteBandHPFType(UBYTE HPFType) override;
    void WriteBandLPFType(UBYTE LPFType) override;

private:
    struct sBand
    {
        std::atomic<GAIN> mGain{0};
        std::atomic<UWORD> mFreq{0};
        std::atomic<UWORD> mWidth{0};
        std::atomic<UBYTE> mType{0};
        std::atomic<bool> mBypassed{false};
        std::atomic<UWORD> mRangeMin{0};
        std::atomic<UWORD> mRangeMax{0};
    };

    const sBand* Band(UBYTE band) const;
    sBand* Band(UBYTE band);
    // One field of one band: read (0 for a band past the last), stored, or stored and announced
    // when it differs.
    template <typename tValue>
    tValue ReadField(UBYTE band, std::atomic<tValue> sBand::*field) const;
    template <typename tValue>
    void WriteField(UBYTE band, std::atomic<tValue> sBand::*field, tValue value);
    template <typename tValue, typename tAnnounce>
    void UpdateField(UBYTE band, std::atomic<tValue> sBand::*field, tValue value, tAnnounce&& announce);

    const UBYTE mBands;
    std::unique_ptr<sBand[]> mBand;
    std::atomic<UBYTE> mHPFType{0};
    std::atomic<UBYTE> mLPFType{0};
    std::atomic<UWORD> mBandPassFreq{kDefaultBandPassFreq};
    std::atomic<bool> mBandPass{false};
    std::atomic<bool> mFullyBypassed{false};
};
