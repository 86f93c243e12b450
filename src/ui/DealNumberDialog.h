// The Deal Number dialog: the number of the deal on the table, to select or
// copy, and a number to deal, refused here unless it is a deal number.
#pragma once

#include "FixedDialog.h"

class QLabel;
class QLineEdit;

namespace corvalen {

class Start;

class DealNumberDialog final : public FixedDialog {
    Q_OBJECT
public:
    DealNumberDialog(Start& start, QWidget* parent = nullptr);

private:
    // OK: a deal number goes to Start.DealNumberChosen and closes the
    // dialog; anything else is refused with a message, the dialog staying open.
    void Accept();

    Start& start_;
    QLineEdit* current_ = nullptr;
    QLineEdit* number_ = nullptr;
    QLabel* message_ = nullptr;
};

}  // namespace corvalen
