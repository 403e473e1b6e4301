// A SANE configuration of a test's own, with SANE's "test" backend as the only scanner:
//
//   SaneTestDevice sane;                        // no scanner yet
//   sane.Configure("mode Gray\n");              // dll.conf lists "test"; one device "test:0"
//   ... platform::ScannerSources() is {"test:0"}, an acquisition gives 157 × 196 ...
//   sane.ConfigureNoBackend();                  // no dll.conf: no source at all
//
// The device scans the colour pattern at 50 dpi over 80 × 100 mm unless the options given
// say otherwise (they follow the defaults in test.conf, and the later line wins).
//
// SANE looks its configuration folder up once per process, so the test main points
// SANE_CONFIG_DIR at an empty folder of the process (no scanner for any test) and this writes
// its files there; each configuration restarts SANE so that they are read anew, and the
// destructor takes them away again. Header only: the tests that use it link the platform
// library.
#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>

#include "platform/scanner.h"

class SaneTestDevice {
public:
    SaneTestDevice() : dir_(QString::fromLocal8Bit(qgetenv("SANE_CONFIG_DIR"))) {
        ConfigureNoBackend();
    }
    ~SaneTestDevice() { ConfigureNoBackend(); }
    SaneTestDevice(const SaneTestDevice&) = delete;
    SaneTestDevice& operator=(const SaneTestDevice&) = delete;

    void Configure(const QByteArray& testOptions = {}) {
        Write("dll.conf", "test\n");
        Write("test.conf", "number_of_devices 1\nmode Color\nresolution 50\n"
                           "test-picture \"Color pattern\"\n"
                           "tl_x 0\ntl_y 0\nbr_x 80\nbr_y 100\n" +
                               testOptions);
        platform::RestartScanner();
    }
    void ConfigureNoBackend() {
        QFile::remove(dir_.filePath("dll.conf"));
        QFile::remove(dir_.filePath("test.conf"));
        platform::RestartScanner();
    }

private:
    void Write(const char* name, const QByteArray& content) {
        QFile file(dir_.filePath(QString::fromLatin1(name)));
        if (file.open(QIODevice::WriteOnly | QIODevice::Truncate)) file.write(content);
    }

    QDir dir_;
};
