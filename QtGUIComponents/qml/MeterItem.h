#pragma once

// A scene-graph bar meter over a meter-hub driver: when it draws it reads the
// driver's value and peak as fractions (FloatGainPeak) and fills that share of
// its height, with the peak as a line; the driver's StateChanged() asks for the
// next frame. Lives on the GUI thread; the driver belongs to whoever made it,
// and a driver deleted first leaves the meter empty.
#include "QtGUIComponents/qml/HubDriverLink.h"

#include <QColor>
#include <QPointer>
#include <QQuickItem>

class cMeterHubDriver;

class MeterItem : public QQuickItem
{
    Q_OBJECT
    Q_PROPERTY(cMeterHubDriver* meterHubDriver READ meterHubDriver WRITE setMeterHubDriver NOTIFY meterHubDriverChanged)
    Q_PROPERTY(QColor barColour READ barColour WRITE setBarColour NOTIFY coloursChanged)
    Q_PROPERTY(QColor peakColour READ peakColour WRITE setPeakColour NOTIFY coloursChanged)
    Q_PROPERTY(QColor backgroundColour READ backgroundColour WRITE setBackgroundColour NOTIFY coloursChanged)
public:
    static constexpr qreal kPeakLineHeight = 2.0;

    explicit MeterItem(QQuickItem* parent = nullptr);
    ~MeterItem() override;

    cMeterHubDriver* meterHubDriver() const { return mHub.mDriver; }
    void setMeterHubDriver(cMeterHubDriver* driver);
    QColor barColour() const { return mBarColour; }
    void setBarColour(const QColor& colour);
    QColor peakColour() const { return mPeakColour; }
    void setPeakColour(const QColor& colour);
    QColor backgroundColour() const { return mBackgroundColour; }
    void setBackgroundColour(const QColor& colour);

signals:
    void meterHubDriverChanged();
    void coloursChanged();

protected:
    QSGNode* updatePaintNode(QSGNode* old, UpdatePaintNodeData* data) override;

private:
    sHubDriverLink mHub;
    QColor mBarColour = QColor(0x30, 0xC0, 0x40);
    QColor mPeakColour = QColor(0xF0, 0xE0, 0x30);
    QColor mBackgroundColour = QColor(0x20, 0x20, 0x20);
};
