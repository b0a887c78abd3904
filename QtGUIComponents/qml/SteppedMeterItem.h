#pragma once

// A meter of discrete steps (LED pips, segments, lamps) drawn as one
// scene-graph node from two ready-made pictures, all steps unlit and all
// lit, which the item takes its size from: resource files ("qrc:/...") or
// the graphics factory's own ("image://graphicsfactory/<style> Size:WxH",
// painted at that size). The state (lit steps, peak step)
// comes from a stepped-meter driver or an adaptor, read at each paint; a
// paint is asked for only when the source announces a new state, so a still
// meter costs no frames. Setters and updateTextures run on the GUI thread;
// updatePaintNode on the render thread while the GUI thread is held, so the
// members need no lock. Made by QML; it owns neither source.
// Whole types: QPointer and the properties need them.
#include "QtGUIComponents/qml/SteppedMeterAdaptor.h"
#include "QtGUIComponents/qml/SteppedMeterDriver.h"

#include <QImage>
#include <QPointer>
#include <QQuickItem>
#include <QString>

class SteppedMeterItem : public QQuickItem
{
    Q_OBJECT
    Q_PROPERTY(float step READ step WRITE setStep NOTIFY stepChanged)
    Q_PROPERTY(bool horizontal READ horizontal WRITE setHorizontal NOTIFY horizontalChanged)
    Q_PROPERTY(bool inverted READ inverted WRITE setInverted NOTIFY invertedChanged)
    Q_PROPERTY(QString backgroundSource READ backgroundSource WRITE setBackgroundSource NOTIFY
                   backgroundSourceChanged)
    Q_PROPERTY(QString foregroundSource READ foregroundSource WRITE setForegroundSource NOTIFY
                   foregroundSourceChanged)
    Q_PROPERTY(cSteppedMeterAdaptor* adaptor READ adaptor WRITE setAdaptor NOTIFY adaptorChanged)
    Q_PROPERTY(cSteppedMeterDriver* driver READ driver WRITE setDriver NOTIFY driverChanged)
public:
    explicit SteppedMeterItem(QQuickItem* parent = nullptr);
    ~SteppedMeterItem() override;

    float step() const { return mStep; }
    bool horizontal() const { return mHorizontal; }
    bool inverted() const { return mInverted; }
    QString backgroundSource() const { return mBackgroundSource; }
    QString foregroundSource() const { return mForegroundSource; }
    cSteppedMeterAdaptor* adaptor() const { return mAdaptor; }
    cSteppedMeterDriver* driver() const { return mDriver; }
    float GetScaledStep() const { return mScaledStep; }
    const QImage& GetBackground() const { return mBackground; }
    const QImage& GetForeground() const { return mForeground; }

public slots:
    void setStep(float step);
    void setHorizontal(bool horizontal);
    void setInverted(bool inverted);
    void setBackgroundSource(const QString& source);
    void setForegroundSource(const QString& source);
    void setAdaptor(cSteppedMeterAdaptor* adaptor);
    void setDriver(cSteppedMeterDriver* driver);
    void updateScaledStep();
    void updateTextures();

signals:
    void stepChanged(float step);
    void horizontalChanged(bool horizontal);
    void invertedChanged(bool inverted);
    void backgroundSourceChanged();
    void foregroundSourceChanged();
    void adaptorChanged(cSteppedMeterAdaptor* adaptor);
    void driverChanged(cSteppedMeterDriver* driver);

protected:
    QSGNode* updatePaintNode(QSGNode* oldNode, UpdatePaintNodeData* data) override;

private:
    void Rebuild();
    // A resource file's picture, or the graphics factory's painting of a factory source.
    static QImage Picture(const QString& source);

    QString mBackgroundSource;
    QString mForegroundSource;
    bool mDirty = false;
    QImage mBackground;
    QImage mForeground;
    // Cleared when a source goes before the item lets go of it.
    QPointer<cSteppedMeterAdaptor> mAdaptor;
    QPointer<cSteppedMeterDriver> mDriver;
    QMetaObject::Connection mDriverConnection;
    QMetaObject::Connection mAdaptorConnection;
    float mStep = 10.0f;
    float mScaledStep = 0.1f;
    bool mHorizontal = false;
    bool mInverted = false;
};
