// The Background dialog frmBackGround: the table colour, shown in a swatch and
// chosen in the platform's colour dialog, and whether the gradient is painted.
#pragma once

#include "FixedDialog.h"

#include <QColor>
#include <cstdint>
#include <functional>
#include <optional>

class QCheckBox;

namespace corvalen {

class Start;

class BackgroundDialog final : public FixedDialog {
    Q_OBJECT
public:
    // Asks the player for a colour, starting on initial; nullopt when cancelled.
    using ColorChooser = std::function<std::optional<QColor>(QColor initial, QWidget* parent)>;
    // The platform's colour dialog (QColorDialog).
    static std::optional<QColor> PlatformColorChooser(QColor initial, QWidget* parent);

    explicit BackgroundDialog(Start& start, QWidget* parent = nullptr,
                              ColorChooser chooser = PlatformColorChooser);

    // BackColor (red in the lowest byte) as a colour, masked to 24 bits, and back.
    static QColor ColorOf(std::int32_t backColor);
    static std::int32_t BackColorOf(const QColor& colour);

private:
    void SelectColor();
    void Ok();
    void Cancel();
    void ShowSwatch();

    class Swatch;
    Start& start_;
    ColorChooser chooser_;
    std::int32_t remembered_;  // BackColor at load, restored by Cancel
    Swatch* swatch_;
    QCheckBox* check_;
};

}  // namespace corvalen
