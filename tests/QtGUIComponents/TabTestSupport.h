#pragma once

// Shared by the tab tests: content that refuses to be left until it agrees,
// a recorder of the controller's signals in the order they come, and the two
// styles the forms use most.
#include "QtGUIComponents/FontManager.h"
#include "QtGUIComponents/Widgets/TabControllerAbstractQWidget.h"
#include "QtGUIComponents/Widgets/TabLinkedWidget.h"
#include "QtGUIComponents/Widgets/TabWidgetStyle.h"

#include <QStringList>

#include <memory>
#include <string>

class cRefusingContent : public cTabLinkedWidget
{
public:
    explicit cRefusingContent(QString name) { setObjectName(name); }
    bool TabCanClose() override { return mCanClose; }
    bool mCanClose = true;
};

// "Blocked", "About(old,new)" and "Changed(index)", in the order the controller sends them.
class cTabSignalLog
{
public:
    void Listen(cTabControllerAbstractQWidget* controller);
    QStringList Take();
    void Add(const QString& event) { mEvents.append(event); }

private:
    QStringList mEvents;
};

// The error traces so far, each message alone on its line (no level, no source place), and forgets them.
std::string TakeTraceTexts();

// A horizontal "FREE" or vertical "LEFT_EDGE" style as the forms make them, scaled as of now.
std::unique_ptr<sTabWidgetStyle> MakeTabStyle(int orientation, UWORD tabLength, UWORD spacing,
                                              QString paneStyle = QStringLiteral("TRANSPARENT"),
                                              int keepBarLength = 0);
