#pragma once

#include "engine/ConvTypes.h"

#include <QString>

class QWidget;

namespace veldar {

class ConvEngine;

/// What the caller of an unlock does next.
enum class UnlockOutcome
{
    GoOn,     ///< unlocked, or the user cancelled: the record is as it will stay
    TryAgain, ///< the password did not open the file; the record is unchanged
};

/// Unlocks a protected PDF: asks for the password and keeps it in the job record only when it
/// opens the file. The job list calls it once per click on a lock; the conversion queue up to
/// three times while it answers TryAgain.
///
/// Uses the engine on the calling (window) thread: the caller makes sure that neither the
/// loader nor a conversion is using it. The password is never logged or stored elsewhere.
class PasswordUnlock
{
public:
    /// The record's password field holds at most this many bytes (a 1024-byte field with its
    /// zero).
    static constexpr int kMaxPasswordBytes = 1023;

    explicit PasswordUnlock(veldar::ConvEngine& engine) : engine_(engine) {}

    /// Shows PasswordDlg modally, then tries the entered password. Cancel answers GoOn.
    UnlockOutcome prompt(QWidget* parent, veldar::ConvFileInfo& record);
    /// Tries `password` (in the local 8-bit encoding): when it opens the file, stores it and
    /// the page count into the record and answers GoOn; otherwise TryAgain.
    UnlockOutcome tryPassword(veldar::ConvFileInfo& record, const QString& password);

private:
    veldar::ConvEngine& engine_;
};

} // namespace veldar
