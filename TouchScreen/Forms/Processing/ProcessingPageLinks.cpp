/*
 * Builds the names under which the processing pages reach the engine's objects and their own
 * drivers, finds the dialog and selected channel behind a screen's control data, and registers the
 * pages' QML resources. Names and channel are worked out afresh at each call, so a caller gets the
 * prefix and the selection of that moment; the one thing remembered is that the resources have
 * been registered.
 */
#include "TouchScreen/Forms/Processing/ProcessingPageLinks.h"

#include "Common/TouchScreen/UIManagers/UIManagerHolder.h"
#include "TouchScreen/Core/UserInterfaceDialog.h"

#include <mutex>

// Outside any namespace, named or not: the resource's initialiser is a global function.
static void InitialisePageResources()
{
    Q_INIT_RESOURCE(processingpages);
    Q_INIT_RESOURCE(geqpage);
    Q_INIT_RESOURCE(insertpage);
    // The insert page's dynamics options pop-up.
    Q_INIT_RESOURCE(dynamicsoptions);
    Q_INIT_RESOURCE(midistrippage);
}

std::string nProcessingPage::SelectorName(const cControlData& controlData)
{
    return cUIManagerHolder::GetStageBoxPrefix() + controlData.GetChannelSelectorName().Text();
}

std::string nProcessingPage::RepeaterName()
{
    return cUIManagerHolder::GetStageBoxPrefix() + "Metering Repeater";
}

QByteArray nProcessingPage::Named(const cControlData& controlData, const char* name)
{
    return QByteArray(cControlData::ApplyPrefix(controlData.GetPosition(), name).Text());
}

QByteArray nProcessingPage::Named(const cControlData& controlData, const char* format, const char* word)
{
    // The format "Gate %s" with the word "In" gives "Gate In", to which the other overload adds
    // the position code. The temporary array lives until that call has returned its own copy.
    return Named(controlData, QByteArray(format).replace("%s", word).constData());
}

cUserInterfaceDialog* nProcessingPage::Dialog(const cControlData& controlData)
{
    return qobject_cast<cUserInterfaceDialog*>(controlData.GetOwner());
}

cChannel* nProcessingPage::SelectedChannel(const cControlData& controlData)
{
    cUserInterfaceDialog* const dialog = Dialog(controlData);
    // Null both without a dialog and while the dialog has no channel selected, so callers test one
    // result.
    return dialog != nullptr ? dialog->GetSelectedChannel() : nullptr;
}

void nProcessingPage::EnsurePageResources()
{
    static std::once_flag once;
    std::call_once(once, InitialisePageResources);
}
