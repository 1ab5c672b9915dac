// BusySign: the sign that a page waits for the server: a small moving bar,
// and what it waits for beside it. Every page shows it in the same place, on
// its title's line after the title (see TitleStack), while it loads or a
// command runs.
//   running   shown (and moving) while true; it shows only once the wait
//             has lasted `delay` ms, so that quick replies make no flicker
//   text      what is under way, e.g. "Loading..." ("" shows none); also
//             the sign's accessible name
//   delay     (250; 0 shows it at once)
//   room      the width it may take: with less than its whole width it
//             shows the bar alone (the text stays its accessible name), with
//             less than the bar nothing
// Its baseline is its text's, to align it with the text beside it. The bar
// (BusyBar) is made when the sign first shows, and kept: most waits end
// before that, and the first screen carries a sign.
pragma ComponentBehavior: Bound
import QtQuick
import Quorvex

Item {
    id: root

    property bool running: false
    property string text
    property int delay: 250
    property real room: Number.POSITIVE_INFINITY
    property bool waitedLong: false

    readonly property int barWidth: 72
    readonly property real wholeWidth: barWidth + (text.length > 0 ? Units.spacingM + label.implicitWidth : 0)
    readonly property bool barOnly: room < wholeWidth

    visible: running && (delay <= 0 || waitedLong) && room >= barWidth
    onRunningChanged: if (!running) waitedLong = false
    implicitWidth: barOnly ? barWidth : wholeWidth
    // As high as its text also when it shows the bar alone, so that it
    // stays where it was.
    implicitHeight: text.length > 0 ? label.implicitHeight : bar.implicitHeight
    baselineOffset: label.baselineOffset

    Accessible.role: Accessible.ProgressBar
    Accessible.name: root.text.length > 0 ? root.text : qsTr("Working")

    Timer {
        interval: Math.max(1, root.delay)
        running: root.running && root.delay > 0 && !root.waitedLong
        onTriggered: root.waitedLong = true
    }

    // By its file, so that the bar's control is read only when it is needed
    // (and a Loader cannot make a component bound to this one).
    property bool barMade: false
    function makeBar() {
        if (root.barMade || !root.visible)
            return;
        root.barMade = true;
        bar.setSource(Qt.resolvedUrl("BusyBar.qml"));
    }
    onVisibleChanged: makeBar()
    Component.onCompleted: makeBar()
    Loader {
        id: bar
        width: root.barWidth
        anchors.verticalCenter: parent.verticalCenter
    }
    Hint {
        id: label
        objectName: "busyText"
        x: root.barWidth + Units.spacingM
        visible: root.text.length > 0 && !root.barOnly
        text: root.text
        wrapMode: Text.NoWrap
    }
}
