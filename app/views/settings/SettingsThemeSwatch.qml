// SettingsThemeSwatch: one entry of the theme list: a miniature of the
// application window in the theme's own colours (background gradient,
// navigation pane with a selected entry, glow, two cards and an accent
// button) over the theme's name, in a frame that is accent-coloured while
// the theme is the selected one and muted under the pointer; the keyboard's
// swatch wears the focus ring around its frame.
//   theme      the ColorTheme shown
//   selected   whether it is the selected theme
//   clicked()  the user picked it (also Space or Enter while focused)
pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvex

AbstractButton {
    id: root

    required property ColorTheme theme
    property bool selected: false

    // Frame colour by state; the selected frame wins over the pointer's.
    // Reached with the keyboard the swatch shows the muted frame too, inside
    // the focus ring: two lines, never taken for the selected frame.
    readonly property color frameColor: selected ? Theme.AccentBrush
                                      : hovered || visualFocus ? Theme.TextMutedBrush
                                      : "transparent"

    padding: 3 + 2.5
    hoverEnabled: true
    focusPolicy: Qt.StrongFocus
    Keys.onReturnPressed: root.clicked()
    Keys.onEnterPressed: root.clicked()
    // One of the themes, the selected one checked.
    Accessible.role: Accessible.RadioButton
    Accessible.name: root.theme.DisplayName
    Accessible.checkable: true
    Accessible.checked: root.selected

    background: Rectangle {
        objectName: "swatchFrame"
        radius: Units.radiusXxl
        color: "transparent"
        border.width: 2.5
        border.color: root.frameColor

        FocusFrame {
            shown: root.visualFocus
            controlRadius: Units.radiusXxl
        }
    }

    contentItem: ColumnLayout {
        spacing: Units.spacingS

        Item {
            objectName: "swatchPreview"
            implicitWidth: 150
            implicitHeight: 92
            Layout.preferredWidth: 150
            Layout.preferredHeight: 92
            Layout.alignment: Qt.AlignHCenter

            BrushRectangle {
                objectName: "swatchBackground"
                anchors.fill: parent
                radius: Units.radiusXl
                fill: root.theme.BackgroundPreviewBrush
            }

            // The navigation pane: a rounded rectangle wider than the pane,
            // cut off on its right, so only its left corners are rounded,
            // like the preview's.
            Item {
                width: 32
                height: parent.height
                clip: true
                Rectangle {
                    objectName: "swatchPane"
                    width: parent.width + 10
                    height: parent.height
                    radius: Units.radiusXl
                    color: root.theme.PanePreviewBrush
                }
                Column {
                    x: 7
                    y: 10
                    width: parent.width - 14
                    spacing: Units.spacingS
                    Repeater {
                        model: 4
                        delegate: Rectangle {
                            required property int index
                            width: parent.width
                            height: 6
                            radius: Units.radiusXs
                            // A selected entry over three plain ones.
                            color: Qt.rgba(Theme.OnAccentBrush.r, Theme.OnAccentBrush.g, Theme.OnAccentBrush.b, index === 0 ? 0.8 : 0.4)
                        }
                    }
                }
            }

            // The glow runs past the top-right corner; painted into a path
            // of the preview's rounded outline so nothing of it shows
            // outside the preview (an item's clip is rectangular only).
            Canvas {
                objectName: "swatchGlow"
                anchors.fill: parent
                opacity: 0.55
                readonly property color fill: root.theme.GlowPreviewBrush
                onFillChanged: requestPaint()
                onPaint: {
                    const ctx = getContext("2d");
                    ctx.reset();
                    const r = 10;
                    ctx.beginPath();
                    ctx.roundedRect(0, 0, width, height, r, r);
                    ctx.clip();
                    // 70 by 70, aligned right and top with margin 0,-24,-20,0.
                    const size = 70;
                    const left = width - size + 20;
                    const top = -24;
                    ctx.beginPath();
                    ctx.ellipse(left, top, size, size);
                    ctx.fillStyle = fill;
                    ctx.fill();
                }
            }

            Column {
                x: 32 + 9
                y: 10
                width: parent.width - 32 - 18
                spacing: 7

                Rectangle {
                    objectName: "swatchCard"
                    width: parent.width
                    height: 26
                    radius: Units.radiusM
                    color: root.theme.SurfacePreviewBrush
                }
                Rectangle {
                    width: parent.width
                    height: 18
                    radius: Units.radiusM
                    color: root.theme.SurfacePreviewBrush
                }
                Rectangle {
                    objectName: "swatchAccent"
                    x: parent.width - width
                    width: 44
                    height: 12
                    radius: Units.radiusM
                    color: root.theme.AccentPreviewBrush
                }
            }
        }

        Text {
            objectName: "swatchName"
            text: root.theme.DisplayName
            font.pixelSize: Units.fontSizeBody
            font.weight: Font.DemiBold
            color: Theme.TextPrimaryBrush
            horizontalAlignment: Text.AlignHCenter
            elide: Text.ElideRight
            Layout.fillWidth: true
            Layout.maximumWidth: 150
            Layout.alignment: Qt.AlignHCenter
            Layout.bottomMargin: 3
        }
    }
}
