// The Stats dialog frmStats: the statistics of the current game in four boxes,
// with OK, Zero Stats and Cancel.
#pragma once

#include "FixedDialog.h"

#include <array>

#include "StatsModel.h"

class QLineEdit;

namespace corvalen {

class Start;

class StatsDialog final : public FixedDialog {
    Q_OBJECT
public:
    StatsDialog(Start& start, QWidget* parent = nullptr);

private:
    void ShowBoxes();

    Start& start_;
    StatsModel model_;
    std::array<QLineEdit*, 4> text_{};
};

}  // namespace corvalen
