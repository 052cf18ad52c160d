#pragma once
// The steps every return importer shares, whatever its record format: the
// file-name check, reading the file with the progress bar set to its lines,
// and the per-record guard. The CNAB 400 driver and the CNAB 240 reader are
// built on these, so a rule about a return file as a whole (what is dropped
// and how it is logged, what ends with a warning) lives here once.
#include <cstddef>
#include <exception>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <utility>

#include "include/korva/retorno_form.h"
#include "platform/base/textfile.h"

namespace korva::retorno {

// Second line of every refused-name warning.
inline constexpr std::string_view kVerifiquePrefixos =
    "Verifique os prefixos e extensões de retorno, cadastrados no Banco.";

// The host form held by the host's variable *form, with the parts every
// import reads or fills; a missing one raises korva::Error naming it.
TF_ArquivoRetornoDetalhe& FormularioRetorno(TF_ArquivoRetornoDetalhe** form);

// Ends the import with korva::Abort, after the two-line warning whose first
// line is given, when the bank or the account refuses the file's name.
void VerificaNomeArquivo(TF_ArquivoRetornoDetalhe& f, double banco, std::string_view msg_nome_arquivo,
                         std::string_view msg_verifique = kVerifiquePrefixos);

// One entry of the import log about a line: what happened to it, and why.
// A log that cannot be written does not stop the import; the closing warning
// counts the entries it took.
void RegistraNoLog(const TF_ArquivoRetornoDetalhe& f, std::string_view procedimento, int numero_linha,
                   std::string_view o_que, std::string_view erro);

// The return file, whole; the progress bar at 0 with the file's lines as its
// maximum. Raises IoError when the file cannot be read.
TextFileReader AbreArquivoRetorno(TF_ArquivoRetornoDetalhe& f);

// The log of the records a return import drops.
inline constexpr std::string_view kLogRetorno = "RetornoCobranca";

// How a layout's records are told apart, for the rules below.
struct FormaRegistros {
    std::size_t tamanho = 400;  // characters of a detail record
    // The length of a longer form the layout also reads, which carries the
    // same fields in its first `tamanho` characters (0: none).
    std::size_t tamanho_longo = 0;
    // For a layout whose senders strip trailing blanks (CNAB 240): the last
    // column the reading of a detail line uses. A shorter line that reaches
    // it is read with its blanks; one that does not was cut inside a field.
    // Empty: a line shorter than `tamanho` is dropped.
    std::function<std::size_t(std::string_view linha)> alcance{};
    std::function<bool(std::string_view linha)> detalhe;
    std::function<bool(std::string_view linha)> trailer;
    // For a layout whose record spans several detail lines (CNAB 240's T and
    // its U): whether a detail line opens a record. The detail lines after
    // it, up to the next one, belong to it.
    std::function<bool(std::string_view linha)> abre{};
};

// The rules every return file is read under, whatever its layout:
// - a detail record whose length is not its layout's is dropped: its fields
//   would be shifted, and a shifted amount settles a title with a wrong value;
//   where the layout reads short lines, one that ends before the last column
//   its reading uses is dropped: it was cut, and a cut amount is as wrong;
// - a detail line identical to one already read in the file is dropped; of
//   a record of several lines, one identical to one already read after the
//   same opening line (two titles may well have alike segments U);
// - a line of a record whose opening line was dropped is dropped with it;
//   a copy of the opening line of the record being read is a repeat and
//   opens nothing: the lines after it are still that record's;
// - a record that fails under the per-record guard is dropped, unless the
//   database itself failed (DatabaseUnavailable), which ends the import
//   with a log entry of the database's reason;
// - each drop writes its log entry;
// - an import that dropped records, read no detail or met no trailer (a cut
//   download) ends with one warning through the form's Mensagem: records
//   read (none: with the file's line count), records dropped, and the log's
//   path, or how many of the import's log entries the log took when it did
//   not take them all. The rows read stay.
// LeRegistros runs a file under them; a reader that cannot use it calls
// Aceita, Trailer, Guarda and Conclui itself.
class ConferenciaRetorno {
public:
    // `arquivo` is the file being imported and outlives the check.
    ConferenciaRetorno(TF_ArquivoRetornoDetalhe** form, std::string_view procedimento,
                       const TextFileReader& arquivo);

    // Line i (0-based), decoded as `texto`, is a detail record: true when it
    // is to be read; false when its length is not the layout's, it belongs to
    // a dropped record or it repeats a detail line already seen (dropped,
    // logged).
    bool Aceita(std::size_t i, std::string_view texto, const FormaRegistros& forma);
    // The file's trailer record was read.
    void Trailer() { trailer_ = true; }

    // Runs the work on line i under the per-record guard: on a failure the
    // row being appended or edited is cancelled, the record dropped with its
    // log entry and the import goes on; a DatabaseUnavailable passes on
    // after its log entry.
    template <class F>
    void Guarda(std::size_t i, F&& registro) {
        try {
            registro();
        } catch (...) {
            Falhou(i, std::current_exception());
        }
    }

    // Drops the record of line i with its log entry.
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
    // A detail line as the repeat check sees it: the opening line of its
    // record (empty for an opening line, or without records of several lines)
    // and the line itself.
    using Visto = std::pair<std::string_view, std::string_view>;
    struct HashVisto {
        std::size_t operator()(const Visto& v) const noexcept;
    };
    std::unordered_set<Visto, HashVisto> vistos_;
    std::string_view abertura_;  // the opening line of the record being read
    std::size_t linha_abertura_ = 0;
    bool abertura_descartada_ = false;
    int lidos_ = 0;
    int descartados_ = 0;
    bool trailer_ = false;
    int tentadas_antes_;  // the log entries of the imports before this one
    int gravadas_antes_;
};

// Reads the file line by line, one progress step a line, under the rules of
// ConferenciaRetorno: a detail line of the wrong length or repeated is
// dropped before `registro` sees it (a short one is given with its blanks
// when the layout says so); every line `registro` gets runs under the
// per-record guard; the warning comes at the end. The lookups' statements are
// kept for the whole file. The form is taken through the host's variable for
// every line; `registro` gets it, the line and the line's 1-based number.
using LeituraRegistro =
    std::function<void(TF_ArquivoRetornoDetalhe& f, std::string_view linha, int numero_linha)>;
void LeRegistros(TF_ArquivoRetornoDetalhe** form, const TextFileReader& arquivo, std::string_view procedimento,
                 const FormaRegistros& forma, const LeituraRegistro& registro);
// The same under a check the caller holds, for a reader that drops a record
// it read earlier (a line that waited for another that never came): the
// caller ends with conferencia.Conclui().
void LeRegistros(TF_ArquivoRetornoDetalhe** form, const TextFileReader& arquivo, ConferenciaRetorno& conferencia,
                 const FormaRegistros& forma, const LeituraRegistro& registro);

}  // namespace korva::retorno
