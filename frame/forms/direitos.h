#pragma once
// The user's rights on records, as the business system's package answers
// them: true where the user may NOT insert, change or delete.
#include "platform/db/connection.h"

namespace korva {

struct TDireitos {
    bool NO_Insert = false;
    bool NO_Update = false;
    bool NO_Delete = false;
};

// Runs the rights question on conn (a query of its own, freed also when the
// statement fails, whose error then passes on). A right is barred when its
// function answers 1; a null counts as 0.
TDireitos LeDireitos(db::Connection& conn);

// The refusals of an operation against a barred right (korva::Error).
[[noreturn]] void RecusaInclusao();
[[noreturn]] void RecusaAlteracao();
[[noreturn]] void RecusaExclusao();

}  // namespace korva
