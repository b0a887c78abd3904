#pragma once

// One meter of a hub lookup for QML and the scene-graph meters: its value and
// held peak, raw or as a fraction of the meter's display range. A driver that
// signals keeps the pair it last saw and emits StateChanged() when a metering
// update changes it (or on every update once forced); one that does not reads
// the lookup's published entry on every read. GUI thread; its QObject parent is
// its lookup, and its owner deletes it, at the latest the lookup does.
#include "JVNet/Core/Types.h"

#include <QObject>

#include <utility>

class cMeterHubLookup;

class cMeterHubDriver : public QObject
{
    Q_OBJECT
    Q_PROPERTY(float value READ GetValue NOTIFY StateChanged)
    Q_PROPERTY(GAIN gainValue READ GetGainValue NOTIFY StateChanged)
    Q_PROPERTY(float peak READ GetPeak NOTIFY StateChanged)
    Q_PROPERTY(GAIN gainPeak READ GetGainPeak NOTIFY StateChanged)
    Q_PROPERTY(GAIN bottomOfMeter READ GetBottomOfMeter CONSTANT)
    Q_PROPERTY(GAIN topOfMeter READ GetTopOfMeter CONSTANT)
public:
    cMeterHubDriver(cMeterHubLookup* lookup, int index, GAIN bottom, GAIN top, bool signalOnChange,
                    bool signalAlways);
    ~cMeterHubDriver() override;

    float GetValue() const { return GetFloatForGAIN(ReadPair().first); }
    GAIN GetGainValue() const { return ReadPair().first; }
    float GetPeak() const { return GetFloatForGAIN(ReadPair().second); }
    GAIN GetGainPeak() const { return ReadPair().second; }
    GAIN GetBottomOfMeter() const { return mBottom; }
    GAIN GetTopOfMeter() const { return mTop; }
    int GetIndex() const { return mIndex; }
    // The lookup whose meteringProcessed() says when this meter may have moved.
    cMeterHubLookup* GetLookup() const { return mLookup; }
    bool GetUseHeldValues() const { return mUseHeldValues; }

    // Value and peak in one word, the value in the low half.
    ULONG GainPeak() const;
    // Value and peak as fractions of the range.
    std::pair<float, float> FloatGainPeak() const;
    // The gain held to bottom..top, as a fraction of the range from bottom.
    float GetFloatForGAIN(GAIN gain) const;
    // From now on every metering update emits StateChanged(), changed or not.
    void ForceSignalAllUpdates();

signals:
    void StateChanged();

public slots:
    void MeteringProcessed();

private:
    // The held pair, or the published entry.
    std::pair<GAIN, GAIN> ReadPair() const;
    void Follow();

    cMeterHubLookup* mLookup;
    int mIndex;
    GAIN mBottom;
    GAIN mTop;
    int mRange;
    bool mSignalOnChange;
    bool mSignalAlways;
    bool mUseHeldValues;
    GAIN mHeldValue;
    GAIN mHeldPeak;
};
