// Tile: a card that reacts to the pointer (the dashboard's counters): under
// the pointer it takes CardHoverShadow at once and rises 3 units over 180 ms.
// No padding of its own; set padding when the content needs it.
//   default content, padding, cornerRadius: as in Card
//   lifted   (read-only) true while the pointer is over the tile
pragma ComponentBehavior: Bound
import QtQuick
import Quorvex.Style

Card {
    padding: 0
    hoverable: true
}
