#pragma once

// Brings a popup's window to the front. On this platform the window system's
// own stacking does the rest, so the primary-output call does nothing. GUI
// thread.
class QWidget;

class cXcbHelper
{
public:
    // Makes the widget's window the active one; a null widget is traced.
    static void ActivateWindow(QWidget* widget);
    static void SetPrimaryXcbOutput();
};
