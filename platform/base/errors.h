#pragma once
// The error types every layer raises. Messages are the system's own texts
// (Portuguese) where the system defines them.
#include <stdexcept>
#include <string>

namespace korva {

// Base of every error the library reports: a message meant for the user.
class Error : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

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

// The database itself failed, whatever the statement: a corrupt or foreign
// file, an I/O error, a full disk, a read-only or locked database, a closed
// connection. No later statement can do better, so a caller that goes on
// past a failing statement (a per-record guard) stops at this one. code() is
// the engine's result code, 0 when the failure is not the engine's.
class DatabaseUnavailable : public DatabaseError {
public:
    explicit DatabaseUnavailable(const std::string& what, int code = 0) : DatabaseError(what), code_(code) {}
    int code() const noexcept { return code_; }

private:
    int code_;
};

}  // namespace korva
