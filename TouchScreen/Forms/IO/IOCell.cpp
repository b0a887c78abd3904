/*
 * Turns changes in sockets, channel, mode and width into repaints of one matrix crosspoint. The
 * setters rewire the watched signals, and these signals, like the setters themselves, end in
 * StateChanged, which marks the cell dirty and asks for a frame. The next updatePaintNode then
 * works out the style name from the current state and fetches the matching shared texture. The
 * style is computed at paint time, so several changes before a frame cost one lookup.
 */
#include "TouchScreen/Forms/IO/IOCell.h"

#include "Common/TouchScreen/UIManagers/Channel.h"
#include "Common/TouchScreen/UIManagers/Socket.h"
#include "QtGUIComponents/Drivers/QtIntegerSwitchDriver.h"
#include "QtGUIComponents/IOScreenCellSize.h"
#include "TouchScreen/Forms/IO/IOCellTextures.h"

#include <QQuickWindow>
#include <QSGSimpleTextureNode>

// Without a mode driver the cell still works, but its style never carries a sound-check mark.
cIOCell::cIOCell(cQtIntegerSwitchDriver* vsModeDriver, QQuickItem* parent)
    : QQuickItem(parent), mVSModeDriver(vsModeDriver)
{
    setSize(QSizeF(CellSize(), CellSize()));
    if (mVSModeDriver != nullptr)
    {
        connect(mVSModeDriver.data(), &cQtIntegerSwitchDriver::ValueChanged, this, &cIOCell::StateChanged);
    }
    // Qt Quick calls updatePaintNode only for items with this flag.
    setFlag(ItemHasContents, true);
    setAntialiasing(true);
}

cIOCell::~cIOCell() = default;

double cIOCell::CellSize()
{
    return cIOScreenCellSize::mIOScreenCellSize;
}

void cIOCell::StateChanged()
{
    // Set before update(), as updatePaintNode keeps the old texture while the flag is clear.
    mDirty = true;
    const bool nowInvalid = invalid();
    // Sockets and channel share this slot, so the last reported value is kept and invalidChanged
    // goes out only on a real change.
    if (nowInvalid != mLastInvalid)
    {
        mLastInvalid = nowInvalid;
        emit invalidChanged(nowInvalid);
    }
    update();
}

void cIOCell::setColumn(int column)
{
    setX(column * CellSize());
}

void cIOCell::setRow(int row)
{
    setY(row * CellSize());
}

void cIOCell::SetStereo(bool stereo)
{
    if (stereo == mStereo)
    {
        return;
    }
    mStereo = stereo;
    // The shift doubles the whole-pixel cell size: a size of 40 gives a width of 40 for mono and
    // 80 for stereo.
    setWidth(double(int(CellSize()) << (stereo ? 1 : 0)));
    StateChanged();
}

// Moves the ExistsChanged connection from the slot's old socket to the new one, so a reused cell
// stops reacting to a socket it no longer shows. The slot is a QPointer, so a socket deleted
// meanwhile reads as null and is skipped.
void cIOCell::SetWatchedSocket(QPointer<cSocket>& slot, cSocket* socket)
{
    if (slot != nullptr)
    {
        disconnect(slot.data(), &cSocket::ExistsChanged, this, &cIOCell::StateChanged);
    }
    slot = socket;
    if (slot != nullptr)
    {
        connect(slot.data(), &cSocket::ExistsChanged, this, &cIOCell::StateChanged);
    }
}

void cIOCell::setSocket(cSocket* socket)
{
    if (socket == mSocket)
    {
        return;
    }
    SetWatchedSocket(mSocket, socket);
    emit socketChanged(socket);
    StateChanged();
}

void cIOCell::setSocket2(cSocket* socket)
{
    if (socket == mSocket2)
    {
        return;
    }
    SetWatchedSocket(mSocket2, socket);
    emit socket2Changed(socket);
    StateChanged();
}

cChannel* cIOCell::channel() const
{
    return mChannel;
}

void cIOCell::setChannel(cChannel* channel)
{
    if (channel == mChannel)
    {
        return;
    }
    if (mChannel != nullptr)
    {
        disconnect(mChannel.data(), &cChannel::virtualInputActiveChanged, this, &cIOCell::StateChanged);
    }
    mChannel = channel;
    if (mChannel != nullptr)
    {
        connect(mChannel.data(), &cChannel::virtualInputActiveChanged, this, &cIOCell::StateChanged);
    }
    emit channelChanged(channel);
    StateChanged();
}

bool cIOCell::invalid() const
{
    // An empty slot does not count as invalid, so a cell with no sockets draws as valid.
    return (mSocket != nullptr && !mSocket->GetExists()) || (mSocket2 != nullptr && !mSocket2->GetExists());
}

// The suffix order is part of the name the graphics factory receives: stereo, invalid and
// recording give "CELL_STEREO_INVALID_VSRECORD". vs wins over vsRecord if both are set.
QString cIOCell::StyleName(bool stereo, bool invalid, bool vs, bool vsRecord)
{
    QString style = QStringLiteral("CELL");
    if (stereo)
    {
        style += QStringLiteral("_STEREO");
    }
    if (invalid)
    {
        style += QStringLiteral("_INVALID");
    }
    if (vs)
    {
        style += QStringLiteral("_VS");
    }
    else if (vsRecord)
    {
        style += QStringLiteral("_VSRECORD");
    }
    return style;
}

QString cIOCell::CurrentStyle() const
{
    // Mode 0, used when there is no driver, matches neither marking mode.
    const int mode = mVSModeDriver != nullptr ? mVSModeDriver->GetIntegerValue() : 0;
    const bool vs = mode == kVSSoundCheckMode && mChannel != nullptr && mChannel->virtualInputActive();
    // Recording is judged by the first socket alone, sound check by the channel.
    const bool vsRecord =
        !vs && mode == kVSRecordMode && mSocket != nullptr && mSocket->GetVirtualRecordSendActive();
    return StyleName(mStereo, invalid(), vs, vsRecord);
}

QSGNode* cIOCell::updatePaintNode(QSGNode* node, UpdatePaintNodeData*)
{
    // The cast holds because the scene graph hands back only what this method returned earlier,
    // which is this node type or null.
    auto* textureNode = static_cast<QSGSimpleTextureNode*>(node);
    if (textureNode == nullptr)
    {
        textureNode = new QSGSimpleTextureNode();
        textureNode->setFiltering(QSGTexture::Linear);
        // The textures belong to the window's table, not to the node.
        textureNode->setOwnsTexture(false);
    }
    else if (!mDirty)
    {
        return textureNode;
    }
    textureNode->setRect(boundingRect());
    QSGTexture* const texture = cIOCellTextures::Texture(window(), CurrentStyle(), size().toSize());
    if (texture == nullptr)
    {
        // Nothing to show at an empty size; the node goes until the cell has one.
        delete textureNode;
        return nullptr;
    }
    textureNode->setTexture(texture);
    mDirty = false;
    return textureNode;
}
