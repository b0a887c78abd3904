#pragma once

// The project's theme: the base theme with the project's palette for the
// graphs, rotaries, LEDs, list items, bank view and mic-mixer groups, and its
// product name. The one theme instance, made by the widget graphics start-up
// and released at shut-down. GUI thread.
#include "QtGUIComponents/ThemeColours.h"

class cProjectThemeColours : public cThemeColours
{
    Q_OBJECT
public:
    explicit cProjectThemeColours(QObject* parent = nullptr);
};
