/*
 * Builds a small fixed-size modal dialog with a centred credits text and an OK button. The text is
 * laid out for a set rectangle, but FitLabel measures it in the font actually in use and widens
 * the label or shrinks the font to suit.
 */
#include "MusicCreditsDialog.h"

#include <QLabel>
#include <QPushButton>
#include <algorithm>

#include "Dialogs.h"
#include "Twips.h"

namespace corvalen {

namespace {

// The huge rectangle leaves the text unconstrained, so only its own line breaks divide it.
QSize TextSize(const QFont& font, const QString& text) {
    return QFontMetrics(font).boundingRect(QRect(0, 0, 10000, 10000), Qt::AlignHCenter | Qt::AlignTop, text).size();
}

// Places a centred label; a desktop font wider than the layout's grows it about
// its centre up to the dialog's edges (less a margin), and past that the font
// shrinks until the text fits.
void FitLabel(QLabel* label, QRect place, int dialogWidth) {
    constexpr int kMargin = 2;
    constexpr qreal kSmallest = 6.0;
    const int widest = dialogWidth - 2 * kMargin;
    QFont font = label->font();
    // Quarter-point steps, at most 15 from 9.75 down to 6, where shrinking stops even if the text
    // is still too wide. A font sized in pixels reports -1 and is left alone.
    while (TextSize(font, label->text()).width() + 2 > widest && font.pointSizeF() > kSmallest)
        font.setPointSizeF(font.pointSizeF() - 0.25);
    label->setFont(font);
    const QSize needed = TextSize(font, label->text()) + QSize(2, 0);
    if (needed.width() > place.width()) {
        const int centre = place.center().x();
        place.setWidth(std::min(needed.width(), widest));
        // With a dialog 200 wide and a place at 40, 100 wide, the centre is 89; text needing 190
        // would start at -6 and is moved to 2. Capping the width at widest keeps the clamp's upper
        // bound from falling below kMargin.
        place.moveLeft(std::clamp(centre - place.width() / 2, kMargin, dialogWidth - kMargin - place.width()));
    }
    place.setHeight(std::max(place.height(), needed.height()));
    label->setGeometry(place);
}

}  // namespace

QString MusicCreditsText() {
    const QString breaks = QStringLiteral("\r\n\r\n");
    return QStringLiteral("Music graciously provided by") + breaks + QString::fromUtf8(kComposerName) + breaks +
           QString::fromUtf8(kComposerWeb);
}

MusicCreditsDialog::MusicCreditsDialog(QWidget* parent)
    : FixedDialog(parent, Centre::OnOwner) {
    setObjectName(QStringLiteral("frmMusic"));
    setWindowTitle(QStringLiteral("Music Credits"));
    setFixedSize(TwipsToPixels(3255), TwipsToPixels(2130));

    auto* label = new QLabel(MusicCreditsText(), this);
    label->setObjectName(QStringLiteral("Label1"));
    label->setTextFormat(Qt::PlainText);
    QFont font = label->font();
    font.setPointSizeF(9.75);
    font.setBold(true);
    label->setFont(font);
    label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    // Needs the dialog's size, the text and the font set first, since FitLabel starts from them.
    FitLabel(label, TwipsRect(105, 105, 3060, 1380), width());

    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("Command1"));
    ok->setGeometry(TwipsRect(1050, 1575, 1065, 315));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);

}

// exec() blocks until the dialog closes, so it can live on the stack.
void ShowMusicCreditsDialog(QWidget* parent) {
    MusicCreditsDialog dialog(parent);
    dialog.exec();
}

}  // namespace corvalen
