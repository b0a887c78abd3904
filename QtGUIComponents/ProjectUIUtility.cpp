#include "QtGUIComponents/ProjectUIUtility.h"

#include "QtGUIComponents/Widgets/SwitchImages.h"

#include <QCoreApplication>
#include <QPainter>

void cProjectUIUtility::SetDownPixmapsFromUpPixmaps(cSwitchImages* images, float factor)
{
    if (images == nullptr)
    {
        return;
    }
    for (int state = 0; state < images->GetNumberOfStates(); ++state)
    {
        const QImage up = images->GetUpPixmap(UBYTE(state));
        if (up.isNull())
        {
            continue;
        }
        QImage down(up.size(), QImage::Format_ARGB32_Premultiplied);
        down.fill(Qt::transparent);
        const QSize shrunk(qRound(up.width() * factor), qRound(up.height() * factor));
        QPainter painter(&down);
        painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
        painter.drawImage(QRect(QPoint((up.width() - shrunk.width()) / 2, (up.height() - shrunk.height()) / 2), shrunk),
                          up);
        painter.end();
        images->SetPixmap(UBYTE(state), cSwitchImages::DOWN, down);
    }
}

void cProjectUIUtility::SetDisabledPixmapsFromUpPixmaps(cSwitchImages* images)
{
    if (images == nullptr)
    {
        return;
    }
    for (int state = 0; state < images->GetNumberOfStates(); ++state)
    {
        const QImage up = images->GetUpPixmap(UBYTE(state));
        if (up.isNull())
        {
            continue;
        }
        QImage disabled = up.convertToFormat(QImage::Format_ARGB32);
        for (int y = 0; y < disabled.height(); ++y)
        {
            QRgb* const line = reinterpret_cast<QRgb*>(disabled.scanLine(y));
            for (int x = 0; x < disabled.width(); ++x)
            {
                const int grey = qGray(line[x]) / 2;
                line[x] = qRgba(grey, grey, grey, qAlpha(line[x]));
            }
        }
        images->SetPixmap(UBYTE(state), cSwitchImages::DISABLED, disabled);
    }
}

namespace
{
struct sShortName
{
    const char* mName;
    bool mTakesStereoPrefix;
};

// By strip type 0 to 17; the wedge and the IEM both read "PAFL".
constexpr sShortName kShortNames[] = {
    {"", false},      {"Ip", false},  {"Grp", false}, {"Grp", true},  {"Aux", false},   {"Aux", true},
    {"FX", false},    {"FX", true},   {"Main", false}, {"Mtx", false}, {"Mtx", true},   {"FXRet", false},
    {"DCA", false},   {"PAFL", false}, {"PAFL", false}, {"MIDI", false}, {"", false},   {"", false},
};
static_assert(sizeof(kShortNames) / sizeof(kShortNames[0]) == STEREO_PAFL_CHANNEL + 1, "one name for each type");
} // namespace

QString cProjectUIUtility::GetChannelTypeShortName(eChannelStripType type, bool stereoPrefix)
{
    if (type < NO_CHANNEL || type > STEREO_PAFL_CHANNEL || kShortNames[type].mName[0] == '\0')
    {
        return QString();
    }
    const sShortName& entry = kShortNames[type];
    const QString name = QCoreApplication::translate("Channel Types", entry.mName);
    if (!stereoPrefix || !entry.mTakesStereoPrefix)
    {
        return name;
    }
    return QCoreApplication::translate("cUIArgumentOrderTr", "%1%2", "%1:Short stereo prefix, %2:Short channel type")
        .arg(GetChannelTypeShortStereoPrefix(), name);
}

QString cProjectUIUtility::GetChannelTypeShortStereoPrefix()
{
    return QCoreApplication::translate("Channel Types", "St");
}
