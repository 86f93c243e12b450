// The card pictures, drawn by code: 53 faces, 53 grey (picked) faces, 18 deck
// backs and the empty-pile outline, 72 x 100 logical pixels (back 12 is
// 72 x 99), rendered at the screen's device pixel ratio. Pictures are made on
// first use and kept, so start-up draws only what the first table shows.
#pragma once

#include <QIcon>
#include <QPixmap>
#include <QSize>
#include <future>
#include <unordered_map>
#include <vector>

#include "cards/Picture.h"

namespace corvalen {

class CardPictures {
public:
    explicit CardPictures(qreal devicePixelRatio = 1.0);

    // The pixmap of a picture (its device pixel ratio set); a null pixmap for
    // Picture::Kind::None.
    const QPixmap& Get(Picture picture);
    // Starts drawing pictures on worker threads, so a table about to be shown
    // finds them ready; Get waits for any that are still being drawn.
    void Prefetch(const std::vector<Picture>& pictures);
    qreal DevicePixelRatio() const { return dpr_; }
    // Drops every cached pixmap and renders at a new ratio from now on.
    void SetDevicePixelRatio(qreal dpr);

    // Logical size of a picture: 72 x 100, or 72 x 99 for deck back 12.
    static QSize LogicalSize(Picture picture);
    // Renders one picture without caching.
    static QImage Render(Picture picture, qreal dpr);

    // The small ace of spades of the win dialog, at a logical size.
    static QPixmap AceOfSpades(QSize logical, qreal dpr);
    // The toolbar pictures by button key ("select", "deal", "stats", "music", "help").
    static QIcon ToolbarIcon(const QString& key);

private:
    qreal dpr_;
    std::unordered_map<Picture, QPixmap> cache_;
    std::unordered_map<Picture, std::shared_future<QImage>> pending_;
};

}  // namespace corvalen
