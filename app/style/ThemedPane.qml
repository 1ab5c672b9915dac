// ThemedPane: a transparent, unpadded pane around content. Qt's controls
// draw in the client's own style (every colour from the theme object), and
// the application palette, which Qt's dialogs read, follows the theme as
// well; so the pane needs no colours of its own. The main view puts the page
// host inside one; a view shown on its own can do the same.
//   default content   what to show (one child fills the pane when anchored)
pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls

Pane {
    padding: 0
    background: null
}
