// The menu bar as the user sees it, and the pop-up menus.
#include "main_window/menu_bar.h"
#include "main_window/popup_menus.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QSet>
#include <gtest/gtest.h>

namespace mainwindow {
namespace {

QStringList Captions(const QList<QAction*>& actions) {
    QStringList captions;
    for (QAction* action : actions)
        captions << (action->isSeparator() ? QStringLiteral("-") : action->text());
    return captions;
}

TEST(MenuBar, ShowsTheElevenMenusInOrderAndNoSubmenuOnTheBar) {
    QMenuBar bar;
    BuildMenuBar(bar, [](const QString&) {});
    EXPECT_EQ(Captions(bar.actions()),
              (QStringList{"Azienda", "Registrazioni", "Contabilità", "Piano conti", "Iva",
                           "Scadenzari", "Clienti", "Fornitori", "Cassa e c/c", "Varie", "?"}));
}

TEST(MenuBar, CountsItemsSeparatorsAndOpenersAndKeysAreUnique) {
    QMenuBar bar;
    BuildMenuBar(bar, [](const QString&) {});
    int items = 0, separators = 0, openers = 0;
    QSet<QString> keys;
    for (QMenu* menu : bar.findChildren<QMenu*>()) {
        for (QAction* action : menu->actions()) {
            if (action->isSeparator()) {
                ++separators;
            } else if (action->menu()) {
                ++openers;
                EXPECT_TRUE(action->data().isNull()) << "an opener carries no item key";
            } else {
                ++items;
                keys.insert(action->data().toString());
            }
        }
    }
    EXPECT_EQ(items, 99);
    EXPECT_EQ(separators, 5);
    EXPECT_EQ(openers, 3);
    EXPECT_EQ(keys.size(), 99);
}

TEST(MenuBar, OrderAndCaptionsWhereTheyAreEasyToGetWrong) {
    QMenuBar bar;
    BuildMenuBar(bar, [](const QString&) {});
    auto menu = [&](const char* key) { return bar.findChild<QMenu*>(key); };
    EXPECT_EQ(Captions(menu("ma")->actions()),
              (QStringList{"&Scelta azienda", "-", "&Nuova azienda", "-", "&Dati aziendali"}));
    EXPECT_EQ(menu("me")->actions().last()->text(), "Comunicazione Operazioni IVA Spesometro");
    EXPECT_EQ(menu("me")->actions().last()->data().toString(), "e12");
    EXPECT_EQ(Captions(menu("mv")->actions()),
              (QStringList{"&Agenda", "Cambio pass&word", "C&ondizioni pagamento", "&Etichette",
                           "No&tes", "N&umerazione fogli", "&Parametri", "Rubri&ca",
                           "R&icostruzione indici", "-", "Registra&zione immagine",
                           "Visualizzazione i&mmagine", "-", "Cop&ia archivi",
                           "Ca&ncellazione archivi", "&Duplica archivi", "-", "&Backup archivi",
                           "&Ripristino archivi", "&Gestione fine/inizio anno"}));
    EXPECT_EQ(bar.findChild<QAction*>("o1a")->text(),
              "Re&gistrazione giroconto  c/c e cassa contante");
    QStringList contabilita = Captions(menu("mc")->actions());
    EXPECT_EQ(contabilita.mid(6), (QStringList{"Beni a&mmortizzabili", "Rite&nute d'acconto"}));
    EXPECT_EQ(menu("mc")->actions()[6]->menu(), menu("mcs1"));
    EXPECT_EQ(menu("mcs1")->actions().size(), 11);
    EXPECT_EQ(menu("mcs2")->actions().first()->data().toString(), "sc12");
    EXPECT_EQ(Captions(menu("mvs1")->actions()),
              (QStringList{"&Apertura archivi nuovo anno", "&Trasferimento scadenzario"}));
}

TEST(MenuBar, ChoosingAnItemHandsItsKeyToTheDispatch) {
    QMenuBar bar;
    QStringList chosen;
    BuildMenuBar(bar, [&](const QString& key) { chosen << key; });
    bar.findChild<QAction*>("b3")->trigger();
    bar.findChild<QAction*>("sc16")->trigger();
    bar.findChild<QAction*>("sv2")->trigger();
    EXPECT_EQ(chosen, (QStringList{"b3", "sc16", "sv2"}));
}

TEST(PopupMenus, EditAndNotesMenusInOrder) {
    QWidget holder;
    BuildPopupMenus(holder);
    EXPECT_EQ(Captions(holder.findChild<QMenu*>("PopMenu1")->actions()),
              (QStringList{"Taglia", "Copia", "Incolla", "-", "Seleziona tutto"}));
    EXPECT_EQ(Captions(holder.findChild<QMenu*>("PopMenu7")->actions()),
              (QStringList{"Taglia", "Copia", "Incolla", "Seleziona tutto", "-", "Font",
                           "Stampa", "Parametri"}));
    EXPECT_EQ(holder.findChild<QMenu*>("PopMenu7")->actions().last()->data().toString(),
              "pop7g");
}

}  // namespace
}  // namespace mainwindow
