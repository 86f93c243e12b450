/*
 * Shows the four statistics in read-only boxes and lets the player zero them. The dialog works on
 * model_, made from Start when it opens; Zero Stats changes the model, and only OK writes it back
 * to Start.
 */
#include "StatsDialog.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>

#include "Dialogs.h"
#include "Start.h"
#include "Twips.h"

namespace corvalen {

namespace {

// The tops of the rows in twips, shared by the captions and the boxes so that each pair lines up.
constexpr int kRowTops[4] = {120, 600, 1080, 1560};
const char* const kCaptions[4] = {"  Total Games:   ", "  Total Wins:   ", "  High Score:   ", "  Average Score:   "};

// The four labels, bordered and right-aligned. The desktop's sans-serif may run
// wider than the layout's font: the column grows to the left, keeping its
// right edge by the boxes, rather than clip a caption.
void AddLabels(QWidget* parent) {
    std::array<QLabel*, 4> labels{};
    int left = TwipsToPixels(360);
    const int right = TwipsToPixels(360 + 1695);
    for (int row = 0; row < 4; ++row) {
        auto* label = new QLabel(QString::fromLatin1(kCaptions[row]), parent);
        label->setObjectName(QStringLiteral("Label%1").arg(row + 1));
        label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        const int needed = label->fontMetrics().horizontalAdvance(label->text()) + 2 * label->frameWidth() + 2;
        // The left edge only ever moves left, and no further than pixel 2. With left at 24 and
        // right at 137, a caption needing 125 pixels moves it to 12, and one needing 140 stops it
        // at 2.
        left = std::max(2, std::min(left, right - needed));
        labels[static_cast<std::size_t>(row)] = label;
    }
    // A second pass, because the common left edge is known only once every caption has been
    // measured.
    for (int row = 0; row < 4; ++row) {
        const QRect place = TwipsRect(360, kRowTops[row], 1695, 375);
        labels[static_cast<std::size_t>(row)]->setGeometry(left, place.top(), right - left, place.height());
    }
}

QPushButton* Button(const char* name, const char* caption, int left, QWidget* parent) {
    auto* button = new QPushButton(QString::fromLatin1(caption), parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setGeometry(TwipsRect(left, 2160, 1095, 375));
    return button;
}

}  // namespace

StatsDialog::StatsDialog(Start& start, QWidget* parent)
    : FixedDialog(parent, Centre::OnOwner),
      start_(start),
      model_(start) {
    setObjectName(QStringLiteral("frmStats"));
    setWindowTitle(QStringLiteral("Stats"));
    setFixedSize(TwipsToPixels(4245), TwipsToPixels(2745));

    AddLabels(this);
    for (int row = 0; row < 4; ++row) {
        auto* box = new QLineEdit(this);
        box->setObjectName(QStringLiteral("Text%1").arg(row + 1));
        box->setReadOnly(true);
        box->setGeometry(TwipsRect(2160, kRowTops[row], 1695, 375));
        // Row order is the order of BoxTexts, which ShowBoxes relies on.
        text_[static_cast<std::size_t>(row)] = box;
    }
    ShowBoxes();

    QPushButton* ok = Button("CmdOK", "OK", 360, this);
    QPushButton* zero = Button("CmdZero", "Zero Stats", 1560, this);
    QPushButton* cancel = Button("CmdCancel", "Cancel", 2760, this);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, [this] {
        model_.WriteBack(start_);
        accept();
    });
    connect(zero, &QPushButton::clicked, this, [this] {
        // The boxes hold text copied from the model, so they are filled again after the change.
        model_.ZeroStats();
        ShowBoxes();
    });
    // Cancel and the close box change nothing.
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

}

void StatsDialog::ShowBoxes() {
    const std::array<std::string, 4> texts = model_.BoxTexts();
    for (std::size_t i = 0; i < texts.size(); ++i) text_[i]->setText(QString::fromStdString(texts[i]));
}

void ShowStatsDialog(Start& start, QWidget* parent) {
    StatsDialog dialog(start, parent);
    // Returns once the dialog has closed, by which time OK has already written to Start.
    dialog.exec();
}

}  // namespace corvalen
