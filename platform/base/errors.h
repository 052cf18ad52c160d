#pragma once
// The error types every layer raises. Messages are the system's own texts
// (Portuguese) where the system defines them.
#include <exception>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>

namespace korva {

// Base of every error the library reports: a message meant for the user.
// An error whose message is fixed (a box text the host knows) may carry its
// cause as well: the reason underneath, for the log, so that the log never
// repeats a message that is not the reason.
class Error : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
    Error(const std::string& what, std::string cause)
        : std::runtime_error(what), cause_(std::make_shared<const std::string>(std::move(cause))) {}
    // Empty when the message is the whole story.
    const std::string& Cause() const noexcept;

private:
    std::shared_ptr<const std::string> cause_;
};

// What a log entry records of an error: its cause when it carries one, else
// its message.
std::string LogText(const std::exception& e);

// The cause an error carries under its message; empty when the message is the
// whole story (any error that is no korva::Error).
std::string CauseOf(const std::exception& e);

// Ends the current call without any report (the host shows nothing). Not an
// Error, so that handlers that report errors never show it by accident.
class Abort : public std::exception {
public:
    const char* what() const noexcept override { return "Operation aborted"; }
};

// A file could not be created, read, written or closed.
class IoError : public Error {
public:
    using Error::Error;
};

// A text that does not convert to the number or date asked for.
class ConversionError : public Error {
public:
    using Error::Error;
};

// A dataset has no field of the name asked for.
class FieldNotFound : public Error {
public:
    using Error::Error;
};

// A database statement failed; the message holds the engine's text.
class DatabaseError : public Error {
public:
    using Error::Error;
};

// A system error number as the user reads it: the usual causes (a missing
// file, no permission, a folder where a file was meant, a full disk) in
// Portuguese, followed by the system's own text in parentheses; any other
// cause as the system's text alone.
std::string SystemErrorText(int err);

// The database itself failed, whatever the statement: a corrupt or foreign
// file, an I/O error, a full disk, a read-only or locked database, a closed
// connection. No later statement can do better, so a caller that goes on
// past a failing statement (a per-record guard) stops at this one. code() is
// the engine's result code, 0 when the failure is not the engine's.
class DatabaseUnavailable : public DatabaseError {
public:
    explicit DatabaseUnavailable(const std::string& what, int code = 0) : DatabaseError(what), code_(code) {}
    // A fixed message (a box text the host knows) over the failure, whose
    // own text stays the cause.
    DatabaseUnavailable(const std::string& what, std::string cause, int code)
        : DatabaseError(what, std::move(cause)), code_(code) {}
    int code() const noexcept { return code_; }

private:
    int code_;
};

}  // namespace korva
