#pragma once

// An invisible area over part of a panel that reports one finger or the left
// mouse button as Pressed and Released: band-select strips, band panels and
// the graph's size toggle. The first finger to land is followed until it lifts;
// fingers that land meanwhile are ignored until each of them lifts. Draws
// nothing. GUI thread; shown, hidden and placed by its owner.
#include <QList>
#include <QWidget>

class QTouchEvent;

class cTransparentMouseWidget : public QWidget
{
    Q_OBJECT
public:
    explicit cTransparentMouseWidget(QWidget* parent);

    bool event(QEvent* event) override;
    // Kept for callers that set it; no event handling reads it.
    void SetDiscardSystemSynthesisedEvents(bool discard) { mDiscardSystemSynthesisedEvents = discard; }
    bool IsFollowing() const { return mFollowing; }
    int GetFollowedFinger() const { return mFollowedFinger; }
    const QList<int>& GetIgnoredFingers() const { return mIgnoredFingers; }

signals:
    void Pressed();
    void Released();

private:
    bool touchEvent(QTouchEvent* event);

    bool mFollowing = false;
    int mFollowedFinger = -2;
    QList<int> mIgnoredFingers;
    bool mDiscardSystemSynthesisedEvents = false;
};
