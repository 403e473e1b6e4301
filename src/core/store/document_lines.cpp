/*
 * Adds document lines under drawn keys, both overloads starting from DocumentLineKeys().
 */
#include "core/store/document_lines.h"

namespace core::store {

DrawnKeySpec DocumentLineKeys() { return {"dati", KeyForm::BlankDigits, {228, 229, 229}}; }

Added AddDocumentLine(const DocumentLineRecord& line) { return AddUnderDrawnKey(DocumentLineKeys(), line); }

Added AddDocumentLine(const DocumentLineRecord& line, const StorePositions& at) {
    DrawnKeySpec spec = DocumentLineKeys();
    // An add position of 0 falls back: {300, 301, 0} reports the add at 301.
    spec.at = {at.counterRead, at.counterWrite, at.add != 0 ? at.add : at.counterWrite};
    return AddUnderDrawnKey(spec, line);
}

}  // namespace core::store
