#include "platform/toolkit_translation.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace platform {

namespace {

// The texts Qt asks under a context its Italian translation does not have, answered from the
// context the same texts are translated under.
struct MovedContext {
    const char* asked;
    const char* translated;
};
constexpr MovedContext kMovedContexts[] = {
    {"QAbstractFileIconProvider", "QFileDialog"},  // "Folder", "Drive", "File", "%1 File"...
};

class MovedContextTranslator : public QTranslator {
public:
    MovedContextTranslator(const QTranslator& toolkit, QObject* parent)
        : QTranslator(parent), toolkit_(toolkit) {}

    bool isEmpty() const override { return false; }

    QString translate(const char* context, const char* sourceText, const char* disambiguation,
                      int n) const override {
        if (!context) return {};
        for (const MovedContext& moved : kMovedContexts)
            if (qstrcmp(context, moved.asked) == 0)
                return toolkit_.translate(moved.translated, sourceText, disambiguation, n);
        return {};
    }

private:
    const QTranslator& toolkit_;
};

}  // namespace

bool InstallToolkitTranslation() {
    static QTranslator* installed = nullptr;
    if (installed) return true;
    QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy));
    auto* translator = new QTranslator(QCoreApplication::instance());
    if (!translator->load(QLocale(QLocale::Italian, QLocale::Italy), QStringLiteral("qtbase"),
                          QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return false;
    }
    QCoreApplication::installTranslator(translator);
    // Installed after Qt's, so asked first; it answers only the moved contexts.
    QCoreApplication::installTranslator(
        new MovedContextTranslator(*translator, QCoreApplication::instance()));
    installed = translator;
    return true;
}

}  // namespace platform
