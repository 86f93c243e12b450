// The win dialog: a small ace of spades, "Congratulations!", "You have won the
// game." and OK, centred on the screen.
#pragma once

#include "FixedDialog.h"

namespace corvalen {

class WinDialog final : public FixedDialog {
    Q_OBJECT
public:
    WinDialog(const QString& caption, QWidget* parent = nullptr);
};

}  // namespace corvalen
