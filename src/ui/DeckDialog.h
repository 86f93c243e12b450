// The Deck Back dialog frmDeck: the eighteen deck backs, one click chooses one
// at once; OK saves the choice.
#pragma once

#include "FixedDialog.h"

#include <QColor>
#include <QPainterPath>
#include <QPixmap>
#include <array>

#include "Picture.h"

namespace corvalen {

class CardPictures;
class Start;

// One clickable back iDeck(k): its picture, and a mark round the control
// when it is the chosen one.
class DeckBackChoice final : public QWidget {
    Q_OBJECT
public:
    DeckBackChoice(const QPixmap& picture, QWidget* parent);

    bool Bordered() const { return bordered_; }
    void SetBordered(bool bordered);
    // The mark of the chosen back: a ring kMarkWidth pixels wide round the
    // control's edge, black on a light dialog and white on a dark one.
    static constexpr int kMarkWidth = 2;
    QColor MarkColor() const;

Q_SIGNALS:
    void clicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QPainterPath MarkPath() const;

    QPixmap picture_;
    bool bordered_ = false;
    bool pressed_ = false;
};

class DeckDialog final : public FixedDialog {
    Q_OBJECT
public:
    DeckDialog(Start& start, CardPictures& pictures, QWidget* parent = nullptr);

    DeckBackChoice* Back(int k) const { return backs_.at(static_cast<std::size_t>(k)); }
    // Where back k stands, in twips: three rows of six, the middle row 6, 7, 8, 11, 10, 9.
    static QPoint BackPlace(int k);

private:
    void Choose(int k);
    void Ok();

    Start& start_;
    std::array<DeckBackChoice*, kDeckBackCount> backs_{};
};

}  // namespace corvalen
