/*
 * Holds one overlay's state for QML. Each setter signals only on a real difference, so pushing the
 * same state again wakes no binding.
 */
#include "QtGUIComponents/qml/TargetInfo.h"

cTargetInfo::cTargetInfo(nCopyPasteReset::eTask task, const QString& targetText, const QString& iconSource,
                         const QColor& colour, const QColor& borderColour, float borderWidth, QObject* parent)
    : QObject(parent), mTask(task), mTargetText(targetText), mIconSource(iconSource), mColour(colour),
      mBorderColour(borderColour), mBorderWidth(borderWidth)
{
    // Changed after the initialiser list, which is why this colour is not const: one given with
    // alpha 80 reads back with 255.
    mBorderColour.setAlpha(255);
}

void cTargetInfo::setTargetText(const QString& text)
{
    if (text != mTargetText)
    {
        mTargetText = text;
        emit targetTextChanged();
    }
}

void cTargetInfo::setHighlight(bool highlight)
{
    if (highlight != mHighlight)
    {
        mHighlight = highlight;
        emit highlightChanged(highlight);
    }
}

void cTargetInfo::setTargetVisible(bool visible)
{
    if (visible != mVisible)
    {
        mVisible = visible;
        emit visibleChanged(visible);
    }
}
