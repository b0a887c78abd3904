// The socket status beside a form's socket selector, on real sockets in an
// X server of its own: the labels and the cross by table of socket states,
// the socket's own changes followed, a socket set again connected once, and
// the drawn widget grabbed and checked for content.
#include "Common/TouchScreen/UIManagers/Socket.h"
#include "QtGUIComponents/qml/SocketStatusWidget.h"
#include "TouchScreen/Core/TouchScreenFontManager.h"
#include "tests/QtGUIComponents/WidgetGraphicsTestRun.h"
#include "tests/Support/GLDriverResidency.h"
#include "tests/Support/ImageContent.h"
#include "tests/Support/RecordingEventLogger.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QTest>

#include <memory>

namespace
{
// A USB socket: it has no drivers and no patch point to claim without the holder. The test counts
// its connections.
class cCountedSocket : public cSocket
{
public:
    cCountedSocket() : cSocket(nullptr, SOURCE_SERIAL_IO, UWORD(2), cSocket::LOC_USB, UWORD(0), cSocket::SOCKET_USB) {}
    using QObject::receivers;
};

std::unique_ptr<cCountedSocket> MakeSocket()
{
    return std::make_unique<cCountedSocket>();
}

struct sShown
{
    bool mAES;
    bool mUSB;
    bool mCross;
};

sShown Shown(const cSocketStatusWidget& widget)
{
    return {widget.IsAESShown(), widget.IsUSBShown(), widget.IsCrossShown()};
}

void ExpectShown(const cSocketStatusWidget& widget, const sShown& expected, const char* what)
{
    const sShown shown = Shown(widget);
    EXPECT_EQ(shown.mAES, expected.mAES) << what;
    EXPECT_EQ(shown.mUSB, expected.mUSB) << what;
    EXPECT_EQ(shown.mCross, expected.mCross) << what;
}

TEST(cSocketStatusWidgetTest, WhatASocketShowsWhenItIsSet)
{
    struct sRow
    {
        const char* mWhat;
        cSocket::eSocketType mType;
        bool mExists;
        bool mRecordSend;
        sShown mShown;
    };
    const sRow rows[] = {
        {"AES", cSocket::SOCKET_AES, true, false, {true, false, false}},
        {"USB", cSocket::SOCKET_USB, true, false, {false, true, false}},
        {"XLR", cSocket::SOCKET_XLR, true, false, {false, false, false}},
        {"remote", cSocket::SOCKET_REMOTE, true, false, {false, false, false}},
        {"AES record send", cSocket::SOCKET_AES, true, true, {true, false, true}},
        {"USB record send", cSocket::SOCKET_USB, true, true, {false, true, true}},
        {"absent AES", cSocket::SOCKET_AES, false, false, {false, false, true}},
    };
    for (const sRow& row : rows)
    {
        std::unique_ptr<cCountedSocket> socket = MakeSocket();
        socket->SetSocketType(row.mType);
        socket->setExists(row.mExists);
        socket->setVirtualRecordSendActive(row.mRecordSend);
        cSocketStatusWidget widget;
        widget.SetSocket(socket.get());
        ExpectShown(widget, row.mShown, row.mWhat);
        widget.SetSocket(nullptr);
        ExpectShown(widget, {false, false, false}, row.mWhat);
    }
    cSocketStatusWidget fresh;
    ExpectShown(fresh, {false, false, false}, "no socket yet");
}

TEST(cSocketStatusWidgetTest, TheSocketsChangesAreFollowedOnceEvenWhenSetTwice)
{
    std::unique_ptr<cCountedSocket> socket = MakeSocket();
    socket->SetSocketType(cSocket::SOCKET_AES);
    cSocketStatusWidget widget;
    widget.SetSocket(socket.get());
    widget.SetSocket(socket.get());
    EXPECT_EQ(socket->receivers(SIGNAL(SocketTypeChanged())), 1);
    EXPECT_EQ(socket->receivers(SIGNAL(ExistsChanged(bool))), 1);
    ExpectShown(widget, {true, false, false}, "set twice");

    socket->SetSocketType(cSocket::SOCKET_USB);
    ExpectShown(widget, {false, true, false}, "AES to USB swaps the labels");
    socket->setVirtualRecordSendActive(true);
    ExpectShown(widget, {false, true, true}, "record send on");
    socket->setVirtualRecordSendActive(false);
    ExpectShown(widget, {false, true, false}, "record send off");
    socket->setExists(false);
    ExpectShown(widget, {false, true, true}, "gone: the label keeps its last state");
    socket->SetSocketType(cSocket::SOCKET_AES);
    ExpectShown(widget, {false, true, true}, "a type change while absent leaves the labels");

    // A socket that goes while shown leaves nothing dangling.
    socket.reset();
    widget.UpdateAvailability();
    widget.SocketTypeChanged();
    EXPECT_EQ(widget.GetSocket(), nullptr);
}

TEST(cSocketStatusWidgetTest, TheDrawnWidgetShowsItsLabelAndCross)
{
    std::unique_ptr<cCountedSocket> socket = MakeSocket();
    socket->setVirtualRecordSendActive(true);
    QWidget window;
    window.setStyleSheet(QStringLiteral("background: black"));
    window.resize(60, 90);
    auto* const widget = new cSocketStatusWidget(&window);
    widget->SetSocket(socket.get());
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    const QImage shot = widget->grab().toImage();
    ASSERT_FALSE(shot.isNull());
    EXPECT_TRUE(nImageContent::HasMoreThanOneColour(shot));
    // The USB label's own area holds its text.
    const QImage label = shot.copy(0, 30, 30, 20);
    EXPECT_TRUE(nImageContent::HasMoreThanOneColour(label));
    EXPECT_TRUE(widget->IsUSBShown());
    EXPECT_TRUE(widget->IsCrossShown());
}
} // namespace

// The touch screen's fonts, made once the application is there, as the program makes them.
class cTouchScreenFonts : public ::testing::Environment
{
public:
    void SetUp() override { cTouchScreenFontManager::Init(1.0f); }
    void TearDown() override { cTouchScreenFontManager::Cleanup(); }
};

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::AddGlobalTestEnvironment(new cTouchScreenFonts);
    static cRecordingEventLogger logger;
    return RunWithWidgetGraphics(argc, argv, logger, &KeepGLDriversLoaded);
}
