// The settings text read from memory as the toolkit's settings reader reads the same bytes
// from a file: every key it finds, with the same value, and no other.
#include "platform/ini_text.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

#include "support/qt_printers.h"

namespace {

// What the toolkit's reader gives for the bytes: each key with its text, a list's items
// joined by ",".
std::map<QString, QString> ReadByTheToolkit(const QByteArray& bytes) {
    // Each call has a directory of its own, removed on return, so no case reads a file left by
    // another.
    QTemporaryDir dir;
    const QString path = dir.filePath("vemla.ini");
    QFile file(path);
    // An EXPECT, since gtest's ASSERT macros return without a value and cannot be used in a
    // function that gives a result.
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    // Closing writes out the buffered bytes before the settings reader opens the same path.
    file.close();
    const QSettings settings(path, QSettings::IniFormat);
    std::map<QString, QString> values;
    // Keys come with their group in front, as in "posta/assistenza".
    for (const QString& key : settings.allKeys()) {
        const QVariant value = settings.value(key);
        values[key] = value.typeId() == QMetaType::QStringList ? value.toStringList().join(',')
                                                               : value.toString();
    }
    return values;
}

TEST(IniText, EveryKeyAndValueAsTheToolkitReadsThem) {
    QFile shipped(QCoreApplication::applicationDirPath() + "/vemla.ini");
    // Stops here because an unread file would give an empty text, for which two empty results
    // would agree and prove nothing.
    ASSERT_TRUE(shipped.open(QIODevice::ReadOnly)) << "the shipped settings file beside the tests";
    // No expected values are written down: the toolkit is asked for each text. Several are
    // malformed on purpose, with an unclosed group, a broken escape or a backslash at the very
    // end, because those must be read alike too.
    const struct {
        const char* what;
        QByteArray text;
    } cases[] = {
        {"the shipped file", shipped.readAll()},
        {"the shipped file with every setting",
         "[archivi]\r\npassword=KA83MMMGUTY3711001J\r\n[posta]\r\nassistenza=assistenza@example.com"
         "\r\nsuggerimenti=suggerimenti@example.com\r\n[web]\r\ncatalogo=https://www.example.com/"
         "catalogo\r\n[calcolatrice]\r\nprogrammi=gnome-calculator, kcalc, galculator, mate-calc, "
         "qalculate-gtk, xcalc\r\n[masterizzatore]\r\nunita_file=stdio:/home/utente/backup-cd.iso"
         "\r\n"},
        {"blanks, tabs, comments after a value, a quoted value",
         "  [posta]  \n  assistenza =  a@example.com \t ; the office\nsuggerimenti= \"  b;c \"  \n"
         "; a comment\n# not one\n"},
        {"lists, quoted commas, empty items",
         "[calcolatrice]\nprogrammi= one , ,two,\nvarie=\"a, b\", c , \"\" ,d\n"
         "[web]\ncatalogo=https://example.org/a,b?c=1\n"},
        {"escapes, one ending the text",
         "[x]\na=riga\\tuno\\x41\\101\\\\fine\\\"\\q\\?\\'\nb=\\x\\xZ\\8\nd=fine\\x4\n"
         "e=fine\\7\nf=\\\"quoted\\\"  \nc=uno  \\"},
        {"a line that goes on",
         "[x]\na=uno \\\n  due\nb=\"tre\nquattro\" cinque\nc=sei\\\r\nsette\n"},
        {"groups: General, %General, none, twice, unclosed, escaped names",
         "prima=0\n[General]\nradice=1\n[%General]\nchiave=2\n[gr%20uppo]\nch%41ve=3\nb\\c=4\n"
         "[x]\na=5\n[x]\nb=6\na=7\n[aperto\nk=8\n[%U00e8]\nk=9\n"},
        {"keys: quoted equals, blanks, an empty value, only a key",
         "[x]\n\"a=b\"=c\n  k  =  v  \nvuoto=\nvirgolette=\"\"\nsolo chiave\n"},
        {"texts: UTF-8, a byte order mark, @, CR only",
         "\xef\xbb\xbf[posta]\rassistenza=più@example.com\rchiocciola=@@x\rlista=@@a,b\r"},
        {"quoted and escaped items, a value beginning with @",
         "[x]\na=1 , \"2\" 3 ,4\\t ,  \"\\x41\"\nb= @b\n"},
        {"nothing", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::map<QString, QString> expected = ReadByTheToolkit(c.text);
        // Every text but the empty one must yield at least one key; otherwise two empty maps could
        // match without anything having been compared.
        EXPECT_EQ(expected.empty(), c.text.isEmpty());
        // Comparing whole maps catches a missing key, an extra key and a differing value alike.
        EXPECT_EQ(platform::ParseIniText(c.text), expected);
    }
}

}  // namespace
