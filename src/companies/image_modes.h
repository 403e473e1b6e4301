// The image capture mode of the parameters and the three boxes of the parameters window
// that show it: purchases, sales, and the confirmation asked before the capture.
#pragma once

namespace companies {

struct ImageCaptureBoxes {
    bool purchases = false;
    bool sales = false;
    bool confirmation = false;
    bool operator==(const ImageCaptureBoxes&) const = default;
};

// The boxes of a stored mode (0, 1, 2, 3, 11, 12, 13); any other mode ticks none.
ImageCaptureBoxes ImageBoxesFromMode(double mode);
// The mode of the boxes; the confirmation alone counts as no capture (0).
double ImageModeFromBoxes(const ImageCaptureBoxes& boxes);

}  // namespace companies
