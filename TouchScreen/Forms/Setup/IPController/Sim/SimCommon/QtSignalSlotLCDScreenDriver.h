#pragma once

// The controller simulator's channel screen: the screen net object (owned by the base, named by the
// driver) calls the drawing operations on the syscall thread; each one copies its value and hands
// it to the GUI thread queued, where the property is stored and its signal emitted (only where the
// value changed), so QML never reads a value being written. The changes wait in a list under
// mQueueMutex (this class's only lock, held for the list alone, never while a change is applied or
// a signal emitted); the first of a burst posts the one event that applies them all in their order,
// so that a screen's link burst or a meter's stream costs one wake-up of the GUI thread, not one a
// value. Made, read and deleted on the GUI thread by its simulated strip; the destructor
// unregisters and deletes the net object under the message-poll lock first.
#include "Common/SoftControls/IPCtlrLCDScreenNetObject.h"

#include <QColor>
#include <QMutex>
#include <QObject>
#include <QString>

#include <functional>
#include <vector>

class cQtSignalSlotLCDScreenDriver : public QObject, public cLCDScreenDriverBase
{
    Q_OBJECT
    Q_PROPERTY(QColor borderColour READ GetBorderColour NOTIFY BorderColourChanged)
    Q_PROPERTY(QColor mixSendColour READ GetMixSendColour NOTIFY MixSendColourChanged)
    Q_PROPERTY(QColor textColour READ GetTextColour NOTIFY TextColourChanged)
    Q_PROPERTY(int northWidgetType READ GetNorthWidgetType NOTIFY NorthWidgetTypeChanged)
    Q_PROPERTY(QColor northButtonWidgetOffColour READ GetNorthButtonWidgetOffColour
                   NOTIFY NorthButtonWidgetOffColourChanged)
    Q_PROPERTY(QColor northButtonWidgetOnColour READ GetNorthButtonWidgetOnColour
                   NOTIFY NorthButtonWidgetOnColourChanged)
    Q_PROPERTY(bool northButtonWidgetState READ GetNorthButtonWidgetState NOTIFY NorthButtonWidgetStateChanged)
    Q_PROPERTY(QString northText READ GetNorthText NOTIFY NorthTextChanged)
    Q_PROPERTY(QString midAreaText1 READ GetMidAreaText1 NOTIFY MidAreaText1Changed)
    Q_PROPERTY(QString midAreaText2 READ GetMidAreaText2 NOTIFY MidAreaText2Changed)
    Q_PROPERTY(int eastWidgetType READ GetEastWidgetType NOTIFY EastWidgetTypeChanged)
    Q_PROPERTY(double eastFaderWidgetValue READ GetEastFaderWidgetValue NOTIFY EastFaderWidgetValueChanged)
    Q_PROPERTY(double eastMeterWidgetValue READ GetEastMeterWidgetValue NOTIFY EastMeterWidgetValueChanged)
    Q_PROPERTY(int southWidgetType READ GetSouthWidgetType NOTIFY SouthWidgetTypeChanged)
    Q_PROPERTY(QColor southButtonWidgetOffColour READ GetSouthButtonWidgetOffColour
                   NOTIFY SouthButtonWidgetOffColourChanged)
    Q_PROPERTY(QColor southButtonWidgetOnColour READ GetSouthButtonWidgetOnColour
                   NOTIFY SouthButtonWidgetOnColourChanged)
    Q_PROPERTY(bool southButtonWidgetState READ GetSouthButtonWidgetState NOTIFY SouthButtonWidgetStateChanged)
    Q_PROPERTY(QString southText READ GetSouthText NOTIFY SouthTextChanged)
    Q_PROPERTY(int southTextAlignment READ GetSouthTextAlignment NOTIFY SouthTextAlignmentChanged)
    Q_PROPERTY(double southGainWidgetValue READ GetSouthGainWidgetValue NOTIFY SouthGainWidgetValueChanged)
    Q_PROPERTY(double southPanWidgetValue READ GetSouthPanWidgetValue NOTIFY SouthPanWidgetValueChanged)
public:
    // The longest texts the screen shows, in characters.
    static constexpr int kLineLength = 10;
    static constexpr int kSecondMidLineLength = 9;

    cQtSignalSlotLCDScreenDriver(QObject* parent, const char* name);
    ~cQtSignalSlotLCDScreenDriver() override;

    // The drawing operations, syscall thread (or any thread: the values travel queued).
    void SetBorderColour(eIPCtlrLCDBacklightColours colour) override;
    void SetMixSendColour(eIPCtlrLCDBacklightColours colour) override;
    void SetNorthWidgetType(eLCDNorthWidgetType type) override;
    void SetNorthButtonImages(eLCDButtonImages off, eLCDButtonImages on) override;
    void SetNorthButtonText(const char* text) override;
    void SetNorthButtonWidgetState(bool state) override;
    void SetNorthTextWidgetText(const char* text) override;
    void SetMidAreaText1(const char* text) override;
    void SetMidAreaText2(const char* text) override;
    void SetEastWidgetType(eLCDEastWidgetType type) override;
    void SetEastFaderWidgetValue(UBYTE value) override;
    void SetEastMeterWidgetValue(UBYTE value) override;
    void SetSouthWidgetType(eLCDSouthWidgetType type) override;
    void SetSouthButtonImages(eLCDButtonImages off, eLCDButtonImages on) override;
    void SetSouthButtonText(const char* text) override;
    void SetSouthButtonWidgetState(bool state) override;
    void SetSouthGainWidgetValue(UBYTE value) override;
    void SetSouthPanWidgetValue(SBYTE value) override;
    void SetSouthTextWidgetTextAlign(eTextHAlign align) override;
    void SetSouthTextWidgetText(const char* text) override;

    // Any thread: pure conversions.
    virtual QColor LCDBacklightColourToQColor(eIPCtlrLCDBacklightColours colour) const;
    // An unknown image gives an error trace and a light grey.
    virtual QColor ButtonImageTypeToQColor(eLCDButtonImages image) const;
    virtual QColor TextColourForLCDBackLightColour(eIPCtlrLCDBacklightColours colour) const;

    // The screen's background.
    Q_INVOKABLE QColor getLCDDefaultColour() const;

    // GUI thread.
    QColor GetBorderColour() const { return mBorderColour; }
    QColor GetMixSendColour() const { return mMixSendColour; }
    QColor GetTextColour() const { return mTextColour; }
    int GetNorthWidgetType() const { return mNorthWidgetType; }
    QColor GetNorthButtonWidgetOffColour() const { return mNorthButtonWidgetOffColour; }
    QColor GetNorthButtonWidgetOnColour() const { return mNorthButtonWidgetOnColour; }
    bool GetNorthButtonWidgetState() const { return mNorthButtonWidgetState; }
    QString GetNorthText() const { return mNorthText; }
    QString GetMidAreaText1() const { return mMidAreaText1; }
    QString GetMidAreaText2() const { return mMidAreaText2; }
    int GetEastWidgetType() const { return mEastWidgetType; }
    double GetEastFaderWidgetValue() const { return mEastFaderWidgetValue; }
    double GetEastMeterWidgetValue() const { return mEastMeterWidgetValue; }
    int GetSouthWidgetType() const { return mSouthWidgetType; }
    QColor GetSouthButtonWidgetOffColour() const { return mSouthButtonWidgetOffColour; }
    QColor GetSouthButtonWidgetOnColour() const { return mSouthButtonWidgetOnColour; }
    bool GetSouthButtonWidgetState() const { return mSouthButtonWidgetState; }
    QString GetSouthText() const { return mSouthText; }
    int GetSouthTextAlignment() const { return mSouthTextAlignment; }
    double GetSouthGainWidgetValue() const { return mSouthGainWidgetValue; }
    double GetSouthPanWidgetValue() const { return mSouthPanWidgetValue; }

signals:
    void BorderColourChanged();
    void MixSendColourChanged();
    void TextColourChanged();
    void NorthWidgetTypeChanged();
    void NorthButtonWidgetOffColourChanged();
    void NorthButtonWidgetOnColourChanged();
    void NorthButtonWidgetStateChanged();
    void NorthTextChanged();
    void MidAreaText1Changed();
    void MidAreaText2Changed();
    void EastWidgetTypeChanged();
    void EastFaderWidgetValueChanged();
    void EastMeterWidgetValueChanged();
    void SouthWidgetTypeChanged();
    void SouthButtonWidgetOffColourChanged();
    void SouthButtonWidgetOnColourChanged();
    void SouthButtonWidgetStateChanged();
    void SouthTextChanged();
    void SouthTextAlignmentChanged();
    void SouthGainWidgetValueChanged();
    void SouthPanWidgetValueChanged();

private:
    // Stores value into member on the GUI thread, then emits signal, unless member holds it already;
    // queued from any thread.
    template <class T>
    void Post(T cQtSignalSlotLCDScreenDriver::*member, T value, void (cQtSignalSlotLCDScreenDriver::*signal)());
    // GUI thread: applies the changes waiting, in the order they came.
    void ApplyQueued();
    static QString Cut(const char* text, int length);

    QMutex mQueueMutex;
    std::vector<std::function<void()>> mQueued;

    QColor mBorderColour;
    QColor mMixSendColour;
    QColor mTextColour;
    int mNorthWidgetType = 0;
    QColor mNorthButtonWidgetOffColour;
    QColor mNorthButtonWidgetOnColour;
    bool mNorthButtonWidgetState = false;
    QString mNorthText;
    QString mMidAreaText1;
    QString mMidAreaText2;
    int mEastWidgetType = 0;
    double mEastFaderWidgetValue = 0.0;
    double mEastMeterWidgetValue = 0.0;
    int mSouthWidgetType = 0;
    QColor mSouthButtonWidgetOffColour;
    QColor mSouthButtonWidgetOnColour;
    bool mSouthButtonWidgetState = false;
    QString mSouthText;
    int mSouthTextAlignment = 0;
    double mSouthGainWidgetValue = 0.0;
    double mSouthPanWidgetValue = 0.0;
};
