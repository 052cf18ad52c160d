// Sicoob (756): the FEBRABAN CNAB 240 return under item "CNAB240 Febraban",
// its own CNAB 400 record under item "CNAB 400".
#include "platform/ui/controls.h"
#include "retorno/importador.h"
#include "retorno/importador240.h"
#include "retorno/importador400.h"

namespace korva {
namespace {

constexpr int kBanco = 756;
constexpr std::string_view kMsgNomeArquivo = "Nome do arquivo fora do padrão para o Banco do Sicoob.";
// Occurrences 6, 9 and 17 liquidate the title. The same list serves both the T and the U segment
// of the CNAB 240 file.
constexpr int kLiquidam[] = {6, 9, 17};

// The parameters go unused, so the 240 layout is the same whatever values ImportaRetorno240
// passes.
retorno::Retorno240 Leiaute240(double, int) {
    return {
        .procedimento = "ImportaRetornoCobrancaSicoob",
        .msg_nome_arquivo = std::string(kMsgNomeArquivo),
        .liquidam_t = kLiquidam,
        .liquidam_u = kLiquidam,
    };
}

retorno::Retorno400 Leiaute400() {
    using namespace retorno;
    return {
        .procedimento = "ImportaRetornoCobrancaSicoob",
        .bancos = {.arquivo = kBanco, .titulo = kBanco, .conta = kBanco, .liquidacao = kBanco},
        .msg_nome_arquivo = kMsgNomeArquivo,
        .msg_layout = {},  // item "CNAB240 Febraban" reads the CNAB 240 file
        .cabecalho_credito = {95, 6},
        .identificacao = {38, 25},
        .numero_conta = {32, 6},
        .nosso_numero = {63, 11},
        .despesa = {189, 13},
        .despesa_soma = {},
        .credito = {176, 6},
        .motivos = {.forma = FormaMotivo::Vazio},
        .codigo_empresa = CodigoEmpresa::NaoGrava,
        .caucionada_movimento_ou_cabecalho = true,
    };
}

}  // namespace

void ImportaRetornoCobrancaSicoob(TF_ArquivoRetornoDetalhe** form) {
    // The form's layout choice decides the path. The CNAB 400 item reads Sicoob's own record, and
    // any other item reads the FEBRABAN CNAB 240 file.
    if (retorno::FormularioRetorno(form).rgLayout->ItemIndex() == kLayoutCNAB400) {
        // Built on the first CNAB 400 import and reused by later ones.
        static const retorno::Retorno400 leiaute = Leiaute400();
        retorno::ImportaRetorno400(form, leiaute);
    } else {
        retorno::ImportaRetorno240(form, kBanco, Leiaute240);
    }
}

}  // namespace korva

// Sicoob's routine is written out by hand to pick a layout, so two macros are used instead of one.
// One registers the 400 layout and the other exports the entry point.
KORVA_LEIAUTE_400(ex_importa_retorno_cobranca_sicoob, korva::Leiaute400);
KORVA_RETORNO_EXPORT(ex_importa_retorno_cobranca_sicoob, ImportaRetornoCobrancaSicoob);
