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
    TryAgain, ///< no password tried opened the file; the record is unchanged
};

/// Unlocks a protected PDF: asks for the password and keeps it in the job record only when it
/// opens the file. A wrong password is refused in the prompt, which says so and asks again,
/// kAttempts times in all.
///
/// Uses the engine on the calling (window) thread: the caller makes sure that neither the
/// loader nor a conversion is using it. The password is never logged or stored elsewhere.
class PasswordUnlock
{
public:
    /// The record's password field holds at most this many bytes (a 1024-byte field with its
    /// zero).
    static constexpr int kMaxPasswordBytes = 1023;
    /// Passwords tried in one prompt before it gives up.
    static constexpr int kAttempts = 3;

    explicit PasswordUnlock(veldar::ConvEngine& engine) : engine_(engine) {}

    /// Shows PasswordDlg modally until a password opens the file (GoOn), the user cancels
    /// (GoOn) or kAttempts passwords were refused (TryAgain).
    UnlockOutcome prompt(QWidget* parent, veldar::ConvFileInfo& record);
    /// Tries `password` (in the local 8-bit encoding): when it opens the file, stores it and
    /// the page count into the record and answers GoOn; otherwise TryAgain.
    UnlockOutcome tryPassword(veldar::ConvFileInfo& record, const QString& password);

private:
    veldar::ConvEngine& engine_;
};

} // namespace veldar
