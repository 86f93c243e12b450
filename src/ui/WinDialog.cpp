/*
 * Builds the small fixed-size dialog shown for a won game and keeps presses from reaching it for a
 * short time. The constructor lays out its children from twip measures, then puts the dialog's own
 * event filter on itself and on each child. That filter starts the onScreen_ timer at the first
 * show, restarts it at the first paint, and swallows clicks and keys until kSettleMs have passed.
 */
#include "WinDialog.h"

#include <QEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>

#include "CardPictures.h"
#include "Twips.h"

namespace corvalen {

namespace {

QLabel* BoldLabel(const QString& text, const QRect& place, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    QFont font = label->font();
    font.setPointSizeF(9.75);
    font.setBold(true);
    label->setFont(font);
    label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    // The desktop's sans-serif may run wider than the layout's font: grow the
    // label about its centre rather than clip the text.
    QRect r = place;
    // With a place at x 100, 100 wide, and a text 116 wide, needed is 120 and the centre is 149,
    // so the label runs from 89 to 208.
    const int needed = label->fontMetrics().horizontalAdvance(text) + 4;
    if (needed > r.width()) {
        const int centre = r.center().x();
        r.setWidth(needed);
        r.moveLeft(centre - needed / 2);
    }
    label->setGeometry(r);
    return label;
}

}  // namespace

WinDialog::WinDialog(const QString& caption, QWidget* parent)
    : FixedDialog(parent, Centre::OnScreen) {
    setObjectName(QStringLiteral("frmWin"));
    setWindowTitle(caption);
    setFixedSize(TwipsToPixels(4140), TwipsToPixels(1890));

    auto* picture = new QLabel(this);
    picture->setObjectName(QStringLiteral("Picture1"));
    const QRect place = TwipsRect(360, 360, 795, 1110);
    picture->setGeometry(place);
    picture->setPixmap(CardPictures::AceOfSpades(place.size(), devicePixelRatioF()));

    BoldLabel(QStringLiteral("Congratulations!"), TwipsRect(1335, 240, 2535, 255), this)
        ->setObjectName(QStringLiteral("Label1"));
    BoldLabel(QStringLiteral("You have won the game."), TwipsRect(1320, 600, 2535, 255), this)
        ->setObjectName(QStringLiteral("Label2"));

    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("OKButton"));
    ok->setGeometry(TwipsRect(1920, 1200, 1215, 375));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);

    // This comes after the children are made, since findChildren finds only those that exist. A
    // press on OK is delivered to the button, so a filter on the dialog alone would miss it.
    installEventFilter(this);
    for (QWidget* child : findChildren<QWidget*>()) child->installEventFilter(this);
}

bool WinDialog::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
        case QEvent::Show:
            if (watched == this && !onScreen_.isValid()) onScreen_.start();
            break;
        case QEvent::Paint:
            // Only the first paint restarts the wait; if later repaints did, they would keep
            // pushing it back.
            if (watched == this && !painted_) {
                painted_ = true;
                onScreen_.start();
            }
            break;
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::KeyPress:
            // Returning true eats the event: a press at 200 ms is lost, one at 350 ms goes
            // through.
            if (!onScreen_.isValid() || onScreen_.elapsed() < kSettleMs) return true;
            break;
        default:
            break;
    }
    return FixedDialog::eventFilter(watched, event);
}

}  // namespace corvalen
