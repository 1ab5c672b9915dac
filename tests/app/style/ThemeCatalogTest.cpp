/*
 * Checks the built-in colour themes at three levels: the catalog list and its lookup, the helpers
 * that turn a colour into brushes and gradients, and the resources a theme leaves in the shared
 * Theme object when it is applied. Expected values are computed from the ColorTheme getters or
 * written as literals, then compared with what ThemeCatalog builds. Theme::Instance() is one
 * object for the whole process, so a test that reads it calls ThemeCatalog::ApplyTheme first and
 * does not count on what an earlier test applied. The last tests cover parsing shadow texts and
 * mapping gradients onto a painted area.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <stdexcept>

#include <QtCore/QMetaProperty>
#include <QtCore/QSet>
#include <QtGui/QGuiApplication>
#include <QtGui/QPalette>

#include "app/style/BoxShadow.h"
#include "app/style/ColorTheme.h"
#include "app/style/Theme.h"
#include "app/style/ThemeCatalog.h"
#include "tests/support/ContrastRatio.h"

namespace Quorvex {

// Printing for readable failures.
inline void PrintTo(const QColor& colour, std::ostream* os)
{
    *os << colour.name(QColor::HexArgb).toStdString();
}
inline void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}

namespace {

// The kind of value stored under a key. It decides which QVariant content is demanded: a QColor, a
// ThemeGradient, or a non-empty list whose items are all BoxShadow.
enum class Shape { Colour, Gradient, Shadows };

// One expected resource. The same table serves the order check on BuildResources, the lookups by
// key and the property lookups, so a new resource needs its row at the matching position.
struct KeySpec {
    // Used both as the key in the resource map and as the exact name of a Theme property.
    const char* Key;
    Shape Kind;
};

// Every resource, in the order the catalog writes it.
constexpr KeySpec AllKeys[] = {
    {"SystemAccentColor", Shape::Colour},
    {"SystemAccentColorDark1", Shape::Colour},
    {"SystemAccentColorDark2", Shape::Colour},
    {"SystemAccentColorDark3", Shape::Colour},
    {"SystemAccentColorLight1", Shape::Colour},
    {"SystemAccentColorLight2", Shape::Colour},
    {"SystemAccentColorLight3", Shape::Colour},
    {"AccentBrush", Shape::Colour},
    {"AccentDarkBrush", Shape::Colour},
    {"PaneBackgroundBrush", Shape::Colour},
    {"HoverBackgroundBrush", Shape::Colour},
    {"SelectedBackgroundBrush", Shape::Colour},
    {"PaneCardBrush", Shape::Colour},
    {"PaneMutedTextBrush", Shape::Colour},
    {"WindowBackgroundBrush", Shape::Colour},
    {"BackgroundGradientBrush", Shape::Gradient},
    {"Glow1Brush", Shape::Gradient},
    {"Glow2Brush", Shape::Gradient},
    {"Glow3Brush", Shape::Gradient},
    {"TextPrimaryBrush", Shape::Colour},
    {"TextMutedBrush", Shape::Colour},
    {"TextSecondaryBrush", Shape::Colour},
    {"CardBackgroundBrush", Shape::Gradient},
    {"CardBorderBrush", Shape::Gradient},
    {"CardShadow", Shape::Shadows},
    {"CardHoverShadow", Shape::Shadows},
    {"SuccessBackgroundBrush", Shape::Colour},
    {"SuccessForegroundBrush", Shape::Colour},
    {"ErrorBackgroundBrush", Shape::Colour},
    {"ErrorForegroundBrush", Shape::Colour},
    {"NoticeBackgroundBrush", Shape::Colour},
    {"NoticeBorderBrush", Shape::Colour},
    {"AttentionBorderBrush", Shape::Colour},
};
// The loop over the built entries indexes this table by position after asserting 33 entries, so a
// table of another length would misalign or overrun there.
static_assert(std::size(AllKeys) == 33);

// Builds expected values: red, green and blue stay as they are and only the alpha is replaced. The
// colour is taken by value, so the caller's copy does not change.
QColor WithAlpha(QColor c, int alpha)
{
    c.setAlpha(alpha);
    return c;
}

// The surface behind light cards and, in both variants, the colour of the card border. Light
// themes also report it from DarkSurface().
const QColor FixedSurface(ColorTheme::SurfaceColor);

// A value that cannot convert to QColor comes back as an invalid colour, so a wrong entry shows up
// as a failed comparison and not as a crash. The conversion itself is lenient, which is why the
// stored type is checked separately in WritesAll33KeysInOrderWithTheirShapes.
QColor ColourAt(const Theme& theme, const char* key)
{
    return theme.Value(QString::fromLatin1(key)).value<QColor>();
}
ThemeGradient GradientAt(const Theme& theme, const char* key)
{
    return theme.Value(QString::fromLatin1(key)).value<ThemeGradient>();
}

// ---------------------------------------------------------------- catalog

TEST(ThemeCatalogList, TenThemesInFixedOrderWithVariantAndGlowStrength)
{
    struct Row {
        BuiltInTheme Which;
        bool IsDark;
        // Alpha at the centre of the first glow, on the 0 to 255 scale. The second and third glows
        // take fractions of it.
        int GlowAlpha;
    };
    const Row rows[] = {
        {BuiltInTheme::DefaultLight, false, 112}, {BuiltInTheme::Light1, false, 112},
        {BuiltInTheme::Light2, false, 112},       {BuiltInTheme::Light3, false, 112},
        {BuiltInTheme::Light4, false, 112},       {BuiltInTheme::SoftLight, false, 85},
        {BuiltInTheme::Light5, false, 112},       {BuiltInTheme::Dark1, true, 128},
        {BuiltInTheme::Dark2, true, 128},         {BuiltInTheme::Dark3, true, 128},
    };
    const QList<ColorTheme*>& themes = ThemeCatalog::Themes();
    // Fatal on purpose: the loop below uses the enum values as indexes into this list.
    ASSERT_EQ(themes.size(), 10);
    // Compares addresses, not contents, so a list rebuilt on each call fails even if it holds
    // equal themes.
    EXPECT_EQ(&ThemeCatalog::Themes(), &themes) << "the list is made once";
    for (const Row& row : rows) {
        // The numeric value of a BuiltInTheme is its position in the list. Reordering either one
        // without the other breaks Get and this test.
        const int index = static_cast<int>(row.Which);
        const ColorTheme* theme = themes.at(index);
        SCOPED_TRACE(theme->Name().toStdString());
        EXPECT_EQ(ThemeCatalog::Get(row.Which), theme);
        EXPECT_EQ(theme->IsDark(), row.IsDark);
        EXPECT_EQ(theme->GlowAlpha(), row.GlowAlpha);
        if (row.IsDark) {
            EXPECT_NE(theme->DarkSurface(), FixedSurface) << "a dark theme has a card surface of its own";
        } else {
            EXPECT_EQ(theme->DarkSurface(), FixedSurface);
        }
    }
    // The first entry must be the default theme because FindTheme falls back to that entry.
    EXPECT_EQ(themes.front()->Name(), QString::fromLatin1(ThemeCatalog::DefaultThemeName));
}

TEST(ThemeCatalogList, KeysAndLabelsAreDistinctAndEveryColourIsOpaque)
{
    // Sets drop duplicates, so two themes sharing a name would leave 9 entries in place of 10 and
    // fail the size check at the end.
    QSet<QString> names;
    QSet<QString> labels;
    for (const ColorTheme* theme : ThemeCatalog::Themes()) {
        SCOPED_TRACE(theme->Name().toStdString());
        EXPECT_FALSE(theme->Name().isEmpty());
        EXPECT_FALSE(theme->DisplayName().isEmpty());
        // FindTheme matches the name and must miss on the label, which could not be told apart if
        // the two were equal.
        EXPECT_NE(theme->Name(), theme->DisplayName());
        names.insert(theme->Name());
        labels.insert(theme->DisplayName());
        // Translucency is added when brushes are made, through an explicit alpha. MakeBrush
        // without one keeps the colour's alpha, so a translucent base colour would pass straight
        // into brushes meant to be solid.
        for (const QColor& colour :
             {theme->PaneBackground(), theme->HoverBackground(), theme->SelectedBackground(),
              theme->PaneCardBackground(), theme->PaneMutedText(), theme->Accent(), theme->AccentDark(),
              theme->BackgroundStart(), theme->BackgroundMiddle(), theme->BackgroundEnd(), theme->Glow1(),
              theme->Glow2(), theme->Glow3(), theme->DarkSurface()}) {
            EXPECT_TRUE(colour.isValid());
            EXPECT_EQ(colour.alpha(), 255) << colour.name(QColor::HexArgb).toStdString();
        }
    }
    EXPECT_EQ(names.size(), 10);
    EXPECT_EQ(labels.size(), 10);
}

// Straight-line distance between two colours in 8-bit RGB, with alpha ignored. It runs from 0 for
// equal colours to about 441.7 between black and white; a difference of 30 in red and 40 in green
// gives 50.
double Distance(const QColor& x, const QColor& y)
{
    return std::hypot(x.red() - y.red(), x.green() - y.green(), x.blue() - y.blue());
}

// The 13 colours that characterise a theme, in a fixed order so that equal positions in two lists
// hold the same role. DarkSurface is left out: light themes share one value there, which would add
// a distance of 0 to every light pair.
QList<QColor> Palette(const ColorTheme& t)
{
    return {t.PaneBackground(),
            t.HoverBackground(),
            t.SelectedBackground(),
            t.PaneCardBackground(),
            t.PaneMutedText(),
            t.Accent(),
            t.AccentDark(),
            t.BackgroundStart(),
            t.BackgroundMiddle(),
            t.BackgroundEnd(),
            t.Glow1(),
            t.Glow2(),
            t.Glow3()};
}

TEST(ThemeCatalogList, ThemesLookClearlyDifferent)
{
    const QList<ColorTheme*>& themes = ThemeCatalog::Themes();
    for (int i = 0; i < themes.size(); ++i) {
        // Starting at i + 1 visits each unordered pair once and never compares a theme with
        // itself: 45 pairs for 10 themes.
        for (int j = i + 1; j < themes.size(); ++j) {
            SCOPED_TRACE(themes[i]->Name().toStdString() + " vs " + themes[j]->Name().toStdString());
            // The accent is what a user sees first: buttons, selection, success texts.
            EXPECT_GE(Distance(themes[i]->Accent(), themes[j]->Accent()), 60.0);
            const QList<QColor> a = Palette(*themes[i]);
            const QList<QColor> b = Palette(*themes[j]);
            double total = 0.0;
            for (int k = 0; k < a.size(); ++k) {
                total += Distance(a[k], b[k]);
            }
            // This is an average over 13 roles, so the distances must add up to at least 520. Two
            // themes may share a few colours as long as the others differ enough.
            EXPECT_GE(total / a.size(), 40.0) << "the palettes as a whole are too alike";
        }
    }
}

TEST(ThemeCatalogList, WhiteCaptionsReadOnTheAccentInEveryTheme)
{
    using Testing::ContrastRatio;
    // The measure itself, on figures known from the contrast rules.
    EXPECT_NEAR(ContrastRatio(Qt::white, Qt::black), 21.0, 1e-9);
    // This grey lies just under the 4.5 demanded below, so it also shows that the measure
    // separates near misses from passes.
    EXPECT_NEAR(ContrastRatio(QColor(0x77, 0x77, 0x77), Qt::white), 4.48, 0.01);
    EXPECT_DOUBLE_EQ(ContrastRatio(QColor(0x2563EB), QColor(0x2563EB)), 1.0);

    // An accent button shows its white caption on the accent, and on the darker
    // shade under the pointer and while pressed.
    for (const ColorTheme* theme : ThemeCatalog::Themes()) {
        SCOPED_TRACE(theme->Name().toStdString());
        // 4.5:1 is the usual minimum contrast for normal-sized text. The accent goes through
        // MakeBrush, so the colour measured is the one a brush would carry.
        EXPECT_GE(ContrastRatio(Qt::white, ColorTheme::MakeBrush(theme->Accent())), 4.5)
            << theme->Accent().name().toStdString();
        EXPECT_GE(ContrastRatio(Qt::white, ColorTheme::MakeBrush(theme->AccentDark())), 4.5)
            << theme->AccentDark().name().toStdString();
    }
}

TEST(ApplyThemeFigures, TheFocusRingStandsOutOnEverySurfaceInEveryTheme)
{
    using Testing::ContrastRatio;
    using Testing::Over;
    // The ring that marks the keyboard's control or row, at least 3:1 (the
    // contrast a control's edge needs) on the page, on a card, in a field and
    // on a picked row of a card.
    for (const ColorTheme* colours : ThemeCatalog::Themes()) {
        SCOPED_TRACE(colours->Name().toStdString());
        ThemeCatalog::ApplyTheme(colours);
        const Theme& theme = *Theme::Instance();
        const QColor page = theme.WindowBackgroundBrush();
        // The card fill is translucent, so its contrast means nothing until it is laid over the
        // page. The start of the gradient is its more opaque end.
        const QColor card = Over(theme.CardBackgroundBrush().ColorAt(0), page);
        const QColor accent = theme.AccentBrush();
        // A picked row is the accent at 16 % opacity over the card, which is itself already
        // blended with the page. The order matters: each layer is composed onto the opaque result
        // of the one beneath it.
        const QColor pickedRow = Over(QColor::fromRgbF(accent.redF(), accent.greenF(), accent.blueF(), 0.16), card);
        // ControlBackground and FocusRing are read through getters on Theme; they are not among
        // the 33 catalog keys.
        for (const QColor& surface : {page, card, theme.ControlBackground(), pickedRow}) {
            EXPECT_GE(ContrastRatio(theme.FocusRing(), surface), 3.0)
                << theme.FocusRing().name().toStdString() << " on " << surface.name().toStdString();
        }
    }
    // The loop ends on the last dark theme, so the shared Theme is put back to the default light
    // one for whatever runs next.
    ThemeCatalog::ApplyTheme(ThemeCatalog::Get(BuiltInTheme::DefaultLight));
}

TEST(ThemeCatalogFind, MatchesTheExactKeyOnlyAndFallsBackToTheFirstTheme)
{
    const QList<ColorTheme*>& themes = ThemeCatalog::Themes();
    for (ColorTheme* theme : themes) {
        EXPECT_EQ(ThemeCatalog::FindTheme(theme->Name()), theme);
        // The lookup is also called with std::string and std::optional<std::string>, and each form
        // must return the same pointer as the QString one.
        EXPECT_EQ(ThemeCatalog::FindTheme(theme->Name().toStdString()), theme);
        EXPECT_EQ(ThemeCatalog::FindTheme(std::optional<std::string>(theme->Name().toStdString())), theme);
    }
    // The near misses derive from a theme that is not the first. If matching ignored case or
    // trimmed spaces, the result would be themes[7] and the test would notice; with the first
    // theme, a wrong match would look just like the fallback.
    const QString seventh = themes[7]->Name();
    const QString misses[] = {seventh.toUpper(),
                              seventh + u' ',
                              u' ' + seventh,
                              themes[7]->DisplayName(),
                              QString(),
                              QStringLiteral(""),
                              QStringLiteral("no-such-theme")};
    for (const QString& name : misses) {
        EXPECT_EQ(ThemeCatalog::FindTheme(name), themes[0]) << name.toStdString();
    }
    EXPECT_EQ(ThemeCatalog::FindTheme(std::optional<std::string> {}), themes[0]);
    // The cast gives the null pointer a character type, so this exercises a null C string. It has
    // to end in the fallback like an empty optional or an empty string.
    EXPECT_EQ(ThemeCatalog::FindTheme(static_cast<const char*>(nullptr)), themes[0]);
    EXPECT_EQ(ThemeCatalog::FindTheme(std::string()), themes[0]);
}

// ---------------------------------------------------------------- colours and brushes

TEST(ColorThemeColours, ParseColorKeepsRgbAndAppliesTheGivenAlpha)
{
    const QColor opaque = ColorTheme::ParseColor(QStringLiteral("#3366CC"));
    EXPECT_EQ(opaque, QColor(0x33, 0x66, 0xCC, 255));
    // 26 is 0x1A, the alpha that light themes use for the success background.
    const QColor faint = ColorTheme::ParseColor(QStringLiteral("#3366CC"), 26);
    EXPECT_EQ(faint, QColor(0x33, 0x66, 0xCC, 26));
    EXPECT_EQ(ColorTheme::ParseColor(QStringLiteral("#803366CC")), QColor(0x33, 0x66, 0xCC, 0x80))
        << "#AARRGGBB carries its own alpha";
    // Zero is a real alpha and must give a fully transparent brush; it must not be taken for "no
    // alpha given".
    EXPECT_EQ(ColorTheme::MakeBrush(QColor(0x33, 0x66, 0xCC), 0), QColor(0x33, 0x66, 0xCC, 0));
    EXPECT_EQ(ColorTheme::MakeBrush(QColor(0x33, 0x66, 0xCC, 0x80)), QColor(0x33, 0x66, 0xCC, 0x80))
        << "without an alpha of its own a brush keeps the colour's";
    // In turn: empty, missing the hash, a digit that is not hexadecimal, five digits, and plain
    // words. Each must throw and not yield an invalid colour.
    for (const char* bad : {"", "3366CC", "#33GG00", "#12345", "not a colour"}) {
        EXPECT_THROW((void)ColorTheme::ParseColor(QString::fromLatin1(bad)), std::invalid_argument) << bad;
    }
}

TEST(ColorThemeColours, DiagonalGradientRunsCornerToCornerWithOpaqueStops)
{
    // The middle colour comes in with alpha 0x10, and the stop checked below must still be opaque:
    // the gradient discards the alpha of its inputs.
    const ThemeGradient g = ColorTheme::MakeDiagonalGradient(QColor(0x10, 0x20, 0x30), QColor(0x40, 0x50, 0x60, 0x10),
                                                             QColor(0x70, 0x80, 0x90));
    EXPECT_EQ(g.Type(), ThemeGradient::Kind::Linear);
    // Geometry is relative to the painted area: (0, 0) is its top left corner and (1, 1) its
    // bottom right, whatever its size.
    EXPECT_EQ(g.Start(), QPointF(0, 0));
    EXPECT_EQ(g.End(), QPointF(1, 1));
    // Guards the three indexed reads of Stops() that follow.
    ASSERT_EQ(g.Count(), 3);
    EXPECT_EQ(g.Stops()[0], (ThemeGradient::Stop {0.0, QColor(0x10, 0x20, 0x30)}));
    EXPECT_EQ(g.Stops()[1], (ThemeGradient::Stop {0.55, QColor(0x40, 0x50, 0x60)}));
    EXPECT_EQ(g.Stops()[2], (ThemeGradient::Stop {1.0, QColor(0x70, 0x80, 0x90)}));
}

TEST(ColorThemeColours, PreviewBrushes)
{
    for (const ColorTheme* theme : ThemeCatalog::Themes()) {
        SCOPED_TRACE(theme->Name().toStdString());
        EXPECT_EQ(theme->PanePreviewBrush(), WithAlpha(theme->PaneBackground(), 255));
        EXPECT_EQ(theme->AccentPreviewBrush(), WithAlpha(theme->Accent(), 255));
        EXPECT_EQ(theme->GlowPreviewBrush(), WithAlpha(theme->Glow1(), 170));
        EXPECT_EQ(theme->BackgroundPreviewBrush(),
                  ColorTheme::MakeDiagonalGradient(theme->BackgroundStart(), theme->BackgroundMiddle(),
                                                   theme->BackgroundEnd()));
        // The variant picks both colour and alpha: a dark theme shows its own surface at 204,
        // which is 80 % of 255, and a light one the fixed surface at 230, about 90 %.
        EXPECT_EQ(theme->SurfacePreviewBrush(),
                  theme->IsDark() ? WithAlpha(theme->DarkSurface(), 204) : WithAlpha(FixedSurface, 230));
    }
}

TEST(ColorThemeColours, LightSurfacePreviewIgnoresTheThemesOwnSurface)
{
    // A new ColorTheme starts out light, so setting DarkSurface has no visible effect until
    // SetIsDark(true) switches the preview over to it.
    ColorTheme theme;
    theme.SetDarkSurface(QColor(0x12, 0x34, 0x56));
    EXPECT_EQ(theme.SurfacePreviewBrush(), WithAlpha(FixedSurface, 230));
    theme.SetIsDark(true);
    EXPECT_EQ(theme.SurfacePreviewBrush(), QColor(0x12, 0x34, 0x56, 204));
}

// ---------------------------------------------------------------- applying a theme

class ApplyThemeTest : public ::testing::TestWithParam<int> {
protected:
    // The test parameter is a position in the catalog list, so every TEST_P below runs once per
    // theme.
    [[nodiscard]] const ColorTheme& Subject() const { return *ThemeCatalog::Themes().at(GetParam()); }
};

TEST_P(ApplyThemeTest, WritesAll33KeysInOrderWithTheirShapes)
{
    const QList<Theme::Entry> entries = ThemeCatalog::BuildResources(Subject());
    // Must stop the test on a mismatch, because the loop reads AllKeys at the same index.
    ASSERT_EQ(entries.size(), 33);
    for (int i = 0; i < entries.size(); ++i) {
        SCOPED_TRACE(AllKeys[i].Key);
        EXPECT_EQ(entries[i].first, QString::fromLatin1(AllKeys[i].Key));
        const QVariant& value = entries[i].second;
        switch (AllKeys[i].Kind) {
        case Shape::Colour:
            // Compares the exact stored type. Reading with value<QColor>() alone would also accept
            // a string holding a colour name, since QVariant converts it.
            ASSERT_EQ(value.metaType(), QMetaType::fromType<QColor>());
            EXPECT_TRUE(value.value<QColor>().isValid());
            break;
        case Shape::Gradient:
            ASSERT_EQ(value.metaType(), QMetaType::fromType<ThemeGradient>());
            EXPECT_GE(value.value<ThemeGradient>().Count(), 2);
            break;
        case Shape::Shadows: {
            const QVariantList shadows = value.toList();
            // A value that is no list converts to an empty one, so this check also catches a wrong
            // type. Without it the loop below would pass without looking at anything.
            ASSERT_FALSE(shadows.isEmpty());
            for (const QVariant& shadow : shadows) {
                EXPECT_EQ(shadow.metaType(), QMetaType::fromType<BoxShadow>());
            }
            break;
        }
        }
    }

    ThemeCatalog::ApplyTheme(Subject());
    const Theme& theme = *Theme::Instance();
    EXPECT_EQ(theme.RequestedThemeVariant(), Subject().IsDark() ? Theme::Variant::Dark : Theme::Variant::Light);
    for (const KeySpec& key : AllKeys) {
        EXPECT_TRUE(theme.Contains(QString::fromLatin1(key.Key))) << key.Key;
    }
    // Together with the Contains loop, a count of 33 proves that there are no extra keys, neither
    // in the map nor in the key list.
    EXPECT_EQ(theme.Resources().size(), 33);
    EXPECT_EQ(theme.Keys().size(), 33);
}

TEST_P(ApplyThemeTest, ResourcesFollowTheThemesColours)
{
    const ColorTheme& t = Subject();
    ThemeCatalog::ApplyTheme(t);
    const Theme& theme = *Theme::Instance();
    const QColor accent = WithAlpha(t.Accent(), 255);
    const QColor accentDark = WithAlpha(t.AccentDark(), 255);

    // The lighter accent shades are not lightened: they all hold the plain accent. In the same way
    // the three dark shades below all equal AccentDark.
    for (const char* key : {"SystemAccentColor", "SystemAccentColorLight1", "SystemAccentColorLight2",
                            "SystemAccentColorLight3", "AccentBrush"}) {
        EXPECT_EQ(ColourAt(theme, key), accent) << key;
    }
    for (const char* key :
         {"SystemAccentColorDark1", "SystemAccentColorDark2", "SystemAccentColorDark3", "AccentDarkBrush"}) {
        EXPECT_EQ(ColourAt(theme, key), accentDark) << key;
    }
    const std::pair<const char*, QColor> solids[] = {
        {"PaneBackgroundBrush", t.PaneBackground()},         {"HoverBackgroundBrush", t.HoverBackground()},
        {"SelectedBackgroundBrush", t.SelectedBackground()}, {"PaneCardBrush", t.PaneCardBackground()},
        {"PaneMutedTextBrush", t.PaneMutedText()},           {"WindowBackgroundBrush", t.BackgroundStart()},
    };
    for (const auto& [key, colour] : solids) {
        EXPECT_EQ(ColourAt(theme, key), WithAlpha(colour, 255)) << key;
    }
    EXPECT_EQ(GradientAt(theme, "BackgroundGradientBrush"), t.BackgroundPreviewBrush());

    // Glows fade from the centre alpha to nothing at the rim, in the glow's own colour.
    const std::tuple<const char*, QColor, int> glows[] = {
        {"Glow1Brush", t.Glow1(), t.GlowAlpha()},
        {"Glow2Brush", t.Glow2(), static_cast<int>(t.GlowAlpha() * 0.85)},
        {"Glow3Brush", t.Glow3(), static_cast<int>(t.GlowAlpha() * 0.75)},
    };
    for (const auto& [key, colour, alpha] : glows) {
        const ThemeGradient glow = GradientAt(theme, key);
        EXPECT_EQ(glow.Type(), ThemeGradient::Kind::Radial) << key;
        EXPECT_EQ(glow.Center(), QPointF(0.5, 0.5));
        EXPECT_EQ(glow.Radius(), 0.5);
        ASSERT_EQ(glow.Count(), 2);
        EXPECT_EQ(glow.Stops()[0], (ThemeGradient::Stop {0.0, WithAlpha(colour, alpha)})) << key;
        // The rim must keep the glow's red, green and blue with alpha 0. Transparent black would
        // look the same at the rim but fails this comparison.
        EXPECT_EQ(glow.Stops()[1], (ThemeGradient::Stop {1.0, WithAlpha(colour, 0)})) << key;
    }

    const ThemeGradient card = GradientAt(theme, "CardBackgroundBrush");
    const ThemeGradient border = GradientAt(theme, "CardBorderBrush");
    ASSERT_EQ(card.Count(), 2);
    ASSERT_EQ(border.Count(), 2);
    EXPECT_EQ(card.Start(), QPointF(0, 0));
    EXPECT_EQ(card.End(), QPointF(1, 1));
    if (t.IsDark()) {
        // Dark cards are tinted with the theme's own surface and fade from alpha 184 to 112, while
        // the border stays a faint FixedSurface.
        EXPECT_EQ(card.ColorAt(0), WithAlpha(t.DarkSurface(), 0xB8));
        EXPECT_EQ(card.ColorAt(1), WithAlpha(t.DarkSurface(), 0x70));
        EXPECT_EQ(border.ColorAt(0), WithAlpha(FixedSurface, 0x40));
        EXPECT_EQ(border.ColorAt(1), WithAlpha(FixedSurface, 0x12));
        EXPECT_EQ(ColourAt(theme, "SuccessBackgroundBrush"), WithAlpha(t.Accent(), 0x30));
        EXPECT_EQ(ColourAt(theme, "AttentionBorderBrush").alpha(), 0x80);
    } else {
        // Light cards ignore the theme's surface and fade from alpha 199 to 107. Their border
        // starts fully opaque, unlike the dark one.
        EXPECT_EQ(card.ColorAt(0), WithAlpha(FixedSurface, 0xC7));
        EXPECT_EQ(card.ColorAt(1), WithAlpha(FixedSurface, 0x6B));
        EXPECT_EQ(border.ColorAt(0), WithAlpha(FixedSurface, 0xFF));
        EXPECT_EQ(border.ColorAt(1).alpha(), 0x80);
        EXPECT_EQ(ColourAt(theme, "SuccessBackgroundBrush"), WithAlpha(t.Accent(), 0x1A));
        EXPECT_EQ(ColourAt(theme, "SuccessForegroundBrush"), accentDark);
        EXPECT_EQ(ColourAt(theme, "AttentionBorderBrush").alpha(), 0xB3);
    }
    // Texts and message colours must be opaque in both variants, so this check sits outside the
    // branch.
    for (const char* key : {"TextPrimaryBrush", "TextMutedBrush", "TextSecondaryBrush", "ErrorBackgroundBrush",
                            "ErrorForegroundBrush", "NoticeBackgroundBrush", "NoticeBorderBrush"}) {
        EXPECT_EQ(ColourAt(theme, key).alpha(), 255) << key;
    }
}

TEST_P(ApplyThemeTest, ApplyingTwiceGivesEqualValues)
{
    // Builds the list twice without applying it. Equal results show that building does not depend
    // on an earlier build.
    const QList<Theme::Entry> first = ThemeCatalog::BuildResources(Subject());
    const QList<Theme::Entry> second = ThemeCatalog::BuildResources(Subject());
    EXPECT_EQ(first, second);
}

// Range leaves out its upper bound, so the indexes run from 0 to ThemeCount - 1.
INSTANTIATE_TEST_SUITE_P(EveryTheme, ApplyThemeTest, ::testing::Range(0, ThemeCatalog::ThemeCount),
                         [](const ::testing::TestParamInfo<int>& info) {
                             // The theme's name becomes part of the test's name, and GoogleTest
                             // accepts only unique names of letters, digits and underscores there.
                             // The names are produced while tests are registered, so Themes() has
                             // to work before any test body runs.
                             return ThemeCatalog::Themes().at(info.param)->Name().toStdString();
                         });

TEST(ApplyThemeFigures, GlowCentreAlphasAreTruncated)
{
    struct Row {
        BuiltInTheme Which;
        int Alphas[3];
    };
    // Literal results, so that a change of rounding shows: 112 * 0.85 = 95.2 gives 95, 85 * 0.75 =
    // 63.75 gives 63 and 128 * 0.85 = 108.8 gives 108. Rounding to the nearest would give 64 and
    // 109 for the last two.
    const Row rows[] = {{BuiltInTheme::DefaultLight, {112, 95, 84}},
                        {BuiltInTheme::SoftLight, {85, 72, 63}},
                        {BuiltInTheme::Dark1, {128, 108, 96}}};
    for (const Row& row : rows) {
        ThemeCatalog::ApplyTheme(ThemeCatalog::Get(row.Which));
        const Theme& theme = *Theme::Instance();
        const char* keys[] = {"Glow1Brush", "Glow2Brush", "Glow3Brush"};
        for (int i = 0; i < 3; ++i) {
            const ThemeGradient glow = GradientAt(theme, keys[i]);
            EXPECT_EQ(glow.ColorAt(0).alpha(), row.Alphas[i]) << keys[i];
            EXPECT_EQ(glow.ColorAt(1).alpha(), 0) << keys[i];
        }
    }
}

TEST(ApplyThemeFigures, SwitchingVariantsReplacesEveryValueAndAnnouncesOnce)
{
    Theme& theme = *Theme::Instance();
    const ColorTheme& light = *ThemeCatalog::Get(BuiltInTheme::DefaultLight);
    const ColorTheme& dark = *ThemeCatalog::Get(BuiltInTheme::Dark2);
    ThemeCatalog::ApplyTheme(light);
    // A copy taken before the switch, to compare with once the light theme has been applied again.
    const QVariantMap lightValues = theme.Resources();

    int changed = 0;
    // The lambda refers to a local counter, so the connection must be cut before the test ends;
    // otherwise a later switch would write to a dead variable. Cutting it right after the dark
    // theme also keeps the second switch out of the count.
    const QMetaObject::Connection counting = QObject::connect(&theme, &Theme::Changed, [&changed] { ++changed; });
    ThemeCatalog::ApplyTheme(dark);
    QObject::disconnect(counting);
    EXPECT_EQ(changed, 1) << "one announcement per theme switch";
    EXPECT_TRUE(theme.IsDark());
    EXPECT_EQ(theme.CardBackgroundBrush().ColorAt(0), WithAlpha(dark.DarkSurface(), 0xB8));
    // Both variants write the same keys, so a switch overwrites every value and leaves none from
    // the previous theme.
    EXPECT_EQ(theme.Resources().keys(), lightValues.keys());
    for (const char* key : {"TextPrimaryBrush", "CardBackgroundBrush", "CardShadow", "AccentBrush"}) {
        EXPECT_NE(theme.Value(QString::fromLatin1(key)), lightValues.value(QString::fromLatin1(key))) << key;
    }

    ThemeCatalog::ApplyTheme(light);
    EXPECT_EQ(theme.RequestedThemeVariant(), Theme::Variant::Light);
    EXPECT_EQ(theme.Resources(), lightValues) << "nothing of the dark theme is left behind";
    EXPECT_EQ(theme.CardBackgroundBrush().ColorAt(0), WithAlpha(FixedSurface, 0xC7));
}

TEST(ApplyThemeFigures, TypedPropertiesMatchTheValuesByKey)
{
    ThemeCatalog::ApplyTheme(ThemeCatalog::Get(BuiltInTheme::Light3));
    const Theme& theme = *Theme::Instance();
    const QMetaObject& meta = Theme::staticMetaObject;
    for (const KeySpec& key : AllKeys) {
        // indexOfProperty gives -1 for an unknown name. The fatal check keeps property() from
        // being called with it.
        const int index = meta.indexOfProperty(key.Key);
        ASSERT_GE(index, 0) << key.Key << " has no property";
        // Reads through the meta-object, the route QML bindings take, so a property wired to the
        // wrong resource is caught here.
        const QVariant byProperty = meta.property(index).read(&theme);
        EXPECT_EQ(byProperty, theme.Value(QString::fromLatin1(key.Key))) << key.Key;
    }
}

TEST(ApplyThemeFigures, TheApplicationPaletteFollowsTheThemeAndReadsInEveryTheme)
{
    using Testing::ContrastRatio;
    // Qt's own dialogs draw from the palette; each text role on its background.
    struct Pair {
        QPalette::ColorRole Text;
        QPalette::ColorRole Background;
    };
    // Text appears twice because it is drawn on both Base and Light, and Base carries two texts:
    // normal and placeholder.
    const Pair pairs[] = {
        {QPalette::WindowText, QPalette::Window},
        {QPalette::Text, QPalette::Base},
        {QPalette::Text, QPalette::Light},
        {QPalette::ButtonText, QPalette::Button},
        {QPalette::HighlightedText, QPalette::Highlight},
        {QPalette::ToolTipText, QPalette::ToolTipBase},
        {QPalette::PlaceholderText, QPalette::Base},
    };
    for (const ColorTheme* colours : ThemeCatalog::Themes()) {
        SCOPED_TRACE(colours->Name().toStdString());
        ThemeCatalog::ApplyTheme(colours);
        const Theme& theme = *Theme::Instance();
        // Has to be fetched after ApplyTheme in each round, because it is a copy that does not
        // follow a later switch.
        const QPalette palette = QGuiApplication::palette();
        EXPECT_EQ(palette.color(QPalette::Window), theme.WindowBackgroundBrush());
        EXPECT_EQ(palette.color(QPalette::Base), theme.ControlBackground());
        EXPECT_EQ(palette.color(QPalette::Text), theme.TextPrimaryBrush());
        for (const Pair& pair : pairs) {
            EXPECT_GE(ContrastRatio(palette.color(pair.Text), palette.color(pair.Background)), 4.5)
                << pair.Text << " on " << pair.Background;
        }
    }
    ThemeCatalog::ApplyTheme(ThemeCatalog::Get(BuiltInTheme::DefaultLight));
}

// ---------------------------------------------------------------- shadows and gradients

TEST(BoxShadowParse, ReadsListsAndRejectsBrokenTexts)
{
    // The numbers are x, y, blur and spread, and the last two default to 0 when left out. Spread
    // may be negative, as in -8, and "inset" leads its entry. In #2E1E293B the first pair is the
    // alpha 0x2E and the rest the colour 1E293B.
    const QList<BoxShadow> shadows =
        BoxShadow::ParseList(u"0 12 32 -8 #2E1E293B, inset 1 2 #FF0000, 0 1 2.75 -1 #0F1E293B");
    ASSERT_EQ(shadows.size(), 3);
    EXPECT_EQ(shadows[0], (BoxShadow {0, 12, 32, -8, QColor(0x1E, 0x29, 0x3B, 0x2E), false}));
    EXPECT_EQ(shadows[1], (BoxShadow {1, 2, 0, 0, QColor(255, 0, 0), true}));
    EXPECT_EQ(shadows[2], (BoxShadow {0, 1, 2.75, -1, QColor(0x1E, 0x29, 0x3B, 0x0F), false}));

    // Among the rejected texts: a trailing comma leaves an empty entry, one number is too few,
    // five are too many, and a blur below zero is refused although a negative spread is fine.
    for (const char* bad : {"", "   ", "0 4 #000000,", "4 #000000", "0 1 2 3 4 #000000", "0 a 2 #000000",
                            "0 1 2 notacolour", "0 1 -2 #000000"}) {
        EXPECT_THROW((void)BoxShadow::ParseList(QString::fromLatin1(bad)), std::invalid_argument) << bad;
    }
}

TEST(ThemeGradientPaint, MapsRelativeGeometryOntoTheArea)
{
    const ThemeGradient linear = ThemeCatalog::MakeTwoStopGradient(Qt::red, Qt::blue);
    const QGradient painted = linear.ToGradient(QRectF(10, 20, 100, 50));
    ASSERT_EQ(painted.type(), QGradient::LinearGradient);
    const auto& l = static_cast<const QLinearGradient&>(painted);
    EXPECT_EQ(l.start(), QPointF(10, 20));
    // The relative end (1, 1) lands at x = 10 + 1 * 100 = 110 and y = 20 + 1 * 50 = 70, so the
    // area's offset counts as well as its size.
    EXPECT_EQ(l.finalStop(), QPointF(110, 70));
    EXPECT_EQ(l.stops().size(), 2);

    const QGradient glow =
        ThemeCatalog::MakeGlowBrush(QColor(0x33, 0x66, 0x99), 100).ToGradient(QRectF(0, 0, 200, 100));
    ASSERT_EQ(glow.type(), QGradient::RadialGradient);
    const auto& r = static_cast<const QRadialGradient&>(glow);
    EXPECT_EQ(r.center(), QPointF(100, 50));
    // The relative radius 0.5 is taken of the height here: 0.5 * 100 = 50. Taken of the width it
    // would be 100 and the glow would spill over the top and bottom.
    EXPECT_EQ(r.radius(), 50);
}

} // namespace
} // namespace Quorvex
