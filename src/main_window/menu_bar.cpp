/*
 * Holds the whole menu structure as a table and turns it into Qt menus. Each row is one menu, and
 * a submenu entry points to another row by its key instead of nesting it. BuildMenuBar goes
 * through the table twice, first creating an empty menu for each row, then filling the menus and
 * linking them. A chosen item reports nothing but its key to a single callback, so the table knows
 * nothing about the commands behind it.
 */
#include "main_window/menu_bar.h"

#include <QAction>
#include <QMap>
#include <QMenu>
#include <QMenuBar>

namespace main_window {

// A row gives the menu's key, its caption, whether it stands on the bar, and its entries; an entry
// gives its kind, caption and key. A submenu entry's key must be the key of a row, as "mcs1" is,
// and that row has an empty caption because its opener supplies the title. The "&" marks the
// letter that chooses the entry from the keyboard. The order of entries is the order on screen and
// need not follow the keys: "e12" stands after "e14".
const std::vector<MenuSpec>& MenuBarTree() {
    // Built at the first call and kept until the program ends, so the returned reference stays
    // valid and later calls cost nothing.
    static const std::vector<MenuSpec> tree = {
    {"ma", "Azienda", true, {
        {MenuEntry::Item, "&Scelta azienda", "a1"},
        {MenuEntry::Separator, "", ""},
        {MenuEntry::Item, "&Nuova azienda", "a2"},
        {MenuEntry::Separator, "", ""},
        {MenuEntry::Item, "&Dati aziendali", "a3"},
    }},
    {"mb", "Registrazioni", true, {
        {MenuEntry::Item, "Fattura &vendita", "b1"},
        {MenuEntry::Item, "Fatt&ura vendita senza indicazione conto", "b2"},
        {MenuEntry::Item, "Fattura &acquisto", "b3"},
        {MenuEntry::Item, "Fa&ttura acquisto senza indicazione conto", "b4"},
        {MenuEntry::Item, "&Corrispettivo", "b5"},
        {MenuEntry::Item, "Nota c&redito cliente", "b6"},
        {MenuEntry::Item, "Nota cr&edito fornitore", "b7"},
        {MenuEntry::Item, "&Importi fuori iva", "b8"},
        {MenuEntry::Item, "Vi&sualizzazione registrazioni", "b8a"},
        {MenuEntry::Item, "R&evisione e annullamento", "b9"},
    }},
    {"mc", "Contabilità", true, {
        {MenuEntry::Item, "&Scheda contabile", "c1"},
        {MenuEntry::Item, "&Riepilogo costi e ricavi", "c2"},
        {MenuEntry::Item, "R&iepilogo generale", "c3"},
        {MenuEntry::Item, "&Progressivi contabili", "c3a"},
        {MenuEntry::Item, "R&egistrazione bil. previsionale", "c4"},
        {MenuEntry::Item, "&Bilancio previsionale", "c5"},
        {MenuEntry::Submenu, "Beni a&mmortizzabili", "mcs1"},
        {MenuEntry::Submenu, "Rite&nute d'acconto", "mcs2"},
    }},
    {"mcs1", "", false, {
        {MenuEntry::Item, "&Registrazione", "sc1"},
        {MenuEntry::Item, "&Variazione", "sc2"},
        {MenuEntry::Item, "V&isualizzazione", "sc3"},
        {MenuEntry::Item, "&Annullamento", "sc4"},
        {MenuEntry::Item, "&Stampa schede", "sc5"},
        {MenuEntry::Item, "A&mmortamento", "sc6"},
        {MenuEntry::Item, "Annullament&o ammortamento", "sc7"},
        {MenuEntry::Item, "&Riepilogo", "sc8"},
        {MenuEntry::Item, "&Elenco", "sc9"},
        {MenuEntry::Item, "&Piano amm. manuale", "sc10"},
        {MenuEntry::Item, "&Dismissione", "sc11"},
    }},
    {"mcs2", "", false, {
        {MenuEntry::Item, "&Registrazione", "sc12"},
        {MenuEntry::Item, "&Visualizzazione registrazioni", "sc13"},
        {MenuEntry::Item, "R&iepilogo", "sc14"},
        {MenuEntry::Item, "&Stampa certificazioni", "sc15"},
        {MenuEntry::Item, "&Annullamento registrazioni", "sc16"},
    }},
    {"md", "Piano conti", true, {
        {MenuEntry::Item, "&Registrazione", "d1"},
        {MenuEntry::Item, "&Variazione", "d2"},
        {MenuEntry::Item, "V&isualizzazione", "d3"},
        {MenuEntry::Item, "&Annullamento", "d4"},
        {MenuEntry::Item, "&Stampa", "d5"},
        {MenuEntry::Item, "S&truttura piano dei conti", "d6"},
    }},
    {"me", "Iva", true, {
        {MenuEntry::Item, "&Registrazione tabella", "e1"},
        {MenuEntry::Item, "&Visualizzazione tabella", "e2"},
        {MenuEntry::Item, "R&egistro iva vendite", "e3"},
        {MenuEntry::Item, "Re&gistro iva acquisti", "e4"},
        {MenuEntry::Item, "Registr&o iva corrispettivi", "e5"},
        {MenuEntry::Item, "&Liquidazione", "e6"},
        {MenuEntry::Item, "L&iquidazione annuale", "e7"},
        {MenuEntry::Item, "&Situazione iva", "e8"},
        {MenuEntry::Item, "Rie&pilogo corrispettivi", "e9"},
        {MenuEntry::Item, "Registra&z. credito anno prec.", "e10"},
        {MenuEntry::Item, "&Variazione numero protocollo", "e13"},
        {MenuEntry::Item, "Variazione sal&do liquidazione", "e14"},
        {MenuEntry::Item, "Comunicazione Operazioni IVA Spesometro", "e12"},
    }},
    {"mf", "Scadenzari", true, {
        {MenuEntry::Item, "&Registrazione", "f1"},
        {MenuEntry::Item, "&Variazione", "f2"},
        {MenuEntry::Item, "V&isualizzazione", "f3"},
        {MenuEntry::Item, "&Stampa", "f4"},
        {MenuEntry::Item, "R&egistrazione pagamento", "f5"},
    }},
    {"mg", "Clienti", true, {
        {MenuEntry::Item, "&Visualizzazione", "g1"},
        {MenuEntry::Item, "&Registrazione", "g2"},
        {MenuEntry::Item, "V&ariazione", "g3"},
        {MenuEntry::Item, "&Stampa parametrica", "g4"},
        {MenuEntry::Item, "S&ollecito pagamenti", "g5"},
    }},
    {"mh", "Fornitori", true, {
        {MenuEntry::Item, "&Visualizzazione", "h1"},
        {MenuEntry::Item, "&Registrazione", "h2"},
        {MenuEntry::Item, "V&ariazione", "h3"},
        {MenuEntry::Item, "&Stampa parametrica", "h4"},
    }},
    {"mi", "Cassa e c/c", true, {
        {MenuEntry::Item, "&Registrazione movimenti", "o1"},
        {MenuEntry::Item, "Re&gistrazione giroconto  c/c e cassa contante", "o1a"},
        {MenuEntry::Item, "&Visualizzazione movimenti", "o2"},
        {MenuEntry::Item, "&Stampa movimenti", "o3"},
        {MenuEntry::Item, "R&egistrazione conto corrente", "o4"},
        {MenuEntry::Item, "V&isualizzazione conto corrente", "o5"},
        {MenuEntry::Item, "Var&iazione conto corrente", "o6"},
        {MenuEntry::Item, "&Annullamento conto corrente", "o7"},
        {MenuEntry::Item, "Si&tuazione c/c e cassa contante", "o8"},
        {MenuEntry::Item, "Vis&ualizzazione movimenti cassa", "o9"},
        {MenuEntry::Item, "Sta&mpa movimenti cassa", "o10"},
        {MenuEntry::Item, "A&nnullamento movimenti", "o11"},
    }},
    {"mv", "Varie", true, {
        {MenuEntry::Item, "&Agenda", "v1"},
        {MenuEntry::Item, "Cambio pass&word", "v2"},
        {MenuEntry::Item, "C&ondizioni pagamento", "v3"},
        {MenuEntry::Item, "&Etichette", "v3a"},
        {MenuEntry::Item, "No&tes", "v6"},
        {MenuEntry::Item, "N&umerazione fogli", "v4"},
        {MenuEntry::Item, "&Parametri", "v5"},
        {MenuEntry::Item, "Rubri&ca", "v9"},
        {MenuEntry::Item, "R&icostruzione indici", "v12"},
        {MenuEntry::Separator, "", ""},
        {MenuEntry::Item, "Registra&zione immagine", "v12a"},
        {MenuEntry::Item, "Visualizzazione i&mmagine", "v12b"},
        {MenuEntry::Separator, "", ""},
        {MenuEntry::Item, "Cop&ia archivi", "v13"},
        {MenuEntry::Item, "Ca&ncellazione archivi", "v14"},
        {MenuEntry::Item, "&Duplica archivi", "v15"},
        {MenuEntry::Separator, "", ""},
        {MenuEntry::Item, "&Backup archivi", "v16"},
        {MenuEntry::Item, "&Ripristino archivi", "v17"},
        {MenuEntry::Submenu, "&Gestione fine/inizio anno", "mvs1"},
    }},
    {"mvs1", "", false, {
        {MenuEntry::Item, "&Apertura archivi nuovo anno", "sv1"},
        {MenuEntry::Item, "&Trasferimento scadenzario", "sv2"},
    }},
    {"mz", "?", true, {
        {MenuEntry::Item, "Guida - Informazioni su ...", "z1"},
    }},

    };
    return tree;
}

// Row keys must be unique, since the map keeps one menu for each key and both the filling and the
// submenu links go through it. The callback must hold a function, as it is called without a check
// whenever an item is chosen.
void BuildMenuBar(QMenuBar& bar, std::function<void(const QString&)> onItemChosen) {
    // The submenus are built first so that their openers can take them; the bar shows the
    // menus in table order.
    QMap<QString, QMenu*> menus;
    // One pass would not do: "mc" stands before "mcs1" in the table, so its opener would look for
    // a menu not yet created.
    for (const MenuSpec& spec : MenuBarTree()) {
        // The bar is made the parent because adding a menu to a bar or to another menu does not
        // pass ownership; this way all menus are deleted with the bar. Captions are read as UTF-8
        // for accents such as the one in "Contabilità", while the keys are plain ASCII.
        auto* menu = new QMenu(QString::fromUtf8(spec.caption), &bar);
        menu->setObjectName(QString::fromLatin1(spec.key));
        menus.insert(menu->objectName(), menu);
    }
    for (const MenuSpec& spec : MenuBarTree()) {
        // Always found, as the first pass made a menu for each row of the same table.
        QMenu* menu = menus.value(QString::fromLatin1(spec.key));
        for (const MenuEntry& entry : spec.entries) {
            const QString caption = QString::fromUtf8(entry.caption);
            const QString key = QString::fromLatin1(entry.key);
            switch (entry.kind) {
            case MenuEntry::Separator:
                menu->addSeparator();
                break;
            case MenuEntry::Submenu: {
                // The lookup gives null for a key that no row has, and the next line uses the
                // result directly. A new opener therefore needs its own row, just as "mcs1",
                // "mcs2" and "mvs1" have theirs.
                QMenu* submenu = menus.value(key);
                // The row was created with an empty caption, so the opener's text, such as "Beni
                // a&mmortizzabili", becomes the title shown in the parent menu.
                submenu->setTitle(caption);
                // The submenu may still be empty here, because its row comes later in the table.
                // The link is to the menu object itself, so entries added afterwards appear in it.
                menu->addMenu(submenu);
                break;
            }
            case MenuEntry::Item: {
                QAction* action = menu->addAction(caption);
                // The key is stored both as the object name, by which the action can be found
                // among its parent's children, and as data, which can be read from the action
                // alone.
                action->setObjectName(key);
                action->setData(key);
                // Both values are captured by copy: the key belongs to this turn of the loop and
                // the callback to this call, and both are gone when an item is chosen. Choosing
                // "&Scelta azienda", for example, calls the callback with "a1". With the bar as
                // context the connection ends when the bar is destroyed.
                QObject::connect(action, &QAction::triggered, &bar,
                                 [onItemChosen, key] { onItemChosen(key); });
                break;
            }
            }
        }
        // Rows not on the bar, such as "mcs1", are reached only through their opener; adding them
        // here would show them a second time as menus of their own.
        if (spec.onBar) bar.addMenu(menu);
    }
}

}  // namespace main_window
