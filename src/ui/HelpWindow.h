// The help window: the shipped HTML pages, a contents page and one rules
// topic per game, in a browser of our own. A missing page shows an empty window.
#pragma once

#include <QString>
#include <QWidget>

class QTextBrowser;

namespace corvalen {

class HelpWindow final : public QWidget {
    Q_OBJECT
public:
    // folder: the help pages' folder (index.html, topic01.html ... topic25.html).
    explicit HelpWindow(const QString& folder, QWidget* parent = nullptr);

    void ShowContents();
    void ShowTopic(int topic);
    // The page on show, as a file name ("index.html", "topic12.html"), empty for none.
    QString CurrentPage() const;
    QTextBrowser* Browser() const { return browser_; }

    static QString TopicFile(int topic);

private:
    void Show(const QString& file);

    QString folder_;
    QTextBrowser* browser_;
};

}  // namespace corvalen
