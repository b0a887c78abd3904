/*
 * Turns the two things the tab tests observe, error traces and controller signals, into plain
 * texts that can be compared whole, and builds the style their widgets are given. Both readers
 * empty what they read, so a second call returns just what came since; tests use this to drop the
 * output of their own preparation.
 */
#include "tests/QtGUIComponents/TabTestSupport.h"

#include "tests/QtGUIComponents/WidgetTestSupport.h"

std::string TakeTraceTexts()
{
    const QStringList lines = QString::fromStdString(WidgetTestErrors().Take()).split('\n', Qt::SkipEmptyParts);
    std::string texts;
    for (QString line : lines)
    {
        if (line.startsWith(QLatin1String("ERROR: ")))
        {
            line.remove(0, 7);
        }
        // The last tab and bracket mark where the source place begins, so the same pair earlier in
        // a message is kept.
        const int place = line.lastIndexOf(QLatin1String("\t("));
        texts += (place < 0 ? line : line.left(place)).toStdString() + '\n';
    }
    return texts;
}

void cTabSignalLog::Listen(cTabControllerAbstractQWidget* controller)
{
    // The controller is also the context object, so the connection ends with it; the log must
    // exist as long as signals can come.
    QObject::connect(controller, &cTabControllerAbstractQWidget::TabChangeRequestBlocked, controller,
                     [this] { mEvents.append(QStringLiteral("Blocked")); });
    QObject::connect(controller, &cTabControllerAbstractQWidget::AboutToChangeTab, controller,
                     [this](UBYTE from, UBYTE to) { mEvents.append(QStringLiteral("About(%1,%2)").arg(from).arg(to)); });
    QObject::connect(controller, &cTabControllerAbstractQWidget::TabChanged, controller,
                     [this](UBYTE index) { mEvents.append(QStringLiteral("Changed(%1)").arg(index)); });
}

QStringList cTabSignalLog::Take()
{
    QStringList events;
    events.swap(mEvents);
    return events;
}

std::unique_ptr<sTabWidgetStyle> MakeTabStyle(int orientation, UWORD tabLength, UWORD spacing, QString paneStyle,
                                              int keepBarLength)
{
    cFontManager* const fonts = cFontManager::Instance();
    const bool horizontal = orientation == sTabWidgetStyle::kHorizontal;
    return std::make_unique<sTabWidgetStyle>(horizontal ? QStringLiteral("FREE") : QStringLiteral("LEFT_EDGE"),
                                             QStringLiteral("FIRST_TAB"), QStringLiteral("END_TAB"),
                                             fonts->mStyle12Grey, fonts->mStyle12White, fonts->mStyle12Black,
                                             tabLength, spacing, UWORD(3), keepBarLength, orientation, paneStyle,
                                             UBYTE(0));
}
