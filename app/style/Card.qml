// Card: the common card behind Panel, Tile and Section: a rounded surface in
// CardBackgroundBrush with a CardBorderBrush edge (1.2) and the CardShadow.
// Prefer Panel / Tile / Section in views; Card is their shared base.
//   default content   the card's content (one child sizes the card, as in a Pane)
//   padding           inside spacing (Panel and Section: 20; Tile: 0)
//   hoverable         lift on hover: the hover shadow at once, a 3-unit rise over 180 ms
//   cornerRadius      16
pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Quorvex.Style

Pane {
    id: root

    property bool hoverable: false
    property real cornerRadius: Units.radiusCard
    // "translateY(-3px)": how far a hoverable card rises under the pointer.
    readonly property real hoverLift: -3
    readonly property bool lifted: hoverable && hovered

    padding: Units.spacingXxl
    hoverEnabled: hoverable

    transform: Translate {
        y: root.lifted ? root.hoverLift : 0
        Behavior on y {
            NumberAnimation { duration: 180; easing.type: Easing.OutCubic }
        }
    }

    background: Item {
        BoxShadowItem {
            id: shadow
            objectName: "cardShadow"
            anchors.fill: parent
            anchors.margins: -extent
            radius: root.cornerRadius
            shadows: root.lifted ? Theme.CardHoverShadow : Theme.CardShadow
        }
        BrushRectangle {
            objectName: "cardSurface"
            anchors.fill: parent
            radius: root.cornerRadius
            fill: Theme.CardBackgroundBrush
            border: Theme.CardBorderBrush
            borderWidth: 1.2
        }
    }
}
