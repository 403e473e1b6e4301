/*
 * Checks that a text is well-formed UTF-8: the lead byte gives the sequence's length and the range
 * of its second byte, then the remaining bytes are tested; an empty text passes.
 */
#include "isam/utf8_check.h"

namespace isam::detail {

bool ValidUtf8(std::string_view text) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
    const std::size_t size = text.size();
    for (std::size_t i = 0; i < size;) {
        const unsigned char lead = bytes[i];
        if (lead < 0x80) {
            ++i;
            continue;
        }
        std::size_t length = 0;
        unsigned char low = 0x80, high = 0xBF;  // the second byte's range
        // Bytes 0x80 to 0xC1 fit no branch: they are stray continuation bytes, or leads that could
        // only spell ASCII in two bytes.
        if (lead >= 0xC2 && lead <= 0xDF) length = 2;
        else if (lead == 0xE0) length = 3, low = 0xA0;
        else if (lead == 0xED) length = 3, high = 0x9F;  // no surrogates
        else if (lead >= 0xE1 && lead <= 0xEF) length = 3;
        else if (lead == 0xF0) length = 4, low = 0x90;
        else if (lead == 0xF4) length = 4, high = 0x8F;  // nothing above U+10FFFF
        else if (lead >= 0xF1 && lead <= 0xF3) length = 4;
        else return false;
        // The length is tested first, so a sequence cut off by the end is not read past it. E0 80
        // 80 fails here, as 0x80 is below 0xA0.
        if (i + length > size || bytes[i + 1] < low || bytes[i + 1] > high) return false;
        for (std::size_t k = 2; k < length; ++k) {
            if (bytes[i + k] < 0x80 || bytes[i + k] > 0xBF) return false;
        }
        i += length;
    }
    return true;
}

}  // namespace isam::detail
