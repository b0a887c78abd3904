#pragma once

// Whether a copy/paste/reset target, listen or safe overlay may show over a processing page or the
// Bank page: a copy, paste or reset pending, the listen switch held or a point listened to, or the
// safes' overlays on. The pages make their overlays only once one may show. GUI thread.
#include <QObject>
#include <QPointer>

class cSafeSwitchManager;
class cUICopyPasteResetManager;
class cUIListenManager;

class cOverlaysPossible : public QObject
{
    Q_OBJECT
public:
    // Follows the holder's managers; with none, no overlay is ever possible.
    explicit cOverlaysPossible(QObject* parent = nullptr);

    bool IsPossible() const { return mPossible; }

signals:
    void possibleChanged();

private:
    void Update();

    QPointer<cUICopyPasteResetManager> mCopyPaste;
    QPointer<cUIListenManager> mListen;
    QPointer<cSafeSwitchManager> mSafeSwitch;
    bool mPossible = false;
};
