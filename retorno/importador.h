#pragma once
// The steps every return importer shares, whatever its record format: the
// file-name check, reading the file with the progress bar set to its lines,
// and the per-record guard. The CNAB 400 driver and the CNAB 240 reader are
// built on these, so a rule about a return file as a whole (what is dropped
// and how it is logged) lives here once.
#include <functional>
#include <string>
#include <string_view>

#include "include/korva/retorno_form.h"
#include "platform/base/textfile.h"

namespace korva::retorno {

// Second line of every refused-name warning.
inline constexpr std::string_view kVerifiquePrefixos =
    "Verifique os prefixos e extensões de retorno, cadastrados no Banco.";

// Ends the import with korva::Abort, after the two-line warning whose first
// line is given, when the bank or the account refuses the file's name.
void VerificaNomeArquivo(TF_ArquivoRetornoDetalhe& f, double banco, std::string_view msg_nome_arquivo,
                         std::string_view msg_verifique = kVerifiquePrefixos);

// One entry of the import log about a line: what happened to it, and why.
// A log that cannot be written is ignored.
void RegistraNoLog(const TF_ArquivoRetornoDetalhe& f, std::string_view procedimento, int numero_linha,
                   std::string_view o_que, std::string_view erro);

// The return file, whole; the progress bar at 0 with the file's lines as its
// maximum. Raises IoError when the file cannot be read.
TextFileReader AbreArquivoRetorno(TF_ArquivoRetornoDetalhe& f);

// Reads the file line by line, one progress step a line, each line under the
// per-record guard: a record that raises has its pending row (appended or
// edited) cancelled, is written to the log under the procedure's name, and
// the next line is read. The lookups' statements are kept for the whole file.
// The form is taken through the host's variable for every line; `registro`
// gets it, the line and the line's 1-based number.
using LeituraRegistro =
    std::function<void(TF_ArquivoRetornoDetalhe& f, std::string_view linha, int numero_linha)>;
void LeRegistros(TF_ArquivoRetornoDetalhe** form, const TextFileReader& arquivo, std::string_view procedimento,
                 const LeituraRegistro& registro);

}  // namespace korva::retorno
