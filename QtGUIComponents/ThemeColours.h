#pragma once

// The colours the widget controls read from the theme: the glow of a control
// linked to an external controller and the dimmed panel behind a blocking
// entry. The project's theme (cProjectThemeColours) derives from it and is the
// one instance, made and released by the widget graphics start-up. GUI thread.
#include <QColor>
#include <QObject>

class cThemeColours : public QObject
{
    Q_OBJECT
public:
    explicit cThemeColours(QObject* parent = nullptr);

    // The published instance; null with the trace "gThemeColours is NULL" when there is none.
    static cThemeColours* Instance();

    QColor tftActiveColour;
    QColor blockingLayerColour;
};
