/*
 * Edits the table colour and the fade setting directly on the Start object passed in. A picked
 * colour goes into BackColor at once and the swatch is repainted from there, which is why Cancel
 * has to write back the value remembered at construction. The fade choice stays in the check box
 * until Ok copies it over and calls SaveBackground.
 */
#include "BackgroundDialog.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QFrame>
#include <QPainter>
#include <QPushButton>
#include <utility>

#include "Dialogs.h"
#include "Start.h"
#include "Twips.h"

namespace corvalen {

namespace {

QPushButton* Button(const char* name, const QString& text, const QRect& place, QWidget* parent) {
    auto* button = new QPushButton(text, parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setGeometry(place);
    return button;
}

}  // namespace

// The colour swatch paints its colour itself, whatever style sheet or palette
// surrounds it.
class BackgroundDialog::Swatch final : public QFrame {
public:
    explicit Swatch(QWidget* parent) : QFrame(parent) { setFrameStyle(QFrame::Panel | QFrame::Sunken); }
    void SetColour(const QColor& colour) {
        colour_ = colour;
        update();
    }

protected:
    // The fill covers contentsRect and comes first, so the sunken frame that the base class paints
    // afterwards stays whole.
    void paintEvent(QPaintEvent* event) override {
        QPainter(this).fillRect(contentsRect(), colour_);
        QFrame::paintEvent(event);
    }

private:
    QColor colour_;
};

std::optional<QColor> BackgroundDialog::PlatformColorChooser(QColor initial, QWidget* parent) {
    const QColor picked = QColorDialog::getColor(initial, parent);
    if (!picked.isValid()) return std::nullopt;  // cancelled
    return picked;
}

// An empty chooser is replaced by PlatformColorChooser, because calling an empty std::function
// throws. The child widgets are owned by the dialog through their parent pointer.
BackgroundDialog::BackgroundDialog(Start& start, QWidget* parent, ColorChooser chooser)
    : FixedDialog(parent, Centre::OnOwner),
      start_(start),
      chooser_(chooser ? std::move(chooser) : ColorChooser(PlatformColorChooser)),
      remembered_(start.BackColor) {
    setObjectName(QStringLiteral("frmBackGround"));
    setWindowTitle(QStringLiteral("Background"));
    setFixedSize(TwipsToPixels(4455), TwipsToPixels(2430));

    swatch_ = new Swatch(this);
    swatch_->setObjectName(QStringLiteral("Picture1"));
    swatch_->setGeometry(TwipsRect(360, 360, 2295, 1335));
    // Needs swatch_ to exist, since ShowSwatch writes to it.
    ShowSwatch();

    check_ = new QCheckBox(QStringLiteral("Fade Background"), this);
    check_->setObjectName(QStringLiteral("Check1"));
    check_->setGeometry(TwipsRect(360, 1800, 2295, 375));
    check_->setChecked(start.FadeBackground != 0);

    connect(Button("cmdSelect", QStringLiteral("Select Color"), TwipsRect(2880, 360, 1215, 375), this),
            &QPushButton::clicked, this, &BackgroundDialog::SelectColor);
    QPushButton* ok = Button("cmdOK", QStringLiteral("OK"), TwipsRect(2880, 840, 1215, 375), this);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &BackgroundDialog::Ok);
    connect(Button("cmdCancel", QStringLiteral("Cancel"), TwipsRect(2880, 1320, 1215, 375), this),
            &QPushButton::clicked, this, &BackgroundDialog::Cancel);

}

// For example 0x004080FF gives red 255, green 128 and blue 64. The cast to unsigned keeps the sign
// bit of a negative value out of the shifts.
QColor BackgroundDialog::ColorOf(std::int32_t backColor) {
    // Bytes above the third are ignored.
    const auto rgb = static_cast<std::uint32_t>(backColor);
    return QColor(static_cast<int>(rgb & 0xFF), static_cast<int>((rgb >> 8) & 0xFF),
                  static_cast<int>((rgb >> 16) & 0xFF));
}

// Red 255, green 128, blue 64 gives 255 + 32768 + 4194304 = 4227327. The alpha is dropped and the
// top byte stays zero.
std::int32_t BackgroundDialog::BackColorOf(const QColor& colour) {
    const QColor c = colour.toRgb();
    return c.red() | (c.green() << 8) | (c.blue() << 16);
}

void BackgroundDialog::ShowSwatch() { swatch_->SetColour(ColorOf(start_.BackColor)); }

void BackgroundDialog::SelectColor() {
    const std::optional<QColor> picked = chooser_(ColorOf(start_.BackColor), this);
    // A cancelled choice leaves BackColor and the swatch as they were.
    if (!picked || !picked->isValid()) return;
    start_.BackColor = BackColorOf(*picked);
    ShowSwatch();
}

void BackgroundDialog::Ok() {
    start_.FadeBackground = check_->isChecked() ? 1 : 0;
    start_.SaveBackground();
    accept();
}

void BackgroundDialog::Cancel() {
    start_.BackColor = remembered_;
    reject();  // the close box and Escape reject too, without restoring
}

// exec blocks until the dialog is closed, so the dialog can live on the stack.
void ShowBackgroundDialog(Start& start, QWidget* parent) {
    BackgroundDialog dialog(start, parent);
    dialog.exec();
}

}  // namespace corvalen
