// Small builders of the controls of the windows here: each control gets its name as
// objectName and its place in twips.
#pragma once

#include <QFont>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QWidget;

QFont CourierNew();

QLabel* MakeLabel(QWidget* parent, const char* name, const QString& text, int left, int top,
                  int width, int height = 285);
// A single-line text field in Courier New holding at most maxLength characters.
QLineEdit* MakeTextField(QWidget* parent, const char* name, int maxLength, int left, int top,
                         int width, int height = 315);
QRadioButton* MakeOption(QWidget* parent, const char* name, const QString& text, int left, int top,
                         int width, int height = 285);
QCheckBox* MakeCheck(QWidget* parent, const char* name, const QString& text, int left, int top,
                     int width, int height = 285);
QPushButton* MakeButton(QWidget* parent, const char* name, const QString& text, int left, int top,
                        int width = 1455, int height = 375);
