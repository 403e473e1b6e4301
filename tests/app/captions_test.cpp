// Every caption of every window the menus open can be read whole: no label, check box, option,
// button, list box or tab whose text, in its font, is wider than the room the control gives it;
// and Qt's own file dialog, as the program shows it, shows its places and column headings whole.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFileDialog>
#include <QHeaderView>
#include <QLabel>
#include <QLayout>
#include <QListView>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QStackedWidget>
#include <QStandardPaths>
#include <QStringList>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>
#include <QRegularExpression>
#include <QDateTime>
#include <QFile>
#include <QTreeView>
#include <QUrl>

#include "app/registered_windows.h"
#include "core/runtime.h"
#include "core/windows/print_preview_window.h"
#include "core/windows/window_runtime.h"
#include "main_window/command_dispatch.h"
#include "main_window/window_registry.h"
#include "maintenance/windows/restore_window.h"
#include "organiser/windows/tab_book.h"
#include "platform/toolkit_translation.h"
#include "support/fixtures/data_dir_fixture.h"
#include "support/fixtures/message_recorder.h"

namespace {

// "window/control "text": needs N, has M" for a caption that does not fit.
QString Cut(const QWidget* window, const QWidget* control, const QString& text, int needs,
            int has) {
    return QStringLiteral("%1/%2 \"%3\": needs %4, has %5")
        .arg(window->objectName(), control->objectName(), text)
        .arg(needs)
        .arg(has);
}

// Whether the control shows when the window does, or when the page of a tab control that
// holds it does.
bool Shown(const QWidget* window, const QWidget* control) {
    for (const QWidget* w = control; w && w != window; w = w->parentWidget()) {
        if (w->isHidden() && !qobject_cast<const QStackedWidget*>(w->parentWidget())) return false;
    }
    return true;
}

int TextWidth(const QWidget* control, const QString& text, int flags = Qt::TextShowMnemonic) {
    return control->fontMetrics().size(flags, text).width();
}

// The captions of the window's controls, as they stand when it opens, that do not fit.
QStringList CutCaptions(QWidget* window) {
    if (QLayout* layout = window->layout()) layout->activate();
    QStringList cut;
    for (QLabel* label : window->findChildren<QLabel*>()) {
        if (!Shown(window, label) || label->text().isEmpty() || label->wordWrap() ||
            label->textFormat() == Qt::RichText ||
            (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(label->text())))
            continue;
        const int needs = label->sizeHint().width();
        if (needs > label->width())
            cut << Cut(window, label, label->text(), needs, label->width());
    }
    for (QLabel* label : window->findChildren<QLabel*>()) {
        if (!Shown(window, label) || label->text().isEmpty() || !label->wordWrap()) continue;
        const int needs = label->heightForWidth(label->width());
        if (needs > label->height())
            cut << Cut(window, label, label->text(), needs, label->height()) + " (height)";
    }
    for (QAbstractButton* button : window->findChildren<QAbstractButton*>()) {
        if (!Shown(window, button) || button->text().trimmed().isEmpty()) continue;
        const bool check = qobject_cast<QCheckBox*>(button) != nullptr;
        if (check || qobject_cast<QRadioButton*>(button)) {
            QStyleOptionButton option;
            option.initFrom(button);
            option.rect = button->rect();
            option.text = button->text();
            const QRect contents = button->style()->subElementRect(
                check ? QStyle::SE_CheckBoxContents : QStyle::SE_RadioButtonContents, &option,
                button);
            // A bare box, its caption in a label beside it, has no room for text at all.
            if (contents.width() < button->fontMetrics().averageCharWidth()) continue;
            const int needs = TextWidth(button, button->text());
            if (needs > contents.width())
                cut << Cut(window, button, button->text(), needs, contents.width());
        } else if (auto* push = qobject_cast<QPushButton*>(button)) {
            QStyleOptionButton option;
            option.initFrom(push);
            option.rect = push->rect();
            option.features = push->isDefault() ? QStyleOptionButton::DefaultButton
                                                : QStyleOptionButton::None;
            if (push->isFlat()) option.features |= QStyleOptionButton::Flat;
            const QRect contents =
                push->style()->subElementRect(QStyle::SE_PushButtonContents, &option, push);
            int needs = TextWidth(push, push->text());
            if (!push->icon().isNull()) needs += push->iconSize().width() + 4;
            if (needs > contents.width())
                cut << Cut(window, push, push->text(), needs, contents.width());
        }
    }
    for (QComboBox* combo : window->findChildren<QComboBox*>()) {
        if (!Shown(window, combo) || combo->isEditable()) continue;
        QStyleOptionComboBox option;
        option.initFrom(combo);
        option.rect = combo->rect();
        option.editable = false;
        const QRect field = combo->style()->subControlRect(QStyle::CC_ComboBox, &option,
                                                           QStyle::SC_ComboBoxEditField, combo);
        for (int i = 0; i < combo->count(); ++i) {
            const int needs = TextWidth(combo, combo->itemText(i), 0);
            if (needs > field.width())
                cut << Cut(window, combo, combo->itemText(i), needs, field.width());
        }
    }
    for (QTabBar* tabs : window->findChildren<QTabBar*>()) {
        // A tab bar that shortens its captions keeps every tab in sight on a narrow screen
        // by its own choice (the communication window's ten tabs).
        if (!Shown(window, tabs) || tabs->elideMode() != Qt::ElideNone) continue;
        for (int i = 0; i < tabs->count(); ++i) {
            const int needs = TextWidth(tabs, tabs->tabText(i)) +
                              tabs->style()->pixelMetric(QStyle::PM_TabBarTabHSpace, nullptr, tabs);
            if (needs > tabs->tabRect(i).width())
                cut << Cut(window, tabs, tabs->tabText(i), needs, tabs->tabRect(i).width());
        }
    }
    for (organiser::TabBook* book : window->findChildren<organiser::TabBook*>()) {
        if (!Shown(window, book)) continue;
        for (int i = 0; i < book->tabCount(); ++i) {
            const QRect area = book->captionArea(i);
            const QRect needs = book->fontMetrics().boundingRect(
                area, Qt::AlignCenter | Qt::TextWordWrap, book->tabCaption(i));
            if (needs.width() > area.width() || needs.height() > area.height())
                cut << Cut(window, book, book->tabCaption(i), needs.width(), area.width());
        }
    }
    return cut;
}

TEST(Captions, EveryCaptionOfEveryWindowTheMenusOpenFitsItsControl) {
    DataDirFixture data;
    data.OpenSession();
    MessageRecorder messages;
    core::runtime::SetBeepHandler([] {});
    main_window::ClearWindowRegistry();
    app::RegisterAllWindows();

    QStringList cut;
    messages.otherDialogs = [&](QDialog& dialog) {
        cut << CutCaptions(&dialog);
        dialog.reject();
    };
    for (const main_window::KeyCommand& command : main_window::KeyTable()) {
        const QString key = QString::fromLatin1(command.key);
        const QString window = QString::fromLatin1(command.window);
        // "a1" and "a2" change the company in use, which the others need.
        if (key == QLatin1String("a1") || key == QLatin1String("a2") ||
            !main_window::IsWindowRegistered(window))
            continue;
        main_window::RunMenuKey(key);
        if (command.mode != main_window::ShowMode::Modeless) continue;  // seen as a dialog
        const QPointer<QWidget> shown(main_window::OpenWindow(window));
        ASSERT_FALSE(shown.isNull()) << command.key;
        cut << CutCaptions(shown);
        shown->close();
        QApplication::processEvents();
    }
    // The windows that the dispatch chooses by name (the notes by their parameter) or that
    // another window opens.
    for (const char* name : {"NOTES", "NOTES2", "AGENDA", "PARNOTE1", "PARNOTE2", "SCANN",
                             "SCANN1", "LIQIVA", "LIQIVAXX"}) {
        const QPointer<QWidget> shown(main_window::ShowModeless(QLatin1String(name)));
        ASSERT_FALSE(shown.isNull()) << name;
        cut << CutCaptions(shown);
        shown->close();
        QApplication::processEvents();
    }
    cut.removeDuplicates();
    EXPECT_TRUE(cut.isEmpty()) << cut.size() << " captions cut:\n"
                               << cut.join('\n').toStdString();
    main_window::ClearWindowRegistry();
    core::runtime::SetBeepHandler({});
}

TEST(Captions, QtsFileDialogShowsItsPlacesAndColumnHeadingsWhole) {
    ASSERT_TRUE(platform::InstallToolkitTranslation());  // as the program does
    QTemporaryDir folder;
    // Qt's dialog keeps its view in the user's settings: here a user's who sees the details
    // at Qt's own column widths ("128.88 GB" for the size) and once narrowed the side list of
    // places to 30 pixels.
    QTemporaryDir settings;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings.path());
    {
        QSettings view(QSettings::UserScope, QStringLiteral("QtProject"));
        view.beginGroup(QStringLiteral("FileDialog"));
        view.setValue(QStringLiteral("viewMode"), QStringLiteral("Detail"));
        view.setValue(QStringLiteral("shortcuts"),
                      QStringList{QStringLiteral("file:"),
                                  QUrl::fromLocalFile(QDir::homePath()).toString()});
        view.setValue(QStringLiteral("sidebarWidth"), 30);
    }
    QStringList cut;
    int shown = 0;
    const core::runtime::ModalHandler previous =
        core::runtime::SetModalHandler([&](QDialog& dialog) {
            auto* files = qobject_cast<QFileDialog*>(&dialog);
            ASSERT_NE(files, nullptr);
            ++shown;
            files->setDirectory(folder.path());
            files->show();
            QApplication::processEvents();
            const auto* places = files->findChild<QListView*>("sidebar");
            ASSERT_NE(places, nullptr);
            for (int row = 0; row < places->model()->rowCount(); ++row) {
                const QModelIndex place = places->model()->index(row, 0);
                const int needs = places->sizeHintForIndex(place).width();
                if (needs > places->viewport()->width())
                    cut << Cut(files, places, place.data().toString(), needs,
                               places->viewport()->width());
            }
            const QHeaderView* header = files->findChild<QTreeView*>("treeView")->header();
            for (int column = 0; column < header->count(); ++column) {
                if (header->isSectionHidden(column)) continue;
                const QString heading =
                    header->model()->headerData(column, Qt::Horizontal).toString();
                EXPECT_FALSE(heading.isEmpty());
                if (header->sectionSizeHint(column) > header->sectionSize(column))
                    cut << Cut(files, header, heading, header->sectionSizeHint(column),
                               header->sectionSize(column));
            }
            files->reject();
        });
    // A plain dialog, the preview's "Crea PDF" and the restore's "Sfoglia" (which leaves the
    // choice of a native dialog to the desktop), each shown through the modal seam.
    QFileDialog plain;
    plain.setOption(QFileDialog::DontUseNativeDialog);
    core::runtime::ShowModal(plain);
    {
        core::ANTEP preview;
        preview.Commad5->click();
    }
    {
        maintenance::BACK2 restore;
        restore.Command1->click();
    }
    core::runtime::SetModalHandler(previous);
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                       QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation));
    EXPECT_EQ(shown, 3);
    EXPECT_TRUE(cut.isEmpty()) << cut.join('\n').toStdString();
}

// A file dialog as the program shows it, in a process whose own locale is the environment's
// (LANG=C, or none): every text it shows is Italian - its captions and buttons, the column
// headings, the kinds of the files ("Cartella", "Archivio zip"), their sizes and dates - and
// the name of each file reads whole.
TEST(Captions, AFileDialogShowsNoEnglishTextWhateverTheLanguage) {
    ASSERT_TRUE(platform::InstallToolkitTranslation());  // as the program does
    QTemporaryDir folder;
    ASSERT_TRUE(QDir(folder.path()).mkdir("Archivi"));
    const QString zipName = "Backup archivi Studio Ing Rossi Srl con un nome lungo 2026.zip";
    for (const QString& name : {zipName, QStringLiteral("etichette.eti")}) {
        QFile file(folder.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(3000, 'x'));
        file.flush();
        file.setFileTime(QDateTime(QDate(2026, 12, 15), QTime(18, 5)),
                         QFileDevice::FileModificationTime);
    }
    QStringList texts;
    int longestName = 0;
    int nameColumn = 0;
    const core::runtime::ModalHandler previous =
        core::runtime::SetModalHandler([&](QDialog& dialog) {
            auto* files = qobject_cast<QFileDialog*>(&dialog);
            ASSERT_NE(files, nullptr);
            files->setViewMode(QFileDialog::Detail);
            files->show();
            auto* details = files->findChild<QTreeView*>("treeView");
            ASSERT_NE(details, nullptr);
            QAbstractItemModel* model = details->model();
            const QModelIndex root = details->rootIndex();
            for (int waits = 0; waits < 6000 && model->rowCount(root) < 3; ++waits)
                QTest::qWait(10);
            ASSERT_EQ(model->rowCount(root), 3);
            QApplication::processEvents();
            texts << files->windowTitle();
            for (const QLabel* label : files->findChildren<QLabel*>()) texts << label->text();
            for (const QAbstractButton* button : files->findChildren<QAbstractButton*>())
                texts << button->text() << button->toolTip();
            for (const QComboBox* box : files->findChildren<QComboBox*>())
                for (int i = 0; i < box->count(); ++i) texts << box->itemText(i);
            for (int column = 0; column < model->columnCount(root); ++column) {
                if (details->header()->isSectionHidden(column)) continue;
                texts << model->headerData(column, Qt::Horizontal).toString();
                for (int row = 0; row < model->rowCount(root); ++row)
                    texts << model->index(row, column, root).data().toString();
            }
            for (int row = 0; row < model->rowCount(root); ++row)
                longestName = std::max(
                    longestName, details->fontMetrics().horizontalAdvance(
                                     model->index(row, 0, root).data().toString()) +
                                     details->iconSize().width());
            nameColumn = details->header()->sectionSize(0);
            files->reject();
        });
    QFileDialog dialog(nullptr, "Apri", folder.path(), "Tutti i file (*);;Backup (*.zip)");
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    core::runtime::ShowModal(dialog);
    core::runtime::SetModalHandler(previous);

    const QRegularExpression english(
        "\\b(Folder|Files|Drive|Name|Size|Kind|Type|Date|Modified|Look|Open|Save|Cancel|Back|"
        "Forward|Parent|Directory|Detail|List|View|Create|New|archive|bytes|KiB|MiB|Jan|Feb|Mar|"
        "Apr|May|Jun|Jul|Aug|Sep|Oct|Nov|Dec|AM|PM)\\b");
    QStringList found;
    for (const QString& text : texts)
        if (text.contains(english)) found << text;
    EXPECT_TRUE(found.isEmpty()) << found.join(" | ").toStdString();
    EXPECT_TRUE(texts.contains("Cartella")) << texts.join(" | ").toStdString();
    EXPECT_TRUE(texts.contains("Archivio zip")) << texts.join(" | ").toStdString();
    EXPECT_TRUE(texts.contains("2,9 kB")) << texts.join(" | ").toStdString();
    EXPECT_TRUE(texts.contains("15/12/26 18:05")) << texts.join(" | ").toStdString();
    EXPECT_GE(nameColumn, longestName) << "a name cut";
}

}  // namespace

