// Draws a game's card table over the window's background, scaled to the room
// the window gives it, and routes the mouse to its controls. Only the changed
// parts of the table are repainted.
#pragma once

#include <QAccessible>
#include <QColor>
#include <QFont>
#include <QPixmap>
#include <QPointer>
#include <QWidget>
#include <array>
#include <cstdint>
#include <optional>
#include <map>
#include <set>
#include <vector>

#include "CardTable.h"
#include "PointerRouter.h"
#include "TableMarks.h"
#include "TableFocus.h"
#include "TableMotion.h"

class QPainter;

namespace corvalen {

class CardPictures;
class Game;

class TableMotion;

// Draws a card picture with its top-left corner at `at`, as drawPixmap does,
// in bands that Qt's raster engine paints without its thread pool.
void DrawCardPicture(QPainter& p, QPoint at, const QPixmap& picture);
// Draws a picture at the size of a table scaled by `scale`; false when a
// stand-in of another size was drawn, stretched, while the worker draws it.
bool DrawPictureIn(QPainter& p, CardPictures& pictures, Picture picture, QPoint at, double scale);

class TableView final : public QWidget, public TableObserver {
    Q_OBJECT
public:
    // originY: client-area pixel row of this widget's top (the toolbar's
    // height; 0 where the toolbar lies over the table).
    TableView(Game& game, CardPictures& pictures, int originY, QWidget* parent = nullptr);
    ~TableView() override;

    // How the table is drawn: the twips of the game's layout through one
    // scale factor, the largest at which the table fits this widget below
    // the toolbar, centred across and at the top. At the game's own size the
    // scale is 1 and every place is where it always was.
    const TableTransform& Transform() const { return transform_; }
    double Scale() const { return transform_.scale; }
    // The transform at a scale for a widget of the given size.
    static TableTransform TransformFor(const Game& game, QSize size, double scale);
    // The scale at which the table fills a widget of the given size.
    static double ScaleFor(const Game& game, QSize size);
    // The least scale the table is drawn at; the widget is no smaller.
    static constexpr double kLeastScale = 0.5;
    // A widget that lies on the table at a place in twips, with its font
    // scaled with the table (a game's command button).
    void PlaceWidget(QWidget* widget, int left, int top, int width, int height);

    void Detach();
    // A plain background colour.
    void SetBackground(QColor color);
    // The gradient from color (0x00BBGGRR) at the client area's top to black
    // at its bottom, clientHeight pixels below; this widget starts OriginY()
    // pixels down it.
    void SetGradient(std::int32_t color, int clientHeight);
    bool HasGradient() const { return !gradient_.empty(); }
    int OriginY() const { return originY_; }
    // Outlines around these rectangles of this widget (none to clear them),
    // drawn over the cards.
    void SetOutlines(TableMark style, std::vector<QRect> rects);
    const std::vector<QRect>& Outlines(TableMark style) const;
    // While false, presses on the table do nothing.
    void SetTakesClicks(bool takes);
    bool TakesClicks() const { return takesClicks_; }

    void ControlChanged(const CardControl& control) override;

    // Cards can be dragged onto their partners, or not.
    void SetDragCards(bool on);
    // A drag in progress, and putting its card back (Esc).
    bool Dragging() const { return router_.Dragging().has_value(); }
    void CancelDrag();
    const PointerRouter& Router() const { return router_; }

    // Moves are seen (cards slide and fade), or not.
    void SetAnimations(bool on);
    bool Animations() const { return animations_; }
    // Around an action of the player's from outside the table (a menu
    // command, a game button): the moves it makes are seen. Deals are not
    // moves: a deal shows at once.
    void BeginMove();
    void EndMove();
    // The moves of the action under way are seen to their end before this
    // returns (the win dialog opens after the last move's animation).
    void SettleMoves();
    bool Moving() const;
    // Puts the widgets lying on the table under the overlay of dragged and
    // moving cards.
    void RaiseOverlay();

    // --- The keyboard's ring and what a screen reader reads ----------------
    // Every place the ring can stand on: the visible card controls that some
    // part of shows, and the enabled game buttons.
    std::vector<FocusPlace> FocusPlaces() const;
    // The place the ring stands on (none before the table first had it).
    std::optional<FocusPlace> Focused() const { return focus_; }
    int FocusedControl() const { return focus_ ? focus_->control : -1; }
    // The ring is drawn: the table has the focus and the keyboard moved it.
    bool RingShown() const { return ringShown_ && hasFocus(); }
    // A place's rectangle in this widget's pixels, at the current scale.
    QRect PlaceRect(const FocusPlace& place) const;
    // The game button a place stands for.
    QWidget* Button(int button) const;
    // What a click on the place does (Space and Return); doublePress: a
    // double press where the control takes one (Shift+Return).
    void Activate(const FocusPlace& place, bool doublePress = false);
    // A screen reader's name of a card place.
    QString PlaceName(int control) const;
    // A card place's name, or a game button's caption.
    QString NameOf(const FocusPlace& place) const;
    // The status panels' texts, told to a screen reader when they change.
    const QString& StatusText() const { return statusText_; }
    void SetStatusText(const QString& text);

Q_SIGNALS:
    // What the table tells assistive technology, as it tells it: the ring
    // went to a place, the place under it shows another card, the panels
    // read otherwise.
    void Told(QAccessible::Event event, const QString& text);

public:
protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    bool focusNextPrevChild(bool next) override;

private:
    void Relayout();
    // The ring goes to the place (none: off the table), repainted and told.
    void MoveRing(std::optional<FocusPlace> place);
    bool Step(FocusStep step);
    // After the table changed: the ring stays on its place, or goes to the
    // nearest one where that place has gone; a screen reader hears of it.
    void KeepFocus();
    void KeepFocusLater();
    // Tells assistive technology of the card places that came or went.
    void TellPlacesShown(const std::vector<FocusPlace>& places);
    QRect RingRect(const FocusPlace& place) const;
    void PaintRing(QPainter& p) const;
    void DrawPicture(QPainter& p, QPoint at, Picture picture);
    // The moves since the table last looked `before_` are seen; clicked: the
    // control clicked, a card dragged from it released at `dropped`.
    void StartMoves(int clicked, std::optional<QRect> dropped = std::nullopt);
    void DragChanged(const std::optional<PointerRouter::Drag>& was);
    void PaintBackground(QPainter& p, const QRect& area);
    // The gradient's rows, a strip of them to copy from; null at a device
    // pixel ratio that is no whole number.
    const QPixmap& GradientStrip();
    void PaintOutlines(QPainter& p, const QRect& area) const;
    // The part of the widget an outline around rect covers.
    QRect OutlineArea(TableMark style, const QRect& rect) const;
    // A mark's ring and its edge at the current scale, and the two together.
    struct Widths {
        int ring, edge, total;
    };
    Widths MarkWidths(TableMark mark) const;
    // A frame's colour over the ground under the table rows top..bottom.
    QColor MarkColor(int top, int bottom) const;

    Game* game_;
    CardPictures& pictures_;
    PointerRouter router_;
    QColor background_;
    // The colour of each client-area row while the gradient is on, else empty.
    std::vector<QRgb> gradient_;
    std::vector<std::int32_t> gradientRows_;  // the same colours, 0x00BBGGRR
    QPixmap strip_;
    std::int32_t gradientColor_ = 0;
    int gradientHeight_ = -1;
    int originY_;
    TableTransform transform_;
    struct Placed {
        QPointer<QWidget> widget;
        int left, top, width, height;
        QFont font;  // at the default size
    };
    std::vector<Placed> placed_;
    // Set when a stand-in picture was drawn: the worker's pictures repaint.
    bool standIns_ = false;
    TableMotion* motion_ = nullptr;
    bool animations_ = false;
    // The table's look before the action under way, while moves are seen.
    std::optional<std::vector<PlaceLook>> before_;
    std::map<TableMark, std::vector<QRect>> outlines_;
    bool takesClicks_ = true;
    std::optional<FocusPlace> focus_;
    bool ringShown_ = false;
    bool focusCheck_ = false;  // a KeepFocus is queued
    QString focusName_;        // the focused place's name as last told
    QString statusText_;
    std::optional<std::set<int>> shownPlaces_;  // the card places as last told
};

}  // namespace corvalen
