// The client's combo box: framed like a text field (not a grey button), the
// chosen text cut with an ellipsis, a chevron; its pop-up lists the choices
// on the field's surface, the row under the pointer or the keys on a tint of
// the accent, the current choice semi-bold with an accent mark. Every text is
// TextPrimaryBrush, readable on both backgrounds in every theme. The client's
// combo boxes are not editable; this style shows no edit field.
pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Templates as T
import Quorvex.Style as Q

T.ComboBox {
    id: control

    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset,
                            implicitContentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset,
                             implicitContentHeight + topPadding + bottomPadding,
                             implicitIndicatorHeight + topPadding + bottomPadding)

    padding: Q.Units.spacingS
    leftPadding: Q.Units.spacingL
    rightPadding: Q.Units.spacingL + (indicator ? indicator.width + spacing : 0)
    spacing: Q.Units.spacingS
    hoverEnabled: true
    opacity: enabled ? 1 : 0.5

    delegate: T.ItemDelegate {
        id: choice

        required property int index
        required property var model
        readonly property bool current: control.currentIndex === index

        objectName: "choice" + index
        width: ListView.view ? ListView.view.width : implicitWidth
        implicitWidth: leftPadding + rightPadding + choiceText.implicitWidth
        implicitHeight: Math.max(32, choiceText.implicitHeight + topPadding + bottomPadding)
        padding: Q.Units.spacingS
        leftPadding: Q.Units.spacingL
        rightPadding: Q.Units.spacingL
        hoverEnabled: control.hoverEnabled
        highlighted: control.highlightedIndex === index
        text: control.textRole ? (Array.isArray(control.model) ? model.modelData[control.textRole]
                                                                : model[control.textRole])
                               : model.modelData
        font.family: control.font.family
        font.pixelSize: control.font.pixelSize
        font.weight: current ? Font.DemiBold : Font.Normal

        contentItem: Text {
            id: choiceText
            objectName: "choiceText"
            text: choice.text
            font: choice.font
            color: Q.Theme.TextPrimaryBrush
            elide: Text.ElideRight
            verticalAlignment: Text.AlignVCenter
        }
        background: Rectangle {
            objectName: "choiceBackground"
            radius: Q.Units.radiusM
            color: choice.highlighted || choice.down ? Q.Theme.HighlightBackground : "transparent"

            Rectangle {
                objectName: "currentMark"
                visible: choice.current
                x: 3
                width: 3
                height: parent.height - 14
                anchors.verticalCenter: parent.verticalCenter
                radius: Q.Units.radiusHairline
                color: Q.Theme.AccentBrush
            }
        }
    }

    indicator: Q.PathGlyph {
        objectName: "chevron"
        x: control.mirrored ? control.padding + 2 : control.width - width - 10
        y: control.topPadding + (control.availableHeight - height) / 2
        width: 16
        height: 16
        path: "M6 9l6 6 6-6"
        strokeColor: Q.Theme.TextSecondaryBrush
        strokeWidth: 2
    }

    contentItem: Text {
        objectName: "shownChoice"
        text: control.displayText
        font: control.font
        color: Q.Theme.TextPrimaryBrush
        elide: Text.ElideRight
        verticalAlignment: Text.AlignVCenter
    }

    background: Rectangle {
        objectName: "fieldFrame"
        implicitWidth: 140
        implicitHeight: 40
        radius: Q.Units.radiusL
        color: Q.Theme.ControlBackground
        border.width: control.visualFocus || control.popup.visible ? 2 : 1
        border.color: control.visualFocus || control.popup.visible ? Q.Theme.FocusRing
                    : control.hovered ? Q.Theme.ControlHoverBorder
                    : Q.Theme.ControlBorder
    }

    popup: T.Popup {
        objectName: "choicePopup"
        y: control.height + 4
        width: control.width
        implicitHeight: contentItem.implicitHeight + topPadding + bottomPadding
        height: Math.min(implicitHeight, control.Window.height - topMargin - bottomMargin)
        topMargin: Q.Units.spacingS
        bottomMargin: Q.Units.spacingS
        padding: Q.Units.spacingXs

        contentItem: ListView {
            clip: true
            implicitHeight: contentHeight
            model: control.delegateModel
            currentIndex: control.highlightedIndex
            highlightMoveDuration: 0
            boundsBehavior: Flickable.StopAtBounds
            T.ScrollIndicator.vertical: ScrollIndicator {}
        }

        background: Rectangle {
            objectName: "choicePopupBackground"
            radius: Q.Units.radiusL
            color: Q.Theme.ControlBackground
            border.width: 1
            border.color: Q.Theme.ControlBorder
        }
    }
}
