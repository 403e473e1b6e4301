/*
 * Checks that a field's text names a chart entry of an accepted type, and words the refusal when
 * it does not. CheckEntryDescription looks the text up, settles a failed read, tests the type, and
 * otherwise passes the field's type and the found one to EntryRefusalText, which takes its words
 * from EntryTypeWord. The shorter overload keeps only the yes or no.
 */
#include "accounts/entry_check.h"

#include "accounts/chart_access.h"
#include "core/reporter.h"
#include "core/store/finds.h"

namespace accounts {

QString EntryTypeWord(const QString& entryType) {
    static const struct {
        const char* type;
        const char* word;
    } kWords[] = {{chart::kCustomer, "cliente"}, {chart::kSupplier, "fornitore"},
                  {chart::kAccount, "conto"},    {chart::kMaster, "mastro"},
                  {chart::kAgent, "agente"}};
    for (const auto& entry : kWords)
        if (entryType == QLatin1String(entry.type)) return QString::fromLatin1(entry.word);
    return {};
}

// For an account field whose text belongs to a master, the result is "Conto non trovato: la
// descrizione è di un mastro".
QString EntryRefusalText(const QString& fieldType, const QString& foundType) {
    QString word = EntryTypeWord(fieldType);
    if (!word.isEmpty()) word[0] = word[0].toUpper();
    QString text = word + QStringLiteral(" non trovato");
    const QString found = EntryTypeWord(foundType);
    if (!found.isEmpty())
        text += QStringLiteral(": la descrizione è di un ") + found;
    return text;
}

core::store::Answer<bool> CheckEntryDescription(const QString& text, const MatchSet& wanted,
                                                const QString& fieldType, int position) {
    using core::ChartEntryRecord;
    const auto found =
        core::store::Find<ChartEntryRecord>(ChartEntryRecord::kDescriptionIndex, text);
    // This must precede the type test: a failed read holds no entry either and would be refused as
    // "non trovato".
    if (core::store::ReportIfFailed(found, core::kArchiveChart, position))
        return {false, found.status};
    const QString type = found ? found->entryType : QString();
    if (found && wanted.Matches(type)) return {true};
    core::Refuse(EntryRefusalText(fieldType, type));
    // No status goes with this false, which is how a caller tells a refusal from a failed read.
    return {false};
}

bool CheckEntryDescription(const QString& text, const MatchSet& wanted, const QString& fieldType) {
    return CheckEntryDescription(text, wanted, fieldType, kEntryCheckReadPosition).value;
}

}  // namespace accounts
