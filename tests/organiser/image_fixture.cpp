#include "image_fixture.h"

#include <QImageReader>

#include "core/records/parameters_record.h"
#include "core/session.h"
#include "core/windows/document_image.h"
#include "core/windows/window_runtime.h"
#include "main_window/window_registry.h"
#include "organiser/windows/registered_windows.h"
#include "platform/printers.h"
#include "support/fixtures/session_records.h"

void ImageWindowsTest::SetUp() {
    ASSERT_TRUE(folder.isValid());
    core::gYear = "2009";
    core::gCompanyCode = "AB";
    core::store::UseSessionParameters(core::ParametersRecord{});
    ChangeSessionParameters([&](core::ParametersRecord& p) {
        p.imageFolder = folder.path();
        p.imageFormat = 1;
    });
    core::EndAwaitedDocumentImage();
    sane = std::make_unique<SaneTestDevice>();
    messages = std::make_unique<MessageRecorder>();
    core::runtime::SetBeepHandler([] {});
    // The callback holds this fixture, so TearDown must remove it before the fixture is destroyed.
    // Returning true reports the print as done.
    platform::SetPrintTarget([this](const platform::PrintDocument& document, const QString&) {
        printed.push_back(document);
        return true;
    });
    organiser::RegisterImageWindows();
}

void ImageWindowsTest::TearDown() {
    main_window::ClearWindowRegistry();
    core::SetDocumentImageWindowOpener(nullptr);
    platform::SetPrintTarget(nullptr);
    core::runtime::SetBeepHandler(nullptr);
    messages.reset();
    sane.reset();
    core::EndAwaitedDocumentImage();
    core::store::UseSessionParameters(core::ParametersRecord{});
    core::gYear.clear();
    core::gCompanyCode.clear();
}

QString ImageWindowsTest::File(const QString& name) const { return folder.filePath(name); }

QImage ImageWindowsTest::Page(int width, int height, QColor colour) {
    QImage page(width, height, QImage::Format_RGB888);
    page.fill(colour);
    return page;
}

// An assertion here ends just this helper; the calling test runs on.
void ImageWindowsTest::PutPage(const QString& name, int width, int height) {
    ASSERT_TRUE(Page(width, height).save(File(name))) << name.toStdString();
}

QSize ImageWindowsTest::SizeOf(const QString& name) const {
    QImageReader reader(File(name));
    return reader.read().size();
}
