/*
 * Builds a dockable panel that explains the map's symbols: one row per glyph kind, then the player
 * colours in pairs below. The constructor draws each picture once into a small surface and
 * collects the text labels in index order, still blank. RetranslateUi then fills the labels by
 * that same index, so a change of language needs only another call to it and leaves the pictures
 * alone.
 */
#include "legend_panel.h"

#include "slab_kinds.h"
#include "zoomed_marks.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QImage>
#include <QLabel>
#include <QPixmap>

namespace {

constexpr int GlyphSize = 16;
constexpr gg::Rgb Ground{60, 60, 60};

// The legend's own words for the kinds, in the kinds' order.
constexpr const char* KindNames[gg::GlyphKindCount] = {
    QT_TRANSLATE_NOOP("LegendPanel", "Dungeon heart"),  QT_TRANSLATE_NOOP("LegendPanel", "Hero gate"),
    QT_TRANSLATE_NOOP("LegendPanel", "Creature"),       QT_TRANSLATE_NOOP("LegendPanel", "Trap"),
    QT_TRANSLATE_NOOP("LegendPanel", "Special box"),    QT_TRANSLATE_NOOP("LegendPanel", "Spell book"),
    QT_TRANSLATE_NOOP("LegendPanel", "Workshop crate"), QT_TRANSLATE_NOOP("LegendPanel", "Action point"),
    QT_TRANSLATE_NOOP("LegendPanel", "Custom box"),     QT_TRANSLATE_NOOP("LegendPanel", "Unknown thing"),
};

// The QImage only borrows the surface's pixels; the copy detaches the picture from a surface that
// ends with the caller's loop pass.
QPixmap Swatch(const gg::Surface& s) {
    QImage image(s.Data(), s.Width(), s.Height(), s.BytesPerLine(), QImage::Format_RGB888);
    return QPixmap::fromImage(image.copy());
}

} // namespace

LegendPanel::LegendPanel(QWidget* parent) : QDockWidget(parent) {
    setObjectName(QStringLiteral("legendPanel"));
    // Shown and hidden by View > Legend only, so that the menu's tick and the setting agree.
    setFeatures(QDockWidget::DockWidgetMovable | QDockWidget::DockWidgetFloatable);
    auto* body = new QWidget(this);
    auto* grid = new QGridLayout(body);
    for (int k = 0; k < gg::GlyphKindCount; ++k) {
        const auto kind = static_cast<gg::GlyphKind>(k);
        gg::Surface s(GlyphSize, GlyphSize, Ground);
        const gg::Rgb colour =
            kind == gg::GlyphKind::ActionPoint ? gg::ActionPointColour : gg::PlayerColours(0).RoomColour;
        gg::DrawGlyphInBox(s, 0, 0, GlyphSize, kind, colour);
        auto* picture = new QLabel(body);
        picture->setObjectName(QStringLiteral("legendGlyph%1").arg(k));
        picture->setPixmap(Swatch(s));
        auto* name = new QLabel(body);
        name->setObjectName(QStringLiteral("legendKind%1").arg(k));
        grid->addWidget(picture, k, 0);
        grid->addWidget(name, k, 1);
        kindLabels_ << name;
    }
    for (int p = 0; p <= 8; ++p) {
        gg::Surface s(GlyphSize, GlyphSize, gg::PlayerColours(p).RoomColour);
        auto* picture = new QLabel(body);
        picture->setPixmap(Swatch(s));
        auto* name = new QLabel(body);
        name->setObjectName(QStringLiteral("legendPlayer%1").arg(p));
        // Two players share a row, each with a picture and a name column: player 5 lands in the
        // third row under the glyphs, columns 2 and 3, and player 8 sits alone in the fifth.
        const int row = gg::GlyphKindCount + p / 2, column = 2 * (p % 2);
        grid->addWidget(picture, row, column);
        grid->addWidget(name, row, column + 1);
        playerLabels_ << name;
    }
    // rowCount() is the first unused row here; its stretch takes up spare height and keeps the
    // entries together at the top.
    grid->setRowStretch(grid->rowCount(), 1);
    setWidget(body);
    RetranslateUi();
}

void LegendPanel::RetranslateUi() {
    setWindowTitle(tr("Legend"));
    // KindNames holds only source texts marked for translation; the lookup in the current language
    // happens here.
    for (int k = 0; k < kindLabels_.size(); ++k)
        kindLabels_[k]->setText(tr(KindNames[k]));
    for (int p = 0; p < playerLabels_.size(); ++p)
        playerLabels_[p]->setText(
            QCoreApplication::translate("CoreTexts", gg::PlayerName(static_cast<std::uint8_t>(p))));
}
