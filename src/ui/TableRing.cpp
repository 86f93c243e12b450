// The table view's keyboard ring: the places it stands on, the keys that
// move it and click, its drawing, and what it tells assistive technology.
#include "TableView.h"

#include <QKeyEvent>
#include <QPainter>
#include <QPushButton>
#include <QTimer>
#include <algorithm>

#include "Game.h"
#include "TableAccessible.h"
#include "TableMarks.h"

namespace corvalen {

namespace {

// A control some part of which shows: not wholly under one control in front.
bool Shows(const CardTable& table, int id, const std::vector<int>& zorder) {
    const CardControl& c = table[id];
    if (!c.visible) return false;
    // The z-order runs from back to front, so only the controls after this one can cover it. One
    // that is not in the list is taken as uncovered.
    const auto at = std::find(zorder.begin(), zorder.end(), id);
    for (auto it = at == zorder.end() ? at : at + 1; it != zorder.end(); ++it) {
        const CardControl& o = table[*it];
        // Equal edges count as covered: of several cards lying exactly on one another only the
        // front one gets a place.
        if (o.visible && o.left <= c.left && o.top <= c.top && o.left + o.width >= c.left + c.width &&
            o.top + o.height >= c.top + c.height)
            return false;
    }
    return true;
}

}  // namespace

// Built anew at each call, so an index into one list means nothing in the next; compare places
// with SameAs. Card controls come first by id, then the game buttons by their index in placed_.
// Rectangles are in twips.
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
        // isHidden looks at the button alone, so buttons still count as places while the window
        // itself is not yet shown.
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
    // Gap plus line width, at the table's own size 3 + 3 = 6 pixels on each side. The same
    // rectangle is used for repainting, so it must enclose all that PaintRing draws.
    const int out = std::max(2, transform_.Length(style.outside * kTwipsPerPixel)) + width;
    return PlaceRect(place).adjusted(-out, -out, out, out);
}

// Needs focus_ to be set, as it is read unchecked.
void TableView::PaintRing(QPainter& p) const {
    const TableMarkStyle style = MarkStyle(TableMark::Focus);
    const int width = std::max(2, transform_.Length(style.width * kTwipsPerPixel));
    const qreal inset = width / 2.0;
    const QRectF ring = QRectF(RingRect(*focus_)).adjusted(inset, inset, -inset, -inset);
    const qreal radius = style.radius * transform_.scale;
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(Qt::NoBrush);
    // The solid line goes first, so that it shows in the gaps of the dashes drawn over it.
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
    // The old ring is marked for repainting before focus_ is replaced, and the new one after.
    if (focus_) update(RingRect(*focus_));
    // Judged by identity and not by rectangle: a place that only shifted is not told as a new
    // focus. SameAs is reached only when both sides hold a place.
    const bool moved = place.has_value() != focus_.has_value() || (place && !place->SameAs(*focus_));
    focus_ = place;
    if (focus_) update(RingRect(*focus_));
    // Without the keyboard focus the ring moves silently; focusInEvent tells of it when the focus
    // arrives.
    if (!focus_ || !hasFocus()) return;
    focusName_ = NameOf(*focus_);
    if (moved) {
        TellFocus(this, *focus_);
        Q_EMIT Told(QAccessible::Focus, focusName_);
    }
}

// False when there is no place that way, in which case the ring stays. focusNextPrevChild uses
// that to let Tab leave the table.
bool TableView::Step(FocusStep step) {
    const std::vector<FocusPlace> places = FocusPlaces();
    // Stays -1 when the ring's place is no longer in the list, which StepFocus takes as no ring
    // yet.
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

// Several changes in one turn of the event loop lead to a single check after all of them. The flag
// is cleared by KeepFocus, and the timer dies with the view.
void TableView::KeepFocusLater() {
    if (focusCheck_) return;
    focusCheck_ = true;
    QTimer::singleShot(0, this, [this] { KeepFocus(); });
}

// Compares the card places with those told last time and reports the difference; game buttons are
// left out.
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
    // Comes last, as both loops still need the old set.
    shownPlaces_ = std::move(now);
}

void TableView::KeepFocus() {
    // Cleared first, so that a change made during this check can ask for another.
    focusCheck_ = false;
    const std::vector<FocusPlace> places = FocusPlaces();
    // Before the test for a ring, since places coming and going are told even when there is none.
    TellPlacesShown(places);
    if (!focus_) return;
    for (const FocusPlace& p : places) {
        if (!p.SameAs(*focus_)) continue;
        // A place that moved takes its ring along.
        if (RingShown() && (p.left != focus_->left || p.top != focus_->top)) {
            update(RingRect(*focus_));
            update(RingRect(p));
        }
        // The stored rectangle is renewed even while no ring is drawn: it is where the search for
        // the nearest place starts if this one goes.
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
    // The ring's place has gone. The search runs from its last known centre; with no places left,
    // the ring is taken away.
    const int nearest = NearestPlace(places, focus_->CentreX(), focus_->CentreY());
    MoveRing(nearest < 0 ? std::nullopt : std::optional(places[static_cast<std::size_t>(nearest)]));
}

// Clicks a place as the mouse would, for the ring's keys and for assistive technology. Nothing
// happens without a game, while clicks are refused or during a drag.
void TableView::Activate(const FocusPlace& place, bool doublePress) {
    if (!game_ || !takesClicks_ || Dragging()) return;
    if (place.button >= 0) {
        if (auto* button = qobject_cast<QPushButton*>(Button(place.button)); button && button->isEnabled())
            button->click();
        KeepFocus();
        return;
    }
    const int id = place.control;
    // Checked again, because the caller's place may date from before the table changed.
    if (id < 0 || id >= game_->Table().Count() || !game_->Table().Visible(id)) return;
    // The order matters: the earlier motion ends before the table changes, and the click, with its
    // second press if there is one, lies between BeginMove and StartMoves.
    motion_->Finish();
    BeginMove();
    game_->Click(id);
    // The second press of a double press, where the control takes one.
    if (doublePress && game_ && game_->HandlesDblClick(id)) game_->DblClick(id);
    // Tested again in case the click left the view without a game.
    if (!game_) return;
    StartMoves(id);
    KeepFocus();
}

QString TableView::NameOf(const FocusPlace& place) const {
    if (place.control >= 0) return PlaceName(place.control);
    const auto* button = qobject_cast<const QPushButton*>(Button(place.button));
    // The mnemonic mark is dropped, so "&Deal" is read as "Deal".
    return button ? button->text().remove(QLatin1Char('&')) : QString();
}

QString TableView::PlaceName(int control) const {
    if (!game_) return {};
    return QString::fromStdString(game_->PlaceNameOf(control));
}

void TableView::SetStatusText(const QString& text) {
    // An unchanged text is not announced again. The new one is stored before telling, as a reader
    // then asks for it.
    if (text == statusText_) return;
    statusText_ = text;
    TellStatusChanged(this);
    Q_EMIT Told(QAccessible::DescriptionChanged, text);
}

void TableView::keyPressEvent(QKeyEvent* event) {
    if (!game_) return QWidget::keyPressEvent(event);
    // Keys on the numeric pad carry a modifier of their own; without it they count as plain keys.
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
            // With Ctrl or Alt the key is not ours: no step is set, so it falls through to the
            // base class at the end.
            if (mods != Qt::NoModifier && mods != Qt::ShiftModifier) break;
            // With no ring yet the first press only brings it up and clicks nothing.
            if (!focus_) {
                Step(FocusStep::First);
            } else {
                ringShown_ = true;
                // A copy, because Activate takes a reference and KeepFocus replaces focus_ while
                // it runs.
                const FocusPlace place = *focus_;
                // Only Shift with Return or Enter is a double press; Shift with Space is a single
                // one.
                Activate(place, event->key() != Qt::Key_Space && mods == Qt::ShiftModifier);
            }
            event->accept();
            return;
        default: break;
    }
    if (step && mods == Qt::NoModifier) {
        // The key is accepted even where the ring cannot go further, so an arrow at the edge does
        // not reach the parent.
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
        // Cleared first so that MoveRing sees a move and tells of it, even if the ring returns to
        // the place it had.
        focus_.reset();
        MoveRing(to < 0 ? std::nullopt : std::optional(places[static_cast<std::size_t>(to)]));
        return;
    }
    // Focus by a click or a return to the window keeps the ring's place, and leaves ringShown_ as
    // it was.
    if (!focus_) {
        const int to = StepFocus(places, -1, FocusStep::First);
        if (to >= 0) focus_ = places[static_cast<std::size_t>(to)];
    }
    if (focus_) {
        // The table may have changed while the focus was elsewhere. This can also clear focus_
        // when no place is left, hence the second test.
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
    // focus_ itself is kept, so that the ring is at the same place when the focus returns other
    // than by Tab.
    if (focus_ && ringShown_) update(RingRect(*focus_));
}

}  // namespace corvalen
