// BusySign: the sign that a page waits for the server: a small moving bar,
// and what it waits for beside it. Every page shows it in the same place, to
// the left of its header buttons, while it loads or a command runs.
//   running   shown (and moving) while true; it shows only once the wait
//             has lasted `delay` ms, so that quick replies make no flicker
//   text      what is under way, e.g. "Loading the jobs..." ("" shows none)
//   delay     (250; 0 shows it at once)
// The bar and its text (BusyBar) are made when the sign first shows, and
// kept: most waits end before that, and the first screen carries a sign.
pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Quorvex

RowLayout {
    id: root

    property bool running: false
    property string text
    property int delay: 250
    property bool waitedLong: false

    visible: running && (delay <= 0 || waitedLong)
    onRunningChanged: if (!running) waitedLong = false
    spacing: Units.spacingM
    Layout.fillWidth: false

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
        bar.setSource(Qt.resolvedUrl("BusyBar.qml"), { sign: root });
    }
    onVisibleChanged: makeBar()
    Component.onCompleted: makeBar()
    Loader {
        id: bar
        Layout.alignment: Qt.AlignVCenter
    }
}
