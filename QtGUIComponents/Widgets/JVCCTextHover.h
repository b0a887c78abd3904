#pragma once

// A floating value-and-units label shown near a finger for a moment: it fades
// in, stays two seconds after the last value and fades out, and keeps inside
// its area. Transparent for the mouse. GUI thread; a child of its area.
#include "QtGUIComponents/Widgets/TwinTextWidget.h"

#include "JVNet/Core/Types.h"

class QGraphicsOpacityEffect;
class QPropertyAnimation;
class QTimer;
class cJVCCFormat;
class cJVCCValueInterpreterQObject;

class cJVCCTextHover : public cTwinTextWidget
{
    Q_OBJECT
public:
    cJVCCTextHover(const sFontStyle& valueStyle, const sFontStyle& unitsStyle, const cJVCCFormat* format,
                   QWidget* area);

    void SetCCValue(UWORD value, int x, int y, bool above, bool show);
    void SetLocationWithoutAnimation(int x, int y, bool above);
    void SetDurations(int fadeIn, int showTime, int fadeOut);
    void EnableVisuals(bool enable);
    void StopAnimation(bool skipNext);
    double GetOpacity() const;
    cJVCCValueInterpreterQObject* GetInterpreter() const { return mInterpreter; }

signals:
    void TriggerUpdateWidth(bool ShowValue);

public slots:
    void AnimateValueText();

private slots:
    void HideValue();
    void UpdateWidth(bool ShowValue);

private:
    void Animate(double from, double to, int duration);

    cJVCCValueInterpreterQObject* mInterpreter;
    QGraphicsOpacityEffect* mOpacityEffect;
    QPropertyAnimation* mOpacityAnimation;
    QTimer* mHideTimer;
    QWidget* mArea;
    bool mSkipNextAnimation = false;
    bool mVisualsEnabled = false;
    int mFadeInTime = 500;
    int mShowTime = 2000;
    int mFadeOutTime = 1000;
    int mX = 0;
    int mY = 0;
    bool mAbove = false;
};
