// The notes box of a party: rich text kept in Qt's rich-text (HTML) form, shown with every
// external resource (files, addresses, images) switched off, with the paragraph alignment
// and the font-and-colour commands of its four buttons.
#pragma once

#include <QTextEdit>

namespace accounts {

class NotesBox : public QTextEdit {
    Q_OBJECT
public:
    explicit NotesBox(QWidget* parent = nullptr);

    // The notes as stored: the rich text, or "" when the box is empty.
    QString notes() const;
    void setNotes(const QString& notes);

    void AlignNotesLeft();
    void CentreNotes();
    void AlignNotesRight();
    // The font dialog with the selection's font and colour; its choice is applied to the
    // selection on OK, nothing changes on Cancel.
    void ChooseNotesFont();

protected:
    QVariant loadResource(int type, const QUrl& name) override;
    void mousePressEvent(QMouseEvent* event) override;
};

}  // namespace accounts
