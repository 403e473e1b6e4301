/*
 * Opens the user's mail client on a message whose subject names the product; both functions take
 * their address through MailAddress and differ in setting and subject.
 */
#include "core/windows/support_mail.h"

#include "core/product.h"
#include "core/runtime.h"
#include "platform/os_services.h"
#include "platform/program_settings.h"

namespace core {

namespace {

// The key joins section and entry with a slash: "posta/assistenza" is assistenza under [posta].
// The shipped address is passed along as the fallback.
QString MailAddress(const QString& key, const QString& shipped) {
    return platform::ProgramSetting(runtime::ProgramDir(), key, shipped);
}

}  // namespace

void OpenSuggestionMail() {
    platform::OpenWithDesktop(
        platform::MailLink(MailAddress("posta/suggerimenti", "suggerimenti@example.com"),
                           QString("Invio suggerimento per ") + kProductName));
}

void OpenAssistanceMail() {
    platform::OpenWithDesktop(
        platform::MailLink(MailAddress("posta/assistenza", "assistenza@example.com"),
                           QString("Richiesta assistenza per ") + kProductName, QString()));
}

}  // namespace core
