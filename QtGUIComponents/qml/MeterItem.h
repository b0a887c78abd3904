#pragma once

// The bar meter of the QML pages (channel, gain-reduction and analyser meters):
// one scene-graph node (MeterNode) textured with the unlit and the lit image
// that the graphics factory draws from the style's JSON text, lit by the level
// and the peak of exactly one source: a metering driver, an RTA band or a
// meter-hub driver (looked at first). It keeps no ballistics of its own. A
// hub-driven meter asks for a paint at a metering update of the hub's lookup
// that moved its pair, so a still meter costs no frames.
// Setters and the images run on the GUI thread; updatePaintNode on the render
// thread while the GUI thread is held, so the members need no lock. The
// sources belong to whoever made them; one deleted first is dropped.
#include "Common/TouchScreen/UIManagers/RTABand.h"
#include "QtGUIComponents/Drivers/QtSignalSlotMeterDriver.h"
#include "TouchScreen/Core/MeterHubDriver.h"

#include <QImage>
#include <QPointer>
#include <QQuickItem>
#include <QString>

#include <utility>

class MeterItem : public QQuickItem
{
    Q_OBJECT
    Q_PROPERTY(float peakThickness READ peakThickness WRITE setPeakThickness NOTIFY peakThicknessChanged)
    Q_PROPERTY(bool inverted READ inverted WRITE setInverted NOTIFY invertedChanged)
    Q_PROPERTY(QString composedStyle READ composedStyle WRITE setStyle NOTIFY styleChanged)
    Q_PROPERTY(QString composedAltStyle READ composedAltStyle WRITE setAltStyle NOTIFY altStyleChanged)
    Q_PROPERTY(cQtSignalSlotMeterDriver* driver READ driver WRITE setDriver NOTIFY driverChanged)
    Q_PROPERTY(cRTABand* rtaDriver READ rtaDriver WRITE setRtaDriver NOTIFY rtaDriverChanged)
    Q_PROPERTY(cMeterHubDriver* meterHubDriver READ meterHubDriver WRITE setMeterHubDriver NOTIFY meterHubDriverChanged)
    Q_PROPERTY(bool persistTextures READ persistTextures WRITE setPersistTextures NOTIFY persistTexturesChanged)
    Q_PROPERTY(bool useAlt READ useAlt WRITE setUseAlt NOTIFY useAltChanged)
    Q_PROPERTY(bool hideAllExceptPeak READ hideAllExceptPeak WRITE setHideAllExceptPeak NOTIFY hideAllExceptPeakChanged)
    Q_PROPERTY(bool rtaStyle READ rtaStyle WRITE setRTAStyle NOTIFY rtaStyleChanged)
public:
    explicit MeterItem(QQuickItem* parent = nullptr);
    ~MeterItem() override;

    float peakThickness() const { return mPeakThickness; }
    float scaledPeakThickness() const { return mScaledPeakThickness; }
    bool inverted() const { return mInverted; }
    QString composedStyle() const { return mStyle; }
    QString composedAltStyle() const { return mAltStyle; }
    cQtSignalSlotMeterDriver* driver() const { return mDriver; }
    cRTABand* rtaDriver() const { return mRtaDriver; }
    cMeterHubDriver* meterHubDriver() const { return mMeterHubDriver; }
    bool persistTextures() const { return mPersistTextures; }
    bool useAlt() const { return mUseAlt; }
    bool hideAllExceptPeak() const { return mHideAllExceptPeak; }
    bool rtaStyle() const { return mRtaStyle; }
    // The images of both looks, for the tests.
    QImage background() const { return mBackground; }
    QImage foreground() const { return mForeground; }
    QImage altBackground() const { return mAltBackground; }
    QImage altForeground() const { return mAltForeground; }

public slots:
    void setPeakThickness(float thickness);
    void setInverted(bool inverted);
    void setStyle(const QString& style);
    void setAltStyle(const QString& style);
    void setDriver(cQtSignalSlotMeterDriver* driver);
    void setRtaDriver(cRTABand* band);
    void setMeterHubDriver(cMeterHubDriver* driver);
    void setPersistTextures(bool persist);
    void setUseAlt(bool useAlt);
    void setHideAllExceptPeak(bool hide);
    void setRTAStyle(bool rtaStyle);
    void updatePeakThickness();
    void updateTextures();

signals:
    void peakThicknessChanged(float thickness);
    void invertedChanged(bool inverted);
    void styleChanged();
    void altStyleChanged();
    void driverChanged(cQtSignalSlotMeterDriver* driver);
    void rtaDriverChanged(cRTABand* band);
    void meterHubDriverChanged();
    void persistTexturesChanged(bool persist);
    void useAltChanged(bool useAlt);
    void hideAllExceptPeakChanged();
    void rtaStyleChanged();

protected:
    QSGNode* updatePaintNode(QSGNode* old, UpdatePaintNodeData* data) override;
    void geometryChanged(const QRectF& newGeometry, const QRectF& oldGeometry) override;

private:
    QSize PixelSize() const;
    // Both images of one look from its style text; false, leaving them, when the text is no JSON.
    bool RenderLook(const QString& style, QImage& background, QImage& foreground) const;
    // Render thread: true when every image the shown look needs is there, with a trace for each
    // missing one.
    bool HasImages() const;
    void MarkDirty();
    // Render thread: level and peak, 0 to 1, from the source in use.
    std::pair<float, float> LevelAndPeak();
    // GUI thread, at each metering update of the hub's lookup.
    void HubMeteringProcessed();

    QString mStyle = QStringLiteral("{}");
    QString mAltStyle = QStringLiteral("{}");
    bool mDirty = false;
    QImage mBackground;
    QImage mForeground;
    QImage mAltBackground;
    QImage mAltForeground;
    QPointer<cQtSignalSlotMeterDriver> mDriver;
    QPointer<cRTABand> mRtaDriver;
    QPointer<cMeterHubDriver> mMeterHubDriver;
    QMetaObject::Connection mDriverConnection;
    QMetaObject::Connection mRtaConnection;
    QMetaObject::Connection mHubConnection;
    // The hub's pair as last painted (written while the GUI thread is held).
    std::pair<float, float> mPaintedHubPair{-1.0f, -1.0f};
    float mPeakThickness = 1.0f;
    float mScaledPeakThickness = 0.01f;
    bool mInverted = false;
    bool mPersistTextures = false;
    bool mUseAlt = false;
    bool mHideAllExceptPeak = false;
    bool mRtaStyle = false;
};
