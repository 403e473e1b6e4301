// The bank and cash lists, views, prints and saves while another workstation stands stopped
// inside a save over the accounts "cc" or the movements "cx": each is told in use, naming the
// archive held, and shows, prints or writes nothing - never a shorter list, a zero balance or
// an account refused as not there; once the other workstation goes on, each does its work.
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <chrono>

#include "bank_cash/account_operations.h"
#include "bank_cash/bank_accounts.h"
#include "bank_cash/movement_lists.h"
#include "bank_cash/movement_operations.h"
#include "bank_cash/windows/account_change_window.h"
#include "bank_cash/windows/movement_print_window.h"
#include "bank_fixture.h"
#include "core/session.h"
#include "core/windows/date_field.h"
#include "core/windows/print_preview_window.h"
#include "platform/print_control.h"
#include "support/held_read.h"

namespace {

using namespace bank_cash;

class BankHeldArchives : public BankTest {
protected:
    void SetUp() override {
        BankTest::SetUp();
        AddAccount("00058", "Banca A", 70);
        AddAccount("00059", "Banca B");
        AddAccount("99999", "Cassa contante");
        AddMovement("00000001", "00058", Key(1, 10), "Versamento", 1000, 0);
        SetCounter("mcc", 41);
    }

    const HeldReadBound bound_;
};

TEST_F(BankHeldArchives, EachListViewPrintAndSaveIsToldInUseNamingTheArchive) {
    using core::store::Archive;
    constexpr Archive accounts = Archive::BankAccounts;
    constexpr Archive movements = Archive::BankMovements;
    // Whether the print of all movements, with their accounts, made a preview.
    const auto printed = [&] {
        bool previewed = false;
        messages->otherDialogs = [&](QDialog& dialog) {
            previewed = !dynamic_cast<core::ANTEP&>(dialog).VSPrinter->Document().pages.empty();
        };
        STAMOVCA window;
        window.text1->setText(Date(1, 1));
        window.text2->setText(Date(12, 31));
        window.Check1->setChecked(true);
        window.check2->setChecked(true);
        window.command1Click();
        messages->otherDialogs = {};
        return previewed;
    };
    VARCC change;  // its list read before the other workstation's save
    const HeldRead cases[] = {
        Held("the accounts' list", accounts,
             [] { return ListBankAccounts(WithCash::Yes).size() == 3; }),
        Held("the accounts' situation", accounts, [] { return !SituationLines().isEmpty(); }),
        Held("an account's movements", movements,
             [] {
                 return SelectMovements({"00058", {}, {}, false}).size() == 1;
             }),
        Held("the movements print, its movements", movements, printed),
        Held("the movements print, their accounts", accounts, printed),
        Held("the change window's account", accounts,
             [&] {
                 change.combo1->setCurrentIndex(change.combo1->findText("Banca A"));
                 change.combo1Click();
                 return change.loadedId() == "00058" && change.text1->text() == "Banca A";
             }),
        Held("a movement's save", accounts,
             [this] {
                 const int before = MovementCount();
                 const bool saved =
                     RegisterMovement({"00058", Date(2, 1), "Versamento", 5, 0}).result ==
                     MovementSaveResult::Saved;
                 EXPECT_EQ(MovementCount(), before + (saved ? 1 : 0));
                 return saved;
             }),
        // Last: once let go, it deletes the account.
        Held("an account's deletion", accounts,
             [] { return DeleteAccount("Banca B") == AccountDeletion::Deleted; }),
    };
    for (const HeldRead& c : cases) ExpectToldInUseWhileHeld(c, *messages);
    EXPECT_FALSE(HasAccount("00059"));
}

}  // namespace
