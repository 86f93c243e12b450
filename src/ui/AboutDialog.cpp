/*
 * Shows a fixed-size modal box whose background is a drawn picture with an OK button over it.
 * ShowAboutDialog returns once the box is closed; the picture is rendered at the first paint and
 * kept for later ones.
 */
#include "AboutDialog.h"

#include <QPainter>
#include <QPushButton>

#include "AboutPicture.h"
#include "Dialogs.h"
#include "Twips.h"

namespace corvalen {

AboutDialog::AboutDialog(QWidget* parent)
    : FixedDialog(parent, Centre::OnOwner) {
    setObjectName(QStringLiteral("FrmAbout"));
    setWindowTitle(QStringLiteral("Corvalen"));
    setFixedSize(TwipsToPixels(5520), TwipsToPixels(3645));

    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("Command1"));
    ok->setGeometry(TwipsToPixels(4080), TwipsToPixels(3000), TwipsToPixels(975), TwipsToPixels(375));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);

}

void AboutDialog::paintEvent(QPaintEvent*) {
    const qreal dpr = devicePixelRatioF();
    // Rendering again when the ratio changes keeps the picture sharp after a move to a screen with
    // another scale.
    if (picture_.isNull() || picture_.devicePixelRatio() != dpr)
        picture_ = QPixmap::fromImage(RenderAboutPicture(dpr));
    // At the top left, like a form's picture: what passes the client area is cut.
    QPainter(this).drawPixmap(0, 0, picture_);
}

void ShowAboutDialog(QWidget* parent) {
    AboutDialog dialog(parent);
    dialog.exec();
}

}  // namespace corvalen
