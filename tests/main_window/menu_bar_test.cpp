// The menu bar as the user sees it, and the pop-up menus.
#include "main_window/menu_bar.h"
#include "main_window/popup_menus.h"
#include "support/qt_printers.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QSet>
#include <algorithm>
#include <gtest/gtest.h>

namespace main_window {
namespace {

// Builds the menu bar and the pop-up menus without showing them, then reads the resulting QAction
// trees back as text or counts. Captions flattens one level of entries, while Tree, further down,
// walks submenus too and adds the keys. An item's key is found in its action's data and also
// serves as its object name, whereas a menu's key is the object name of the QMenu. BuildMenuBar
// also takes a callback, which receives the key of the item chosen and is left empty where nothing
// is triggered.
QStringList Captions(const QList<QAction*>& actions) {
    QStringList captions;
    for (QAction* action : actions)
        captions << (action->isSeparator() ? QStringLiteral("-") : action->text());
    return captions;
}

TEST(MenuBar, ShowsTheElevenMenusInOrderAndNoSubmenuOnTheBar) {
    QMenuBar bar;
    BuildMenuBar(bar, [](const QString&) {});
    // The whole list is compared, so a submenu such as mcs1 attached to the bar by mistake would
    // appear as an extra caption and fail.
    EXPECT_EQ(Captions(bar.actions()),
              (QStringList{"Azienda", "Registrazioni", "Contabilità", "Piano conti", "Iva",
                           "Scadenzari", "Clienti", "Fornitori", "Cassa e c/c", "Varie", "?"}));
}

TEST(MenuBar, CountsItemsSeparatorsAndOpenersAndKeysAreUnique) {
    QMenuBar bar;
    BuildMenuBar(bar, [](const QString&) {});
    int items = 0, separators = 0, openers = 0;
    QSet<QString> keys;
    // The search is recursive, so submenus are visited as menus of their own. Each entry is
    // counted once, in the menu that directly holds it: the 18 items of the three submenus add to
    // the 81 of the menus on the bar.
    for (QMenu* menu : bar.findChildren<QMenu*>()) {
        for (QAction* action : menu->actions()) {
            if (action->isSeparator()) {
                ++separators;
            } else if (action->menu()) {
                // Counts only entries inside menus that open a submenu. The eleven captions on the
                // bar also open menus, but the loop never looks at the bar's own actions.
                ++openers;
                EXPECT_TRUE(action->data().isNull()) << "an opener carries no item key";
            } else {
                ++items;
                // A set drops repeats, so two items sharing a key would leave fewer keys than
                // items and break the last check.
                keys.insert(action->data().toString());
            }
        }
    }
    EXPECT_EQ(items, 99);
    EXPECT_EQ(separators, 5);
    EXPECT_EQ(openers, 3);
    EXPECT_EQ(keys.size(), 99);
}

// The whole tree as the user sees it, built and read back from the bar: every menu on the bar
// with its key, every entry in order with its key and caption ("&" before the access
// letter), the separators ("-") and the submenus ("> key caption", their entries indented).
QStringList Tree(const QMenu& menu, const QString& indent) {
    QStringList lines;
    for (QAction* action : menu.actions()) {
        if (action->isSeparator()) {
            lines << indent + "-";
        } else if (QMenu* submenu = action->menu()) {
            // An opener is identified by its menu's object name, because the action itself has no
            // key in its data.
            lines << indent + "> " + submenu->objectName() + " " + action->text();
            // Each level adds two spaces. From "  " in menu mc, the submenu gives "  > mcs1 Beni
            // a&mmortizzabili" and its first entry "    sc1 &Registrazione".
            lines << Tree(*submenu, indent + "  ");
        } else {
            lines << indent + action->data().toString() + " " + action->text();
        }
    }
    return lines;
}

TEST(MenuBar, TheWholeTreeInOrderWithKeysAndCaptions) {
    QMenuBar bar;
    BuildMenuBar(bar, [](const QString&) {});
    QStringList built;
    for (QAction* action : bar.actions()) {
        // Stops the test here, because the next lines use the menu pointer without checking it.
        ASSERT_NE(action->menu(), nullptr);
        built << action->menu()->objectName() + " " + action->text();
        built << Tree(*action->menu(), "  ");
    }
    // The order is that of the screen, not of the keys: e12 comes after e14, and v6 before v4.
    // Captions must match to the character, including the double space in o1a and the missing "&"
    // in e12. A menu entry added, moved or renamed needs the same change here, and the counts in
    // the test above follow when an entry is added or removed.
    const QStringList expected = {
        "ma Azienda",
        "  a1 &Scelta azienda",
        "  -",
        "  a2 &Nuova azienda",
        "  -",
        "  a3 &Dati aziendali",
        "mb Registrazioni",
        "  b1 Fattura &vendita",
        "  b2 Fatt&ura vendita senza indicazione conto",
        "  b3 Fattura &acquisto",
        "  b4 Fa&ttura acquisto senza indicazione conto",
        "  b5 &Corrispettivo",
        "  b6 Nota c&redito cliente",
        "  b7 Nota cr&edito fornitore",
        "  b8 &Importi fuori iva",
        "  b8a Vi&sualizzazione registrazioni",
        "  b9 R&evisione e annullamento",
        "mc Contabilità",
        "  c1 &Scheda contabile",
        "  c2 &Riepilogo costi e ricavi",
        "  c3 R&iepilogo generale",
        "  c3a &Progressivi contabili",
        "  c4 R&egistrazione bil. previsionale",
        "  c5 &Bilancio previsionale",
        "  > mcs1 Beni a&mmortizzabili",
        "    sc1 &Registrazione",
        "    sc2 &Variazione",
        "    sc3 V&isualizzazione",
        "    sc4 &Annullamento",
        "    sc5 &Stampa schede",
        "    sc6 A&mmortamento",
        "    sc7 Annullament&o ammortamento",
        "    sc8 &Riepilogo",
        "    sc9 &Elenco",
        "    sc10 &Piano amm. manuale",
        "    sc11 &Dismissione",
        "  > mcs2 Rite&nute d'acconto",
        "    sc12 &Registrazione",
        "    sc13 &Visualizzazione registrazioni",
        "    sc14 R&iepilogo",
        "    sc15 &Stampa certificazioni",
        "    sc16 &Annullamento registrazioni",
        "md Piano conti",
        "  d1 &Registrazione",
        "  d2 &Variazione",
        "  d3 V&isualizzazione",
        "  d4 &Annullamento",
        "  d5 &Stampa",
        "  d6 S&truttura piano dei conti",
        "me Iva",
        "  e1 &Registrazione tabella",
        "  e2 &Visualizzazione tabella",
        "  e3 R&egistro iva vendite",
        "  e4 Re&gistro iva acquisti",
        "  e5 Registr&o iva corrispettivi",
        "  e6 &Liquidazione",
        "  e7 L&iquidazione annuale",
        "  e8 &Situazione iva",
        "  e9 Rie&pilogo corrispettivi",
        "  e10 Registra&z. credito anno prec.",
        "  e13 &Variazione numero protocollo",
        "  e14 Variazione sal&do liquidazione",
        "  e12 Comunicazione Operazioni IVA Spesometro",
        "mf Scadenzari",
        "  f1 &Registrazione",
        "  f2 &Variazione",
        "  f3 V&isualizzazione",
        "  f4 &Stampa",
        "  f5 R&egistrazione pagamento",
        "mg Clienti",
        "  g1 &Visualizzazione",
        "  g2 &Registrazione",
        "  g3 V&ariazione",
        "  g4 &Stampa parametrica",
        "  g5 S&ollecito pagamenti",
        "mh Fornitori",
        "  h1 &Visualizzazione",
        "  h2 &Registrazione",
        "  h3 V&ariazione",
        "  h4 &Stampa parametrica",
        "mi Cassa e c/c",
        "  o1 &Registrazione movimenti",
        "  o1a Re&gistrazione giroconto  c/c e cassa contante",
        "  o2 &Visualizzazione movimenti",
        "  o3 &Stampa movimenti",
        "  o4 R&egistrazione conto corrente",
        "  o5 V&isualizzazione conto corrente",
        "  o6 Var&iazione conto corrente",
        "  o7 &Annullamento conto corrente",
        "  o8 Si&tuazione c/c e cassa contante",
        "  o9 Vis&ualizzazione movimenti cassa",
        "  o10 Sta&mpa movimenti cassa",
        "  o11 A&nnullamento movimenti",
        "mv Varie",
        "  v1 &Agenda",
        "  v2 Cambio pass&word",
        "  v3 C&ondizioni pagamento",
        "  v3a &Etichette",
        "  v6 No&tes",
        "  v4 N&umerazione fogli",
        "  v5 &Parametri",
        "  v9 Rubri&ca",
        "  v12 R&icostruzione indici",
        "  -",
        "  v12a Registra&zione immagine",
        "  v12b Visualizzazione i&mmagine",
        "  -",
        "  v13 Cop&ia archivi",
        "  v14 Ca&ncellazione archivi",
        "  v15 &Duplica archivi",
        "  -",
        "  v16 &Backup archivi",
        "  v17 &Ripristino archivi",
        "  > mvs1 &Gestione fine/inizio anno",
        "    sv1 &Apertura archivi nuovo anno",
        "    sv2 &Trasferimento scadenzario",
        "mz ?",
        "  z1 Guida - Informazioni su ...",
    };
    // Runs to the longer of the two lists, and value() gives an empty string past the end, so
    // missing or extra lines fail without an invalid access. One line left out shifts all that
    // follow, so the first failure reported marks the place.
    for (int i = 0; i < std::max(built.size(), expected.size()); ++i)
        EXPECT_EQ(built.value(i), expected.value(i)) << "line " << i;
}

TEST(MenuBar, ChoosingAnItemHandsItsKeyToTheDispatch) {
    QMenuBar bar;
    QStringList chosen;
    // The callback stores the keys instead of opening windows, so the test sees exactly what a
    // dispatch would receive, in order.
    BuildMenuBar(bar, [&](const QString& key) { chosen << key; });
    bar.findChild<QAction*>("b3")->trigger();
    // The lookup by object name also goes down into submenus. The three picks cover a menu on the
    // bar (b3 in mb) and two submenus (sc16 in mcs2, sv2 in mvs1).
    bar.findChild<QAction*>("sc16")->trigger();
    bar.findChild<QAction*>("sv2")->trigger();
    EXPECT_EQ(chosen, (QStringList{"b3", "sc16", "sv2"}));
}

TEST(PopupMenus, EditAndNotesMenusInOrderWithTheirKeys) {
    QWidget holder;
    // The menus are looked up below this widget by object name, so it must outlive the checks.
    BuildPopupMenus(holder);
    // Here the separator stands before the select-all entry, while in PopMenu7 it stands after it.
    // The captions of both menus carry no access letter.
    EXPECT_EQ(Tree(*holder.findChild<QMenu*>("PopMenu1"), ""),
              (QStringList{"popa Taglia", "popb Copia", "popc Incolla", "-",
                           "popd Seleziona tutto"}));
    EXPECT_EQ(Tree(*holder.findChild<QMenu*>("PopMenu7"), ""),
              (QStringList{"pop7a Taglia", "pop7b Copia", "pop7c Incolla", "pop7d Seleziona tutto",
                           "-", "pop7e Font", "pop7f Stampa", "pop7g Parametri"}));
}

}  // namespace
}  // namespace main_window
