// The PDF printer and the image pages while another user of the shared data folder swaps its
// "Temp" and "Immagini" for links to a folder of theirs, over and over: every file is made
// relative to a folder reached without a link (folder/data_folder.h), so that a write lands
// in the data folder's own folder or is refused, and never outside. And a page whose folder
// lies under a linked "Immagini" is refused, naming "Immagini".
#include <gtest/gtest.h>
#include <unistd.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <atomic>
#include <thread>

#include "core/session.h"
#include "organiser/windows/image_files.h"
#include "platform/print_document.h"
#include "platform/printers.h"
#include "support/fixtures/data_dir_fixture.h"
#include "support/fixtures/message_recorder.h"
#include "support/fixtures/planted_link.h"

namespace {

// The files anywhere under `folder`.
int FilesUnder(const QString& folder) {
    int count = 0;
    QDirIterator it(folder, QDir::Files | QDir::System | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        ++count;
    }
    return count;
}

platform::PrintDocument OnePage() {
    platform::DocumentBuilder builder;
    builder.Start();
    builder.AddLine("Pagina");
    builder.End();
    return builder.document();
}

TEST(DataFolderSwapTest, FoldersSwappedForLinksWhileWritingLeadNoFileOutside) {
    DataDirFixture data;
    QTemporaryDir outside;
    const QString temp = core::gDataDir + "Temp", images = core::gDataDir + "Immagini";
    ASSERT_TRUE(QDir().mkpath(temp));
    ASSERT_TRUE(QDir().mkpath(images + "/2026"));
    const QByteArray target = QFile::encodeName(outside.path());
    const int before = FilesUnder(core::gDataDir);

    // Each round puts a link in each folder's place and then the folder back.
    std::atomic<bool> writing{true};
    std::thread swapper([&] {
        for (int round = 0; round < 100000 && writing; ++round) {
            for (const QString& folder : {temp, images}) {
                const QByteArray name = QFile::encodeName(folder), held = name + ".held";
                if (rename(name.constData(), held.constData()) != 0) continue;
                symlink(target.constData(), name.constData());
                unlink(name.constData());
                rename(held.constData(), name.constData());
            }
        }
    });
    const platform::PrintDocument document = OnePage();
    const QImage page = QImage(8, 8, QImage::Format_RGB888);
    int written = 0;
    for (int i = 0; i < 100; ++i) {
        if (i % 5 == 0)
            written += platform::SendToPrinter(document, platform::PdfPrinterName()).printed;
        const QString folder = i % 2 == 0 ? images : images + "/2026";
        written += organiser::WriteImageFile(page, folder + QString("/page%1.jpg").arg(i), 1).written();
    }
    writing = false;
    swapper.join();

    EXPECT_EQ(FilesUnder(outside.path()), 0);
    // Every file written is in the data folder (in a folder that may still be held aside).
    EXPECT_EQ(FilesUnder(core::gDataDir) - before, written);
    EXPECT_GT(written, 0);
}

TEST(DataFolderSwapTest, APageUnderALinkedImageFolderIsRefusedNamingIt) {
    DataDirFixture data;
    const QString images = core::gDataDir + "Immagini";
    const auto store = [&](const MessageRecorder& messages) {
        const QImage page(8, 8, QImage::Format_RGB888);
        return Told(messages, organiser::WriteImageFile(page, images + "/2026/01/page.jpg", 1)
                                  .Refusal());
    };
    ExpectLinkTargetKept({images, Planted::LinkToFolder, store});
}

}  // namespace
