#pragma once

#include <QString>

namespace veldar {

/// What the installation asks of its window (the confirmation dialog). Texts come translated
/// in the context "MCsConfirmUpdate".
class InstallQuestions
{
public:
    virtual ~InstallQuestions() = default;

    /// A file to replace cannot be opened for writing (a running program, typically):
    /// `message` asks the user to close it. True (Yes) tries again; false gives up.
    virtual bool askRetryLocked(const QString& message) = 0;
    /// A warning with `title` and `text`; the installation goes on unless it says otherwise.
    virtual void warn(const QString& title, const QString& text) = 0;
};

} // namespace veldar
