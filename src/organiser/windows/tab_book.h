// The tab control of the notes windows, drawn by itself in one of two styles:
//  - Book: a notebook with a cover and tabs down its right edge; each tab has pages 0 to
//    `lastPage`, shown two facing pages at a time. It opens closed, on the cover (first tab,
//    page 0). A click on a tab opens that tab at its first written page, page 1 (page 0 of a
//    tab, before it, is where turning back from page 1 arrives); the folded corners at the foot
//    of the pages turn to the previous and the next spread (across tabs).
//  - Cards: index cards with their tabs along the top, each tab as wide as its caption and
//    the rest of the row shared out among them; a click on a tab brings its card to the front
//    (page 0 always).
// Each tab has a caption, a colour and a caption colour; the book has a cover colour. The
// boxes of the pages are the caller's children of this widget, placed over pageArea().
#pragma once

#include <QColor>
#include <QWidget>
#include <vector>

namespace organiser {

class TabBook : public QWidget {
    Q_OBJECT
public:
    enum class Style { Book, Cards };
    TabBook(Style style, int tabCount, int lastPage, QWidget* parent = nullptr);

    int tabCount() const { return int(tabs_.size()); }
    int activeTab() const { return tab_; }
    int currentPage() const { return page_; }
    // Shows (tab, page); pageChanged follows when either changed.
    void setPosition(int tab, int page);
    // The next and the previous spread of the book (across tabs); cards do not turn.
    void turnForward();
    void turnBack();

    void setTabCaption(int tab, const QString& caption);
    void setTabColour(int tab, const QColor& colour);
    void setTabCaptionColour(int tab, const QColor& colour);
    void setCoverColour(const QColor& colour);
    QString tabCaption(int tab) const { return tabs_.at(tab).caption; }
    QColor tabColour(int tab) const { return tabs_.at(tab).colour; }
    QColor tabCaptionColour(int tab) const { return tabs_.at(tab).captionColour; }
    QColor coverColour() const { return cover_; }
    bool onCover() const { return style_ == Style::Book && tab_ == 0 && page_ == 0; }

    // Where the left and the right page (a card: the left one only) lie.
    QRect pageArea(bool left = true) const;
    QRect tabArea(int tab) const;
    // Where the tab's caption is written (centred, broken at its blanks).
    QRect captionArea(int tab) const;

signals:
    void pageChanged(int tab, int page);
    void mousePressed(Qt::MouseButton button, QPoint position);
    void mouseReleased(Qt::MouseButton button, QPoint position);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    struct Tab {
        QString caption;
        QColor colour = Qt::lightGray;
        QColor captionColour = Qt::black;
    };
    QRect bookArea() const;
    QRect cornerArea(bool forward) const;
    // A card tab's width: its caption's `natural` width with its share of the row, of which
    // the captions take `total`.
    int CardTabWidth(int natural, int total) const;

    Style style_;
    int lastPage_;
    std::vector<Tab> tabs_;
    QColor cover_ = QColor(0x80, 0x20, 0x20);
    int tab_ = 0;
    int page_ = 0;
};

// A colour of the parameters record (red + 256 * green + 65536 * blue) and back.
QColor ColourOfValue(std::int32_t value);
std::int32_t ValueOfColour(const QColor& colour);

}  // namespace organiser
