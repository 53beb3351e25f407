#pragma once

namespace veldar {

class ConvClientApp;

/// The converter's start, step by step, from the constructed application object to the end
/// of its event loop.
class StartUp
{
public:
    /// The time a second start gives the running instance to take its message.
    static constexpr int kMessageTimeoutMs = 10000;
    /// Update check results that end the program before any window shows.
    static constexpr int kUpdateRefused = 11;
    static constexpr unsigned kUpdateFailureAbove = 100;

    /// Runs the program; returns the process exit code. A second start shows its notice,
    /// tells the running instance, and returns 0.
    static int run(ConvClientApp& app);
};

} // namespace veldar
