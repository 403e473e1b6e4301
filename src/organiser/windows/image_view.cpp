/*
 * Keeps the full-size image apart from the scaled pixmap in the label. A new image, a turn or a
 * zoom ends in showImage, which rebuilds the pixmap from image_, so repeated zooming adds no loss.
 */
#include "organiser/windows/image_view.h"

#include <QLabel>
#include <QPixmap>
#include <QTransform>
#include <algorithm>

namespace organiser {

ImageView::ImageView(QWidget* parent) : QScrollArea(parent) {
    setAlignment(Qt::AlignCenter);
    setBackgroundRole(QPalette::Dark);
    picture_ = new QLabel;
    picture_->setObjectName(QStringLiteral("picture"));
    picture_->setAlignment(Qt::AlignCenter);
    // The scroll area takes ownership of the label. As it is not resizable, showImage must size it
    // by hand.
    setWidget(picture_);
    setWidgetResizable(false);
}

void ImageView::setImage(const QImage& image) {
    image_ = image;
    showImage();
}

void ImageView::clear() {
    image_ = QImage();
    showImage();
}

void ImageView::rotate() {
    if (image_.isNull()) return;
    // A quarter turn covers the whole turned area, so no fill colour shows.
    image_ = image_.transformed(QTransform().rotate(90));
    showImage();
}

void ImageView::setZoom(int percent) {
    zoom_ = std::clamp(percent, kMinZoom, kMaxZoom);
    showImage();
}

void ImageView::showImage() {
    if (image_.isNull()) {
        picture_->setPixmap(QPixmap());
        picture_->resize(0, 0);
        return;
    }
    // An image of 2480 x 3508 at 10 per cent shows as 248 x 351; a very thin one keeps at least
    // one pixel a side.
    const QSize size = (QSizeF(image_.size()) * zoom_ / 100.0).toSize().expandedTo(QSize(1, 1));
    picture_->setPixmap(QPixmap::fromImage(
        image_.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)));
    picture_->resize(size);
}

}  // namespace organiser
