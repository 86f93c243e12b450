/*
 * Shows the deck backs as a grid of clickable pictures with a ring round the current one. A left
 * click on a DeckBackChoice emits clicked, which the dialog's lambda turns into Choose with that
 * back's index; Choose moves the ring and writes Start.DeckBackIndex at once. OK then only has to
 * call SaveDeck and close. The constructor fills backs_ before any click can arrive, and Choose
 * relies on that.
 */
#include "DeckDialog.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <algorithm>

#include "CardPictures.h"
#include "Contrast.h"
#include "Dialogs.h"
#include "Start.h"
#include "Twips.h"

namespace corvalen {

namespace {

constexpr int kBackWidth = 1080;
constexpr int kBackHeight = 1500;
// Columns lie 1200 twips apart, leaving 120 between backs 1080 wide. With the tops in kTops, backs
// 1500 high end at 2100, 3660 and 5340, above the OK button at 5520.
constexpr std::array<int, 6> kLefts{240, 1440, 2640, 3840, 5040, 6240};
constexpr std::array<int, 3> kTops{600, 2160, 3840};
// Back shown at each place, row by row.
constexpr std::array<int, kDeckBackCount> kBackAt{0, 1, 2, 3, 4, 5, 6, 7, 8, 11, 10, 9, 12, 13, 14, 15, 16, 17};

}  // namespace

DeckBackChoice::DeckBackChoice(const QPixmap& picture, QWidget* parent) : QWidget(parent), picture_(picture) {}

void DeckBackChoice::SetBordered(bool bordered) {
    if (bordered_ == bordered) return;
    bordered_ = bordered;
    update();
}

void DeckBackChoice::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.drawPixmap(0, 0, picture_);
    if (bordered_) p.fillPath(MarkPath(), MarkColor());
}

QColor DeckBackChoice::MarkColor() const {
    const QColor ground = palette().color(QPalette::Window);
    // The colour travels with red in the lowest byte, then green, then blue, and is unpacked in
    // the same order: red 16, green 32, blue 48 becomes 0x302010.
    const std::int32_t c = MarkColorOver(ground.red() | ground.green() << 8 | ground.blue() << 16);
    return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
}

QPainterPath DeckBackChoice::MarkPath() const {
    // kMarkWidth logical pixels on the control's outermost rows and columns.
    QPainterPath path;
    path.addRect(rect());
    path.addRect(rect().adjusted(kMarkWidth, kMarkWidth, -kMarkWidth, -kMarkWidth));
    return path;  // odd-even fill: the ring between the two
}

void DeckBackChoice::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) pressed_ = true;
}

void DeckBackChoice::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !pressed_) return;
    // Cleared before the position test, so a release outside the back ends the click without
    // choosing it.
    pressed_ = false;
    // A click is a press and a release over the same back.
    if (rect().contains(event->position().toPoint())) Q_EMIT clicked();
}

QPoint DeckDialog::BackPlace(int k) {
    // Searches for the place that shows back k: back 9 is at place 11, so column 11 % 6 = 5 and
    // row 11 / 6 = 1 give (6240, 2160). An index not in the table gives (0, 0).
    for (std::size_t at = 0; at < kBackAt.size(); ++at)
        if (kBackAt[at] == k) return {kLefts[at % kLefts.size()], kTops[at / kLefts.size()]};
    return {};
}

DeckDialog::DeckDialog(Start& start, CardPictures& pictures, QWidget* parent)
    : FixedDialog(parent, Centre::OnOwner),
      start_(start) {
    setObjectName(QStringLiteral("frmDeck"));
    setWindowTitle(QStringLiteral("Select a Deck Back"));
    setFixedSize(TwipsToPixels(7590), TwipsToPixels(6105));

    auto* label = new QLabel(QStringLiteral("Click on the Deck Back that you would like to use."), this);
    label->setObjectName(QStringLiteral("Label1"));
    QFont font = label->font();
    font.setPointSizeF(8.25);
    font.setBold(true);
    label->setFont(font);
    label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    // A desktop font wider than the layout's grows the label about its centre.
    QRect place = TwipsRect(240, 240, 6975, 255);
    const QRect needed = label->fontMetrics().boundingRect(label->text());
    // Four pixels of slack are added, but the dialog's width is the limit; that also keeps the
    // upper bound of the clamp below from dropping under 0.
    const int width = std::min(std::max(place.width(), needed.width() + 4), this->width());
    const int centre = place.center().x();
    place.setWidth(width);
    place.moveLeft(std::clamp(centre - width / 2, 0, this->width() - width));
    place.setHeight(std::max(place.height(), label->fontMetrics().height()));
    label->setGeometry(place);

    for (int k = 0; k < kDeckBackCount; ++k) {
        auto* back = new DeckBackChoice(pictures.Get(iDeck(k)), this);
        back->setObjectName(QStringLiteral("iDeck%1").arg(k));
        const QPoint at = BackPlace(k);
        back->setGeometry(TwipsRect(at.x(), at.y(), kBackWidth, kBackHeight));
        back->SetBordered(k == start.DeckBackIndex);  // none for an index outside 0..17
        connect(back, &DeckBackChoice::clicked, this, [this, k] { Choose(k); });
        backs_[static_cast<std::size_t>(k)] = back;
    }

    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("Command1"));
    ok->setGeometry(TwipsRect(3120, 5520, 1335, 375));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &DeckDialog::Ok);

}

void DeckDialog::Choose(int k) {
    // All rings go first, so the old index need not be known, even if it was out of range.
    for (DeckBackChoice* back : backs_) back->SetBordered(false);
    Back(k)->SetBordered(true);
    start_.DeckBackIndex = static_cast<std::int16_t>(k);
}

void DeckDialog::Ok() {
    start_.SaveDeck();
    accept();
}

// The close box keeps the back clicked last for this run, unsaved.
void ShowDeckBackDialog(Start& start, CardPictures& pictures, QWidget* parent) {
    DeckDialog dialog(start, pictures, parent);
    dialog.exec();
}

}  // namespace corvalen
