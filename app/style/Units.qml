pragma ComponentBehavior: Bound
pragma Singleton
import QtQml

// The client's size scale in device-independent pixels: gaps (spacing,
// margins and paddings), corner radii and font sizes. Pages and components
// take their sizes from here, so one scale holds the whole client together.
QtObject {
    // Gaps, smallest first.
    readonly property int spacingXxs: 2
    readonly property int spacingXs: 4
    readonly property int spacingS: 6
    readonly property int spacingM: 8
    readonly property int spacingMl: 10
    readonly property int spacingL: 12
    readonly property int spacingLx: 14
    readonly property int spacingXl: 16
    readonly property int spacingXlx: 18
    readonly property int spacingXxl: 20
    readonly property int spacingXxxl: 24
    // The margins of a page grid (28 above and below, 32 at the sides) and of
    // a scrolling stack (32 above and below, 40 at the sides).
    readonly property int pageMarginVertical: 28
    readonly property int pageMarginHorizontal: 32
    readonly property int stackMarginVertical: 32
    readonly property int stackMarginHorizontal: 40

    // Corner radii.
    readonly property real radiusHairline: 1.5
    readonly property int radiusXs: 3
    readonly property int radiusS: 4
    readonly property int radiusSm: 5
    readonly property int radiusM: 6
    readonly property int radiusL: 8
    readonly property int radiusLx: 9
    readonly property int radiusXl: 10
    readonly property int radiusXxl: 14
    // Cards (panels, tiles, sections).
    readonly property int radiusCard: 16

    // Font sizes.
    readonly property int fontSizeTiny: 11
    readonly property int fontSizeSmall: 12
    readonly property int fontSizeBody: 13
    readonly property int fontSizeUi: 14
    readonly property int fontSizeLarge: 15
    readonly property int fontSizeSectionTitle: 17
    readonly property int fontSizeHeading: 18
    readonly property int fontSizePageTitle: 28
    readonly property int fontSizeDisplay: 32
}
