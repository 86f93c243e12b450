// The About dialog FrmAbout: the maker's picture as its background and OK.
#pragma once

#include "FixedDialog.h"

#include <QPixmap>

namespace corvalen {

class AboutDialog final : public FixedDialog {
    Q_OBJECT
public:
    explicit AboutDialog(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPixmap picture_;  // rendered at the device pixel ratio it was last painted at
};

}  // namespace corvalen
