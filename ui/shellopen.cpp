// The shell seam: QDesktopServices (xdg-open) in the program, a recorder in tests.
#include "shellopen.h"

#include <QDesktopServices>

namespace kv::ui {
namespace {
ShellOpener& installedOpener() {
    static ShellOpener opener;
    return opener;
}
} // namespace

void openInShell(const QUrl& url) {
    if (installedOpener())
        installedOpener()(url);
    else
        QDesktopServices::openUrl(url);
}

void setShellOpener(ShellOpener opener) {
    installedOpener() = std::move(opener);
}

} // namespace kv::ui
