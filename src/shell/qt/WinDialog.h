// The win dialog: a small ace of spades, "Congratulations!", "You have won the
// game." and OK, centred on the screen.
#pragma once

#include <QDialog>

namespace corvalen {

class WinDialog final : public QDialog {
    Q_OBJECT
public:
    WinDialog(const QString& caption, QWidget* parent = nullptr);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void CentreOnScreen();
};

}  // namespace corvalen
