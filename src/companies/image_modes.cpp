/*
 * Converts between the stored mode and its boxes: purchases count 1, sales 2, and confirmation
 * adds 10.
 */
#include "companies/image_modes.h"

namespace companies {

ImageCaptureBoxes ImageBoxesFromMode(double mode) {
    const int value = static_cast<int>(mode);
    // A fraction such as 2.5 truncates to 2, differs from the mode and ticks no box.
    if (value != mode) return {};
    switch (value) {
    case 1: return {true, false, false};
    case 2: return {false, true, false};
    case 3: return {true, true, false};
    case 11: return {true, false, true};
    case 12: return {false, true, true};
    case 13: return {true, true, true};
    default: return {};
    }
}

double ImageModeFromBoxes(const ImageCaptureBoxes& boxes) {
    const int documents = (boxes.purchases ? 1 : 0) + (boxes.sales ? 2 : 0);
    if (documents == 0) return 0;
    // Sales with confirmation give 10 + 2 = 12, which ImageBoxesFromMode turns back into the same
    // boxes.
    return boxes.confirmation ? 10 + documents : documents;
}

}  // namespace companies
