/*
 * Exposes a page's state to QML as read-only properties and takes its touches back as invokable
 * calls. Texts and switches sit in two arrays indexed by private enums; the getters read an
 * element, and the public setters go through SetText or SetFlag. Left and right are handled by
 * shared functions that take a side, 0 for left and 1 for right, and the per-side slots only add
 * that number. The drivers are handed to QML as constant pointers, while the channels, receive
 * points and USB manager are held by guarded pointers because they can disappear while the page
 * lives.
 */
#pragma once

// The back end of the Utility screen's USB audio page: the play-mode list, the two record meters
// and their pick-off point, the texts of what feeds the recorder and where the player's audio
// goes, which transport buttons are enabled and the page's own play state. Playing, recording and
// the track lists are the shared playback back end's (not owned); this page drives it.
//
// Made by the Utility tab's lazy holder on the GUI thread, where everything of it runs (each
// driver takes the message-poll lock as it is made); the receive points' changes reach it queued. Every connection it makes
// again on a reconfiguration is a unique one, so a handler runs once however often the sources
// were set up. The tab calls DestroyDrivers before deleting it. No lock of its own.
#include "JVNet/Core/Types.h"
#include "Common/MeteringUtility.h"
#include "Common/PlaybackMessages.h"
#include "QtGUIComponents/ControlData.h"
#include "QtGUIComponents/Drivers/QtListBoxBackend.h"
#include "QtGUIComponents/qml/ChromaticMeterDriver.h"
#include "QtGUIComponents/qml/SteppedMeterDriver.h"

#include <QList>
#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

// Names alone are enough for the pointers declared below. Code that reads a QPointer of one of
// these types needs its full definition, since QPointer casts from QObject to the type.
class cAudioPlaybackBackend;
class cAudioReceivePoint;
class cAudioSendPoint;
class cChannel;
class cQtSignalSlotListBoxDriver;
class cSocket;
class cUSBHotPlugFileManager;

// List box driver whose entries carry a eUSBAudioPlaybackMode as their value. The full template is
// needed here, not a forward declaration, because playModeDriver converts the pointer to the
// driver's base class inline.
typedef cQtListBoxBackend<eUSBAudioPlaybackMode> tUSBPlayModeListBox;

// QObject has to stay the first base, as moc requires with multiple inheritance. The text and flag
// properties have no WRITE, so QML can only read them and changes come from C++. The driver
// properties are CONSTANT and have no change signal: a binding would not notice a replaced
// pointer, so the drivers must exist before QML reads them and stay the same objects afterwards.
class cUSBAudioManagerFormBackend : public QObject, public cControlData
{
    Q_OBJECT
    Q_PROPERTY(QString leftRecordMixNumberDesc READ leftRecordMixNumberDesc NOTIFY leftRecordMixNumberDescChanged)
    Q_PROPERTY(QString rightRecordMixNumberDesc READ rightRecordMixNumberDesc NOTIFY rightRecordMixNumberDescChanged)
    Q_PROPERTY(QString leftPlayIpNumberDesc READ leftPlayIpNumberDesc NOTIFY leftPlayIpNumberDescChanged)
    Q_PROPERTY(QString rightPlayIpNumberDesc READ rightPlayIpNumberDesc NOTIFY rightPlayIpNumberDescChanged)
    Q_PROPERTY(QString leftRecordMixNameDesc READ leftRecordMixNameDesc NOTIFY leftRecordMixNameDescChanged)
    Q_PROPERTY(QString rightRecordMixNameDesc READ rightRecordMixNameDesc NOTIFY rightRecordMixNameDescChanged)
    Q_PROPERTY(QString leftPlayIpNameDesc READ leftPlayIpNameDesc NOTIFY leftPlayIpNameDescChanged)
    Q_PROPERTY(QString rightPlayIpNameDesc READ rightPlayIpNameDesc NOTIFY rightPlayIpNameDescChanged)
    Q_PROPERTY(bool buttonBackEnabled READ buttonBackEnabled NOTIFY buttonBackEnabledChanged)
    Q_PROPERTY(bool buttonForwardEnabled READ buttonForwardEnabled NOTIFY buttonForwardEnabledChanged)
    Q_PROPERTY(bool buttonStopEnabled READ buttonStopEnabled NOTIFY buttonStopEnabledChanged)
    Q_PROPERTY(bool buttonPlayPauseEnabled READ buttonPlayPauseEnabled NOTIFY buttonPlayPauseEnabledChanged)
    Q_PROPERTY(bool buttonRecordEnabled READ buttonRecordEnabled NOTIFY buttonRecordEnabledChanged)
    Q_PROPERTY(bool buttonFormatVisible READ buttonFormatVisible NOTIFY buttonFormatVisibleChanged)
    Q_PROPERTY(bool buttonCopyVisible READ buttonCopyVisible NOTIFY buttonCopyVisibleChanged)
    Q_PROPERTY(bool buttonDeleteVisible READ buttonDeleteVisible NOTIFY buttonDeleteVisibleChanged)
    Q_PROPERTY(bool formatting READ formatting NOTIFY formattingChanged)
    Q_PROPERTY(bool showMetersLeft READ showMetersLeft NOTIFY showMetersLeftChanged)
    Q_PROPERTY(bool showMetersRight READ showMetersRight NOTIFY showMetersRightChanged)
    Q_PROPERTY(cQtListBoxBackendBase* playModeDriver READ playModeDriver CONSTANT)
    Q_PROPERTY(cSteppedMeterDriver* recordSourceLeftMeterDriver READ recordSourceLeftMeterDriver CONSTANT)
    Q_PROPERTY(cSteppedMeterDriver* recordSourceRightMeterDriver READ recordSourceRightMeterDriver CONSTANT)
    Q_PROPERTY(cChromaticMeterDriver* chromaticMeterLeft READ chromaticMeterLeft CONSTANT)
    Q_PROPERTY(cChromaticMeterDriver* chromaticMeterRight READ chromaticMeterRight CONSTANT)
public:
    // Values for mPlayState, which is kept and returned as a plain int, so the compiler does not
    // check that a stored number is one of these three.
    enum ePlayState
    {
        STOPPED = 0,
        PLAYING = 1,
        PAUSED = 2,
    };
    // One row of the play-mode table: the mode and the text that goes with it.
    struct sDescribedMode
    {
        eUSBAudioPlaybackMode mMode;
        // A bare pointer that owns nothing, so it has to point at text that lives as long as the
        // table, such as a string literal.
        const char* mText;
    };
    // Sizes both tables below, so a new mode means raising this and adding a row to each. An
    // initialiser with too many rows fails to compile, but one with too few compiles and leaves
    // the rest zeroed, which in the described table is a null text.
    static constexpr int NUMBER_OF_USB_AUDIO_PLAYBACK_MODES = 4;
    static const sDescribedMode DESCRIBED_USB_AUDIO_PLAYBACK_MODES[NUMBER_OF_USB_AUDIO_PLAYBACK_MODES];
    static const int USB_AUDIO_PLAYBACK_MODE_LOOKUP[NUMBER_OF_USB_AUDIO_PLAYBACK_MODES];
    // Static like PlaybackModes, so the lists can be had without a page object.
    static QStringList PlaybackModeStrings();
    static QList<eUSBAudioPlaybackMode> PlaybackModes();

    static constexpr UBYTE kRecordTargetType = 35;
    static constexpr UBYTE kNoSourceType = 17;
    static constexpr GAIN kLevelOffset = 0x1200;
    static constexpr GAIN kAttackStep = 0x7FFF;
    static constexpr GAIN kDecayStep = -768;
    static constexpr GAIN kBlank = -32767;
    static constexpr UBYTE kReadDivider = 50;
    static constexpr UWORD kDirectOutParameter = 0x1000;
    static constexpr const char* kDirectOutObjectName = "Global Direct Outputs";
    static constexpr const char* kMeteringRepeaterName = "Metering Repeater";
    // Counts the whole text, the space included: a kind of 4 characters leaves 31 - 4 - 1 = 26 for
    // the channel's number string.
    static constexpr int kNumberTextLength = 31;
    // The screen states of the I/O screen's USB outputs and inputs.
    static constexpr int kRecordAssignScreenState = 7;
    static constexpr int kPlayAssignScreenState = 8;

    // GUI thread, without the message-poll lock. The playback back end is the holder's.
    cUSBAudioManagerFormBackend(const cControlData& controlData, QObject* parent);
    ~cUSBAudioManagerFormBackend() override;

    // The text getters return a QString by value, which shares its data until one copy is changed,
    // so reading them often from QML is cheap.
    QString leftRecordMixNumberDesc() const { return mTexts[LEFT_RECORD_NUMBER]; }
    QString rightRecordMixNumberDesc() const { return mTexts[RIGHT_RECORD_NUMBER]; }
    QString leftPlayIpNumberDesc() const { return mTexts[LEFT_PLAY_NUMBER]; }
    QString rightPlayIpNumberDesc() const { return mTexts[RIGHT_PLAY_NUMBER]; }
    QString leftRecordMixNameDesc() const { return mTexts[LEFT_RECORD_NAME]; }
    QString rightRecordMixNameDesc() const { return mTexts[RIGHT_RECORD_NAME]; }
    QString leftPlayIpNameDesc() const { return mTexts[LEFT_PLAY_NAME]; }
    QString rightPlayIpNameDesc() const { return mTexts[RIGHT_PLAY_NAME]; }
    bool buttonBackEnabled() const { return mFlags[BACK]; }
    bool buttonForwardEnabled() const { return mFlags[FORWARD]; }
    bool buttonStopEnabled() const { return mFlags[STOP]; }
    bool buttonPlayPauseEnabled() const { return mFlags[PLAY_PAUSE]; }
    bool buttonRecordEnabled() const { return mFlags[RECORD]; }
    bool buttonFormatVisible() const { return mFlags[FORMAT]; }
    bool buttonCopyVisible() const { return mFlags[COPY]; }
    bool buttonDeleteVisible() const { return mFlags[DELETE]; }
    bool formatting() const { return mFlags[FORMATTING]; }
    bool showMetersLeft() const { return mFlags[METERS_LEFT]; }
    bool showMetersRight() const { return mFlags[METERS_RIGHT]; }
    // Returned as the base class because that is the type the property is declared with. Null
    // until the driver has been made, as are the meter getters below.
    cQtListBoxBackendBase* playModeDriver() const { return mPlayMode; }
    cSteppedMeterDriver* recordSourceLeftMeterDriver() const { return mMeters[0]; }
    cSteppedMeterDriver* recordSourceRightMeterDriver() const { return mMeters[1]; }
    cChromaticMeterDriver* chromaticMeterLeft() const { return mChromatic[0]; }
    cChromaticMeterDriver* chromaticMeterRight() const { return mChromatic[1]; }
    cQtSignalSlotListBoxDriver* GetDirectOutDriver() const { return mDirectOut; }
    cAudioPlaybackBackend* GetPlaybackBackend() const { return mPlayback; }
    int GetPlayState() const { return mPlayState; }
    // Reads the stored mode number, mPlayMode_, and not the list box driver, whose name differs
    // only by the underscore.
    int GetPlayMode() const { return mPlayMode_; }
    // The metering parameter a record side's meter is linked to; 0 while none.
    UWORD GetMeterParameter(int side) const { return mMeterParameter[side]; }

    // The setters are plain C++ functions, neither slots nor invokable, so QML cannot call them.
    void setLeftRecordMixNumberDesc(const QString& text) { SetText(LEFT_RECORD_NUMBER, text); }
    void setRightRecordMixNumberDesc(const QString& text) { SetText(RIGHT_RECORD_NUMBER, text); }
    void setLeftPlayIpNumberDesc(const QString& text) { SetText(LEFT_PLAY_NUMBER, text); }
    void setRightPlayIpNumberDesc(const QString& text) { SetText(RIGHT_PLAY_NUMBER, text); }
    // Writes the same element as setRightPlayIpNumberDesc, so whichever of the two is called last
    // decides the text shown.
    void setRightPlayIpMixNumberDesc(const QString& text) { SetText(RIGHT_PLAY_NUMBER, text); }
    void setLeftRecordMixNameDesc(const QString& text) { SetText(LEFT_RECORD_NAME, text); }
    void setRightRecordMixNameDesc(const QString& text) { SetText(RIGHT_RECORD_NAME, text); }
    void setLeftPlayIpNameDesc(const QString& text) { SetText(LEFT_PLAY_NAME, text); }
    void setRightPlayIpNameDesc(const QString& text) { SetText(RIGHT_PLAY_NAME, text); }
    void setButtonBackEnabled(bool on) { SetFlag(BACK, on); }
    void setButtonForwardEnabled(bool on) { SetFlag(FORWARD, on); }
    void setButtonStopEnabled(bool on) { SetFlag(STOP, on); }
    void setButtonPlayPauseEnabled(bool on) { SetFlag(PLAY_PAUSE, on); }
    void setButtonRecordEnabled(bool on) { SetFlag(RECORD, on); }
    void setButtonFormatVisible(bool on) { SetFlag(FORMAT, on); }
    void setButtonCopyVisible(bool on) { SetFlag(COPY, on); }
    void setButtonDeleteVisible(bool on) { SetFlag(DELETE, on); }
    void setFormatting(bool on) { SetFlag(FORMATTING, on); }
    void setShowMetersLeft(bool on) { SetFlag(METERS_LEFT, on); }
    void setShowMetersRight(bool on) { SetFlag(METERS_RIGHT, on); }

    Q_INVOKABLE void buttonBackTouched();
    Q_INVOKABLE void buttonForwardTouched();
    Q_INVOKABLE void buttonStopTouched();
    Q_INVOKABLE void buttonPlayPauseTouched();
    Q_INVOKABLE void buttonRecordTouched();
    Q_INVOKABLE void buttonStopRecordTouched();
    Q_INVOKABLE void buttonFormatTouched() {}
    Q_INVOKABLE void buttonCopyTouched();
    Q_INVOKABLE void buttonDeleteTouched();
    Q_INVOKABLE void deleteAllTracksConfirmed();
    Q_INVOKABLE void buttonRecAssignTouched();
    Q_INVOKABLE void buttonPlayAssignTouched();

    // Re-reads both record sockets.
    void RecallShowComplete();
    // Releases every driver's net object; again, nothing.
    void DestroyDrivers();

    // The meter point of a record side fed by the send point; type 0 without one.
    sMeterPoint GetMeterPoint(const cAudioSendPoint* sendPoint) const;
    // Moves the meter from its stored parameter to the point's; false, and nothing linked, without a point.
    bool RelinkMeter(cSteppedMeterDriver* meter, const sMeterPoint& point, UWORD* parameter);

public slots:
    void MixerConfigurationChanged(bool) {}
    void InputConfigurationChanged() {}
    void disconnectExternalController() {}

    void SetupPlaybackDestination();
    void SetupRecordSource();
    // Sets up the record side only; the playback destination has its own function and is not
    // touched from here. It may run many times, which is why the connections behind it have to be
    // unique.
    void MixerConfigChanged() { SetupRecordSource(); }
    void CurrentDirectoryChangedSlot();
    void SelectedTrackChangedSlot();
    void CurrentlyPlayingCountChangedSlot();
    void USBHotplugChanged(bool present);
    void PlayModeValueChanged();
    void SetPlayModeFromAudioBackend();
    // The signal does not say which side it came from, so each side has a slot of its own that
    // adds the number. A lambda could carry the side too, but Qt's unique connections work only
    // with member functions. When the call is queued, the bare pointer it carries does not keep
    // the receive point alive.
    void LeftSendPointHasChanged(cAudioReceivePoint* point) { SendPointHasChanged(0, point); }
    void RightSendPointHasChanged(cAudioReceivePoint* point) { SendPointHasChanged(1, point); }
    void RecordLeftSocketAssignmentChanged() { RecordSocketAssignmentChanged(0); }
    void RecordRightSocketAssignmentChanged() { RecordSocketAssignmentChanged(1); }
    void RecordLeftDescChanged() { RecordDescChanged(0); }
    void RecordRightDescChanged() { RecordDescChanged(1); }
    void PlaybackLeftSocketAssignmentChanged() { PlaybackSocketAssignmentChanged(0); }
    void PlaybackRightSocketAssignmentChanged() { PlaybackSocketAssignmentChanged(1); }
    void PlaybackLeftDescChanged() { PlaybackDescChanged(0); }
    void PlaybackRightDescChanged() { PlaybackDescChanged(1); }
    void DirectOutGlobalChanged();
    void SetTransportControlsEnabled(bool playPause, bool record, bool stop, bool navigation);
    void UpdateNavigationButtons(int count, int index, bool flag);

signals:
    // No property names this as its change signal, so it refreshes no binding by itself.
    void audioPlaybackBackendChanged();
    void leftRecordMixNumberDescChanged(QString text);
    void leftRecordMixNameDescChanged(QString text);
    void rightRecordMixNumberDescChanged(QString text);
    void rightRecordMixNameDescChanged(QString text);
    void leftPlayIpNumberDescChanged(QString text);
    void leftPlayIpNameDescChanged(QString text);
    void rightPlayIpNumberDescChanged(QString text);
    void rightPlayIpNameDescChanged(QString text);
    void buttonBackEnabledChanged(bool on);
    void buttonForwardEnabledChanged(bool on);
    void buttonStopEnabledChanged(bool on);
    void buttonPlayPauseEnabledChanged(bool on);
    void buttonRecordEnabledChanged(bool on);
    void buttonFormatVisibleChanged(bool on);
    void buttonCopyVisibleChanged(bool on);
    void buttonDeleteVisibleChanged(bool on);
    void formattingChanged(bool on);
    // Unlike the other flags' signals, the two meter signals carry no value. A QML binding
    // re-reads the property in any case, but a C++ receiver has to call showMetersLeft or
    // showMetersRight.
    void showMetersLeftChanged();
    void showMetersRightChanged();

private:
    // Indexes mTexts, so the values must start at 0 and have no gaps, with the count kept last.
    // There are 8 texts: LEFT_PLAY_NUMBER is 2 and its name, LEFT_PLAY_NAME, is 6. A new entry
    // also needs its own getter, property and change signal to reach QML.
    enum eText
    {
        LEFT_RECORD_NUMBER,
        RIGHT_RECORD_NUMBER,
        LEFT_PLAY_NUMBER,
        RIGHT_PLAY_NUMBER,
        LEFT_RECORD_NAME,
        RIGHT_RECORD_NAME,
        LEFT_PLAY_NAME,
        RIGHT_PLAY_NAME,
        NUMBER_OF_TEXTS,
    };
    // Indexes mFlags under the same rules as eText: BACK is 0, METERS_RIGHT is 10 and the count is
    // 11.
    enum eFlag
    {
        BACK,
        FORWARD,
        STOP,
        PLAY_PAUSE,
        RECORD,
        FORMAT,
        COPY,
        // The Windows headers define a macro of this name, so including them ahead of this header
        // would break the enumerator.
        DELETE,
        FORMATTING,
        METERS_LEFT,
        METERS_RIGHT,
        NUMBER_OF_FLAGS,
    };
    void SetText(eText text, const QString& value);
    void SetFlag(eFlag flag, bool value);
    // Side 0 picks the left flag and any other number the right one, so ShowMeters(1, true) sets
    // element 10. The arrays indexed by side are less forgiving: they have two elements and need
    // exactly 0 or 1.
    void ShowMeters(int side, bool show) { SetFlag(side == 0 ? METERS_LEFT : METERS_RIGHT, show); }
    void BlankMeter(int side);
    void SendPointHasChanged(int side, cAudioReceivePoint* point);
    void RecordSocketAssignmentChanged(int side);
    void RecordDescChanged(int side);
    void PlaybackSocketAssignmentChanged(int side);
    void PlaybackDescChanged(int side);
    // The record side's meter moved to the point of what feeds its receive point; shown when linked.
    void RelinkSide(int side);
    // "%s %s" of a kind and the channel's number string, at most 31 characters.
    static QString NumberText(const QString& kind, const cChannel* channel);
    int CurrentFolderCount() const;
    bool IsUSBPresent() const;
    // Only stores the number: it emits nothing and changes no button, so the caller has to bring
    // the transport buttons into line itself.
    void SetPlayState(int state) { mPlayState = state; }

    QString mTexts[NUMBER_OF_TEXTS];
    // Starts all false, so every button reads as disabled or hidden and both meters as hidden
    // until something sets them.
    bool mFlags[NUMBER_OF_FLAGS] = {};
    cAudioPlaybackBackend* mPlayback = nullptr;
    // Turns null by itself when the manager is destroyed, so it has to be tested before each use.
    QPointer<cUSBHotPlugFileManager> mUSB;
    tUSBPlayModeListBox* mPlayMode = nullptr;
    cSteppedMeterDriver* mMeters[2] = {};
    cChromaticMeterDriver* mChromatic[2] = {};
    cQtSignalSlotListBoxDriver* mDirectOut = nullptr;
    int mPlayState = STOPPED;
    int mPlayMode_ = PLAYBACK_MODE_PLAY_SINGLE;
    // Guarded for both sides because a channel can be deleted while the page still refers to it; a
    // null entry means there is none. Qt drops the connections from a deleted channel on its own.
    QPointer<cChannel> mRecordChannels[2];
    QPointer<cChannel> mPlaybackChannels[2];
    QPointer<cAudioReceivePoint> mRecordPoints[2];
    // Has to match what each meter is really linked to, because RelinkMeter moves a meter away
    // from the parameter stored here. Changing it elsewhere would lose track of the old link.
    UWORD mMeterParameter[2] = {0, 0};
    std::string mMeteringRepeater;
    bool mDestroyed = false;
};
