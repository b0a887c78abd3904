// Library names as they reach the library popup from the library files and the server's
// messages, and as a user types them: holders in the popup's list model behind its sorted model,
// and the check a name to store must pass.
//
// Input: records of a location byte (taken modulo 4, so the invalid location comes too), a length
// byte and that many bytes of UTF-8 name (cut at the end of the input).
//
// No input may crash or trap; the sorted rows are in location order and, within a location, in
// name order; an accepted name is 1 to 18 characters with no '/', '\\' or control character and
// is neither "." nor "..".
#include "Common/TouchScreen/UIManagers/Channel.h"
#include "JVNet/Core/EventLoggerInterface.h"
#include "QtGUIComponents/QQmlObjectListModel.h"
#include "QtGUIComponents/qml/LibraryKeyHolder.h"
#include "QtGUIComponents/qml/LibraryPopupBackend.h"
#include "QtGUIComponents/qml/SortedLibraryModel.h"

#include <QCoreApplication>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace
{
class cQuietLogger : public cEventLoggerInterface
{
public:
    void EventLoggerReportEvent(const char*) override {}
    void EventLoggerReportNotification(const char*) override {}
    void EventLoggerReportErrorEvent(const char*) override {}
    void EventLoggerReportHistory(const char*) override {}
};

void CheckAccepted(const QString& name)
{
    if (!cLibraryPopupBackend::IsAcceptableLibraryName(name))
    {
        return;
    }
    if (name.isEmpty() || name.size() > cLibraryPopupBackend::kMaximumNameLength || name == "." || name == "..")
    {
        std::abort();
    }
    for (QChar c : name)
    {
        if (c == '/' || c == '\\' || c.unicode() < 0x20 || c.unicode() == 0x7F)
        {
            std::abort();
        }
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static char name[] = "LibraryPopupNamesFuzz";
    static char* argv[] = {name, nullptr};
    static int arguments = 1;
    static QCoreApplication* const application = new QCoreApplication(arguments, argv);
    static cQuietLogger logger;
    (void)application;
    cEventLoggerInterface::SetInstance(&logger);

    QQmlObjectListModel<cLibraryKeyHolder> list(nullptr);
    cSortedLibraryModel sorted(nullptr);
    sorted.setSortRole(list.roleForName("qtObject"));
    sorted.setDynamicSortFilter(true);
    sorted.setSourceModel(&list);
    size_t at = 0;
    while (at + 2 <= size)
    {
        const auto location = nLibrary::eLocation(data[at] % 4);
        const size_t length = std::min<size_t>(data[at + 1], size - at - 2);
        const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data + at + 2), int(length));
        at += 2 + length;
        CheckAccepted(text);
        list.append(new cLibraryKeyHolder(sLibraryKey(text, location, nLibrary::TYPE_GATE), nullptr));
    }
    sorted.sort(0, Qt::AscendingOrder);
    for (int row = 1; row < sorted.rowCount(); ++row)
    {
        const auto* const before = qobject_cast<cLibraryKeyHolder*>(
            sorted.data(sorted.index(row - 1, 0), sorted.sortRole()).value<QObject*>());
        const auto* const after = qobject_cast<cLibraryKeyHolder*>(
            sorted.data(sorted.index(row, 0), sorted.sortRole()).value<QObject*>());
        if (before == nullptr || after == nullptr)
        {
            std::abort();
        }
        const sLibraryKey& a = before->GetKey();
        const sLibraryKey& b = after->GetKey();
        if (a.mLocation > b.mLocation || (a.mLocation == b.mLocation && b.mName < a.mName))
        {
            std::abort();
        }
    }
    list.clear();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    cEventLoggerInterface::SetInstance(nullptr);
    return 0;
}
