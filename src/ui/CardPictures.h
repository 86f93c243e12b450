// The card pictures, drawn by code: 53 faces, 53 grey (picked) faces, 18 deck
// backs and the empty-pile outline, 72 x 100 logical pixels (back 12 is
// 72 x 99) on a table at its default size and as many times that as the table
// is scaled, rendered at the screen's device pixel ratio. Pictures are made on
// first use and kept, so start-up draws only what the first table shows.
#pragma once

#include <QIcon>
#include <QObject>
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
#include <unordered_set>
#include <vector>

#include "Picture.h"

namespace corvalen {

class FaceKit;

// Needs the QGuiApplication: from its construction a worker thread draws the
// toolbar pictures and gets the faces' fonts ready, then draws whatever
// Prefetch asks for, while the window is being built, and the pictures of a
// table scaled to a new size.
class CardPictures final : public QObject {
    Q_OBJECT
public:
    explicit CardPictures(qreal devicePixelRatio = 1.0);
    ~CardPictures() override;
    CardPictures(const CardPictures&) = delete;
    CardPictures& operator=(const CardPictures&) = delete;

    // The pixmap of a picture at the default size (its device pixel ratio
    // set); a null pixmap for Picture::Kind::None.
    const QPixmap& Get(Picture picture);

    // A picture for a table scaled by `scale`. When that size is new and the
    // picture was drawn at another size before, the worker draws it and the
    // other size's pixmap stands in meanwhile (`exact` false: draw it
    // stretched to Size(picture, scale)); Ready() tells when the worker is
    // done. The default size, and a picture never drawn, are drawn at once.
    struct Drawn {
        const QPixmap* pixmap;
        bool exact;
        // Logical pixels from the edge beyond which an exact picture is
        // opaque (all of it but its corners); -1 for none.
        int opaqueInset = -1;
    };
    Drawn At(Picture picture, double scale);
    // Logical size of a picture on a table scaled by `scale`: each side of
    // LogicalSize rounded on its own, as the table rounds its lengths.
    static QSize Size(Picture picture, double scale);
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
    // Renders one picture without caching, at its default size or at the
    // size of a table scaled by `scale`.
    static QImage Render(Picture picture, qreal dpr, double scale = 1.0);

    // The small ace of spades of the win dialog, at a logical size.
    static QPixmap AceOfSpades(QSize logical, qreal dpr);
    // The toolbar pictures by button key ("select", "deal", "stats", "music", "help").
    static QIcon ToolbarIcon(const QString& key);

Q_SIGNALS:
    // Pictures asked for by At() at a new size are drawn.
    void Ready();

private:
    using Job = std::function<void(FaceKit&)>;
    void Queue(Job job);
    void Work();

    // A picture at one card size (that of iCard at the table's scale): the
    // sizes of one scale share it, back 12 one pixel lower at the default size.
    struct Key {
        Picture picture;
        int width, height;  // the card size
        friend bool operator==(const Key&, const Key&) = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key& k) const noexcept {
            return std::hash<Picture>{}(k.picture) ^ (static_cast<std::size_t>(k.width) << 20) ^
                   (static_cast<std::size_t>(k.height) << 36);
        }
    };
    static Key KeyOf(Picture picture, double scale);
    struct Entry {
        QPixmap pixmap;
        int opaqueInset;
    };
    const Entry& Exact(const Key& key, double scale);
    // Card sizes other than the default one kept, the latest first; pictures
    // of older sizes are dropped, and the worker skips what it was asked to
    // draw at them.
    void UseCardSize(QSize size);
    bool Wanted(QSize size);

    qreal dpr_;
    std::unique_ptr<FaceKit> kit_;  // for drawing on the calling thread
    std::unordered_map<Key, Entry, KeyHash> cache_;
    std::unordered_map<Key, std::shared_future<QImage>, KeyHash> pending_;
    // For each picture, the card sizes it is cached at.
    std::unordered_map<Picture, std::vector<QSize>> sizesOf_;
    std::deque<QSize> recentSizes_;
    std::vector<QSize> wanted_;  // recentSizes_, for the worker: under mutex_
    bool readyPosted_ = false;   // under mutex_
    std::shared_future<std::vector<QImage>> icons_;  // 16 and 32 pixels of each key in turn

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Job> jobs_;
    bool stopping_ = false;
    std::thread worker_;
};

}  // namespace corvalen
