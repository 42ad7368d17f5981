#pragma once

#include "app/forms/Controls.h"

#include <cstdint>

namespace vemo {

// A picture box: a sunken two-pixel border around a client area of its back colour, with its
// picture drawn there at natural size from the top left.
class PictureBox final : public Picture {
public:
    static constexpr int border = 2;

    PictureBox(QWidget& parent, QRect twips, const Image* picture, std::uint32_t backColor);

    // AutoSize: the box takes the size of its picture and its border.
    void sizeToPicture();

private:
    void paintEvent(QPaintEvent* event) override;

    std::uint32_t backColor_;
};

} // namespace vemo
