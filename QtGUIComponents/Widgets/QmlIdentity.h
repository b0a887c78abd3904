#pragma once

// Fixed facts about the console that the QML pages need (the fader's range,
// how many strips of each type, scenes, unit-name length) and the short name
// of each channel type: the singleton "Identity". Made once by the widget
// graphics start-up and kept to the end of the process; it has no state. GUI
// thread.
#include "JVNet/Core/Types.h"

#include <QObject>
#include <QString>
#include <QUrl>

class QJSEngine;
class QQmlEngine;

class cQmlIdentity : public QObject
{
    Q_OBJECT
    Q_PROPERTY(UWORD topOfFader READ topOfFader CONSTANT)
    Q_PROPERTY(UWORD bottomOfFader READ bottomOfFader CONSTANT)
    Q_PROPERTY(UBYTE firstMuteGroupNumber READ firstMuteGroupNumber CONSTANT)
    Q_PROPERTY(UBYTE maximumNumberOfPafls READ maximumNumberOfPafls CONSTANT)
    Q_PROPERTY(UBYTE unitNameLength READ unitNameLength CONSTANT)
    Q_PROPERTY(UBYTE numberOfSourceSelectors READ numberOfSourceSelectors CONSTANT)
    Q_PROPERTY(UWORD maximumNumberOfScenes READ maximumNumberOfScenes CONSTANT)
    Q_PROPERTY(UBYTE numberOfPanValues READ numberOfPanValues CONSTANT)
    Q_PROPERTY(UBYTE numberOfRTABands READ numberOfRTABands CONSTANT)
public:
    explicit cQmlIdentity(QObject* parent = nullptr);

    // The global instance; null with an error trace when there is none.
    static cQmlIdentity* Instance();
    // The same for the QML registration; the instance stays owned by the graphics start-up.
    static QObject* SingletonProvider(QQmlEngine* engine, QJSEngine* scriptEngine);

    UWORD topOfFader() const { return 0x8A00; }
    UWORD bottomOfFader() const { return 0x5800; }
    UBYTE firstMuteGroupNumber() const { return 16; }
    UBYTE maximumNumberOfPafls() const { return 2; }
    UBYTE unitNameLength() const { return 16; }
    UBYTE numberOfSourceSelectors() const { return 20; }
    UWORD maximumNumberOfScenes() const { return 500; }
    UBYTE numberOfPanValues() const { return 75; }
    UBYTE numberOfRTABands() const { return 61; }

public slots:
    // By channel-strip type (eChannelStripType); 0 for a type the console has no strips of.
    int maxNumberOfStrips(int type) const;
    // The short name, stereo types with their short stereo prefix.
    QString channelTypeShortName(int type) const;
};

// The URL of a QML component's resource path, read as 8-bit text in Qt's tolerant mode; null is empty.
QUrl ResolveUrl(const char* path);
QUrl ResolveUrl(QUrl url);
