#pragma once

// One text style of the QML side: a font and a colour that text items bind to.
// Made by the font styles singleton (its children) or by QML as "TextStyle".
// GUI thread.
#include "QtGUIComponents/FontManager.h"

#include <QColor>
#include <QFont>
#include <QObject>

class cTextStyle : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QFont font READ font WRITE setFont NOTIFY fontChanged)
    Q_PROPERTY(QColor colour READ colour WRITE setColour NOTIFY colourChanged)
public:
    // Copies the style's font (not the metric cache behind it) and colour.
    cTextStyle(sFontStyle style, QObject* parent);
    // The style QML starts from: Arial, weight 50, 14 pixels, black.
    explicit cTextStyle(QObject* parent = nullptr);
    cTextStyle(const QFont& font, const QColor& colour, QObject* parent);

    QFont font() const { return mFont; }
    QColor colour() const { return mColour; }

public slots:
    // Both store and signal only a different value.
    void setFont(QFont font);
    void setColour(QColor colour);

signals:
    void fontChanged(QFont font);
    void colourChanged(QColor colour);

private:
    QFont mFont;
    QColor mColour;
};
