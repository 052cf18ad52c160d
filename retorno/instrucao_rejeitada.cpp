// The error row of an instruction the bank refused because it does not know
// the title: the host lists it in the return's log so that the user checks
// the title at the bank before processing the return.
#include <string>
#include <string_view>

#include "frame/korva7.h"
#include "platform/data/dataset.h"
#include "retorno/importador400.h"

namespace korva::retorno {
namespace {

constexpr std::string_view kNaoRegistrado = "TÍTULO NÃO REGISTRADO NO SISTEMA";
constexpr std::string_view kMensagem =
    "Instrução Rejeitada! Verifique se ela foi registrada no Banco e em caso afirmativo, corrija antes de "
    "Processar! ";

double IdLogRetorno(const data::DataSet* log) {
    if (log == nullptr || log->IsEmpty()) return 0;
    return log->FieldByName("ID_LOG_RETORNO").AsFloat();
}

}  // namespace

void RegistraInstrucaoRejeitada(Registro& r) {
    TF_ArquivoRetornoDetalhe& f = r.form;
    const data::DataSet& retorno = *f.cdsRetorno;
    if (retorno.FieldByName("CODIGO_OCORRENCIA").AsString() != "16") return;
    const std::string motivo = retorno.FieldByName("MOTIVO_REJEICAO").AsString();
    if (!std::string_view(motivo).starts_with(kNaoRegistrado)) return;

    data::DataSet& erros = *f.cdsErros;
    try {
        erros.Append();
        erros.FieldByName("ID_LOG_RETORNO_ERRO").SetAsFloat(GetSequence("KORVA_FIN.SQ_LOG_RETORNO_ERRO"));
        erros.FieldByName("ID_LOG_RETORNO").SetAsFloat(IdLogRetorno(f.cdsLog));
        erros.FieldByName("LINHA").SetAsFloat(retorno.FieldByName("LINHA").AsFloat());
        erros.FieldByName("MENSAGEM").SetAsString(kMensagem);
        erros.Post();
    } catch (...) {
        // No half-made error row is left pending for the host to post.
        if (erros.State() == data::DataSetState::Insert || erros.State() == data::DataSetState::Edit)
            erros.Cancel();
        throw;
    }
}

}  // namespace korva::retorno
