#pragma once
// Hands an address to the desktop, which opens it with its default handler.

#include <QString>

#include <functional>

class Shell {
public:
    virtual ~Shell() = default;
    /// Asks the desktop to open `address` and returns at once; whether it worked is not known
    /// and not reported.
    virtual void open(const QString& address) = 0;
};

/// The desktop of this session (xdg-open and the like, through Qt's desktop services).
Shell& DesktopShell();

/// The URL the desktop is given for `address`: a bare host name ("www.example.com") becomes an
/// https address, since xdg-open would take it for a file name; anything with a scheme stays.
QString DesktopUrlFor(const QString& address);

/// Runs `action` with the terminal silenced: Qt's messages are dropped, and the standard output
/// and error that a program started by `action` inherits go nowhere. Both are back afterwards.
void RunSilenced(const std::function<void()>& action);
