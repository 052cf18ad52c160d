#pragma once
// The forms' "afterwards, also when it failed" steps.
namespace korva {

// Runs acao, then depois, also when acao raised; then acao's own failure is
// the one that goes on (a failure of depois after it is dropped).
template <class A, class D>
void ComDepois(A&& acao, D&& depois) {
    try {
        acao();
    } catch (...) {
        try {
            depois();
        } catch (...) {
        }
        throw;
    }
    depois();
}

}  // namespace korva
