#pragma once

// The project's theme: the base theme with the project's palette (graphs,
// rotaries, main colour, routing, LEDs, list items, copy/paste/reset/listen
// highlights, bank view and mic-mixer groups) and its product name. What it
// leaves (the TFT-active, virtual sound-check, form background and RTA colours,
// // the spacings, scale factors and cell size) keeps the base's value. The one
// theme instance, made by the widget graphics start-up and released at
// shut-down. GUI thread.
#include "QtGUIComponents/ThemeColours.h"

class cProjectThemeColours : public cThemeColours
{
    Q_OBJECT
public:
    explicit cProjectThemeColours(QObject* parent = nullptr);
};
