#pragma once

// The project's theme colours: the one theme instance, made by the widget
// graphics start-up and released at shut-down. GUI thread.
#include "QtGUIComponents/ThemeColours.h"

class cProjectThemeColours : public cThemeColours
{
    Q_OBJECT
public:
    explicit cProjectThemeColours(QObject* parent = nullptr);
};
