#pragma once
// Hands an address to the desktop, which opens it with its default handler.

#include <QString>

#include <memory>

class Shell {
public:
    virtual ~Shell() = default;
    /// Asks the desktop to open `address` and returns at once; whether it worked is not known
    /// and not reported.
    virtual void open(const QString& address) = 0;
};

/// The desktop of this session, through xdg-open, which finds each desktop's own opener.
Shell& DesktopShell();

/// A shell that starts `program` with the address as its one argument, detached, with no input
/// and its output discarded: a launcher's complaints ("no method available") never reach the
/// terminal, and nothing this program writes meanwhile is lost.
std::unique_ptr<Shell> LauncherShell(const QString& program);

/// The URL the desktop is given for `address`: a bare host name ("www.example.com") becomes an
/// https address, since xdg-open would take it for a file name; anything with a scheme stays.
QString DesktopUrlFor(const QString& address);
