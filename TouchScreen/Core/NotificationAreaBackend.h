#pragma once

// The notification area of one touch screen: the timed notes the managers
// post through the holder's notification proxy for this screen or both,
// stacked newest first for their time, and the standing messages by priority,
// of which the highest shows until a hide takes it away. A note for a screen
// the proxy does not know, and a message of a priority it does not know, are
// traced (once, by the left screen's area) and shown all the same, on both
// screens. It mirrors the channel mapper's virtual sound-check mode for its
// icon; its icons' touches ask the dialog for their pages by signal. The
// screen's user-interface dialog owns it (Qt parent), attaches it to the proxy
// and makes and destroys its driver; GUI thread only, like the proxy's
// signals (the driver's net object locks the message poll itself).
#include "Common/Misc/TouchScreenPosition.h"

#include <QList>
#include <QMap>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

class QTimer;
class cNotificationPopupProxy;
class cQtIntegerSwitchDriver;

class cNotificationAreaBackend : public QObject
{
    Q_OBJECT
    // Newest first.
    Q_PROPERTY(QStringList timedNotes READ GetTimedNotes NOTIFY timedNotesChanged)
    // The standing message of the highest priority; empty when none stands.
    Q_PROPERTY(QString message READ GetMessage NOTIFY messageChanged)
    Q_PROPERTY(int messagePriority READ GetMessagePriority NOTIFY messageChanged)
    // The engine's virtual sound-check mode: 0 off, 1 record, 2 sound check.
    Q_PROPERTY(int soundCheckMode READ GetSoundCheckMode NOTIFY soundCheckModeChanged)
public:
    // Older notes beyond these go at once.
    static constexpr int kMaxTimedNotes = 3;
    // A note given no time of its own stays this long.
    static constexpr int kDefaultNoteMilliseconds = 2000;

    cNotificationAreaBackend(nTouchScreen::ePosition position, QObject* parent);

    // Hears that proxy from now on and no other; null hears none.
    void Attach(cNotificationPopupProxy* proxy);
    cNotificationPopupProxy* GetProxy() const;
    // The sound-check mode's driver, linked to the engine's channel mapper; once, until DestroyDrivers.
    void CreateDrivers();
    void DestroyDrivers();
    int GetSoundCheckMode() const;
    cQtIntegerSwitchDriver* GetSoundCheckModeDriver() const { return mSoundCheckMode; }

    QStringList GetTimedNotes() const;
    QString GetMessage() const;
    // 0 while no message stands.
    int GetMessagePriority() const;
    nTouchScreen::ePosition GetPosition() const { return mPosition; }

    static bool IsKnownScreen(int screen);
    static bool IsKnownPriority(int priority);

    // The icons' touches.
    Q_INVOKABLE void openSIPSetup();
    Q_INVOKABLE void openVirtualSoundCheck();
    Q_INVOKABLE void openNotifications();

public slots:
    void NewTimedPopup(QString text, int milliseconds, int singleInstanceId, int screen);
    // An empty text takes that priority's message away.
    void ShowMessage(QString text, int priority);
    // After the time when one is given, else at once.
    void HideMessage(int priority, int timeoutMilliseconds);

signals:
    void timedNotesChanged();
    void messageChanged();
    void soundCheckModeChanged();
    // For the dialog: a cScreen::eScreenState, or the home screen.
    void screenStateRequested(int state);
    void homeScreenRequested();

private:
    struct sTimedNote
    {
        QString mText;
        int mId;
        QTimer* mTimer;
    };
    bool IsForThisScreen(int screen) const;
    // The left screen's area traces for both, so that a bad request is traced once.
    bool Traces() const { return mPosition == nTouchScreen::Left; }
    void NoteExpired(QTimer* timer);
    void RemoveMessage(int priority);
    void CancelHide(int priority);

    const nTouchScreen::ePosition mPosition;
    QPointer<cNotificationPopupProxy> mProxy;
    // Newest first; each note's timer is its child.
    QList<sTimedNote> mTimedNotes;
    QMap<int, QString> mMessages;
    // The hides waiting for their time, by priority; the timers are children.
    QMap<int, QTimer*> mPendingHides;
    // A child; null before CreateDrivers.
    cQtIntegerSwitchDriver* mSoundCheckMode = nullptr;
};
