/*
 * Builds the tree a screen reader walks over the card table and sends it the events for focus,
 * name, visibility and status. Qt calls the factory for the view's interface, which in turn makes
 * a button interface for a card place the first time that place is asked for. Child queries and
 * the Tell functions both reach a place through For, so a reader meets the same object each time.
 * Names, rectangles and states are read from the view at each call, so there is no copy here to
 * keep up to date.
 */
#include "TableAccessible.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QAccessibleWidget>
#include <QPointer>
#include <QWindow>
#include <map>

#include "TableView.h"

namespace corvalen {

namespace {

// One card place of the table: a button that clicks the place.
class PlaceAccessible final : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    PlaceAccessible(TableView* view, int control) : view_(view), control_(control) {}

    // The QPointer turns null when the view is destroyed, so an interface a reader still holds
    // becomes invalid and does not dangle.
    bool isValid() const override { return view_ != nullptr; }
    // A card place has no QObject behind it, which is why For registers the interface and finds it
    // again by id.
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return view_ ? view_->window()->windowHandle() : nullptr; }
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(view_.data()); }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* focusChild() const override { return nullptr; }

    QString text(QAccessible::Text t) const override {
        if (!view_ || t != QAccessible::Name) return {};
        return view_->PlaceName(control_);
    }
    void setText(QAccessible::Text, const QString&) override {}
    // PlaceRect answers in view pixels and accessibility wants screen coordinates: only the corner
    // needs mapping, the size stays. A place the ring cannot stand on now has an empty rectangle.
    QRect rect() const override {
        const std::optional<FocusPlace> place = Place();
        if (!view_ || !place) return {};
        const QRect r = view_->PlaceRect(*place);
        return QRect(view_->mapToGlobal(r.topLeft()), r.size());
    }
    QAccessible::Role role() const override { return QAccessible::Button; }
    QAccessible::State state() const override {
        QAccessible::State s;
        s.focusable = true;
        s.selectable = true;
        // The interface outlives its place, so a place that is hidden or wholly covered is
        // reported as invisible.
        if (!view_ || !Place()) {
            s.invisible = true;
            return s;
        }
        s.focused = view_->hasFocus() && view_->FocusedControl() == control_;
        // The selected state hangs on the prefix of the name the game gives; if that wording
        // changes there, it must change here too.
        s.selected = view_->PlaceName(control_).startsWith(QLatin1String("picked: "));
        return s;
    }
    // The static_cast moves the pointer to the second base class; passing `this` on unadjusted
    // would give Qt the wrong object layout.
    void* interface_cast(QAccessible::InterfaceType type) override {
        return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this) : nullptr;
    }

    QStringList actionNames() const override { return {pressAction()}; }
    // The place is looked up at the moment of the press, so a press on one that has gone does
    // nothing. Otherwise it takes the same path as the ring's keys.
    void doAction(const QString& name) override {
        if (name != pressAction() || !view_) return;
        if (const std::optional<FocusPlace> place = Place()) view_->Activate(*place);
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

    int Control() const { return control_; }

private:
    // Searched afresh at each call, because only the control's number is kept and its rectangle
    // changes as the table does.
    std::optional<FocusPlace> Place() const {
        if (!view_) return std::nullopt;
        for (const FocusPlace& p : view_->FocusPlaces())
            if (p.control == control_) return p;
        return std::nullopt;
    }

    QPointer<TableView> view_;
    int control_;
};

// The table view: its children are its places in reading order, the game
// buttons among them, then any other widget lying on it (a toolbar).
class TableViewAccessible final : public QAccessibleWidget {
public:
    explicit TableViewAccessible(TableView* view) : QAccessibleWidget(view, QAccessible::Pane) {}
    ~TableViewAccessible() override {
        // The registered interfaces belong to Qt's cache and not to this object; without this they
        // would stay there after the table has gone.
        for (const auto& [control, id] : places_) QAccessible::deleteAccessibleInterface(id);
    }

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name) return QStringLiteral("card table");
        // The status line is the table's description, which is why TellStatusChanged sends
        // DescriptionChanged.
        if (t == QAccessible::Description) return View()->StatusText();
        return QAccessibleWidget::text(t);
    }

    int childCount() const override { return static_cast<int>(Children().size()); }
    QAccessibleInterface* child(int index) const override {
        const std::vector<QAccessibleInterface*> children = Children();
        return index >= 0 && index < static_cast<int>(children.size()) ? children[static_cast<std::size_t>(index)]
                                                                         : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        const std::vector<QAccessibleInterface*> children = Children();
        // Comparing pointers is enough, since For returns the same interface for a control every
        // time.
        for (std::size_t i = 0; i < children.size(); ++i)
            if (children[i] == child) return static_cast<int>(i);
        return -1;
    }
    QAccessibleInterface* childAt(int x, int y) const override {
        // The topmost: the last of those under the point.
        QAccessibleInterface* found = nullptr;
        for (QAccessibleInterface* c : Children())
            if (c->rect().contains(x, y)) found = c;
        return found;
    }
    QAccessibleInterface* focusChild() const override {
        const std::optional<FocusPlace> f = View()->Focused();
        // The view remembers its ring while the keyboard is elsewhere, so the ring alone does not
        // mean that a child has the focus.
        if (!f || !View()->hasFocus()) return nullptr;
        return For(*f);
    }

    // The interface of a place, one for as long as the table lives.
    QAccessibleInterface* For(const FocusPlace& place) const {
        // A game button is a real widget, so Qt supplies its interface; only card places need one
        // made here.
        if (place.button >= 0) return QAccessible::queryAccessibleInterface(View()->Button(place.button));
        auto it = places_.find(place.control);
        if (it == places_.end()) {
            // Registering hands the new interface to Qt's cache. Only the id is kept, and the
            // lookup below turns it back into the pointer.
            auto* made = new PlaceAccessible(View(), place.control);
            it = places_.emplace(place.control, QAccessible::registerAccessibleInterface(made)).first;
        }
        return QAccessible::accessibleInterface(it->second);
    }

private:
    TableView* View() const { return static_cast<TableView*>(widget()); }

    std::vector<QAccessibleInterface*> Children() const {
        std::vector<QAccessibleInterface*> children;
        // The game buttons already listed as places. They are child widgets too, so without this
        // list the loop over the widgets below would add them a second time.
        std::vector<QObject*> buttons;
        const std::vector<FocusPlace> places = View()->FocusPlaces();
        for (const int i : ReadingOrder(places)) {
            const FocusPlace& p = places[static_cast<std::size_t>(i)];
            if (p.button >= 0) buttons.push_back(View()->Button(p.button));
            if (QAccessibleInterface* c = For(p)) children.push_back(c);
        }
        // The other widgets on the table; a disabled game button is still there.
        for (int i = 0; i < QAccessibleWidget::childCount(); ++i) {
            QAccessibleInterface* c = QAccessibleWidget::child(i);
            if (c && std::find(buttons.begin(), buttons.end(), c->object()) == buttons.end()) children.push_back(c);
        }
        return children;
    }

    // Registered ids by control number. Mutable, because const queries make the interfaces on
    // demand. An entry stays when its place is hidden, so the hiding can still be told about the
    // same object.
    mutable std::map<int, QAccessible::Id> places_;
};

QAccessibleInterface* Factory(const QString& className, QObject* object) {
    // The full class name with its namespace has to match. Null for anything else lets Qt go on to
    // its other factories.
    if (className == QLatin1String("corvalen::TableView") && object && object->isWidgetType())
        return new TableViewAccessible(static_cast<TableView*>(object));
    return nullptr;
}

QAccessibleInterface* PlaceInterface(TableView* view, const FocusPlace& place) {
    // Null when the view has no interface or one of another class; the Tell functions then send
    // nothing.
    auto* table = dynamic_cast<TableViewAccessible*>(QAccessible::queryAccessibleInterface(view));
    return table ? table->For(place) : nullptr;
}

}  // namespace

void InstallTableAccessible() {
    // The static's initialiser runs on the first call only, so calling this again is harmless.
    static const bool installed = [] {
        QAccessible::installFactory(&Factory);
        return true;
    }();
    (void)installed;
}

void TellFocus(TableView* view, const FocusPlace& place) {
    if (QAccessibleInterface* iface = PlaceInterface(view, place)) {
        // The event is built on the interface and not on an object, as a card place has none.
        QAccessibleEvent event(iface, QAccessible::Focus);
        QAccessible::updateAccessibility(&event);
    }
}

void TellNameChanged(TableView* view, const FocusPlace& place) {
    if (QAccessibleInterface* iface = PlaceInterface(view, place)) {
        QAccessibleEvent event(iface, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&event);
    }
}

void TellShown(TableView* view, int control, bool shown) {
    // Only for a reader that listens: the interfaces are made as they are told.
    if (!QAccessible::isActive()) return;
    // For reads only the button and the control number, so the rectangle can stay empty, and a
    // place that has already left the table can be told about too.
    FocusPlace place;
    place.control = control;
    if (QAccessibleInterface* iface = PlaceInterface(view, place)) {
        QAccessibleEvent event(iface, shown ? QAccessible::ObjectShow : QAccessible::ObjectHide);
        QAccessible::updateAccessibility(&event);
    }
}

void TellStatusChanged(TableView* view) {
    // A reader may ask for the description as soon as it hears this, so the view has to store its
    // new text before calling.
    QAccessibleEvent event(view, QAccessible::DescriptionChanged);
    QAccessible::updateAccessibility(&event);
}

}  // namespace corvalen
