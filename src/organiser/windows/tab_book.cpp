/*
 * Draws a tab control in two styles, a book with turning pages or a stack of cards, and keeps the
 * current tab and page. Clicks on tabs and folded corners and calls from outside go through
 * setPosition, which limits the values, repaints and emits pageChanged. Painting and hit testing
 * use the same area functions, so what is drawn is also what reacts. These areas are computed
 * afresh from the widget's size, and for cards also from the font and captions.
 */
#include "organiser/windows/tab_book.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace organiser {

namespace {
constexpr int kBookTabWidth = 90;
constexpr int kCardTabHeight = 28;
constexpr int kMargin = 12;
constexpr int kCorner = 22;
constexpr int kCaptionPadding = 4;  // between a tab's edges and its caption
}  // namespace

// Red is the lowest byte, then green, then blue: 33023 is 255 + 128 * 256 and gives red 255, green
// 128, blue 0. Higher bits are ignored.
QColor ColourOfValue(std::int32_t value) {
    return QColor(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF);
}

// Reverse of ColourOfValue; the alpha of the colour is dropped.
std::int32_t ValueOfColour(const QColor& colour) {
    return colour.red() + 256 * colour.green() + 65536 * colour.blue();
}

// tabCount must be at least 1, because setPosition clamps to tabCount() - 1 and the tab layout
// divides by the count.
TabBook::TabBook(Style style, int tabCount, int lastPage, QWidget* parent)
    : QWidget(parent), style_(style), lastPage_(lastPage), tabs_(std::size_t(tabCount)) {
    setObjectName(QStringLiteral("vaTabPro1"));
}

void TabBook::setPosition(int tab, int page) {
    tab = std::clamp(tab, 0, tabCount() - 1);
    page = std::clamp(page, 0, lastPage_);
    if (tab == tab_ && page == page_) return;
    // The new position is in place before the signal, so a handler that asks for the active tab
    // gets the new one. An unchanged position returned above without a signal.
    tab_ = tab;
    page_ = page;
    update();
    emit pageChanged(tab_, page_);
}

// Page 1 lies alone on the right and later spreads start on an even page. With a last page of 10
// the steps are 0, 1, 2, 4, 6, 8, 10, then the next tab's cover; from 5 the step goes to 5 - 1 + 2
// = 6. On the last page of the last tab nothing happens.
void TabBook::turnForward() {
    if (style_ != Style::Book) return;
    if (page_ == lastPage_) {
        if (tab_ + 1 < tabCount()) setPosition(tab_ + 1, 0);
    } else if (page_ <= 1) {
        setPosition(tab_, page_ + 1);
    } else {
        setPosition(tab_, std::min(lastPage_, page_ - page_ % 2 + 2));
    }
}

// Mirrors turnForward: 2 and 3 go back to 1, 1 to the cover, 5 to 5 - 1 - 2 = 2. From a cover it
// goes to the last page of the tab before, and on the first tab it stays.
void TabBook::turnBack() {
    if (style_ != Style::Book) return;
    if (page_ == 0) {
        if (tab_ > 0) setPosition(tab_ - 1, lastPage_);
    } else if (page_ <= 3) {
        setPosition(tab_, page_ <= 1 ? 0 : 1);
    } else {
        setPosition(tab_, page_ - page_ % 2 - 2);
    }
}

void TabBook::setTabCaption(int tab, const QString& caption) {
    tabs_.at(tab).caption = caption;
    update();
}
void TabBook::setTabColour(int tab, const QColor& colour) {
    tabs_.at(tab).colour = colour;
    update();
}
void TabBook::setTabCaptionColour(int tab, const QColor& colour) {
    tabs_.at(tab).captionColour = colour;
    update();
}
void TabBook::setCoverColour(const QColor& colour) {
    cover_ = colour;
    update();
}

QRect TabBook::bookArea() const {
    if (style_ == Style::Book) return QRect(0, 0, width() - kBookTabWidth, height());
    return QRect(0, kCardTabHeight, width(), height() - kCardTabHeight);
}

QRect TabBook::tabArea(int tab) const {
    if (style_ == Style::Book) {
        // A height of 524 with 5 tabs gives bands of (524 - 24) / 5 = 100; tab 1 starts at 112 and
        // is 96 high, the 4 being the gap.
        const int band = (height() - 2 * kMargin) / tabCount();
        return QRect(width() - kBookTabWidth, kMargin + tab * band, kBookTabWidth, band - 4);
    }
    // Each tab its caption's width and the padding, then an even share of what is left; when
    // the captions are wider than the row, every tab in proportion.
    std::vector<int> widths;
    int natural = 0;
    for (const Tab& each : tabs_) {
        // The final 2 pays for the gap taken off below: a caption 50 wide asks for 60, its tab is
        // at least 58 when the row has room, and captionArea is left with the 50.
        widths.push_back(fontMetrics().horizontalAdvance(each.caption) + 2 * kCaptionPadding + 2);
        natural += widths.back();
    }
    int left = 0;
    for (int i = 0; i < tab; ++i) left += CardTabWidth(widths[std::size_t(i)], natural);
    return QRect(left, 0, CardTabWidth(widths[std::size_t(tab)], natural) - 2, kCardTabHeight);
}

// In a row 800 wide with 8 tabs, a total of 640 adds 20 to each tab; a total of 1000 shrinks a tab
// of 200 to 160. Division rounds down, so the tabs together never exceed the row.
int TabBook::CardTabWidth(int natural, int total) const {
    if (total > width()) return natural * width() / total;
    return natural + (width() - total) / tabCount();
}

QRect TabBook::captionArea(int tab) const {
    return tabArea(tab).adjusted(kCaptionPadding, 2, -kCaptionPadding, -2);
}

// Cards have a single page, so left has no effect there. The strip of kCorner at the bottom stays
// free for page numbers and folded corners. For a book 600 wide inside, the left page gets 296 and
// the right one starts 304 in.
QRect TabBook::pageArea(bool left) const {
    const QRect book = bookArea().adjusted(kMargin, kMargin, -kMargin, -kMargin - kCorner);
    if (style_ == Style::Cards) return book;
    const int half = book.width() / 2;
    return left ? QRect(book.left(), book.top(), half - 4, book.height())
                : QRect(book.left() + half + 4, book.top(), book.width() - half - 4,
                        book.height());
}

QRect TabBook::cornerArea(bool forward) const {
    const QRect book = bookArea().adjusted(kMargin, kMargin, -kMargin, -kMargin);
    return forward ? QRect(book.right() - kCorner, book.bottom() - kCorner, kCorner, kCorner)
                   : QRect(book.left(), book.bottom() - kCorner, kCorner, kCorner);
}

void TabBook::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRect book = bookArea();
    for (int i = 0; i < tabCount(); ++i) {
        const QRect area = tabArea(i);
        const bool active = i == tab_;
        painter.setPen(QPen(Qt::black, active ? 2 : 1));
        painter.setBrush(tabs_[std::size_t(i)].colour);
        // The tab reaches 6 pixels into the book or card, which is painted afterwards and covers
        // the rounded ends, so the tab seems to grow out of it.
        painter.drawRoundedRect(area.adjusted(style_ == Style::Book ? -6 : 1, 1, -1,
                                              style_ == Style::Book ? -1 : 6),
                                5, 5);
        painter.setPen(tabs_[std::size_t(i)].captionColour);
        painter.drawText(captionArea(i), Qt::AlignCenter | Qt::TextWordWrap,
                         tabs_[std::size_t(i)].caption);
    }
    if (style_ == Style::Cards) {
        painter.setPen(QPen(Qt::black, 1));
        // The card's face takes the colour of its tab. Cards leave here, as they have no pages to
        // number and no corners to turn.
        painter.setBrush(tabs_[std::size_t(tab_)].colour);
        painter.drawRect(book.adjusted(0, 0, -1, -1));
        return;
    }
    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(cover_);
    painter.drawRoundedRect(book.adjusted(0, 0, -1, -1), 8, 8);
    if (onCover()) {
        painter.setPen(QPen(cover_.lighter(140), 3));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(book.adjusted(kMargin, kMargin, -kMargin, -kMargin), 6, 6);
    } else {
        painter.setPen(QPen(Qt::darkGray, 1));
        painter.setBrush(Qt::white);
        const QRect pages = book.adjusted(kMargin, kMargin, -kMargin, -kMargin);
        painter.drawRect(pages);
        painter.drawLine(pages.center().x(), pages.top(), pages.center().x(), pages.bottom());
        painter.setPen(Qt::darkGray);
        const auto number = [&](int page, bool left) {
            // A spread may have a side without a page: page 1 has 0 on its left, and with a last
            // page of 10 the 11 beside it gets no number.
            if (page < 1 || page > lastPage_) return;
            const QRect area = pageArea(left);
            painter.drawText(QRect(area.left(), area.bottom(), area.width(), kCorner),
                             Qt::AlignCenter, QString::number(page));
        };
        if (page_ >= 1) {
            // Either page of a spread gives the same pair: 6 and 7 both lead to 6 on the left and
            // 7 on the right.
            const int even = page_ == 1 ? 0 : page_ - page_ % 2;
            number(even, true);
            number(even + 1, false);
        }
    }
    // The folded corners that turn the pages.
    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(QColor(0xE8, 0xE0, 0xC8));
    for (const bool forward : {false, true}) {
        const QRect corner = cornerArea(forward);
        QPainterPath fold;
        if (forward) {
            fold.moveTo(corner.topRight());
            fold.lineTo(corner.bottomRight());
            fold.lineTo(corner.bottomLeft());
        } else {
            fold.moveTo(corner.topLeft());
            fold.lineTo(corner.bottomLeft());
            fold.lineTo(corner.bottomRight());
        }
        fold.closeSubpath();
        painter.drawPath(fold);
    }
}

// A press is only passed on; tabs and corners react to the release.
void TabBook::mousePressEvent(QMouseEvent* event) {
    emit mousePressed(event->button(), event->position().toPoint());
}

void TabBook::mouseReleaseEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    if (event->button() == Qt::LeftButton) {
        for (int i = 0; i < tabCount(); ++i) {
            if (tabArea(i).contains(at)) {
                // A notebook tab opens at page 1 and not at its cover; a card has only page 0.
                setPosition(i, style_ == Style::Book ? 1 : 0);
                break;
            }
        }
        // The corners lie inside bookArea and the tabs of a book beside it, so a single release
        // cannot both choose a tab and turn a page.
        if (style_ == Style::Book && cornerArea(true).contains(at)) turnForward();
        if (style_ == Style::Book && cornerArea(false).contains(at)) turnBack();
    }
    // Emitted for any button and after a page change, so listeners find the new position already
    // set.
    emit mouseReleased(event->button(), at);
}

}  // namespace organiser
