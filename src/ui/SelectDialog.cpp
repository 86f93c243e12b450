#include "SelectDialog.h"

#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <algorithm>

#include "Dialogs.h"
#include "Start.h"
#include "Twips.h"

namespace corvalen {

namespace {

QPushButton* Button(const char* name, const char* caption, int top, QWidget* parent) {
    auto* button = new QPushButton(QString::fromLatin1(caption), parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setGeometry(TwipsRect(3840, top, 1215, 375));
    return button;
}

}  // namespace

SelectDialog::SelectDialog(Start& start, HelpOpener& help, QWidget* parent)
    : FixedDialog(parent, Centre::OnOwner),
      start_(start),
      help_(help) {
    setObjectName(QStringLiteral("frmSelect"));
    setWindowTitle(QStringLiteral("Select Game"));
    setFixedSize(TwipsToPixels(5460), TwipsToPixels(3195));
    // Blocks the game window only, so that a help window opened by Rules stays usable.
    setWindowModality(Qt::WindowModal);

    list_ = new QListWidget(this);
    list_->setObjectName(QStringLiteral("List1"));
    list_->setGeometry(TwipsRect(360, 240, 2295, 2595));
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    // List position = catalogue index: the names in index order, never sorted.
    for (const std::string& name : start_.GameNames) list_->addItem(QString::fromStdString(name));
    FitListToNames();
    if (start_.GameIndex >= 0 && start_.GameIndex < list_->count()) {
        list_->setCurrentRow(start_.GameIndex);
        list_->scrollToItem(list_->currentItem(), QAbstractItemView::PositionAtCenter);
    }
    start_.SelectionMade = false;

    QPushButton* ok = Button("OKButton", "OK", 240, this);
    QPushButton* cancel = Button("CancelButton", "Cancel", 720, this);
    QPushButton* rules = Button("Command1", "Rules", 2400, this);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &SelectDialog::Choose);
    connect(list_, &QListWidget::itemDoubleClicked, this, &SelectDialog::Choose);
    // Cancel and the close box leave SelectionMade false and GameIndex as it was.
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(rules, &QPushButton::clicked, this, &SelectDialog::OpenRules);

}

void SelectDialog::FitListToNames() {
    // The desktop's sans-serif may run wider than the layout's font: widen the
    // list towards the buttons rather than clip a name.
    QRect r = list_->geometry();
    const int needed =
        list_->sizeHintForColumn(0) + list_->verticalScrollBar()->sizeHint().width() + 2 * list_->frameWidth() + 2;
    const int room = TwipsToPixels(3840) - 8 - r.left();
    r.setWidth(std::clamp(needed, r.width(), std::max(r.width(), room)));
    list_->setGeometry(r);
}

int SelectDialog::SelectedRow() const {
    const QList<QListWidgetItem*> selected = list_->selectedItems();
    return selected.isEmpty() ? -1 : list_->row(selected.front());
}

void SelectDialog::Choose() {
    const int row = SelectedRow();
    if (row < 0) {
        reject();  // nothing highlighted: no game to choose
        return;
    }
    start_.PreviousGameIndex = start_.GameIndex;
    start_.GameIndex = static_cast<std::int16_t>(row);
    start_.SelectionMade = true;
    accept();
}

void SelectDialog::OpenRules() {
    const int row = SelectedRow();
    if (row >= 0) help_.OpenTopic(row + 1);
}

void ShowSelectGameDialog(Start& start, HelpOpener& help, QWidget* parent) {
    SelectDialog dialog(start, help, parent);
    dialog.exec();  // window-modal, and still waits until the dialog closes
}

}  // namespace corvalen
