#include "accounts/chart_save.h"

#include "accounts/chart_access.h"
#include "core/message_window.h"
#include "core/save_scope.h"

namespace accounts {

bool TellChartSaveOutcome(const ChartSaveResult& result, const ChartSaveTexts& texts) {
    switch (result.outcome) {
        case ChartSaveOutcome::Saved: return true;
        case ChartSaveOutcome::EmptyDescription:
            core::Refuse(texts.emptyDescription, texts.emptyDescriptionTitle);
            break;
        case ChartSaveOutcome::DescriptionTaken: core::Refuse(texts.descriptionTaken); break;
        case ChartSaveOutcome::EntryMissing: core::Refuse(texts.entryMissing); break;
        case ChartSaveOutcome::ArchiveInUse:
        case ChartSaveOutcome::Failed: break;
    }
    return false;
}

std::optional<ChartSaveOutcome> DescriptionRefusal(const QString& description,
                                                   const QString& ownId, int position) {
    QString id;
    const int status = chart::FindByDescription(description.trimmed(), &id);
    if (status == isam::kOk) {
        if (id == ownId) return std::nullopt;
        return ChartSaveOutcome::DescriptionTaken;
    }
    if (status == isam::kNotFound) return std::nullopt;
    core::CheckStatus(status, core::kOpRead, core::kArchiveChart, position);
    return ChartSaveOutcome::Failed;
}

ChartSaveOutcome NotStarted(const core::SaveScope& save) {
    return save.archiveInUse() ? ChartSaveOutcome::ArchiveInUse : ChartSaveOutcome::Failed;
}

}  // namespace accounts
