/*
 * Draws cards in motion above a table whose state has already changed. LooksOf is taken before a
 * move and handed to Start after it; GlidesBetween compares the two and decides which cards
 * travelled, and a timer repaints the overlay until Finish clears them. Meanwhile Underneath tells
 * what belongs on the places involved, for which the old looks are kept. The drag is separate
 * state, set by ShowDrag. Pixel rectangles are worked out when Start and ShowDrag run, so the
 * transform has to be set before them.
 */
#include "TableMotion.h"

#include <QPainter>
#include <QPaintEvent>
#include <algorithm>
#include <cmath>
#include <limits>

#include "CardPictures.h"
#include "TableMarks.h"
#include "TableView.h"

namespace corvalen {

namespace {

// The card a picture shows, 1..52, or 0 for a picture that is no card's face.
int CardOf(const Picture& p) {
    const bool face = p.kind == Picture::Kind::Face || p.kind == Picture::Kind::GreyFace;
    // The range check keeps the result fit as an index into the 53 lists of GlidesBetween.
    return face && p.index >= 1 && p.index <= 52 ? p.index : 0;
}

// A hidden place counts as showing no card, even if its picture is still a face.
int CardAt(const PlaceLook& look) { return look.visible ? CardOf(look.picture) : 0; }

PlaceLook LookOf(const CardControl& c) { return {c.visible, c.picture, c.left, c.top, c.width, c.height}; }

long long Distance(const PlaceLook& a, const PlaceLook& b) {
    // Squares of twips outgrow 32 bits: a difference of 50000 gives 2500000000. The root is left
    // out, as distances are only compared.
    const long long dx = a.left - b.left, dy = a.top - b.top;
    return dx * dx + dy * dy;
}

// Quick at first, settling at the end.
double Eased(double t) { return 1.0 - std::pow(1.0 - t, 3.0); }

QRect ToQRect(const PixelRect& r) { return {r.x, r.y, r.width, r.height}; }

}  // namespace

std::vector<PlaceLook> LooksOf(const CardTable& table) {
    std::vector<PlaceLook> looks;
    looks.reserve(static_cast<std::size_t>(table.Count()));
    // The index in the list is the control's id; GlidesBetween relies on that.
    for (int id = 0; id < table.Count(); ++id) looks.push_back(LookOf(table[id]));
    return looks;
}

std::vector<Glide> GlidesBetween(const std::vector<PlaceLook>& before, const CardTable& after, int clicked) {
    std::vector<Glide> glides;
    // Only ids found in both looks can be compared, should the number of controls have changed.
    const int count = std::min(static_cast<int>(before.size()), after.Count());
    // For each card, the controls it left and those it came to. Indexed by card 1..52, so slot 0
    // stays unused.
    std::vector<std::vector<int>> left(53), arrived(53);
    for (int id = 0; id < count; ++id) {
        const PlaceLook now = LookOf(after[id]);
        const int was = CardAt(before[static_cast<std::size_t>(id)]), is = CardAt(now);
        // The control kept its card, so at most the control itself moved; the glide then has the
        // same id at both ends.
        if (was == is && was != 0) {
            const PlaceLook& old = before[static_cast<std::size_t>(id)];
            if (old.left != now.left || old.top != now.top) glides.push_back({id, id, now.picture, old});
            continue;
        }
        // A control that swapped cards goes into both lists: if 7 showed card 5 and now shows card
        // 9, it is in left[5] and arrived[9].
        if (was != 0) left[static_cast<std::size_t>(was)].push_back(id);
        if (is != 0) arrived[static_cast<std::size_t>(is)].push_back(id);
    }
    const bool fromStock = clicked >= 0 && clicked < count && before[static_cast<std::size_t>(clicked)].visible &&
                           before[static_cast<std::size_t>(clicked)].picture.kind == Picture::Kind::Back;
    for (int card = 1; card <= 52; ++card) {
        std::vector<int>& from = left[static_cast<std::size_t>(card)];
        for (const int to : arrived[static_cast<std::size_t>(card)]) {
            const PlaceLook there = LookOf(after[to]);
            // The nearest place the card left (two packs show each face twice).
            auto nearest = from.end();
            long long best = std::numeric_limits<long long>::max();
            for (auto it = from.begin(); it != from.end(); ++it) {
                const long long d = Distance(before[static_cast<std::size_t>(*it)], there);
                if (d < best) best = d, nearest = it;
            }
            if (nearest != from.end()) {
                glides.push_back({*nearest, to, there.picture, before[static_cast<std::size_t>(*nearest)]});
                // A place that was left accounts for one arrival only, so the second copy of a
                // face in two packs is matched to another place.
                from.erase(nearest);
            } else if (fromStock) {
                glides.push_back({clicked, to, there.picture, before[static_cast<std::size_t>(clicked)]});
            }
        }
        // What remains in the list are places whose card turned up nowhere else.
        for (const int gone : from) {
            // Covered by another card or turned down, it is still in play.
            const CardControl& now = after[gone];
            const bool covered = now.visible && (CardOf(now.picture) != 0 || now.picture.kind == Picture::Kind::Back);
            if (!covered) glides.push_back({gone, -1, before[static_cast<std::size_t>(gone)].picture,
                                            before[static_cast<std::size_t>(gone)]});
        }
    }
    return glides;
}

TableMotion::TableMotion(QWidget* table, CardPictures& pictures) : QWidget(table), pictures_(pictures) {
    // The overlay covers the whole table, so the mouse has to pass through to the places and
    // buttons below it.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // Without a background of its own the table shows through wherever nothing is painted here.
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
    // A coarse timer may drift by some milliseconds, which would show at 16 ms a frame.
    timer_.setTimerType(Qt::PreciseTimer);
    timer_.setInterval(16);
    connect(&timer_, &QTimer::timeout, this, [this] { Tick(); });
    setGeometry(table->rect());
    raise();
}

void TableMotion::ShowDrag(const CardTable& table, const std::optional<PointerRouter::Drag>& drag) {
    // Taken before the rectangles are overwritten: the repaint at the end has to cover the old
    // spot too, or a trail would be left.
    const QRect was = dragRect_.united(outline_);
    if (!drag) {
        dragRect_ = outline_ = QRect();
        dragPicture_ = {};
    } else {
        dragPicture_ = table[drag->control].picture;
        const PixelRect place = table[drag->control].Pixels(transform_);
        // Keeps the same point of the card under the pointer: at 300,200 with a grab of 20,30 the
        // corner lies at 280,170.
        dragRect_ = QRect(drag->x - drag->grabX, drag->y - drag->grabY, place.width, place.height);
        outline_ = QRect();
        if (drag->over >= 0) {
            const TableMarkStyle style = MarkStyle(TableMark::DropTarget);
            // Gap plus line width, each at least 1 pixel when scaled down. At the table's own size
            // that is 2 + 3 = 5 pixels on each side.
            const int out = std::max(1, transform_.Length(style.outside * kTwipsPerPixel)) + std::max(1, transform_.Length(style.width * kTwipsPerPixel));
            outline_ = ToQRect(table[drag->over].Pixels(transform_)).adjusted(-out, -out, out, out);
        }
    }
    update(was.united(dragRect_).united(outline_));
}

void TableMotion::Start(const std::vector<PlaceLook>& before, const CardTable& after, int clicked,
                        std::optional<QRect> dropped) {
    // A move still being seen ends first, because the glides and the old looks must belong to the
    // same move.
    Finish();
    std::vector<Glide> glides = GlidesBetween(before, after, clicked);
    if (glides.empty()) return;
    before_ = before;
    for (Glide& g : glides) {
        InFlight r{g, ToQRect(transform_.Rect(g.start.left, g.start.top, g.start.width, g.start.height)), QRect()};
        // Only the card leaving the clicked control was dragged; the others start from their own
        // places.
        if (dropped && g.from == clicked) r.from = *dropped;
        // A card that leaves play has nowhere to go and fades where it is.
        r.to = g.to >= 0 ? ToQRect(after[g.to].Pixels(transform_)) : r.from;
        glides_.push_back(r);
    }
    clock_.start();
    timer_.start();
    // Drawn reads the clock, so the clock must have been started by now.
    lastDrawn_ = Drawn();
    // The places the cards land on show what they showed until the cards are there.
    QRect places;
    for (const InFlight& r : glides_) places = places.united(r.to);
    update(lastDrawn_.united(places));
}

void TableMotion::Finish() {
    // With nothing in flight this returns at once, so callers need not ask first.
    if (glides_.empty()) return;
    // Gathered before the glides are cleared, since the places they cover have to be painted again
    // in their final state.
    QRect places = lastDrawn_;
    for (const InFlight& r : glides_) places = places.united(r.to).united(r.from);
    glides_.clear();
    before_.clear();
    timer_.stop();
    lastDrawn_ = QRect();
    update(places);
}

std::optional<std::pair<bool, Picture>> TableMotion::Underneath(int control) const {
    bool landing = false;
    for (const InFlight& r : glides_) {
        // Leaving wins over landing: a control that one card leaves while another slides to it
        // shows nothing until the end.
        if (r.glide.from == control) return std::pair{false, Picture{}};  // its card is on the move
        landing = landing || r.glide.to == control;
    }
    if (!landing || control < 0 || control >= static_cast<int>(before_.size())) return std::nullopt;
    const PlaceLook& was = before_[static_cast<std::size_t>(control)];
    return std::pair{was.visible, was.picture};
}

QRect TableMotion::Where(const InFlight& r, double t) const {
    if (r.glide.to < 0) return r.from;
    // Eased by the cube: at half the time e is 1 - 0.125 = 0.875, so a slide from x 100 to 300 is
    // already at 275. The size is that of the target from the start.
    const double e = Eased(std::clamp(t, 0.0, 1.0));
    const auto mix = [e](int a, int b) { return static_cast<int>(std::lround(a + (b - a) * e)); };
    return {mix(r.from.x(), r.to.x()), mix(r.from.y(), r.to.y()), r.to.width(), r.to.height()};
}

QRect TableMotion::Drawn() const {
    const double t = clock_.isValid() ? static_cast<double>(clock_.elapsed()) / kSlideMs : 0;
    QRect all;
    for (const InFlight& r : glides_) all = all.united(Where(r, t));
    return all;
}

void TableMotion::Tick() {
    // Runs for the longer of the two, 120 ms; a fading card has reached opacity 0 at 100 ms and
    // stays there.
    if (clock_.elapsed() >= std::max(kSlideMs, kFadeMs)) {
        Finish();
        return;
    }
    const QRect now = Drawn();
    // The last frame's area is repainted with the new one, so that the cards are wiped from where
    // they were.
    update(now.united(lastDrawn_));
    lastDrawn_ = now;
}

void TableMotion::paintEvent(QPaintEvent* event) {
    if (glides_.empty() && dragRect_.isNull()) return;
    QPainter p(this);
    const QRect area = event->rect();
    const double ms = clock_.isValid() ? static_cast<double>(clock_.elapsed()) : 0;
    for (const InFlight& r : glides_) {
        const QRect at = Where(r, ms / kSlideMs);
        if (!at.intersects(area)) continue;
        if (r.glide.to < 0) p.setOpacity(std::clamp(1.0 - ms / kFadeMs, 0.0, 1.0));
        DrawPictureIn(p, pictures_, r.glide.picture, at.topLeft(), transform_.scale);
        // The painter is shared, so the next card would otherwise inherit the fade.
        p.setOpacity(1.0);
    }
    if (!outline_.isNull() && outline_.intersects(area)) {
        const TableMarkStyle style = MarkStyle(TableMark::DropTarget);
        const int width = std::max(1, transform_.Length(style.width * kTwipsPerPixel));
        // The pen is centred on its path; moving the path in by half the width keeps the line
        // inside the rectangle that was marked for repainting.
        const qreal inset = width / 2.0;
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(style.colour, width));
        p.setBrush(Qt::NoBrush);
        const qreal radius = style.radius * transform_.scale;
        p.drawRoundedRect(QRectF(outline_).adjusted(inset, inset, -inset, -inset), radius, radius);
        p.setRenderHint(QPainter::Antialiasing, false);
    }
    // Painted last, so that the dragged card lies over the sliding cards and the outline.
    if (!dragRect_.isNull() && dragRect_.intersects(area))
        DrawPictureIn(p, pictures_, dragPicture_, dragRect_.topLeft(), transform_.scale);
}

}  // namespace corvalen
