#pragma once

// One overlay of a copy/paste/reset target highlight: the task it offers, its
// text, icon, colours and border, and whether it is shown and lit. The target
// highlight back end makes three, one per task, as its children, and changes
// only the text, the highlight and the visibility; QML reads the rest as
// constants. GUI thread only.
#include "Surface/Core/CopyPasteReset/CopyPasteResetTypes.h"

#include <QColor>
#include <QObject>
#include <QString>

class cTargetInfo : public QObject
{
    Q_OBJECT
    Q_PROPERTY(nCopyPasteReset::eTask task READ task CONSTANT)
    Q_PROPERTY(QString targetText READ targetText WRITE setTargetText NOTIFY targetTextChanged)
    Q_PROPERTY(QString targetIconSource READ targetIconSource CONSTANT)
    Q_PROPERTY(QColor colour READ colour CONSTANT)
    Q_PROPERTY(QColor borderColour READ borderColour CONSTANT)
    Q_PROPERTY(float borderWidth READ borderWidth CONSTANT)
    Q_PROPERTY(bool highlight READ highlight WRITE setHighlight NOTIFY highlightChanged)
    Q_PROPERTY(bool targetVisible READ targetVisible WRITE setTargetVisible NOTIFY visibleChanged)
public:
    // The border is always drawn opaque, whatever the alpha of the colour given.
    cTargetInfo(nCopyPasteReset::eTask task, const QString& targetText, const QString& iconSource,
                const QColor& colour, const QColor& borderColour, float borderWidth, QObject* parent);

    nCopyPasteReset::eTask task() const { return mTask; }
    QString targetText() const { return mTargetText; }
    QString targetIconSource() const { return mIconSource; }
    QColor colour() const { return mColour; }
    QColor borderColour() const { return mBorderColour; }
    float borderWidth() const { return mBorderWidth; }
    bool highlight() const { return mHighlight; }
    bool targetVisible() const { return mVisible; }

    void setTargetText(const QString& text);
    void setHighlight(bool highlight);
    void setTargetVisible(bool visible);

signals:
    void targetTextChanged();
    void highlightChanged(bool Highlight);
    void visibleChanged(bool Visible);

private:
    const nCopyPasteReset::eTask mTask;
    QString mTargetText;
    const QString mIconSource;
    const QColor mColour;
    QColor mBorderColour;
    const float mBorderWidth;
    bool mHighlight = false;
    bool mVisible = false;
};
