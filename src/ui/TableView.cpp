#include "TableView.h"

#include <QAccessible>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPushButton>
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
#include "TableMarks.h"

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
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(false);
    setFocusPolicy(Qt::StrongFocus);
    InstallTableAccessible();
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
    if (background_ == color && gradient_.empty()) return;
    background_ = color;
    gradient_.clear();
    gradientRows_.clear();
    gradientHeight_ = -1;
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
        gradient_[i] = qRgb(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
    }
    strip_ = {};
    update();
}

const QPixmap& TableView::GradientStrip() {
    const qreal dpr = devicePixelRatioF();
    const int rows = std::max(static_cast<int>(gradient_.size()), height() + originY_);
    if (!strip_.isNull() && strip_.devicePixelRatio() == dpr && strip_.height() >= rows * dpr) return strip_;
    strip_ = {};
    // Whole device rows to a logical row only: other ratios fill row by row.
    if (dpr != std::floor(dpr)) return strip_;
    const int d = static_cast<int>(dpr);
    QImage image(kStripWidth * d, rows * d, QImage::Format_RGB32);
    const int last = static_cast<int>(gradient_.size()) - 1;
    for (int y = 0; y < image.height(); ++y) {
        const QRgb c = gradient_[static_cast<std::size_t>(std::min(y / d, last))];
        std::fill_n(reinterpret_cast<QRgb*>(image.scanLine(y)), image.width(), c);
    }
    image.setDevicePixelRatio(dpr);
    strip_ = QPixmap::fromImage(std::move(image));
    return strip_;
}

void TableView::PaintBackground(QPainter& p, const QRect& area) {
    if (gradient_.empty()) {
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
        const bool large = area.width() * area.height() >= (1 << 18);
        const int band = large ? area.height() : std::max(1, kBandRows / d);
        for (int y = area.top(); y <= area.bottom(); y += band) {
            const int h = std::min(band, area.bottom() + 1 - y);
            for (int x = area.left(); x <= area.right(); x += kStripWidth) {
                const int w = std::min(kStripWidth, area.right() + 1 - x);
                p.drawPixmap(QRect(x, y, w, h), strip, QRect(0, (y + originY_) * d, w * d, h * d));
            }
        }
        return;
    }
    // One fill for each run of rows of one colour.
    const auto last = static_cast<int>(gradient_.size()) - 1;
    const auto row = [&](int y) { return gradient_[static_cast<std::size_t>(std::clamp(y + originY_, 0, last))]; };
    for (int y = area.top(); y <= area.bottom();) {
        const QRgb color = row(y);
        int end = y + 1;
        while (end <= area.bottom() && row(end) == color) ++end;
        p.fillRect(QRect(area.left(), y, area.width(), end - y), QColor(color));
        y = end;
    }
}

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
    update(QRect(r.x, r.y, r.width, r.height));
    KeepFocusLater();
}

void TableView::PlaceWidget(QWidget* widget, int left, int top, int width, int height) {
    placed_.push_back({widget, left, top, width, height, widget->font()});
    Relayout();
}

void TableView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    motion_->setGeometry(rect());
    Relayout();
}

void TableView::Relayout() {
    if (!game_) return;
    const TableTransform next = TransformFor(*game_, size(), ScaleFor(*game_, size()));
    const bool rescaled = next.scale != transform_.scale;
    if (next != transform_) {
        motion_->Finish();
        CancelDrag();
    }
    transform_ = next;
    motion_->SetTransform(transform_);
    for (const Placed& w : placed_) {
        if (!w.widget) continue;
        const PixelRect r = transform_.Rect(w.left, w.top, w.width, w.height);
        w.widget->setGeometry(r.x, r.y, r.width, r.height);
        if (rescaled) {
            QFont font = w.font;
            if (transform_.scale != 1.0) font.setPointSizeF(w.font.pointSizeF() * transform_.scale);
            w.widget->setFont(font);
        }
    }
    update();
}

void TableView::DrawPicture(QPainter& p, QPoint at, Picture picture) {
    if (!DrawPictureIn(p, pictures_, picture, at, transform_.scale)) standIns_ = true;
}

void TableView::paintEvent(QPaintEvent* event) {
    QPainter p(this);
    const QRect area = event->rect();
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
        shown.push_back({rect, picture, c.border && own});
        // Under the opaque middle of a picture the table never shows.
        if (picture.kind == Picture::Kind::None) continue;
        const CardPictures::Drawn d = pictures_.At(picture, transform_.scale);
        if (!d.exact || d.opaqueInset < 0) continue;
        const QRect drawn(rect.topLeft(), d.pixmap->deviceIndependentSize().toSize());
        const int k = d.opaqueInset;
        ground -= QRegion(drawn.adjusted(k, 0, -k, 0)).united(drawn.adjusted(0, k, 0, -k));
    }
    for (const QRect& r : ground) PaintBackground(p, r);
    for (const Shown& s : shown) {
        if (s.picture.kind != Picture::Kind::None) DrawPicture(p, s.rect.topLeft(), s.picture);
        if (s.border) {
            // Black on a light table, white on a dark one.
            p.setPen(MarkColor(s.rect.top() + originY_, s.rect.bottom() + originY_));
            p.setBrush(Qt::NoBrush);
            p.drawRect(s.rect.adjusted(0, 0, -1, -1));
        }
    }
    if (RingShown() && focus_ && RingRect(*focus_).intersects(area)) PaintRing(p);
}

// --- Drag and moves -----------------------------------------------------------

void TableView::SetDragCards(bool on) {
    if (!on) CancelDrag();
    router_.SetDrag(on, QApplication::startDragDistance());
}

void TableView::CancelDrag() {
    if (!router_.Dragging()) return;
    const std::optional<PointerRouter::Drag> was = router_.Dragging();
    router_.Cancel();
    DragChanged(was);
}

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

void TableView::BeginMove() {
    motion_->Finish();
    if (animations_ && game_) before_ = LooksOf(game_->Table());
}

void TableView::EndMove() { StartMoves(-1); }

void TableView::StartMoves(int clicked, std::optional<QRect> dropped) {
    if (!before_ || !game_) return;
    const std::vector<PlaceLook> before = std::move(*before_);
    before_.reset();
    motion_->Start(before, game_->Table(), clicked, dropped);
}

bool TableView::Moving() const { return motion_->Running(); }

void TableView::SettleMoves() {
    // During a click, a drop or a command: its moves so far are seen first.
    StartMoves(-1);
    if (!motion_->Running()) return;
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
    if (!game_ || event->button() != Qt::LeftButton) return;
    // The mouse plays: the ring hides until a key moves it again.
    if (std::exchange(ringShown_, false) && focus_) update(RingRect(*focus_));
    motion_->Finish();
    const QPoint pos = event->position().toPoint();
    router_.Press(*game_, transform_, pos.x(), pos.y(), false);
}

void TableView::mouseDoubleClickEvent(QMouseEvent* event) {
    if (!game_ || event->button() != Qt::LeftButton) return;
    motion_->Finish();
    const QPoint pos = event->position().toPoint();
    BeginMove();
    router_.Press(*game_, transform_, pos.x(), pos.y(), true);
    if (game_) StartMoves(-1);
}

void TableView::mouseMoveEvent(QMouseEvent* event) {
    if (!game_ || !(event->buttons() & Qt::LeftButton)) return;
    const QPoint pos = event->position().toPoint();
    const std::optional<PointerRouter::Drag> was = router_.Dragging();
    router_.Move(*game_, transform_, pos.x(), pos.y());
    if (was || router_.Dragging()) DragChanged(was);
}

void TableView::mouseReleaseEvent(QMouseEvent* event) {
    if (!game_ || event->button() != Qt::LeftButton) return;
    const QPoint pos = event->position().toPoint();
    const std::optional<PointerRouter::Drag> drag = router_.Dragging();
    std::optional<QRect> dropped;
    int clicked = -1;
    if (drag) {
        clicked = drag->control;
        const PixelRect place = game_->Table()[drag->control].Pixels(transform_);
        dropped = QRect(pos.x() - drag->grabX, pos.y() - drag->grabY, place.width, place.height);
    } else {
        clicked = game_->Table().HitTest(pos.x(), pos.y(), transform_);
    }
    BeginMove();
    router_.Release(*game_, transform_, pos.x(), pos.y());
    if (!game_) return;
    if (drag) DragChanged(drag);
    StartMoves(clicked, dropped);
}

// --- The keyboard's ring -------------------------------------------------------

namespace {

// A control some part of which shows: not wholly under one control in front.
bool Shows(const CardTable& table, int id, const std::vector<int>& zorder) {
    const CardControl& c = table[id];
    if (!c.visible) return false;
    const auto at = std::find(zorder.begin(), zorder.end(), id);
    for (auto it = at == zorder.end() ? at : at + 1; it != zorder.end(); ++it) {
        const CardControl& o = table[*it];
        if (o.visible && o.left <= c.left && o.top <= c.top && o.left + o.width >= c.left + c.width &&
            o.top + o.height >= c.top + c.height)
            return false;
    }
    return true;
}

}  // namespace

std::vector<FocusPlace> TableView::FocusPlaces() const {
    std::vector<FocusPlace> places;
    if (!game_) return places;
    const CardTable& table = game_->Table();
    for (int id = 0; id < table.Count(); ++id) {
        if (!Shows(table, id, table.ZOrder())) continue;
        const CardControl& c = table[id];
        places.push_back({id, -1, c.left, c.top, c.width, c.height});
    }
    for (std::size_t i = 0; i < placed_.size(); ++i) {
        const Placed& w = placed_[i];
        if (!w.widget || w.widget->isHidden() || !w.widget->isEnabled()) continue;
        places.push_back({-1, static_cast<int>(i), w.left, w.top, w.width, w.height});
    }
    return places;
}

QRect TableView::PlaceRect(const FocusPlace& place) const {
    const PixelRect r = transform_.Rect(place.left, place.top, place.width, place.height);
    return {r.x, r.y, r.width, r.height};
}

QWidget* TableView::Button(int button) const {
    if (button < 0 || button >= static_cast<int>(placed_.size())) return nullptr;
    return placed_[static_cast<std::size_t>(button)].widget;
}

QRect TableView::RingRect(const FocusPlace& place) const {
    const TableMarkStyle style = MarkStyle(TableMark::Focus);
    // Never thinner than 2 pixels, so that it shows at the least scale too.
    const int width = std::max(2, transform_.Length(style.width * kTwipsPerPixel));
    const int out = std::max(2, transform_.Length(style.outside * kTwipsPerPixel)) + width;
    return PlaceRect(place).adjusted(-out, -out, out, out);
}

void TableView::PaintRing(QPainter& p) const {
    const TableMarkStyle style = MarkStyle(TableMark::Focus);
    const int width = std::max(2, transform_.Length(style.width * kTwipsPerPixel));
    const qreal inset = width / 2.0;
    const QRectF ring = QRectF(RingRect(*focus_)).adjusted(inset, inset, -inset, -inset);
    const qreal radius = style.radius * transform_.scale;
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(Qt::NoBrush);
    if (style.under.isValid()) {
        p.setPen(QPen(style.under, width));
        p.drawRoundedRect(ring, radius, radius);
    }
    QPen dashes(style.colour, width, style.dashed ? Qt::DashLine : Qt::SolidLine);
    p.setPen(dashes);
    p.drawRoundedRect(ring, radius, radius);
    p.restore();
}

void TableView::MoveRing(std::optional<FocusPlace> place) {
    if (focus_) update(RingRect(*focus_));
    const bool moved = place.has_value() != focus_.has_value() || (place && !place->SameAs(*focus_));
    focus_ = place;
    if (focus_) update(RingRect(*focus_));
    if (!focus_ || !hasFocus()) return;
    focusName_ = NameOf(*focus_);
    if (moved) {
        TellFocus(this, *focus_);
        Q_EMIT Told(QAccessible::Focus, focusName_);
    }
}

bool TableView::Step(FocusStep step) {
    const std::vector<FocusPlace> places = FocusPlaces();
    int from = -1;
    if (focus_)
        for (std::size_t i = 0; i < places.size(); ++i)
            if (places[i].SameAs(*focus_)) from = static_cast<int>(i);
    const int to = StepFocus(places, from, step);
    if (to < 0) return false;
    ringShown_ = true;
    MoveRing(places[static_cast<std::size_t>(to)]);
    return true;
}

void TableView::KeepFocusLater() {
    if (focusCheck_) return;
    focusCheck_ = true;
    QTimer::singleShot(0, this, [this] { KeepFocus(); });
}

void TableView::TellPlacesShown(const std::vector<FocusPlace>& places) {
    std::set<int> now;
    for (const FocusPlace& p : places)
        if (p.control >= 0) now.insert(p.control);
    // The places of the first deal are the table's own, told with it.
    if (!shownPlaces_) shownPlaces_ = now;
    if (now == *shownPlaces_) return;
    // A card place that went, or came: a screen reader's tree follows.
    for (const int gone : *shownPlaces_)
        if (!now.count(gone)) {
            TellShown(this, gone, false);
            Q_EMIT Told(QAccessible::ObjectHide, PlaceName(gone));
        }
    for (const int came : now)
        if (!shownPlaces_->count(came)) {
            TellShown(this, came, true);
            Q_EMIT Told(QAccessible::ObjectShow, PlaceName(came));
        }
    shownPlaces_ = std::move(now);
}

void TableView::KeepFocus() {
    focusCheck_ = false;
    const std::vector<FocusPlace> places = FocusPlaces();
    TellPlacesShown(places);
    if (!focus_) return;
    for (const FocusPlace& p : places) {
        if (!p.SameAs(*focus_)) continue;
        // A place that moved takes its ring along.
        if (RingShown() && (p.left != focus_->left || p.top != focus_->top)) {
            update(RingRect(*focus_));
            update(RingRect(p));
        }
        focus_ = p;
        // The same place shows another card: a screen reader hears its name.
        const QString name = NameOf(p);
        if (hasFocus() && name != focusName_) {
            focusName_ = name;
            TellNameChanged(this, p);
            Q_EMIT Told(QAccessible::NameChanged, name);
        }
        return;
    }
    const int nearest = NearestPlace(places, focus_->CentreX(), focus_->CentreY());
    MoveRing(nearest < 0 ? std::nullopt : std::optional(places[static_cast<std::size_t>(nearest)]));
}

void TableView::Activate(const FocusPlace& place, bool doublePress) {
    if (!game_ || Dragging()) return;
    if (place.button >= 0) {
        if (auto* button = qobject_cast<QPushButton*>(Button(place.button)); button && button->isEnabled())
            button->click();
        KeepFocus();
        return;
    }
    const int id = place.control;
    if (id < 0 || id >= game_->Table().Count() || !game_->Table().Visible(id)) return;
    motion_->Finish();
    BeginMove();
    game_->Click(id);
    // The second press of a double press, where the control takes one.
    if (doublePress && game_ && game_->HandlesDblClick(id)) game_->DblClick(id);
    if (!game_) return;
    StartMoves(id);
    KeepFocus();
}

QString TableView::NameOf(const FocusPlace& place) const {
    if (place.control >= 0) return PlaceName(place.control);
    const auto* button = qobject_cast<const QPushButton*>(Button(place.button));
    return button ? button->text().remove(QLatin1Char('&')) : QString();
}

QString TableView::PlaceName(int control) const {
    if (!game_) return {};
    return QString::fromStdString(game_->PlaceNameOf(control));
}

void TableView::SetStatusText(const QString& text) {
    if (text == statusText_) return;
    statusText_ = text;
    TellStatusChanged(this);
    Q_EMIT Told(QAccessible::DescriptionChanged, text);
}

void TableView::keyPressEvent(QKeyEvent* event) {
    if (!game_) return QWidget::keyPressEvent(event);
    const Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeypadModifier;
    std::optional<FocusStep> step;
    switch (event->key()) {
        case Qt::Key_Left: step = FocusStep::Left; break;
        case Qt::Key_Right: step = FocusStep::Right; break;
        case Qt::Key_Up: step = FocusStep::Up; break;
        case Qt::Key_Down: step = FocusStep::Down; break;
        case Qt::Key_Home: step = FocusStep::First; break;
        case Qt::Key_End: step = FocusStep::Last; break;
        case Qt::Key_Space:
        case Qt::Key_Return:
        case Qt::Key_Enter:
            if (mods != Qt::NoModifier && mods != Qt::ShiftModifier) break;
            if (!focus_) {
                Step(FocusStep::First);
            } else {
                ringShown_ = true;
                const FocusPlace place = *focus_;
                Activate(place, event->key() != Qt::Key_Space && mods == Qt::ShiftModifier);
            }
            event->accept();
            return;
        default: break;
    }
    if (step && mods == Qt::NoModifier) {
        Step(*step);
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

bool TableView::focusNextPrevChild(bool next) {
    // Tab walks the places, then leaves the table for the toolbar.
    if (hasFocus() && game_ && Step(next ? FocusStep::Next : FocusStep::Previous)) return true;
    return QWidget::focusNextPrevChild(next);
}

void TableView::focusInEvent(QFocusEvent* event) {
    QWidget::focusInEvent(event);
    if (!game_) return;
    const std::vector<FocusPlace> places = FocusPlaces();
    if (event->reason() == Qt::TabFocusReason || event->reason() == Qt::BacktabFocusReason) {
        ringShown_ = true;
        const int to = StepFocus(places, -1, event->reason() == Qt::TabFocusReason ? FocusStep::First : FocusStep::Last);
        focus_.reset();
        MoveRing(to < 0 ? std::nullopt : std::optional(places[static_cast<std::size_t>(to)]));
        return;
    }
    if (!focus_) {
        const int to = StepFocus(places, -1, FocusStep::First);
        if (to >= 0) focus_ = places[static_cast<std::size_t>(to)];
    }
    if (focus_) {
        KeepFocus();
        if (focus_) {
            TellFocus(this, *focus_);
            Q_EMIT Told(QAccessible::Focus, focusName_);
        }
        if (focus_ && RingShown()) update(RingRect(*focus_));
    }
}

void TableView::focusOutEvent(QFocusEvent* event) {
    QWidget::focusOutEvent(event);
    if (focus_ && ringShown_) update(RingRect(*focus_));
}

}  // namespace corvalen
