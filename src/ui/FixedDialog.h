// The base of the program's dialogs: a fixed dialog (no minimise or maximise
// box, not in the task bar) laid out in twips, that centres itself by its
// outer size on the game window that owns it, or on the screen, when shown.
#pragma once

#include <QDialog>
#include <QRect>

namespace corvalen {

// A layout rectangle in twips as logical pixels.
QRect TwipsRect(int left, int top, int width, int height);

class FixedDialog : public QDialog {
    Q_OBJECT
public:
    enum class Centre { OnOwner, OnScreen };
    FixedDialog(QWidget* parent, Centre centre);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void CentreNow();
    Centre centre_;
};

}  // namespace corvalen
