#pragma once
// The rules every return reader holds on the file it reads, whatever its
// layout (CNAB 400, its 444 form, CNAB 240):
// - a detail record whose length is not its layout's is dropped: its fields
//   would be shifted, and a shifted amount settles a title with a wrong value;
// - a detail line identical to one already read in the file is dropped;
// - a record that fails under the per-record guard is dropped, unless the
//   database itself failed (DatabaseUnavailable), which ends the import;
// - each drop writes its log entry;
// - an import that dropped records, read no detail or met no trailer (a cut
//   download) ends with one warning through the form's Mensagem: records
//   read, records dropped, and the log's path. The rows read stay.
//
//   ConferenciaRetorno conferencia(form, "ImportaRetornoCobrancaX", arquivo);
//   for (std::size_t i = 0; i < arquivo.LineCount(); ++i) {
//       if (<trailer>) conferencia.Trailer();
//       if (!<detail> || !conferencia.Aceita(i, 400)) continue;
//       conferencia.Guarda(i, [&] { <import the record> });
//   }
//   conferencia.Conclui();
#include <cstddef>
#include <exception>
#include <string>
#include <string_view>
#include <unordered_set>

#include "include/korva/retorno_form.h"
#include "platform/base/textfile.h"

namespace korva::retorno {

// The log of the records a return import drops.
inline constexpr std::string_view kLogRetorno = "RetornoCobranca";

// What a detail line shorter than its layout is: dropped, or read as if the
// blanks the sender stripped were there (CNAB 240).
enum class LinhaCurta { Descarta, Completa };

class ConferenciaRetorno {
public:
    // `arquivo` is the file being imported and outlives the check.
    ConferenciaRetorno(TF_ArquivoRetornoDetalhe** form, std::string_view procedimento,
                       const TextFileReader& arquivo);

    // Line i (0-based) is a detail record: true when it is to be read; false
    // when its length is not `tamanho` characters or it repeats a detail
    // line already seen (dropped, logged).
    bool Aceita(std::size_t i, std::size_t tamanho, LinhaCurta curta = LinhaCurta::Descarta);
    // The file's trailer record was read.
    void Trailer() { trailer_ = true; }

    // Runs the import of the record of line i under the per-record guard:
    // on a failure the row being appended or edited is cancelled, the record
    // dropped with its log entry and the import goes on; a DatabaseUnavailable
    // passes on to end the import.
    template <class F>
    void Guarda(std::size_t i, F&& registro) {
        try {
            registro();
        } catch (...) {
            Falhou(i, std::current_exception());
        }
    }

    // Drops the record of line i with its log entry, for a reader's own rule.
    void Descarta(std::size_t i, std::string_view motivo);

    // The one warning, when the file asks for it.
    void Conclui();

    int Lidos() const { return lidos_; }
    int Descartados() const { return descartados_; }

private:
    void Falhou(std::size_t i, std::exception_ptr erro);

    TF_ArquivoRetornoDetalhe** form_;
    std::string procedimento_;
    const TextFileReader& arquivo_;
    std::unordered_set<std::string_view> vistos_;
    int lidos_ = 0;
    int descartados_ = 0;
    bool trailer_ = false;
};

}  // namespace korva::retorno
