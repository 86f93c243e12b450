/*
 * Converts twip layouts to pixels and centres dialogs, once on construction and again on each
 * show.
 */
#include "FixedDialog.h"

#include <QGuiApplication>
#include <QScreen>

#include "Twips.h"

namespace corvalen {

QRect TwipsRect(int left, int top, int width, int height) {
    return {TwipsToPixels(left), TwipsToPixels(top), TwipsToPixels(width), TwipsToPixels(height)};
}

FixedDialog::FixedDialog(QWidget* parent, Centre centre)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint),
      centre_(centre) {
    CentreNow();
}

void FixedDialog::CentreNow() {
    QRect area;
    const QWidget* owner = parentWidget() ? parentWidget()->window() : nullptr;
    if (centre_ == Centre::OnOwner && owner) {
        area = owner->frameGeometry();
    } else {
        // Also reached for OnOwner without a parent, which then centres on the primary screen.
        const QScreen* screen = owner ? owner->screen() : QGuiApplication::primaryScreen();
        if (!screen) return;
        area = screen->geometry();
    }
    const QSize outer = frameGeometry().size();
    // An owner 800 wide at x 100 and a dialog 300 wide give 100 + 250 = 350; a dialog wider than
    // the area sticks out on both sides.
    move(area.x() + (area.width() - outer.width()) / 2, area.y() + (area.height() - outer.height()) / 2);
}

void FixedDialog::showEvent(QShowEvent* event) {
    CentreNow();  // the frame's size is known once the dialog is shown
    QDialog::showEvent(event);
}

}  // namespace corvalen
