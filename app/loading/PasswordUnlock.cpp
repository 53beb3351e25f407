/*
 * Drives PasswordDlg with a check that calls tryPassword, so each attempt is tried against the
 * engine before the prompt closes. A cancelled prompt counts as GoOn; only running out of attempts
 * gives TryAgain.
 */
#include "app/loading/PasswordUnlock.h"

#include "app/loading/PasswordDlg.h"

#include "engine/ConvEngine.h"

namespace veldar {

UnlockOutcome PasswordUnlock::prompt(QWidget* parent, veldar::ConvFileInfo& record)
{
    PasswordDlg dialog(parent);
    dialog.setCheck(
        [&](const QString& password) {
            return tryPassword(record, password) == UnlockOutcome::GoOn;
        },
        kAttempts);
    return dialog.exec() == PasswordDlg::Refused ? UnlockOutcome::TryAgain : UnlockOutcome::GoOn;
}

UnlockOutcome PasswordUnlock::tryPassword(veldar::ConvFileInfo& record, const QString& password)
{
    // Cut to kMaxPasswordBytes; a buffer that fails is zeroed before it is dropped.
    QByteArray buffer = password.toLocal8Bit().left(kMaxPasswordBytes);
    uint8_t encrypted = 0;
    const int pages = engine_.CountPages(record.sourcePath, buffer, encrypted);
    if (pages < 1) {
        buffer.fill('\0');
        return UnlockOutcome::TryAgain;
    }
    record.password = buffer;
    record.totalPages = pages;
    return UnlockOutcome::GoOn;
}

} // namespace veldar
