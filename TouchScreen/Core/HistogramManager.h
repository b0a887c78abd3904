#pragma once

// The touch screen's gain-reduction histogram drivers: one per input
// compressor, per input gate and per mix compressor, linked to the metering
// repeater's gain-reduction meters and to the bypass switches of their
// processing blocks. Every input configuration change replaces the 192 input
// drivers and every mixer configuration change the 56 mix drivers; a back
// end shows a channel's driver through ConnectCompWidget/ConnectGateWidget.
// GUI thread only; the drivers take the message-poll lock themselves.
#include "Common/StageBox/InputStereoConfiguration.h"
#include "Common/StageBox/MixerConfigurationSettings.h"
#include "JVNet/Core/Types.h"

#include <QObject>

#include <array>
#include <string>

class cChannel;
class cHistogramBackend;
class cHistogramDriver;

class cHistogramManager : public QObject
{
    Q_OBJECT
public:
    static constexpr UBYTE kNumberOfInputs = 96;
    static constexpr UBYTE kNumberOfMixes = 56;
    static constexpr UWORD kCapacity = 500;
    // The bypass parameters of the compressor and gate intermediates.
    static constexpr UWORD kCompressorBypass = 0x1007;
    static constexpr UWORD kGateBypass = 0x1009;

    // What the drivers are linked by: the engine's name prefix and its configurations.
    struct sEngineView
    {
        std::string mPrefix;
        sMixerConfigurationSettings mMixer;
        sInputConfigurationSettings mInputs;
    };

    // Builds every driver at once. Derived managers that override EngineView call Rebuild() after it.
    explicit cHistogramManager(bool build = true);
    ~cHistogramManager() override;

    void Rebuild();
    void NewInputConfiguration();
    void NewMixerConfiguration(bool fromShowRecall);
    void LinkMixOutputHistogram(UBYTE mix, char* name, size_t size);

    void ConnectCompWidget(cHistogramBackend* backend, cChannel* previous, cChannel* current);
    void ConnectGateWidget(cHistogramBackend* backend, cChannel* previous, cChannel* current);

    cHistogramDriver* GetInputCompDriver(UBYTE input) const { return input < kNumberOfInputs ? mInputComp[input] : nullptr; }
    cHistogramDriver* GetInputGateDriver(UBYTE input) const { return input < kNumberOfInputs ? mInputGate[input] : nullptr; }
    cHistogramDriver* GetMixCompDriver(UBYTE mix) const { return mix < kNumberOfMixes ? mMixComp[mix] : nullptr; }

signals:
    void InputConfigurationChanged();
    void MixerConfigurationChanged();

public slots:
    void CreateInputHistograms();
    void CreateMixOutputHistograms();

protected:
    // By default the stage-box discovery object's prefix and configurations.
    virtual sEngineView EngineView() const;

private:
    cHistogramDriver* CompDriverOf(const cChannel* channel) const;
    cHistogramDriver* GateDriverOf(const cChannel* channel) const;
    void Connect(cHistogramBackend* backend, cHistogramDriver* previous, cHistogramDriver* current);

    std::array<cHistogramDriver*, kNumberOfInputs> mInputComp{};
    std::array<cHistogramDriver*, kNumberOfInputs> mInputGate{};
    std::array<cHistogramDriver*, kNumberOfMixes> mMixComp{};
    // The configuration the mix drivers were linked by, for the channels' mix numbers.
    sMixerConfigurationSettings mMixer;
    std::string mPrefix;
};
