#pragma once
// Internals shared by the database layer's units: value conversion between
// the engine and variants, and the registration of functions on a handle.
#include <string>

#include "platform/data/variant.h"

struct sqlite3;
struct sqlite3_stmt;
struct sqlite3_value;

namespace korva::db {

class Connection;

namespace engine {

// Binds v at 1-based index i: an empty text binds null, a date-time its day
// count to the second.
int Bind(sqlite3_stmt* s, int i, const data::Variant& v);
// The column's value as stored (integer, real, text, blob or null).
data::Variant Column(sqlite3_stmt* s, int i);
// The same into out, reusing the memory of a text out holds.
void ReadColumn(sqlite3_stmt* s, int i, data::Variant& out);
data::Variant Value(sqlite3_value* v);

// Oracle's built-in functions with Oracle's rules (functions.cpp).
void RegisterOracleFunctions(sqlite3* db, Connection& c);
// The stand-in's routines and row functions (standin/registry.cpp).
void RegisterRoutines(sqlite3* db, Connection& c);

// True for a result code about the database rather than the statement: a
// corrupt or foreign file, I/O, no space, read-only, locked, no memory.
bool DatabaseFailed(int rc);
// Raises DatabaseUnavailable for such a code, DatabaseError for any other,
// with the engine's text.
[[noreturn]] void RaiseError(sqlite3* db, int rc);

// A number as Oracle turns it into text: no leading zero before the decimal
// separator, as few digits as it takes.
std::string NumberText(double v, char decimal);

}  // namespace engine
}  // namespace korva::db
