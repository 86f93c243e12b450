// The card pictures, drawn by code: 53 faces, 53 grey (picked) faces, 18 deck
// backs and the empty-pile outline, 72 x 100 logical pixels (back 12 is
// 72 x 99), rendered at the screen's device pixel ratio. Pictures are made on
// first use and kept, so start-up draws only what the first table shows.
#pragma once

#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QSize>
#include <condition_variable>
#include <deque>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <thread>
#include <unordered_map>
#include <vector>

#include "Picture.h"

namespace corvalen {

class FaceKit;

// Needs the QGuiApplication: from its construction a worker thread draws the
// toolbar pictures and gets the faces' fonts ready, then draws whatever
// Prefetch asks for, while the window is being built.
class CardPictures {
public:
    explicit CardPictures(qreal devicePixelRatio = 1.0);
    ~CardPictures();
    CardPictures(const CardPictures&) = delete;
    CardPictures& operator=(const CardPictures&) = delete;

    // The pixmap of a picture (its device pixel ratio set); a null pixmap for
    // Picture::Kind::None.
    const QPixmap& Get(Picture picture);
    // Has the worker draw pictures, so a table about to be shown finds them
    // ready; Get waits for any that are still being drawn.
    void Prefetch(const std::vector<Picture>& pictures);
    qreal DevicePixelRatio() const { return dpr_; }
    // Drops every cached pixmap and renders at a new ratio from now on.
    void SetDevicePixelRatio(qreal dpr);
    // ToolbarIcon(key), drawn by the worker.
    QIcon Icon(const QString& key);

    // Logical size of a picture: 72 x 100, or 72 x 99 for deck back 12.
    static QSize LogicalSize(Picture picture);
    // Renders one picture without caching.
    static QImage Render(Picture picture, qreal dpr);

    // The small ace of spades of the win dialog, at a logical size.
    static QPixmap AceOfSpades(QSize logical, qreal dpr);
    // The toolbar pictures by button key ("select", "deal", "stats", "music", "help").
    static QIcon ToolbarIcon(const QString& key);

private:
    using Job = std::function<void(FaceKit&)>;
    void Queue(Job job);
    void Work();

    qreal dpr_;
    std::unique_ptr<FaceKit> kit_;  // for drawing on the calling thread
    std::unordered_map<Picture, QPixmap> cache_;
    std::unordered_map<Picture, std::shared_future<QImage>> pending_;
    std::shared_future<std::vector<QImage>> icons_;  // 16 and 32 pixels of each key in turn

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Job> jobs_;
    bool stopping_ = false;
    std::thread worker_;
};

}  // namespace corvalen
