// LoadNoticeRow: what a LoadNotice shows: its busy sign, its text and, when
// it can load again, the button, which goes under the text when the part is
// narrow.
//   notice   the LoadNotice it belongs to
pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Quorvex

WrappingRow {
    id: root

    required property LoadNotice notice

    trailingCount: 1
    leadMinimum: 180

    BusySign {
        running: root.notice.kind === "loading" || (root.notice.warns && root.notice.loadState.IsLoading)
        Layout.rightMargin: Units.spacingMl
    }
    Text {
        objectName: "noticeText"
        text: root.notice.shownText
        color: root.notice.kind === "failed" ? Theme.ErrorForegroundBrush
             : root.notice.kind === "stale" ? Theme.TextPrimaryBrush : Theme.TextMutedBrush
        font.pixelSize: Units.fontSizeBody
        wrapMode: Text.Wrap
        Layout.fillWidth: true
        Layout.alignment: Qt.AlignVCenter
    }
    IconButton {
        objectName: "loadAgainButton"
        visible: root.notice.reloadCommand !== null && root.notice.warns
        text: root.notice.reloadText
        iconName: "refresh"
        enabled: root.notice.reloadCommand !== null && !root.notice.reloadCommand.IsRunning
                 && !root.notice.loadState.IsLoading
        onClicked: root.notice.reloadCommand.Execute()
        Layout.alignment: Qt.AlignVCenter
        Layout.leftMargin: Units.spacingMl
    }
}
