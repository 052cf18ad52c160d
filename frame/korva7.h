#pragma once
// Small database questions and two chores shared by the bank units and the
// forms. Every database function runs one statement on a query of its own on
// Global_Library->DBXConnection and frees it, also when the statement fails.
#include <string>
#include <string_view>

#include "platform/base/format.h"
#include "platform/data/variant.h"

namespace korva::data {
class DataSet;
}
namespace korva::ui {
class DateEdit;
}

namespace korva {

// The Oracle user of the session.
std::string GetUser();

// One column of the first row whose KeyField equals Key:
//   SELECT Field FROM Table WHERE KeyField = :1
//   AND (Condition)                       (only when Condition is not empty)
// The column read as text in a string variant (a null column as ""); null when
// no row matches. Table, Field and KeyField must be identifiers (optionally
// schema-qualified) or the call raises korva::Error before anything runs;
// Condition is a fragment of the calling code, never text from a user.
data::Variant GetFieldValue(std::string_view Table, std::string_view Field, std::string_view KeyField,
                            std::string_view Condition, const data::Variant& Key);

// The session's current company (KORVA.PKG_KORVA.Get_Empresa), an integer
// variant; a null reads as 0.
data::Variant GetEmpresa();

// The next value of the sequence Name (trimmed; optionally schema-qualified).
// Every failure, a name that is no identifier included, raises
// "Sequence <name> não existe!", with the real reason as its Cause(); a
// failure of the database itself as a DatabaseUnavailable.
double GetSequence(std::string_view Name);

// The server's SYSDATE.
fmt::TDateTime GetSysDate();

// Whether the current record of Query has unsaved changes: a modified blob, or
// (editing) a field whose new and old values differ as text, or (inserting) a
// field that is not null. False for an absent or closed query or one without a
// current record.
bool RecordChanged(const data::DataSet* Query);

// Every occurrence of Old in S replaced by New, left to right, case-sensitive;
// the replacement is not searched again. An empty Old leaves S unchanged.
std::string ReplaceAll(std::string_view S, std::string_view Old, std::string_view New);

// Checks a period: both dates given (greater than 0) and the end not before
// the start. The first check that fails shows its warning, moves the focus to
// the edit named (when given) and gives false.
bool ValidaPeriodo(ui::DateEdit* StartEdit, ui::DateEdit* EndEdit, fmt::TDateTime StartDate,
                   fmt::TDateTime EndDate);

// An Oracle identifier as the helpers accept it: a letter, then letters,
// digits, "_", "$" or "#", at most 128 characters; optionally preceded by a
// schema of the same form and ".".
bool IsSqlIdentifier(std::string_view s);

}  // namespace korva
