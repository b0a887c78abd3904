#pragma once

// A user control that shows its position as a bar of pixels cut from an unlit
// and a lit picture (the AMM strips' gain meter and the overviews' small
// meter). It takes no touches. UpdateToPos may run on the thread that delivers
// the driver's values: the position is atomic, the lit length is atomic and
// only the strip between the old and the new length is repainted, through a
// queued signal to the GUI thread. Init, painting and the rest: GUI thread.
#include "QtGUIComponents/ControlData.h"
#include "QtGUIComponents/Widgets/UserControl.h"

#include <QPixmap>
#include <QRect>

#include <atomic>

class cUserControlMeter : public cUserControl
{
    Q_OBJECT
public:
    cUserControlMeter(QFlags<cControlData::ControlFlags> flags, QWidget* parent);

    void Init(QPixmap off, QPixmap offGlow, QPixmap on, QPixmap onGlow, QPixmap disabled, int farMargin,
              int nearMargin, bool vertical);
    void Init(QPixmap off, QPixmap on, QPixmap disabled, int farMargin, int nearMargin, bool vertical);
    // The five pictures painted for the style at the widget's current size ("_OFF", "_OFF_GLOW",
    // "_ON", "_ON_GLOW", "_DISABLED" appended); an empty widget gets null pictures.
    void Init(const QString& style, int farMargin, int nearMargin, bool vertical);

    void SetCurrentPos(float position) override;
    void UpdateToPos(float position) override;
    void SetBypassed(bool bypassed) override;
    void SetInverted(bool inverted);
    void SetLevelInPixels(int level);

    int GetLevel() const { return mLevel.load(); }
    const QPixmap& GetOnPixmap() const { return mOnPixmap; }
    const QPixmap& GetOffPixmap() const { return mOffPixmap; }
    int GetMinLevel() const { return mMinLevel; }
    int GetMaxLevel() const { return mMaxLevel; }

    void BeginGesture(QPoint) override {}
    void UpdateGesture(QPoint) override {}
    void EndGesture(QPoint) override {}

signals:
    void UpdateThisRect(QRect Rect);

public slots:
    void UpdateRect(QRect Rect) { update(Rect); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // The rectangle between two lit lengths, in widget pixels.
    QRect ChangedRect(int from, int to) const;
    void CallUpdateRect(const QRect& rect);

    std::atomic<int> mLevel{0};
    bool mVertical = true;
    std::atomic<bool> mInverted{false};
    QPixmap mOnPixmap;
    QPixmap mOnGlowPixmap;
    QPixmap mOffPixmap;
    QPixmap mOffGlowPixmap;
    QPixmap mDisabledPixmap;
    int mMaxLevel = 0;
    int mMinLevel = 0;
    int mLevelRange = 0;
};
