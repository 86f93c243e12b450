// The Stats dialog frmStats: the statistics of the current game in four boxes,
// with OK, Zero Stats and Cancel.
#pragma once

#include <QDialog>
#include <array>

#include "shell/StatsDialog.h"

class QLineEdit;

namespace corvalen {

class Start;

class StatsDialog final : public QDialog {
    Q_OBJECT
public:
    StatsDialog(Start& start, QWidget* parent = nullptr);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void ShowBoxes();
    void CentreOnGameWindow();

    Start& start_;
    StatsModel model_;
    std::array<QLineEdit*, 4> text_{};
};

}  // namespace corvalen
