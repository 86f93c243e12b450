/*
 * Paints a card game's table and feeds the mouse to its controls, with one TableTransform as the
 * link between game layout and widget pixels. Relayout recomputes that transform on a resize, and
 * painting, hit tests, outlines and the widgets on the table then read it. Painting first works
 * out what every place shows, then fills the uncovered background, and lays cards, outlines and
 * the focus ring on top. A player's action runs in a fixed order: BeginMove records the table's
 * look, the router plays, and StartMoves hands the difference to the motion overlay. Detach clears
 * the game pointer, so handlers test it before use and some test it again after the router has
 * run.
 */
#include "TableView.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPaintEvent>
#include <QRegion>
#include <QResizeEvent>
#include <algorithm>
#include <span>

#include <QApplication>
#include <QEventLoop>

#include "CardPictures.h"
#include "Contrast.h"
#include "FadeForm.h"
#include "Game.h"
#include "TableAccessible.h"

namespace corvalen {

namespace {

// Qt's raster engine hands a fill or blend of 96 scanlines or more to its
// thread pool; for a card-sized area the handoff costs more than the work
// (and a dealt row pays it for every card). So the table paints in bands of
// fewer scanlines.
constexpr int kBandRows = 64;  // device pixels
// The width of the strip the gradient is copied from (logical pixels).
constexpr int kStripWidth = 256;

}  // namespace

// The source rectangle counts device pixels and the target logical ones, hence the division by the
// ratio. A picture 192 device rows high at ratio 2 is copied from rows 0, 64 and 128 to offsets 0,
// 32 and 64.
void DrawCardPicture(QPainter& p, QPoint at, const QPixmap& picture) {
    const qreal dpr = picture.devicePixelRatio();
    for (int y = 0; y < picture.height(); y += kBandRows) {
        const int rows = std::min(kBandRows, picture.height() - y);
        p.drawPixmap(QPointF(at) + QPointF(0, y / dpr), picture, QRectF(0, y, picture.width(), rows));
    }
}

bool DrawPictureIn(QPainter& p, CardPictures& pictures, Picture picture, QPoint at, double scale) {
    const CardPictures::Drawn drawn = pictures.At(picture, scale);
    if (drawn.exact) {
        DrawCardPicture(p, at, *drawn.pixmap);
        return true;
    }
    // The caller goes on using this painter, so its smoothing hint is put back after the stretched
    // draw.
    const bool smooth = p.testRenderHint(QPainter::SmoothPixmapTransform);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawPixmap(QRect(at, CardPictures::Size(picture, scale)), *drawn.pixmap);
    p.setRenderHint(QPainter::SmoothPixmapTransform, smooth);
    return false;
}

namespace {

// The toolbar's and status bar's height, and the table's size between them, in
// pixels at the game's own size.
int ToolbarPixels() { return TwipsToPixels(Game::kToolbarHeight); }
QSize TablePixels(const Game& game) {
    return {TwipsToPixels(game.ClientWidth()),
            TwipsToPixels(game.ClientHeight() - Game::kToolbarHeight - Game::kStatusBarHeight)};
}

}  // namespace

// The size matters to the centring alone: a table 800 pixels long in a widget 1000 wide gets a
// left of 100. A widget narrower than the table gives 0, so the table's left edge stays in view.
TableTransform TableView::TransformFor(const Game& game, QSize size, double scale) {
    TableTransform t;
    t.scale = scale;
    t.originTwips = Game::kToolbarHeight;
    // Where the toolbar lies over the table, the table starts below it.
    t.top = game.ToolbarDocked() ? 0 : ToolbarPixels();
    t.left = std::max(0, (size.width() - t.Length(game.ClientWidth())) / 2);
    return t;
}

double TableView::ScaleFor(const Game& game, QSize size) {
    const QSize table = TablePixels(game);
    const int height = size.height() - (game.ToolbarDocked() ? 0 : ToolbarPixels());
    const double scale = std::min(static_cast<double>(size.width()) / table.width(),
                                  static_cast<double>(height) / table.height());
    return std::max(kLeastScale, scale);
}

TableView::TableView(Game& game, CardPictures& pictures, int originY, QWidget* parent)
    : QWidget(parent), game_(&game), pictures_(pictures), originY_(originY) {
    // Qt no longer clears the widget before a paint, so paintEvent has to cover every pixel of the
    // region it is given, with ground or with an opaque picture.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Without tracking, Qt sends move events just while a button is held, which is when a drag can
    // happen.
    setMouseTracking(false);
    setFocusPolicy(Qt::StrongFocus);
    InstallTableAccessible();
    // The default size is invalid, which is fine here: only the centring reads it, and that comes
    // out as 0.
    const TableTransform least = TransformFor(game, {}, kLeastScale);
    const QSize table = TablePixels(game);
    setMinimumSize(least.Length(game.ClientWidth()),
                   static_cast<int>(std::lround(table.height() * kLeastScale)) + least.top);
    transform_ = TransformFor(game, table + QSize(0, least.top), 1.0);
    game_->Table().SetObserver(this);
    connect(&pictures_, &CardPictures::Ready, this, [this] {
        if (std::exchange(standIns_, false)) update();
    });
    motion_ = new TableMotion(this, pictures_);
    motion_->SetTransform(transform_);
}

TableView::~TableView() { Detach(); }

// Can run twice, since the destructor calls it as well, so the game pointer is tested first. The
// observer is removed while the game can still be reached, and the overlay is given an empty table
// because there is no game table left to show a drag from.
void TableView::Detach() {
    if (game_) game_->Table().SetObserver(nullptr);
    game_ = nullptr;
    router_.Cancel();
    before_.reset();
    focus_.reset();
    if (motion_) {
        motion_->Finish();
        motion_->ShowDrag(CardTable{}, std::nullopt);
    }
}

void TableView::SetBackground(QColor color) {
    // An unchanged colour is no reason to return while a gradient is on, because the gradient is
    // painted in its place.
    if (background_ == color && gradient_.empty()) return;
    background_ = color;
    gradient_.clear();
    gradientRows_.clear();
    gradientHeight_ = -1;
    // GradientStrip compares the size and pixel ratio of its cached strip but not the colours, so
    // a change of colour has to drop the strip here and in SetGradient.
    strip_ = {};
    update();
}

void TableView::SetGradient(std::int32_t color, int clientHeight) {
    if (!gradient_.empty() && gradientColor_ == color && gradientHeight_ == clientHeight) return;
    gradientColor_ = color;
    gradientHeight_ = clientHeight;
    gradientRows_ = GradientColors(color, 0.0f, static_cast<float>(clientHeight));
    gradient_.resize(gradientRows_.size());
    for (std::size_t i = 0; i < gradientRows_.size(); ++i) {
        const std::int32_t c = gradientRows_[i];
        // The game's colours keep red in the low byte, while QRgb keeps blue there. 0x00804020
        // becomes red 0x20, green 0x40 and blue 0x80.
        gradient_[i] = qRgb(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
    }
    strip_ = {};
    update();
}

// Both the old and the new areas are repainted, the old ones before the list is replaced, or
// outlines that moved would leave their former frames on screen.
void TableView::SetOutlines(TableMark style, std::vector<QRect> rects) {
    std::vector<QRect>& now = outlines_[style];
    if (now == rects) return;
    for (const QRect& r : now) update(OutlineArea(style, r));
    now = std::move(rects);
    for (const QRect& r : now) update(OutlineArea(style, r));
}

const std::vector<QRect>& TableView::Outlines(TableMark style) const {
    // A style that was never set has no entry, and a const method can't add one, so a shared empty
    // list gives the returned reference something lasting to refer to.
    static const std::vector<QRect> none;
    const auto it = outlines_.find(style);
    return it == outlines_.end() ? none : it->second;
}

void TableView::SetTakesClicks(bool takes) {
    takesClicks_ = takes;
    if (takes) return;
    // CancelDrag comes first because it needs the drag still in the router to repaint the card's
    // place. It does nothing without a drag, so the second cancel is what drops a press that has
    // not become one.
    CancelDrag();
    router_.Cancel();
}

QRect TableView::OutlineArea(TableMark mark, const QRect& rect) const {
    const int out = MarkWidths(mark).total;
    return rect.adjusted(-out, -out, out, out);
}

TableView::Widths TableView::MarkWidths(TableMark mark) const {
    const TableMarkStyle style = MarkStyle(mark);
    // A width that isn't zero keeps at least one pixel at small scales, so a thin mark can't
    // vanish. Zero stays zero and means that part is not drawn.
    const auto scaled = [&](int pixels) { return pixels ? std::max(1, transform_.Length(pixels * kTwipsPerPixel)) : 0; };
    Widths w{scaled(style.width), scaled(style.edgeWidth), 0};
    w.total = w.ring + w.edge;
    return w;
}

void TableView::PaintOutlines(QPainter& p, const QRect& area) const {
    for (const auto& [outline, rects] : outlines_) {
        const TableMarkStyle style = MarkStyle(outline);
        const Widths s = MarkWidths(outline);
        for (const QRect& r : rects) {
            const QRect whole = OutlineArea(outline, r);
            if (!whole.intersects(area)) continue;
            // Outer edge, the ring, inner edge: each a frame of filled bands.
            const auto frame = [&](const QRect& outer, int thickness, const QColor& c) {
                if (thickness <= 0) return;
                p.fillRect(QRect(outer.left(), outer.top(), outer.width(), thickness), c);
                // QRect's bottom() and right() name the last row and column inside the rectangle,
                // hence the + 1 for a band that ends there.
                p.fillRect(QRect(outer.left(), outer.bottom() - thickness + 1, outer.width(), thickness), c);
                p.fillRect(QRect(outer.left(), outer.top(), thickness, outer.height()), c);
                p.fillRect(QRect(outer.right() - thickness + 1, outer.top(), thickness, outer.height()), c);
            };
            // The inner edge is painted last, over the innermost part of the ring. With a ring of
            // 4 and an edge of 1 the outline reaches 5 pixels out: one of outer edge, three of
            // ring still visible, and one of inner edge against the rectangle.
            frame(whole, s.edge, style.edge);
            frame(whole.adjusted(s.edge, s.edge, -s.edge, -s.edge), s.ring, style.colour);
            frame(r.adjusted(-s.edge, -s.edge, s.edge, s.edge), s.edge, style.edge);
        }
    }
}

// Expects a gradient that isn't empty, which PaintBackground checks. The strip is kept until its
// pixel ratio changes, it is too short, or a new background drops it.
const QPixmap& TableView::GradientStrip() {
    const qreal dpr = devicePixelRatioF();
    // The strip covers the widget's lowest row even where the gradient is shorter, so the copies
    // never read past its end.
    const int rows = std::max(static_cast<int>(gradient_.size()), height() + originY_);
    if (!strip_.isNull() && strip_.devicePixelRatio() == dpr && strip_.height() >= rows * dpr) return strip_;
    strip_ = {};
    // Whole device rows to a logical row only: other ratios fill row by row.
    if (dpr != std::floor(dpr)) return strip_;
    const int d = static_cast<int>(dpr);
    QImage image(kStripWidth * d, rows * d, QImage::Format_RGB32);
    const int last = static_cast<int>(gradient_.size()) - 1;
    for (int y = 0; y < image.height(); ++y) {
        // At ratio 2, device rows 6 and 7 both take logical row 3. Rows beyond the gradient repeat
        // its last colour.
        const QRgb c = gradient_[static_cast<std::size_t>(std::min(y / d, last))];
        std::fill_n(reinterpret_cast<QRgb*>(image.scanLine(y)), image.width(), c);
    }
    image.setDevicePixelRatio(dpr);
    strip_ = QPixmap::fromImage(std::move(image));
    return strip_;
}

void TableView::PaintBackground(QPainter& p, const QRect& area) {
    if (gradient_.empty()) {
        // The band limit is in device pixels and the loop in logical ones: at ratio 1.5 a band is
        // 42 rows, or 63 device rows.
        const int band = std::max(1, static_cast<int>(kBandRows / devicePixelRatioF()));
        for (int y = area.top(); y <= area.bottom(); y += band)
            p.fillRect(QRect(area.left(), y, area.width(), std::min(band, area.bottom() + 1 - y)), background_);
        return;
    }
    // The rows of the gradient copied from a strip of them, a few calls for
    // the area rather than one fill for each run of rows of one colour. A
    // large area goes in one copy a column, which Qt's thread pool shares out.
    if (const QPixmap& strip = GradientStrip(); !strip.isNull()) {
        const int d = static_cast<int>(strip.devicePixelRatio());
        // The limit is 262144 logical pixels, which an area of 1024 by 256 just reaches.
        const bool large = area.width() * area.height() >= (1 << 18);
        const int band = large ? area.height() : std::max(1, kBandRows / d);
        for (int y = area.top(); y <= area.bottom(); y += band) {
            const int h = std::min(band, area.bottom() + 1 - y);
            for (int x = area.left(); x <= area.right(); x += kStripWidth) {
                const int w = std::min(kStripWidth, area.right() + 1 - x);
                // The strip is the same all the way across, so columns copy from its left edge
                // wherever they land. Vertically the source is shifted by originY_, as the
                // gradient starts at the top of the client area and not of this widget.
                p.drawPixmap(QRect(x, y, w, h), strip, QRect(0, (y + originY_) * d, w * d, h * d));
            }
        }
        return;
    }
    // One fill for each run of rows of one colour.
    const auto last = static_cast<int>(gradient_.size()) - 1;
    const auto row = [&](int y) { return gradient_[static_cast<std::size_t>(std::clamp(y + originY_, 0, last))]; };
    // Each pass starts where the last run ended, and a run holds at least one row, so the loop
    // moves on even when neighbouring rows differ.
    for (int y = area.top(); y <= area.bottom();) {
        const QRgb color = row(y);
        int end = y + 1;
        while (end <= area.bottom() && row(end) == color) ++end;
        p.fillRect(QRect(area.left(), y, area.width(), end - y), QColor(color));
        y = end;
    }
}

// The rows are counted from the client area's top, so callers add originY_. Clamping the end
// against the start leaves at least one row: with a last row of 399, the range 410 to 500 becomes
// row 399 alone.
QColor TableView::MarkColor(int top, int bottom) const {
    std::int32_t color = 0;
    if (gradientRows_.empty()) {
        color = MarkColorOver(background_.red() | background_.green() << 8 | background_.blue() << 16);
    } else {
        const int last = static_cast<int>(gradientRows_.size()) - 1;
        const int from = std::clamp(top, 0, last), to = std::clamp(bottom, from, last);
        color = MarkColorOver(std::span(gradientRows_).subspan(static_cast<std::size_t>(from),
                                                                static_cast<std::size_t>(to - from + 1)));
    }
    return QColor(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF);
}

void TableView::ControlChanged(const CardControl& control) {
    const PixelRect r = control.Pixels(transform_);
    // The rectangle comes from the current transform, so a change to one card repaints that card's
    // place and not the whole table.
    update(QRect(r.x, r.y, r.width, r.height));
    KeepFocusLater();
}

void TableView::PlaceWidget(QWidget* widget, int left, int top, int width, int height) {
    // The font is recorded as it is now and serves as the base for later scaling.
    placed_.push_back({widget, left, top, width, height, widget->font()});
    Relayout();
}

void TableView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The overlay spans the whole widget, so cards can be dragged or slide anywhere over it.
    motion_->setGeometry(rect());
    Relayout();
}

void TableView::Relayout() {
    if (!game_) return;
    const TableTransform next = TransformFor(*game_, size(), ScaleFor(*game_, size()));
    const bool rescaled = next.scale != transform_.scale;
    // Slides and drags under way hold pixel positions of the old transform, the grab offset among
    // them, so both end before it is replaced.
    if (next != transform_) {
        motion_->Finish();
        CancelDrag();
    }
    transform_ = next;
    motion_->SetTransform(transform_);
    for (const Placed& w : placed_) {
        // The pointer turns null by itself when the widget is destroyed, and the entry is then
        // skipped.
        if (!w.widget) continue;
        const PixelRect r = transform_.Rect(w.left, w.top, w.width, w.height);
        w.widget->setGeometry(r.x, r.y, r.width, r.height);
        if (rescaled) {
            QFont font = w.font;
            // The size is worked out from the recorded font, not the widget's present one, so
            // scales don't pile up: 10 points becomes 15 at scale 1.5 and then 20 at scale 2, not
            // 30.
            if (transform_.scale != 1.0) font.setPointSizeF(w.font.pointSizeF() * transform_.scale);
            w.widget->setFont(font);
        }
    }
    update();
}

void TableView::DrawPicture(QPainter& p, QPoint at, Picture picture) {
    if (!DrawPictureIn(p, pictures_, picture, at, transform_.scale)) standIns_ = true;
}

// Works in two passes. The first lists what the places show and cuts their opaque parts out of the
// ground. The second paints the remaining ground and then the pictures in z-order, so that no card
// is overpainted by background and few pixels are painted twice.
void TableView::paintEvent(QPaintEvent* event) {
    QPainter p(this);
    const QRect area = event->rect();
    // After Detach there is no table to read, but the widget still owes Qt its whole region, so it
    // paints plain ground.
    if (!game_) {
        for (const QRect& r : event->region()) PaintBackground(p, r);
        return;
    }
    // What each place in the area shows: a dragged card's place, and one a
    // card is sliding onto, what they showed without it.
    struct Shown {
        QRect rect;
        Picture picture;
        bool border;
    };
    std::vector<Shown> shown;
    const CardTable& table = game_->Table();
    const std::optional<PointerRouter::Drag>& drag = router_.Dragging();
    const bool moving = motion_->Running();
    QRegion ground = event->region();
    for (int id : table.ZOrder()) {
        const CardControl& c = table[id];
        if (!c.visible) continue;
        const PixelRect r = c.Pixels(transform_);
        const QRect rect(r.x, r.y, r.width, r.height);
        if (!rect.intersects(area)) continue;
        Picture picture = c.picture;
        bool own = true;
        if (drag && drag->control == id) {
            // With nothing to show under the dragged card the place is left out, and its ground
            // stays in the region to be painted.
            if (!drag->placeShown) continue;
            picture = drag->placePicture;
            own = false;
        } else if (moving) {
            if (const auto under = motion_->Underneath(id)) {
                if (!under->first) continue;
                picture = under->second;
                own = false;
            }
        }
        // The border belongs to the control's own picture, so a place that shows what lies beneath
        // its card goes without.
        shown.push_back({rect, picture, c.border && own});
        // Under the opaque middle of a picture the table never shows.
        if (picture.kind == Picture::Kind::None) continue;
        const CardPictures::Drawn d = pictures_.At(picture, transform_.scale);
        if (!d.exact || d.opaqueInset < 0) continue;
        const QRect drawn(rect.topLeft(), d.pixmap->deviceIndependentSize().toSize());
        const int k = d.opaqueInset;
        // The two overlapping rectangles form a cross that leaves out the four corners. For a
        // picture of 71 by 96 with an inset of 2 they are 67 by 96 and 71 by 92, so a 2 by 2
        // square at each corner still gets the background.
        ground -= QRegion(drawn.adjusted(k, 0, -k, 0)).united(drawn.adjusted(0, k, 0, -k));
    }
    for (const QRect& r : ground) PaintBackground(p, r);
    for (const Shown& s : shown) {
        if (s.picture.kind != Picture::Kind::None) DrawPicture(p, s.rect.topLeft(), s.picture);
        if (s.border) {
            // Black on a light table, white on a dark one.
            p.setPen(MarkColor(s.rect.top() + originY_, s.rect.bottom() + originY_));
            p.setBrush(Qt::NoBrush);
            // Qt's one-pixel pen draws a rectangle's right and bottom lines one pixel beyond its
            // size, so the size is cut by one to stay inside the place.
            p.drawRect(s.rect.adjusted(0, 0, -1, -1));
        }
    }
    PaintOutlines(p, area);
    if (RingShown() && focus_ && RingRect(*focus_).intersects(area)) PaintRing(p);
}

// --- Drag and moves -----------------------------------------------------------

void TableView::SetDragCards(bool on) {
    // The drag ends before the router's setting changes, so a card in the air goes back to its
    // place.
    if (!on) CancelDrag();
    router_.SetDrag(on, QApplication::startDragDistance());
}

void TableView::CancelDrag() {
    if (!router_.Dragging()) return;
    // Dragging() returns a reference into the router, so the drag is copied before Cancel clears
    // it.
    const std::optional<PointerRouter::Drag> was = router_.Dragging();
    router_.Cancel();
    DragChanged(was);
}

// Call this after the router has changed, with a copy of the drag from before. The source card's
// place is repainted when a drag starts or ends, while mere movement updates just the overlay.
void TableView::DragChanged(const std::optional<PointerRouter::Drag>& was) {
    if (!game_) return;
    const std::optional<PointerRouter::Drag>& now = router_.Dragging();
    // The card's place shows again, or shows without it.
    const int source = now ? now->control : was ? was->control : -1;
    if ((was.has_value() != now.has_value()) && source >= 0) ControlChanged(game_->Table()[source]);
    motion_->ShowDrag(game_->Table(), now);
}

void TableView::SetAnimations(bool on) {
    animations_ = on;
    if (!on) {
        motion_->Finish();
        before_.reset();
    }
}

// Moves still running are finished first, so the new ones start from a settled table. With
// animations off nothing is recorded, and the matching StartMoves returns at once.
void TableView::BeginMove() {
    motion_->Finish();
    if (animations_ && game_) before_ = LooksOf(game_->Table());
}

void TableView::EndMove() { StartMoves(-1); }

void TableView::StartMoves(int clicked, std::optional<QRect> dropped) {
    if (!before_ || !game_) return;
    // The record is used up here, so a second call for the same action does nothing. That lets
    // SettleMoves show the moves in the middle of a click, after which the mouse handler's own
    // call finds no record.
    const std::vector<PlaceLook> before = std::move(*before_);
    before_.reset();
    motion_->Start(before, game_->Table(), clicked, dropped);
}

bool TableView::Moving() const { return motion_->Running(); }

void TableView::SettleMoves() {
    // During a click, a drop or a command: its moves so far are seen first.
    StartMoves(-1);
    if (!motion_->Running()) return;
    // A nested event loop keeps timers and paints going while the caller waits, and a check every
    // 5 ms ends it once the motion stops. User input is held back meanwhile, so the player can't
    // act in the middle of the action being shown.
    QEventLoop wait;
    QTimer check;
    connect(&check, &QTimer::timeout, &wait, [&] {
        if (!motion_->Running()) wait.quit();
    });
    check.start(5);
    wait.exec(QEventLoop::ExcludeUserInputEvents);
}

void TableView::RaiseOverlay() { motion_->raise(); }

void TableView::mousePressEvent(QMouseEvent* event) {
    if (!game_ || !takesClicks_ || event->button() != Qt::LeftButton) return;
    // The mouse plays: the ring hides until a key moves it again.
    if (std::exchange(ringShown_, false) && focus_) update(RingRect(*focus_));
    motion_->Finish();
    const QPoint pos = event->position().toPoint();
    router_.Press(*game_, transform_, pos.x(), pos.y(), false);
}

void TableView::mouseDoubleClickEvent(QMouseEvent* event) {
    if (!game_ || !takesClicks_ || event->button() != Qt::LeftButton) return;
    motion_->Finish();
    const QPoint pos = event->position().toPoint();
    // The second press of a double click can itself play a move, so the table's look is recorded
    // before the router gets it.
    BeginMove();
    router_.Press(*game_, transform_, pos.x(), pos.y(), true);
    if (game_) StartMoves(-1);
}

void TableView::mouseMoveEvent(QMouseEvent* event) {
    if (!game_ || !(event->buttons() & Qt::LeftButton)) return;
    const QPoint pos = event->position().toPoint();
    // Copied before Move changes the router, so that the start, each step and the end of a drag
    // are all passed on, while a plain press that moves a little is not.
    const std::optional<PointerRouter::Drag> was = router_.Dragging();
    router_.Move(*game_, transform_, pos.x(), pos.y());
    if (was || router_.Dragging()) DragChanged(was);
}

void TableView::mouseReleaseEvent(QMouseEvent* event) {
    if (!game_ || event->button() != Qt::LeftButton) return;
    const QPoint pos = event->position().toPoint();
    // All that describes the drag is read before Release, which ends it in the router.
    const std::optional<PointerRouter::Drag> drag = router_.Dragging();
    std::optional<QRect> dropped;
    int clicked = -1;
    if (drag) {
        clicked = drag->control;
        const PixelRect place = game_->Table()[drag->control].Pixels(transform_);
        // The card is dropped where it was seen, not at the pointer: released at (300, 200) and
        // held at (20, 30) within the card, its corner is at (280, 170). The slide can then start
        // from there.
        dropped = QRect(pos.x() - drag->grabX, pos.y() - drag->grabY, place.width, place.height);
    } else {
        clicked = game_->Table().HitTest(pos.x(), pos.y(), transform_);
    }
    BeginMove();
    router_.Release(*game_, transform_, pos.x(), pos.y());
    // Release runs the game's response, and the view may have been detached by the time it
    // returns.
    if (!game_) return;
    if (drag) DragChanged(drag);
    StartMoves(clicked, dropped);
}

}  // namespace corvalen
