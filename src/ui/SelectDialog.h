// The Select Game dialog frmSelect: the catalogue in a list, OK, Cancel and the
// Rules button that opens the highlighted game's help topic.
#pragma once

#include "FixedDialog.h"

class QListWidget;

namespace corvalen {

class HelpOpener;
class Start;

class SelectDialog final : public FixedDialog {
    Q_OBJECT
public:
    SelectDialog(Start& start, HelpOpener& help, QWidget* parent = nullptr);

private:
    void FitListToNames();
    // The highlighted list index, -1 when none is.
    int SelectedRow() const;
    void Choose();
    void OpenRules();

    Start& start_;
    HelpOpener& help_;
    QListWidget* list_ = nullptr;
};

}  // namespace corvalen
