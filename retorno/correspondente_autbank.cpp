// The AutBank correspondent: a return of whatever bank the host's return
// header names, which is the bank every routine is given. The company
// identification is kept, the charges of 267-279 too; only occurrences 6 and
// 8 settle, whatever the database says of them.
#include "retorno/importador.h"
#include "retorno/importador400.h"

namespace korva {
namespace {

constexpr int kLiquidam[] = {6, 8};

retorno::Retorno400 Leiaute() {
    using namespace retorno;
    return {
        .procedimento = "ImportaRetornoCobrancaCorrespondenteAutBank",
        .bancos = {},  // the return header's, at each call
        .msg_nome_arquivo = "Nome do arquivo fora do padrão para este Banco.",
        .msg_layout = "Layout \"CNAB240\" não disponível para este banco.",
        .identificacao = {18, 20},
        .grava_identificacao = true,
        .nosso_numero = {63, 8},
        .despesa_soma = {},
        .encargos = {267, 13},
        .credito = {386, 6},
        .motivos = {.forma = FormaMotivo::Pares, .campo = {378, 8}, .tabela = TabelaMotivosCorrespondente()},
        .ocorrencias_liquidam = kLiquidam,
    };
}

}  // namespace

void ImportaRetornoCobrancaCorrespondenteAutBank(TF_ArquivoRetornoDetalhe** form) {
    static const retorno::Retorno400 leiaute = Leiaute();
    retorno::Retorno400 l = leiaute;
    const int banco = static_cast<int>(retorno::FormularioRetorno(form).CodigoBancoRetorno);
    l.bancos = {.arquivo = banco, .titulo = banco, .conta = banco, .liquidacao = banco};
    retorno::ImportaRetorno400(form, l);
}

}  // namespace korva

KORVA_LEIAUTE_400(ex_importa_retorno_cobranca_correspondente_autbank, korva::Leiaute);
KORVA_RETORNO_EXPORT(ex_importa_retorno_cobranca_correspondente_autbank, ImportaRetornoCobrancaCorrespondenteAutBank);
