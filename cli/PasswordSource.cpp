/*
 * Supplies the password of a protected file. given() takes the first line of the password file
 * when one is set, or else the environment variable. prompt() asks on the terminal with echo off,
 * and canPrompt() tells whether standard input and the error stream are both terminals. Trailing
 * line ends are stripped in every path.
 */
#include "cli/PasswordSource.h"

#include <QFile>

#include <cstdio>
#include <cstdlib>
#include <termios.h>
#include <unistd.h>

namespace veldar::cli {

std::optional<QByteArray> PasswordSource::given(QString& error) const
{
    // A set password file wins: the environment is not looked at then, even when the file cannot
    // be read.
    if (!passwordFile_.isEmpty()) {
        QFile file(passwordFile_);
        if (!file.open(QIODevice::ReadOnly)) {
            error = QStringLiteral("cannot read the password file %1: %2")
                        .arg(passwordFile_, file.errorString());
            return std::nullopt;
        }
        // Only the first line counts; an empty file gives an empty password, not nothing.
        QByteArray line = file.readLine();
        while (line.endsWith('\n') || line.endsWith('\r'))
            line.chop(1);
        return line;
    }
    if (const char* env = std::getenv(kEnvironmentVariable)) return QByteArray(env);
    return std::nullopt;
}

bool PasswordSource::canPrompt()
{
    return isatty(STDIN_FILENO) && isatty(STDERR_FILENO);
}

std::optional<QByteArray> PasswordSource::prompt(const QString& fileName)
{
    std::fprintf(stderr, "Password for %s: ", qPrintable(fileName));
    std::fflush(stderr);
    termios saved{};
    // tcgetattr fails when standard input is a pipe, and echo is then left untouched.
    const bool terminal = tcgetattr(STDIN_FILENO, &saved) == 0;
    if (terminal) {
        termios quiet = saved;
        quiet.c_lflag &= ~ECHO;
        tcsetattr(STDIN_FILENO, TCSAFLUSH, &quiet);
    }
    char buffer[1024];
    // At most 1023 bytes are read; the rest of a longer line stays unread.
    const bool read = std::fgets(buffer, sizeof buffer, stdin) != nullptr;
    if (terminal) tcsetattr(STDIN_FILENO, TCSAFLUSH, &saved);
    // The typed newline was not echoed, so one ends the prompt line.
    std::fputc('\n', stderr);
    if (!read) return std::nullopt;
    QByteArray password(buffer);
    while (password.endsWith('\n') || password.endsWith('\r'))
        password.chop(1);
    // Leave no copy of the secret in the stack buffer.
    volatile char* wipe = buffer;
    for (size_t i = 0; i < sizeof buffer; ++i)
        wipe[i] = 0;
    return password;
}

} // namespace veldar::cli
