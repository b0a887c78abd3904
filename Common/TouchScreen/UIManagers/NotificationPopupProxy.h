#pragma once

// Where the touch-screen managers post timed pop-ups for the pages to show
// ("notificationProxy" of the UI manager holder in QML). GUI thread.
#include <QObject>
#include <QString>

class cNotificationPopupProxy : public QObject
{
    Q_OBJECT
public:
    enum ePopupScreen
    {
        Left = 0,
        Right = 1,
        Both = 2,
    };
    Q_ENUM(ePopupScreen)

    // The standing messages' priorities: a higher one shows over a lower one, and a hide names the
    // priority it takes away. Any other number is shown all the same, traced as unknown.
    enum ePopupPriority
    {
        // A state the user set and that lasts (what is being listened to).
        StatePriority = 1,
        NoticePriority = 2,
        // The work in hand (copy/paste/reset, the listen hint).
        TaskPriority = 3,
    };
    Q_ENUM(ePopupPriority)

    explicit cNotificationPopupProxy(QObject* parent = nullptr) : QObject(parent) {}

signals:
    void newTimedPopup(QString messageText, int timeMsec, int singleInstancePopupID, int popupScreen);
    // A message that stays until a hide names its priority (a small number; higher shows first).
    void showMessageSignal(QString Message, int PopupPriority);
    void hideMessageSignal(int PopupPriority, int timeout = 0);
};
