// The worker's choice of layouts for a runner and the scene-change check built on it.
#include "CustomController/Global/ConfigFormat.h"
#include "CustomController/Global/ReplyWorkerThread.h"
#include "JVNet/Core/Syscall.h"
#include "JVNet/Core/Trace.h"

#include <QBuffer>
#include <QFile>
#include <QMutexLocker>

namespace CustomController
{
namespace
{
// The line up to its first NUL, as UTF-8 text.
QString DecodeLine(const QByteArray& line)
{
    const int nul = line.indexOf('\0');
    return QString::fromUtf8(nul < 0 ? line : line.left(nul));
}
} // namespace

bool cReplyWorkerThread::GetDataUpToLayouts(QFile& file, QStringList& lines)
{
    while (!file.atEnd())
    {
        const qint64 position = file.pos();
        const QByteArray line = file.readLine();
        if (cConfigFormat::IsLayoutsOpening(line))
        {
            return file.seek(position);
        }
        lines.append(DecodeLine(line));
    }
    return false;
}

void cReplyWorkerThread::GetLayoutData(QFile& file, UBYTE deviceKind, const std::string& userName,
                                       QByteArray& layoutsText, std::set<int>& resourceIds,
                                       std::list<int>& layoutIndices)
{
    const QByteArray opening = file.readLine();
    layoutsText += opening;
    if (cConfigFormat::IsLayoutsEmpty(opening))
    {
        return;
    }
    int index = 0;
    bool firstOrientation = false;
    bool secondOrientation = false;
    while (!file.atEnd())
    {
        const QByteArray line = file.readLine();
        if (cConfigFormat::IsLayoutsClosing(line))
        {
            layoutsText += line;
            return;
        }
        QByteArray layout = line;
        if (!cConfigFormat::IsOneLineLayout(line))
        {
            if (!cConfigFormat::IsLayoutStart(line))
            {
                continue;
            }
            bool ended = cConfigFormat::IsLayoutEnd(line);
            while (!ended && !file.atEnd())
            {
                const QByteArray next = file.readLine();
                layout += next;
                ended = cConfigFormat::IsLayoutEnd(next);
            }
        }
        int orientation = 0;
        if (DoesLayoutDataMatch(layout, deviceKind, userName, orientation))
        {
            AppendResourceIds(layout, resourceIds);
            layoutsText += layout;
            layoutIndices.push_back(index);
            firstOrientation = firstOrientation || orientation == 0 || orientation == 1;
            secondOrientation = secondOrientation || orientation == 0 || orientation == 2;
            if (deviceKind == 0 || (firstOrientation && secondOrientation))
            {
                layoutsText += "    </Layouts>\n";
                return;
            }
        }
        ++index;
    }
}

bool cReplyWorkerThread::DoesLayoutDataMatch(const QByteArray& layout, UBYTE deviceKind,
                                             const std::string& userName, int& orientation) const
{
    const QString user = QString::fromStdString(userName);
    bool forUser = false;
    bool forDevice = false;
    bool forScene = false;
    for (const QXmlStreamAttribute& attribute : cConfigFormat::FirstElementAttributes(layout))
    {
        const QStringRef name = attribute.name();
        const int value = attribute.value().toInt();
        if (name == QLatin1String("allUsers"))
        {
            forUser = forUser || value != 0;
        }
        else if (name == QLatin1String("users"))
        {
            forUser = forUser || attribute.value().toString().split(',').contains(user);
        }
        else if ((name == QLatin1String("desktop") && deviceKind == 0) ||
                 (name == QLatin1String("phone") && deviceKind == 1) ||
                 (name == QLatin1String("tablet") && deviceKind == 2))
        {
            forDevice = forDevice || value != 0;
        }
        else if (name == QLatin1String("orientation"))
        {
            orientation = value;
        }
        else if (name == QLatin1String("allScenes"))
        {
            forScene = forScene || value != 0;
        }
        else if (name == QLatin1String("scenes") && !forScene)
        {
            forScene = cConfigFormat::SceneInSceneString(attribute.value().toString(), GetCurrentSceneNumber(),
                                                         QString::fromStdString(GetCurrentSceneName()));
        }
    }
    return forUser && forDevice && forScene;
}

void cReplyWorkerThread::AppendResourceIds(const QByteArray& layout, std::set<int>& resourceIds)
{
    QByteArray text = layout;
    QBuffer buffer(&text);
    buffer.open(QIODevice::ReadOnly);
    while (!buffer.atEnd())
    {
        const QByteArray line = buffer.readLine();
        if (cConfigFormat::IsWidgetLine(line))
        {
            cConfigFormat::AppendResourceReferences(line, resourceIds);
        }
    }
}

std::list<int> cReplyWorkerThread::GetMatchingLayoutIndices(const sRunnerInformItem& runner)
{
    std::list<int> indices;
    if (mFileMutex != nullptr)
    {
        mFileMutex->lock();
    }
    QFile file(mConfigPath);
    if (file.exists() && file.size() > 0)
    {
        if (!file.open(QIODevice::ReadOnly))
        {
            DEBUG_ERR_TRACE("Could not open custom controller config file");
        }
        else
        {
            QStringList header;
            GetDataUpToLayouts(file, header);
            QByteArray layouts;
            std::set<int> ids;
            GetLayoutData(file, runner.mDeviceKind, runner.mUserName, layouts, ids, indices);
        }
    }
    if (mFileMutex != nullptr)
    {
        mFileMutex->unlock();
    }
    return indices;
}

std::list<int> cReplyWorkerThread::GetCurrentLayoutIndices(const sRunnerInformItem& runner) const
{
    std::list<int> indices;
    const auto range = mSentLayouts.equal_range(tRunnerKey(runner.mConnectionId, runner.mHandle));
    for (auto it = range.first; it != range.second; ++it)
    {
        indices.push_back(it->second);
    }
    return indices;
}

void cReplyWorkerThread::SendSceneChange(const sSceneChangedQueueItem& item)
{
    cJVNetMessage notice;
    notice.mSource = item.mSourceHandle;
    notice.mMethod = 260;
    notice.SetLength(0);
    for (const sRunnerInformItem& runner : item.mRunners)
    {
        if (GetMatchingLayoutIndices(runner) != GetCurrentLayoutIndices(runner))
        {
            notice.mConnectionId = runner.mConnectionId;
            notice.mDestination = runner.mHandle;
            SyscallSendMessage(notice);
        }
    }
}
} // namespace CustomController
