// The four fields of a company's card - name, address, town and VAT number - with their
// captions, as the new company's window and the company data window lay them out: a row every
// 450 twips from the top, the captions at the left edge, the fields from `fieldLeft`.
//
//   std::tie(Label1, text1, Label2, text2, Label3, text3, Label4, text4) =
//       MakeCompanyFields(this, 1650, 1950, "text2");
#pragma once

#include <tuple>

class QLabel;
class QLineEdit;
class QWidget;

namespace companies {

using CompanyFieldWidgets =
    std::tuple<QLabel*, QLineEdit*, QLabel*, QLineEdit*, QLabel*, QLineEdit*, QLabel*, QLineEdit*>;

// `addressName` is the address field's control name ("text2" or "Text2").
CompanyFieldWidgets MakeCompanyFields(QWidget* parent, int labelWidth, int fieldLeft,
                                      const char* addressName);

}  // namespace companies
