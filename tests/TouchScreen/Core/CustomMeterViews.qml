import QtQuick 2.15
import Trelon 1.0

// Reads the client's four views as a meter page would: per view the strips of each row
// ("S" for a spacer, "C" for a channel) and whether it is dirty.
Item {
    id: root
    property var views: client.userMeterStrips
    property int viewCount: views.count

    function rowText(row) {
        var text = "";
        for (var i = 0; i < row.count; ++i)
            text += row.get(i).channel === null ? "S" : "C";
        return text;
    }
    function summary() {
        var parts = [];
        for (var v = 0; v < views.count; ++v) {
            var view = views.get(v);
            parts.push(rowText(view.row1) + "|" + rowText(view.row2) + (view.dirty ? "*" : ""));
        }
        return parts.join(",");
    }
    function moveFirstToEnd(index) {
        var row = views.get(index).row1;
        row.move(0, row.count);
    }
    function resetView(index) {
        views.get(index).reset();
    }
}
