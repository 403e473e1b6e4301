// The scanner: the image sources of SANE behind the few operations the image acquisition
// needs. Sources are listed by SANE device name ("test:0", "genesys:libusb:001:004"); one is
// selected; an acquisition opens it, reads one image (every frame of a three-pass scan),
// cancels and closes it. No option dialog: each device scans with its own settings.
//
//   const QStringList sources = ScannerSources();   // starts SANE on first use
//   SelectScanner(sources.value(0));
//   QImage page;
//   if (AcquireImage(page) == kScanGood) ...         // page: 24-bit RGB
//
// Everything runs on the caller's thread and blocks until the image is read. SANE's library is
// loaded on first use; on a machine without it there is no source (ScannerAvailable).
#pragma once

#include <QImage>
#include <QString>
#include <QStringList>

namespace platform {

// The result of an acquisition: kScanGood, or the SANE status that stopped it (non-zero),
// or kScanNoImage when the device delivered no usable picture.
constexpr int kScanGood = 0;
constexpr int kScanNoImage = 1000;

// Whether SANE's library is there (loads it the first time).
bool ScannerAvailable();

// The sources SANE finds, local and on the network, in its order. Starts SANE (sane_init)
// the first time; an empty list when SANE cannot start or finds nothing.
QStringList ScannerSources();

// The source the next acquisition uses.
void SelectScanner(const QString& name);
QString SelectedScanner();

// Acquires one image from the selected source. On success `image` holds it as 24-bit RGB
// (a gray or 1-bit scan, and a scan in three passes, are turned into RGB) with the scan's
// resolution when the device tells it; on failure `image` is left unchanged.
int AcquireImage(QImage& image);

// Ends SANE (sane_exit); the next call starts it again, reading its configuration anew.
// For tests that change SANE_CONFIG_DIR between cases.
void RestartScanner();

}  // namespace platform
