// The picture box of the document image windows: it holds one image (or none) and shows it
// at a zoom, turned by the quarter turns asked. The image it holds is the one turned; the
// zoom changes only what is shown.
#pragma once

#include <QImage>
#include <QScrollArea>

class QLabel;

namespace organiser {

class ImageView : public QScrollArea {
    Q_OBJECT
public:
    explicit ImageView(QWidget* parent = nullptr);

    // The image held; null when none.
    const QImage& image() const { return image_; }
    bool hasImage() const { return !image_.isNull(); }
    void setImage(const QImage& image);
    void clear();

    // Turns the image a quarter turn clockwise; the turned picture keeps its whole area.
    void rotate();

    // Zoom in per cent, kept within kMinZoom and kMaxZoom.
    int zoom() const { return zoom_; }
    void setZoom(int percent);

    static constexpr int kMinZoom = 10;
    static constexpr int kMaxZoom = 400;

private:
    void showImage();

    QLabel* picture_;
    QImage image_;
    int zoom_ = 100;
};

}  // namespace organiser
