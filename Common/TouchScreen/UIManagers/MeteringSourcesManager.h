#pragma once

// The touch screen's client of the engine's "Global Metering Sources": the
// points in the input and in the mix channel at which the metering pages take
// their meters, mirrored both ways by one integer switch driver each and
// described in words for the pages. One for the whole touch screen, built on
// first use by the UI manager holder, on the GUI thread; the drivers receive
// the engine's values on the message thread and announce them here queued, and
// this object's signals then reach the metering page back end directly.
// Released by DestroyDrivers and a deferred deletion. No lock of its own.
#include "Common/MeteringUtility.h"
#include "JVNet/Core/Types.h"

#include <QObject>
#include <QString>

class cQtIntegerSwitchDriver;

class cMeteringSourcesManager : public QObject
{
    Q_OBJECT
    Q_PROPERTY(eMeterType inputMeterSourcePoint READ GetInputMeterSourcePoint WRITE setInputMeterSourcePoint NOTIFY
                   inputMeterSourcePointChanged)
    Q_PROPERTY(QString inputMeterSourcePointDescription READ GetInputMeterSourcePointDescription NOTIFY
                   inputMeterSourcePointChanged)
    Q_PROPERTY(eMeterType mixMeterSourcePoint READ GetMixMeterSourcePoint WRITE setMixMeterSourcePoint NOTIFY
                   mixMeterSourcePointChanged)
    Q_PROPERTY(QString mixMeterSourcePointDescription READ GetMixMeterSourcePointDescription NOTIFY
                   mixMeterSourcePointChanged)
public:
    static constexpr const char* kInputDriverName = "Global Input Metering Sources";
    static constexpr const char* kMixDriverName = "Global Mix Metering Sources";
    static constexpr const char* kGlobalSourcesName = "Global Metering Sources";
    static constexpr UWORD kInputParameter = 0x1000;
    static constexpr UWORD kMixParameter = 0x1001;
    // What stands until the engine's values arrive.
    static constexpr eMeterType kDefaultInputPoint = METER_INPUT_POST_DELAY;
    static constexpr eMeterType kDefaultMixPoint = METER_MIX_POST_FADER;
    static constexpr UBYTE kReadDivider = 50;

    explicit cMeteringSourcesManager(QObject* parent);
    ~cMeteringSourcesManager() override;

    eMeterType GetInputMeterSourcePoint() const;
    eMeterType GetMixMeterSourcePoint() const;
    QString GetInputMeterSourcePointDescription() const;
    QString GetMixMeterSourcePointDescription() const;
    cQtIntegerSwitchDriver* GetInputDriver() const { return mInputDriver; }
    cQtIntegerSwitchDriver* GetMixDriver() const { return mMixDriver; }

    // The drivers' net objects go; harmless twice.
    void DestroyDrivers();

public slots:
    // The driver announces only a value that differs.
    void setInputMeterSourcePoint(eMeterType point);
    void setMixMeterSourcePoint(eMeterType point);

signals:
    void inputMeterSourcePointChanged(eMeterType point);
    void mixMeterSourcePointChanged(eMeterType point);

private:
    cQtIntegerSwitchDriver* mInputDriver;
    cQtIntegerSwitchDriver* mMixDriver;
};
