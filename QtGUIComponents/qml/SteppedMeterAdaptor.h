#pragma once

// A scene-graph stepped meter (a ladder of lamps) over a meter-hub driver: when
// it draws it reads the driver's value and peak word (GainPeak) and lights, from
// the bottom, every step whose gain threshold the value reaches, and the step
// of the peak. The thresholds, in 1/256 dB from the bottom step up, come from
// QML; the driver's StateChanged() asks for the next frame. GUI thread; the
// driver belongs to whoever made it.
#include "QtGUIComponents/qml/HubDriverLink.h"

#include <QColor>
#include <QList>
#include <QPointer>
#include <QQuickItem>

class cMeterHubDriver;

class cSteppedMeterAdaptor : public QQuickItem
{
    Q_OBJECT
    Q_PROPERTY(cMeterHubDriver* hubDriver READ hubDriver WRITE setHubDriver NOTIFY hubDriverChanged)
    Q_PROPERTY(QList<int> gainThresholds READ gainThresholds WRITE setGainThresholds NOTIFY gainThresholdsChanged)
    Q_PROPERTY(QColor litColour READ litColour WRITE setLitColour NOTIFY coloursChanged)
    Q_PROPERTY(QColor unlitColour READ unlitColour WRITE setUnlitColour NOTIFY coloursChanged)
public:
    static constexpr qreal kStepGap = 1.0;

    explicit cSteppedMeterAdaptor(QQuickItem* parent = nullptr);
    ~cSteppedMeterAdaptor() override;

    cMeterHubDriver* hubDriver() const { return mHub.mDriver; }
    void setHubDriver(cMeterHubDriver* driver);
    QList<int> gainThresholds() const { return mThresholds; }
    void setGainThresholds(const QList<int>& thresholds);
    QColor litColour() const { return mLitColour; }
    void setLitColour(const QColor& colour);
    QColor unlitColour() const { return mUnlitColour; }
    void setUnlitColour(const QColor& colour);

    // The steps lit by a value and the step of a peak (-1 for none), from the bottom.
    int LitSteps(int value) const;
    int PeakStep(int peak) const;

signals:
    void hubDriverChanged();
    void gainThresholdsChanged();
    void coloursChanged();

protected:
    QSGNode* updatePaintNode(QSGNode* old, UpdatePaintNodeData* data) override;

private:
    sHubDriverLink mHub;
    QList<int> mThresholds;
    QColor mLitColour = QColor(0x30, 0xC0, 0x40);
    QColor mUnlitColour = QColor(0x20, 0x30, 0x20);
};
