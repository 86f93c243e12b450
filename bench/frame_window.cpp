// The yardstick for the program's start-up in bench/startup.py: a bare Qt 6
// main window with the game window's frame (the same four menus with their
// items, a toolbar of five icons, a status bar of three text panels) around an
// empty table filled with the default table colour, at the game window's
// client size. It reads no settings and draws no cards.
#include <QApplication>
#include <QIcon>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QPainter>
#include <QPaintEvent>
#include <QScreen>
#include <QStatusBar>
#include <QToolBar>
#include <string_view>

#include "Commands.h"

namespace {

QString Q(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }

// A plain round picture: the cheapest icon there is (the style's standard
// icons would look up an icon theme first).
QIcon Icon(const QColor& colour) {
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawEllipse(QRectF(1.5, 1.5, 13, 13));
    return QIcon(pixmap);
}

class Table final : public QWidget {
public:
    Table() { setAttribute(Qt::WA_OpaquePaintEvent); }

protected:
    void paintEvent(QPaintEvent* event) override { QPainter(this).fillRect(event->rect(), QColor(0, 64, 128)); }
};

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Corvalen"));
    for (const corvalen::MenuSpec& spec : corvalen::CommonMenus()) {
        QMenu* menu = window.menuBar()->addMenu(Q(spec.caption));
        for (const corvalen::MenuItemSpec& item : spec.items) {
            if (item.IsSeparator())
                menu->addSeparator();
            else
                menu->addAction(Q(item.caption));
        }
    }

    auto* toolbar = new QToolBar(QStringLiteral("Toolbar1"), &window);
    toolbar->setMovable(false);
    toolbar->setFloatable(false);
    toolbar->setIconSize(QSize(16, 16));
    toolbar->setFixedHeight(28);
    const QColor colours[] = {Qt::darkYellow, Qt::darkBlue, Qt::darkCyan, Qt::darkMagenta, Qt::blue};
    for (std::size_t i = 0; i < corvalen::kToolbarButtons.size(); ++i)
        toolbar->addAction(Icon(colours[i]), Q(corvalen::kToolbarButtons[i].tooltip));
    window.addToolBar(Qt::TopToolBarArea, toolbar);

    QStatusBar* bar = window.statusBar();
    bar->setFixedHeight(21);
    for (const char* text : {"Aces Square", "Score:  0", "Cards Left in Deck: 36"}) {
        auto* label = new QLabel(QString::fromLatin1(text), bar);
        label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        label->setMinimumWidth(96);
        label->setContentsMargins(3, 0, 3, 0);
        bar->addWidget(label);
    }

    window.setCentralWidget(new Table);
    // The game window's client area, 759 x 523, under the menu bar.
    window.resize(759, 523 + window.menuBar()->sizeHint().height());
    if (const QScreen* screen = window.screen()) window.move(screen->availableGeometry().center() - window.rect().center());
    window.show();
    return app.exec();
}
