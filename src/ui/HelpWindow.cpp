/*
 * Shows local HTML pages in a text browser under Contents and Back buttons. ShowContents and
 * ShowTopic choose a file name, and Show loads it from the folder given to the constructor and
 * brings the window forward.
 */
#include "HelpWindow.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace corvalen {

// Qt::Window makes this a separate window even when it has a parent, which still owns and deletes
// it.
HelpWindow::HelpWindow(const QString& folder, QWidget* parent) : QWidget(parent, Qt::Window), folder_(folder) {
    setObjectName(QStringLiteral("HelpWindow"));
    setWindowTitle(QStringLiteral("Corvalen Help"));
    auto* layout = new QVBoxLayout(this);
    auto* buttons = new QHBoxLayout;
    auto* contents = new QPushButton(QStringLiteral("&Contents"), this);
    auto* back = new QPushButton(QStringLiteral("&Back"), this);
    buttons->addWidget(contents);
    buttons->addWidget(back);
    buttons->addStretch();
    layout->addLayout(buttons);
    browser_ = new QTextBrowser(this);
    browser_->setOpenExternalLinks(false);
    browser_->setOpenLinks(true);
    browser_->setSearchPaths({folder_});
    layout->addWidget(browser_);
    connect(contents, &QPushButton::clicked, this, &HelpWindow::ShowContents);
    connect(back, &QPushButton::clicked, browser_, &QTextBrowser::backward);
    connect(browser_, &QTextBrowser::backwardAvailable, back, &QPushButton::setEnabled);
    // backwardAvailable reports later changes only, so the button must start disabled by hand.
    back->setEnabled(false);
    resize(560, 600);
}

// Pads to two digits: 7 gives topic07.html, 12 gives topic12.html.
QString HelpWindow::TopicFile(int topic) { return QStringLiteral("topic%1.html").arg(topic, 2, 10, QLatin1Char('0')); }

void HelpWindow::ShowContents() { Show(QStringLiteral("index.html")); }

void HelpWindow::ShowTopic(int topic) {
    // 0 and 100 go to the contents page; 40 passes here, and Show then checks that its file
    // exists.
    if (topic < 1 || topic > 99) {
        ShowContents();
        return;
    }
    Show(TopicFile(topic));
}

void HelpWindow::Show(const QString& file) {
    const QString path = folder_ + QLatin1Char('/') + file;
    if (QFileInfo::exists(path))
        browser_->setSource(QUrl::fromLocalFile(path));
    else
        browser_->clear();
    // show() does nothing for a window already open behind others, hence the two calls after it.
    show();
    raise();
    activateWindow();
}

QString HelpWindow::CurrentPage() const {
    const QUrl source = browser_->source();
    return source.isEmpty() ? QString() : source.fileName();
}

}  // namespace corvalen
