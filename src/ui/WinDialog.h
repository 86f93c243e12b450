// The win dialog: a small ace of spades, "Congratulations!", "You have won the
// game." and OK, centred on the screen.
#pragma once

#include <QElapsedTimer>

#include "FixedDialog.h"

namespace corvalen {

class WinDialog final : public FixedDialog {
    Q_OBJECT
public:
    // How long the dialog must have been on the screen (since its first
    // paint) before a click or a key reaches it. A click aimed at the table,
    // or a key, that lands as the dialog appears would close it before the
    // player has seen it. The close box works at once.
    static constexpr int kSettleMs = 350;

    WinDialog(const QString& caption, QWidget* parent = nullptr);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QElapsedTimer onScreen_;  // since the first paint, or since shown if it never paints
    bool painted_ = false;
};

}  // namespace corvalen
