// A status-bar panel of the frame's additions (ExtraPanels.h): it takes the
// width the game's own panels leave, never asks for more, so the window never
// widens for it, and elides a text that does not fit.
#pragma once

#include <QLabel>
#include <QString>

namespace corvalen {

class ExtraPanelLabel final : public QLabel {
    Q_OBJECT
public:
    explicit ExtraPanelLabel(QWidget* parent = nullptr);
    void SetFullText(const QString& text);
    // A panel that asks for no more than the width of text (its frame
    // included), and takes less when the window has less to give.
    void SetWidestText(const QString& text);
    bool HasWidestText() const { return wanted_ > 0; }
    int WantedWidth() const { return wanted_; }
    // The width that shows text whole, frame included.
    int WidthFor(const QString& text) const;
    // The whole text; text() is what fits.
    const QString& FullText() const { return full_; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

Q_SIGNALS:
    void FullTextChanged(const QString& text);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void Elide();
    QString full_;
    int wanted_ = 0;
};

}  // namespace corvalen
