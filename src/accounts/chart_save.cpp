#include "accounts/chart_save.h"

#include "core/message_window.h"
#include "core/record_lock_wait.h"

namespace accounts {

bool TellChartSaveOutcome(const ChartSaveResult& result, const ChartSaveTexts& texts) {
    switch (result.outcome) {
        case ChartSaveOutcome::Saved: return true;
        case ChartSaveOutcome::EmptyDescription:
            core::Refuse(texts.emptyDescription, texts.emptyDescriptionTitle);
            break;
        case ChartSaveOutcome::DescriptionTaken: core::Refuse(texts.descriptionTaken); break;
        case ChartSaveOutcome::EntryMissing: core::Refuse(texts.entryMissing); break;
        case ChartSaveOutcome::ArchiveInUse: core::ShowArchiveInUse(); break;
        case ChartSaveOutcome::Failed: break;
    }
    return false;
}

}  // namespace accounts
