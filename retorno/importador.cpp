#include "retorno/importador.h"

#include <exception>

#include "frame/log_file.h"
#include "platform/base/errors.h"
#include "platform/base/format.h"
#include "platform/data/dataset.h"
#include "platform/ui/controls.h"
#include "retorno/consulta.h"

namespace korva::retorno {
namespace {

// Log of the records the per-record guard drops.
constexpr std::string_view kLogRetorno = "RetornoCobranca";

void CancelaPendente(data::DataSet& ds) {
    if (ds.State() == data::DataSetState::Insert || ds.State() == data::DataSetState::Edit) ds.Cancel();
}

}  // namespace

void RegistraNoLog(const TF_ArquivoRetornoDetalhe& f, std::string_view procedimento, int numero_linha,
                   std::string_view o_que, std::string_view erro) {
    try {
        SaveLogEntry(std::string(procedimento) + ": " + std::string(o_que) + " - arquivo " + f.NomeArquivoRetorno +
                         ", linha " + fmt::IntToStr(numero_linha) + ": " + std::string(erro),
                     kLogRetorno);
    } catch (const std::exception&) {
        // A log that cannot be written must not end the import.
    }
}

void VerificaNomeArquivo(TF_ArquivoRetornoDetalhe& f, double banco, std::string_view msg_nome_arquivo,
                         std::string_view msg_verifique) {
    if (f.ValidaNomeArquivoRetorno(f.NomeArquivoRetorno, banco)) return;
    f.Mensagem(std::string(msg_nome_arquivo) + "\r" + std::string(msg_verifique), kMensagemAdvertencia);
    throw Abort();
}

TextFileReader AbreArquivoRetorno(TF_ArquivoRetornoDetalhe& f) {
    TextFileReader arquivo(f.NomeArquivoRetorno);
    f.ProgressaoImportacao->SetPosition(0);
    f.ProgressaoImportacao->SetMax(static_cast<int>(arquivo.LineCount()));
    return arquivo;
}

void LeRegistros(TF_ArquivoRetornoDetalhe** form, const TextFileReader& arquivo, std::string_view procedimento,
                 const LeituraRegistro& registro) {
    const CacheConsultas consultas;
    for (std::size_t i = 0; i < arquivo.LineCount(); ++i) {
        const std::string linha = arquivo.Line(i);
        TF_ArquivoRetornoDetalhe& f = **form;
        f.ProgressaoImportacao->StepBy(1);
        const int numero_linha = static_cast<int>(i + 1);
        try {
            registro(f, linha, numero_linha);
        } catch (const std::exception& e) {
            CancelaPendente(*f.cdsRetorno);
            RegistraNoLog(f, procedimento, numero_linha, "registro descartado", e.what());
        } catch (...) {
            CancelaPendente(*f.cdsRetorno);
            RegistraNoLog(f, procedimento, numero_linha, "registro descartado", "erro desconhecido");
        }
    }
}

}  // namespace korva::retorno
