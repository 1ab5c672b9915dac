// SettingsCard: one card of the settings page: a Section holding a column
// whose first row is the card title (18, bold), unless the title is empty.
//   title            the card title ("" leaves the title row out)
//   spacing          space between the rows of the card (the control's own spacing)
//   default content  the rows below the title, top to bottom
//   notice           rows between the title and the content that stay
//                    usable while the content is disabled (a LoadNotice)
//   noticeShown      whether the notice rows have anything to show (false)
//   contentEnabled   false disables every row of the content (true)
//   titleItem        the title text (for tests)
pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Quorvex

Section {
    id: root

    property string title
    default property alias content: rows.data
    property alias notice: noticeRows.data
    property bool noticeShown: false
    property bool contentEnabled: true
    readonly property alias titleItem: heading

    Layout.fillWidth: true

    // The title sits outside the content column so the card's own rows can
    // fill it without the title being counted among them.
    ColumnLayout {
        anchors.fill: parent
        spacing: root.spacing

        Text {
            id: heading
            objectName: "cardTitle"
            visible: root.title.length > 0
            text: root.title
            font.pixelSize: Units.fontSizeHeading
            font.weight: Font.Bold
            color: Theme.TextPrimaryBrush
            wrapMode: Text.Wrap
            Layout.fillWidth: true
        }
        ColumnLayout {
            id: noticeRows
            spacing: root.spacing
            visible: root.noticeShown
            Layout.fillWidth: true
        }
        ColumnLayout {
            id: rows
            objectName: "cardContent"
            enabled: root.contentEnabled
            spacing: root.spacing
            Layout.fillWidth: true
        }
    }
}
