#include "core/file_in_the_way_text.h"

#include <QDir>
#include <QFile>
#include <QStringList>

#include "core/message_style.h"
#include "core/reporter.h"
#include "isam/archive_names.h"
#include "isam/held_folder.h"
#include "platform/control_characters.h"

namespace core {

QString WhatStandsThere(isam::FileInTheWay::What what) {
    using What = isam::FileInTheWay::What;
    switch (what) {
        case What::Link:
            return QStringLiteral("un collegamento");
        case What::SecondName:
            return QStringLiteral("un file che ha anche un altro nome (un collegamento fisso)");
        case What::Pipe:
            return QStringLiteral("una pipe");
        case What::Folder:
            return QStringLiteral("una cartella");
        case What::Device:
            return QStringLiteral("un dispositivo");
        case What::TooLarge:
            return QStringLiteral("un file più grande di quanto il programma vi scriva");
        case What::ForeignSuperJournal:
            return QStringLiteral("un giornale di ripristino che rimanda a un file estraneo");
        case What::ForeignJournalList:
            return QStringLiteral(
                "un elenco di giornali di ripristino che nomina file estranei agli archivi");
        case What::OlderState:
            return QStringLiteral(
                "un giornale di ripristino di uno stato precedente degli archivi");
        case What::None:
            break;
    }
    return QStringLiteral("qualcosa di diverso");
}

namespace {

// A file's name as a message quotes it.
QString Quoted(const std::string& path) {
    return QLatin1Char('"') + platform::ReadableName(QDir::toNativeSeparators(ShownFilePath(path))) +
           QLatin1Char('"');
}

// The files of a batch recorded for an older state of the archives: named, none to be removed,
// and how work goes on meanwhile - the files moved out of the data folder and kept, the
// archives open as they stand.
QString OlderStateText(const isam::FileInTheWay& file, bool removal) {
    QStringList names{Quoted(file.path)};
    for (const std::string& path : file.alongside) names.append(Quoted(path));
    const QString from = QStringLiteral(
        " da uno stato precedente degli archivi (da una copia più vecchia della cartella dei "
        "dati): il programma non ");
    const QString done = removal ? QStringLiteral(", e l'operazione resta incompleta.\r\r")
                                 : QStringLiteral(" e non ha scritto nulla.\r\r");
    if (names.size() == 1)
        return QStringLiteral("Il file ") + names[0] + QStringLiteral(" viene") + from +
               QStringLiteral("lo usa per ripristinare gli archivi") + done +
               QStringLiteral(
                   "Il file può contenere dati degli archivi e non va eliminato: farlo esaminare "
                   "dall'assistenza prima di riprovare. Per continuare intanto a lavorare, "
                   "spostare il file fuori dalla cartella dei dati e conservarlo.");
    const QString last = names.takeLast();
    return QStringLiteral("I file ") + names.join(QStringLiteral(", ")) + QStringLiteral(" e ") +
           last + QStringLiteral(" vengono") + from +
           QStringLiteral("li usa per ripristinare gli archivi") + done +
           QStringLiteral(
               "I file possono contenere dati degli archivi e non vanno eliminati: farli "
               "esaminare dall'assistenza prima di riprovare. Per continuare intanto a lavorare, "
               "spostare i file fuori dalla cartella dei dati e conservarli.");
}

}  // namespace

QString ShownFilePath(const std::string& path) {
    return QFile::decodeName(QByteArray::fromStdString(isam::ShownPath(path)));
}

namespace {

// The text of a file in the way of an open (`removal` false) or of a removal.
QString InTheWayText(const isam::FileInTheWay& file, bool removal) {
    using What = isam::FileInTheWay::What;
    if (file.what == What::OlderState) return OlderStateText(file, removal);
    const QString what = WhatStandsThere(file.what);
    const QString quoted = Quoted(file.path);
    const QString found =
        removal ? QStringLiteral(": il programma non lo elimina e l'operazione resta incompleta.\r\r")
                : QStringLiteral(": il programma non lo apre e non ha scritto nulla.\r\r");
    // A journal or a super-journal that is one of the program's may hold a batch's way back to
    // a whole batch: nothing is to be removed.
    const std::string data = isam::kDataEnding;
    const bool journal = file.path.ends_with(data + isam::kJournalEnding) ||
                         file.path.find(data + isam::kSuperJournalMark) != std::string::npos;
    const QString keep = QStringLiteral(
        "Il file può contenere dati degli archivi e non va eliminato: farlo esaminare "
        "dall'assistenza prima di riprovare.");
    if (file.what == What::ForeignSuperJournal || file.what == What::ForeignJournalList)
        return QStringLiteral("Il file ") + quoted + QStringLiteral(" è ") + what + found + keep;
    const QString told =
        QStringLiteral("Al posto del file ") + quoted + QStringLiteral(" c'è ") + what + found;
    if (file.what == What::SecondName && journal) return told + keep;
    // An archive's own database or layout file with a second name holds the books or their
    // layout: removing its name in the folder would take them from the program, so the other
    // name is the one to remove.
    if (file.what == What::SecondName &&
        (file.path.ends_with(isam::kDataEnding) || file.path.ends_with(isam::kLayoutEnding)))
        return told + QStringLiteral("Eliminare l'altro nome del file (non ") + quoted +
               QStringLiteral(") e riprovare.");
    return told + QStringLiteral("Eliminare ") + quoted +
           QStringLiteral(" dalla cartella dei dati e riprovare.");
}

}  // namespace

QString FileInTheWayText(const isam::FileInTheWay& file) { return InTheWayText(file, false); }

QString RemovalInTheWayText(const isam::FileInTheWay& file) { return InTheWayText(file, true); }

void ShowFileInTheWay(bool removal) {
    Report(InTheWayText(isam::LastFileInTheWay(), removal), kStyleCritical,
           QStringLiteral("Errore"));
}

}  // namespace core
