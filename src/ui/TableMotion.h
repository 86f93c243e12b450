// What the table draws over its places while a card is dragged and while moves
// are seen: the dragged card above everything, with the outline of the place
// it would go to; cards sliding from their old places to their new ones and
// cards fading out of play. The table's state has changed already: this only
// draws, and ends the moment it is asked to (a click, a new move).
#pragma once

#include <QElapsedTimer>
#include <QTimer>
#include <QWidget>
#include <optional>
#include <vector>

#include "CardTable.h"
#include "PointerRouter.h"

namespace corvalen {

class CardPictures;

// What a place showed, kept from before a move.
struct PlaceLook {
    bool visible = false;
    Picture picture;
    int left = 0, top = 0, width = 0, height = 0;  // twips
};
std::vector<PlaceLook> LooksOf(const CardTable& table);

// One card seen moving: from a place (or the place it was dragged to) to
// another, or out of play.
struct Glide {
    int from = -1;    // the control it leaves
    int to = -1;      // the control it lies on afterwards; -1 when it leaves play
    Picture picture;  // the face it shows
    PlaceLook start;  // where it starts (twips)
};

// The cards that changed place between two looks of a table, a card told by its
// face (a grey face is the same card). A face that leaves a place for another
// slides there; one that leaves a place now hidden or without a face leaves
// play; one that shows where it was not, from nowhere, slides from the place
// `clicked` when that showed a face-down stock, and otherwise just shows.
std::vector<Glide> GlidesBetween(const std::vector<PlaceLook>& before, const CardTable& after, int clicked);

class TableMotion final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kSlideMs = 120;
    static constexpr int kFadeMs = 100;

    // An overlay over the whole of `table` (its parent), above its child widgets.
    TableMotion(QWidget* table, CardPictures& pictures);

    void SetTransform(const TableTransform& at) { transform_ = at; }

    // The card being dragged, or none; called after every move of the pointer.
    void ShowDrag(const CardTable& table, const std::optional<PointerRouter::Drag>& drag);

    // Starts the moves between the table as it looked and as it is now; a
    // card dragged to `dropped` (view pixels) starts from there.
    void Start(const std::vector<PlaceLook>& before, const CardTable& after, int clicked,
               std::optional<QRect> dropped = std::nullopt);
    // Ends what is being seen at once.
    void Finish();
    bool Running() const { return !glides_.empty(); }

    // What the table draws on a place while a card slides onto it: what the
    // place showed before (false: nothing). Empty when the place is its own.
    std::optional<std::pair<bool, Picture>> Underneath(int control) const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    struct InFlight {
        Glide glide;
        QRect from, to;  // view pixels
    };
    void Tick();
    QRect Where(const InFlight& r, double t) const;
    // Everything drawn, as view pixels.
    QRect Drawn() const;
    void Refresh(const QRect& was);

    CardPictures& pictures_;
    TableTransform transform_;
    std::vector<InFlight> glides_;
    std::vector<PlaceLook> before_;
    QElapsedTimer clock_;
    QTimer timer_;
    QRect lastDrawn_;
    // The drag: the card's picture and its place, and the target's outline.
    Picture dragPicture_;
    QRect dragRect_, outline_;
};

}  // namespace corvalen
