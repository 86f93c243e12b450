// Draws a game's card table over the window's background and routes the mouse
// to its controls. Only the changed parts of the table are repainted.
#pragma once

#include <QColor>
#include <QWidget>

#include "cards/CardTable.h"
#include "shell/PointerRouter.h"

namespace corvalen {

class CardPictures;
class Game;

class TableView final : public QWidget, public TableObserver {
    Q_OBJECT
public:
    // originY: client-area pixel row of this widget's top (the toolbar's height).
    TableView(Game& game, CardPictures& pictures, int originY, QWidget* parent = nullptr);
    ~TableView() override;

    void Detach();
    void SetBackground(QColor color);
    int OriginY() const { return originY_; }

    void TableChanged(const PixelRect& area) override;

Q_SIGNALS:
    void FirstPainted();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    Game* game_;
    CardPictures& pictures_;
    PointerRouter router_;
    QColor background_;
    int originY_;
    bool painted_ = false;
};

}  // namespace corvalen
