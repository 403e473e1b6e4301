// The controls an entry window's header holds as pointers, declared once: Qt's widgets and the
// program's own number field, date field and focus-and-leave rule.
//
//   #include "core/windows/entry_controls_fwd.h"
//   class ReceiptsForm : public QWidget { ... platform::NumberEdit* text3; core::DateField* date_; };
#pragma once

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QRadioButton;

namespace platform {
class NumberEdit;
}  // namespace platform

namespace core {
class DateField;
class FieldFocus;
}  // namespace core
