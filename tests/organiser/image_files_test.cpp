// The names of the document image files.
#include <gtest/gtest.h>

#include "core/session.h"
#include "organiser/windows/image_files.h"

namespace {

using organiser::DocumentSide;

TEST(DocumentImageFiles, NamesJoinYearCompanySideNumberPageAndExtension) {
    core::gYear = "2009";
    core::gCompanyCode = "AB";
    struct Case {
        DocumentSide side;
        int number;
        int pageCount;
        int page;
        double format;
        const char* name;
    };
    // Sale 1234 at page 2 of 3 in format 3 gives "V", the number padded to six digits, "2" and
    // ".tif". A count of 1 gives page element "0", a count of 0 gives none, and format 0 adds no
    // extension.
    const Case cases[] = {
        {DocumentSide::Purchase, 27, 1, 1, 1, "/img/2009AB-A-000027-0.jpg"},
        {DocumentSide::Sales, 1234, 3, 2, 3, "/img/2009AB-V-001234-2.tif"},
        {DocumentSide::Sales, 99999, 99, 99, 2, "/img/2009AB-V-099999-99.bmp"},
        {DocumentSide::Purchase, 5, 0, 1, 0, "/img/2009AB-A-000005-"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(organiser::DocumentImageBaseName("/img", c.side, c.number) +
                      organiser::PageElement(c.pageCount, c.page) +
                      organiser::ImageExtension(c.format),
                  QString::fromLatin1(c.name));
    }
    // Both globals outlive the test, so they are emptied for whatever runs next.
    core::gYear.clear();
    core::gCompanyCode.clear();
}

}  // namespace
