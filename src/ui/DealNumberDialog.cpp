/*
 * Shows a dialog with the current deal number in a read-only field and a second field for the
 * number to deal next. OK runs Accept, which parses the text and either stores the result in
 * start_ and closes, or shows the parser's message and stays open. ShowDealNumberDialog blocks
 * until the dialog closes, so the outcome is read from Start; Cancel leaves Start untouched.
 */
#include "DealNumberDialog.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "DealNumbers.h"
#include "Dialogs.h"
#include "Start.h"
#include "Twips.h"

namespace corvalen {

namespace {

// The parent owns the label. At 240 twips from the left and 1500 wide it ends at 1740, 60 short of
// the fields at 1800.
QLabel* Caption(const char* name, const char* text, int top, QWidget* parent) {
    auto* label = new QLabel(QString::fromLatin1(text), parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setGeometry(TwipsRect(240, top, 1500, 345));
    return label;
}

QPushButton* Button(const char* name, const char* caption, int left, int top, QWidget* parent) {
    auto* button = new QPushButton(QString::fromLatin1(caption), parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setGeometry(TwipsRect(left, top, 1095, 375));
    return button;
}

}  // namespace

DealNumberDialog::DealNumberDialog(Start& start, QWidget* parent) : FixedDialog(parent, Centre::OnOwner), start_(start) {
    setObjectName(QStringLiteral("frmNumber"));
    setWindowTitle(QStringLiteral("Deal Number"));
    setFixedSize(TwipsToPixels(5415), TwipsToPixels(2670));

    Caption("Label1", "This deal:", 240, this);
    current_ = new QLineEdit(this);
    current_->setObjectName(QStringLiteral("txtCurrent"));
    current_->setReadOnly(true);
    current_->setGeometry(TwipsRect(1800, 240, 2160, 345));
    // Zero stands for no number here, so the field stays empty and does not show 0.
    if (start.NumberOnTable() != 0) current_->setText(QString::number(start.NumberOnTable()));
    QPushButton* copy = Button("cmdCopy", "&Copy", 4080, 225, this);
    // Keeps Enter on a focused Copy button going to OK, the default button.
    copy->setAutoDefault(false);
    connect(copy, &QPushButton::clicked, this, [this] {
        if (QClipboard* clipboard = QGuiApplication::clipboard()) clipboard->setText(current_->text());
        current_->selectAll();
    });

    Caption("Label2", "Deal number:", 780, this);
    number_ = new QLineEdit(this);
    number_->setObjectName(QStringLiteral("txtNumber"));
    number_->setMaxLength(40);
    number_->setGeometry(TwipsRect(1800, 780, 2160, 345));
    number_->setToolTip(QString::fromUtf8(kDealNumberRange.data(), static_cast<qsizetype>(kDealNumberRange.size())));

    message_ = new QLabel(this);
    message_->setObjectName(QStringLiteral("lblMessage"));
    message_->setWordWrap(true);
    message_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    message_->setGeometry(TwipsRect(240, 1260, 4935, 645));

    QPushButton* ok = Button("cmdOK", "OK", 2880, 2040, this);
    QPushButton* cancel = Button("cmdCancel", "Cancel", 4080, 2040, this);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &DealNumberDialog::Accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    number_->setFocus();
}

void DealNumberDialog::Accept() {
    std::string message;
    // For a refused text number is empty, start_ keeps its old value, and message is what the
    // player reads.
    const std::optional<DealNumber> number = ParseDealNumber(number_->text().toStdString(), message);
    if (!number) {
        message_->setText(QString::fromStdString(message));
        number_->setFocus();
        number_->selectAll();
        return;
    }
    // Stored before accept() so that the value is in place when exec() returns.
    start_.DealNumberChosen = *number;
    accept();
}

void ShowDealNumberDialog(Start& start, QWidget* parent) {
    DealNumberDialog dialog(start, parent);
    dialog.exec();
}

}  // namespace corvalen
