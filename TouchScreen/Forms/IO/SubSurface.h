#pragma once

// The base of every region of a patch matrix (cell regions and header regions): an item that fades
// in and out and slides to its place when the matrix's tabs switch groups on and off. Each fade or
// move is a 300 ms property animation parented to the region, deleted once it stops; a new one on
// the same property first stops the old. While a fade-out runs moves are ignored, and a hidden or
// transparent region jumps. GUI thread only; made and owned by its matrix.
#include "TouchScreen/Forms/IO/PatchingMatrixTypes.h"

#include <QByteArray>
#include <QQuickItem>
#include <QVariant>

class cQtIntegerSwitchDriver;
class QPropertyAnimation;

class cSubSurface : public QQuickItem
{
    Q_OBJECT
    Q_PROPERTY(double cellSize READ cellSize CONSTANT)
public:
    static constexpr int kAnimationMilliseconds = 300;

    cSubSurface(double cellSize, ePatchingMatrixType type, cQtIntegerSwitchDriver* vsModeDriver,
                QQuickItem* parent = nullptr);
    ~cSubSurface() override;

    double cellSize() const { return mCellSize; }
    ePatchingMatrixType MatrixType() const { return mMatrixType; }
    cQtIntegerSwitchDriver* VSModeDriver() const { return mVSModeDriver; }
    bool FadingOut() const { return mFadingOut; }

    // Stops the running animations of the property first; the new one is the target's child.
    static QPropertyAnimation* AnimatePropertyTo(QObject* target, const QByteArray& name, const QVariant& value);
    static void CancelAnimations(QObject* target, const QByteArray& name);

public slots:
    void FadeIn();
    void FadeOut();
    void MoveToX(double x);
    void MoveToY(double y);
    void Show();
    void Hide();

private:
    void MoveTo(const QByteArray& name, double value);

    const double mCellSize;
    const ePatchingMatrixType mMatrixType;
    bool mFadingOut = false;
    cQtIntegerSwitchDriver* const mVSModeDriver;
};
