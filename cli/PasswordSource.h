#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace veldar::cli {

/// Where the password of a protected file comes from: a file, the environment, or the
/// terminal. Never from the command line.
class PasswordSource
{
public:
    /// The environment variable that may hold the password.
    static constexpr const char* kEnvironmentVariable = "VELDAR_PASSWORD";

    explicit PasswordSource(QString passwordFile) : passwordFile_(std::move(passwordFile)) {}

    /// A password given without asking (file or environment); `error` set when the file
    /// cannot be read.
    std::optional<QByteArray> given(QString& error) const;

    /// Whether a person can be asked.
    static bool canPrompt();
    /// Asks on the terminal with echo off; nothing when the input ends.
    static std::optional<QByteArray> prompt(const QString& fileName);

private:
    QString passwordFile_;
};

} // namespace veldar::cli
