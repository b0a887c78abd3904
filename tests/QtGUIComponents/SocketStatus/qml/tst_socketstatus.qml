import QtQuick 2.12
import QtTest 1.12
import Trelon 1.0

// The socket status made from QML and handed a socket, as a form hosting widgets does.
TestCase {
    name: "SocketStatus"
    when: windowShown

    Component { id: status; SocketStatusWidget { } }

    function test_aNewWidgetShowsNothing() {
        var widget = createTemporaryObject(status, null)
        verify(widget !== null)
        compare(probe.shown(widget), "")
    }

    function test_itFollowsTheSocketItIsGiven() {
        var widget = createTemporaryObject(status, null)
        widget.SetSocket(usbSocket)
        compare(probe.shown(widget), "USB")
        usbSocket.virtualRecordSendActive = true
        compare(probe.shown(widget), "USB,cross")
        usbSocket.virtualRecordSendActive = false
        usbSocket.SocketType = 1
        compare(probe.shown(widget), "AES")
        usbSocket.SocketType = 2
        widget.SetSocket(null)
        compare(probe.shown(widget), "")
    }
}
